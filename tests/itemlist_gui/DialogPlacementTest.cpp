// Where the dialogs of the item list and the property sheet open: centred on
// the main window, and wholly inside the screen's free area when the main
// window stands near an edge (title bar counted). Every dialog goes through
// the one placing of the application, so a dialog added later joins the table.

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <functional>
#include <memory>

#include "itemlist_gui/ItemListWindowFixture.h"
#include "itemlist_gui/frmFmlEdit.h"
#include "project_gui/frmProperty.h"

namespace itemlisttest {
namespace {

class DialogPlacement : public ItemListWindowFixture {
protected:
    void TearDown() override {
        frmProperty::Unload();
        ItemListWindowFixture::TearDown();
    }
};

TEST_F(DialogPlacement, EveryDialogOpensCentredOnTheMainWindowAndInsideTheScreen) {
    Items(lx, {"1", "1.1"});
    OpenFile(10, lx);
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* name;
        std::function<QWidget*()> open;
    } dialogs[] = {
        {"属性表", [] { return static_cast<QWidget*>(&frmProperty::Instance()); }},
        {"增加非标准项", [this] { return static_cast<QWidget*>(new frmDataNew_XM(W())); }},
        {"移至", [this] { return static_cast<QWidget*>(new frmEditTo_XM(W(), QStringLiteral("“1.n1”　移至"), false)); }},
        {"标准项目表", [this] { return static_cast<QWidget*>(new frmXMSelect(W())); }},
        {"计算式", [this] { return static_cast<QWidget*>(new frmFmlEdit(G())); }},
    };
    // The main window small and off the screen's centre, then in its
    // bottom-right corner, where a centred dialog would cross the edges.
    const QRect mains[] = {QRect(free.left() + free.width() / 2 - 120, free.top() + free.height() / 2 - 40, 300, 200),
                           QRect(free.right() - 220, free.bottom() - 170, 200, 150)};
    for (const QRect& at : mains) {
        QMainWindow main;
        main.setGeometry(at);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        for (const auto& d : dialogs) {
            SCOPED_TRACE(std::string(d.name) + " beside a main window at " + std::to_string(at.x()) + "," +
                         std::to_string(at.y()));
            QWidget* dialog = d.open();
            const bool owned = dialog != static_cast<QWidget*>(&frmProperty::Instance());
            dialog->show();
            QCoreApplication::processEvents();
            const int title = dialog->frameGeometry().height() > dialog->height()
                                  ? 0
                                  : dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight);
            const QRect frame = dialog->frameGeometry().adjusted(0, -title, 0, 0);
            EXPECT_GE(frame.left(), free.left());
            EXPECT_GE(frame.top(), free.top());
            EXPECT_LE(frame.right(), free.right());
            EXPECT_LE(frame.bottom(), free.bottom());
            const QRect wanted = main.frameGeometry();
            const bool fits = frame.width() <= free.width() && frame.height() <= free.height();
            const bool centredFits = fits && free.contains(QRect(QPoint(0, 0), frame.size()).translated(
                                                    wanted.center() - QRect(QPoint(0, 0), frame.size()).center()));
            if (centredFits) {
                EXPECT_LE(std::abs(frame.center().x() - wanted.center().x()), 1);
                EXPECT_LE(std::abs(frame.center().y() - wanted.center().y()), 1);
            }
            dialog->hide();
            if (owned) {
                delete dialog;
            } else {
                frmProperty::Unload();
            }
        }
    }
}

}  // namespace
}  // namespace itemlisttest

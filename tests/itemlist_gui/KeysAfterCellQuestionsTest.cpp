// A question or a refusal that a grid cell asks while its text is written,
// answered in the real message box as a user answers it, leaves the keys in
// the grid: what is typed next lands in the cell that is current after the
// answer (the next cell after 是, the same cell still in editing after 否 or
// a refusal), in the sample budget project driven through the real main
// window. A new question of a cell joins the table.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "MainWindowFixture.h"
#include "platform/dao/SqlText.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/TreeView.h"
#include "platform/gui/MsgBoxGui.h"
#include "platform/vb/MsgBox.h"
#include "support/gui/GridMouse.h"

namespace itemlisttest {
namespace {

class KeysAfterCellQuestions : public MainWindowFixture {
protected:
    void SetUp() override {
        SampleProgram_SetUp();
        basMain::FLClass_Init();
        basMain::intConv = 0;
        MainWindow_Show();
        frmMain::Instance().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frmMain::Instance()));
        previous_ = vb::SetMsgBoxResponder(&platform::gui::ShowMessageBox);
        Open(1);
        ClickFile(10, 110);
        Settle();
    }
    void TearDown() override {
        vb::SetMsgBoxResponder(previous_);
        MainWindowFixture::TearDown();
    }

public:
    // The user answers the next box by a click on its button once it shows.
    void AnswerNextBox(const QString& button) {
        auto* answer = new QTimer;
        QObject::connect(answer, &QTimer::timeout, [answer, button, this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            answered_ << box->text();
            answer->stop();
            answer->deleteLater();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == button) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    return;
                }
            ADD_FAILURE() << "no button " << button.toStdString();
            box->reject();
        });
        answer->start(10);
    }
    // The item's node clicked in the item list, then a click on the cell of
    // its sub-item pane.
    void ClickCell(const char* wbs, grid::DataGrid& g, int row, int col) {
        grid::TreeView& tree = W().treList_XM();
        const auto rs = W().rsList()->Clone();
        rs->FindFirst(QStringLiteral("WBS = '%1'").arg(QString::fromUtf8(wbs)));
        ASSERT_FALSE(rs->NoMatch()) << wbs;
        QTreeWidgetItem* node = tree.Node(dao::BookmarkToText(rs->Bookmark())).Item();
        ASSERT_TRUE(node);
        tree.scrollToItem(node);
        testsupport::Click(tree.viewport(), tree.visualItemRect(node).center());
        Settle();
        grid::GridView* view = testsupport::ViewOf(g, col);
        ASSERT_TRUE(view);
        const QModelIndex cell = g.Model()->index(row, col);
        view->scrollTo(cell);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(cell).center());
        Settle();
        ASSERT_EQ(g.Row(), row);
        ASSERT_EQ(g.Col(), col);
    }
    static std::string FocusName() {
        QWidget* w = QApplication::focusWidget();
        if (!w) return "no focus";
        return std::string(w->metaObject()->className()) + ":" + w->objectName().toStdString();
    }
    vb::MsgBoxResponder previous_;
    QStringList answered_;
};

struct CellQuestionCase {
    const char* name;
    // The grid and the cell the user clicks, then the text typed there
    // before Enter.
    std::function<grid::DataGrid&()> grid;
    const char* item;
    int row, col;
    const char* typed;
    const char* question;
    const char* answer;  // the button clicked
    // Where the keys are after the answer: the cell current, and whether its
    // editor is still open with the typed text.
    int rowAfter, colAfter;
    bool stillEditing;
};

grid::DataGrid& SubItemGrid() { return *frmSubList_XM::Instance().tdbgSubList_XM; }

TEST_F(KeysAfterCellQuestions, TheNextKeysLandInTheGrid) {
    const CellQuestionCase cases[] = {
        // A negative quantity is a deduction: 是 writes it and Enter moves on.
        {"计算细目 工程数量为负数，是", SubItemGrid, "1.2.30.10", 0, 4, "-5", "工程数量为负数，是否继续？", "是", 0, 5,
         false},
        // 否 keeps the cell in editing with the text typed.
        {"计算细目 工程数量为负数，否", SubItemGrid, "1.2.30.10", 0, 4, "-6", "工程数量为负数，是否继续？", "否", 0, 4,
         true},
        // A text that is no number is refused; the cell keeps it.
        {"计算细目 请输入数字", SubItemGrid, "1.2.30.10", 0, 4, "x", "请输入数字！", "确定", 0, 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answered_.clear();
        grid::DataGrid& g = c.grid();
        ClickCell(c.item, g, c.row, c.col);
        if (::testing::Test::HasFatalFailure()) return;
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && g.isAncestorOf(focus)) << FocusName();
        // The first key opens the cell's editor, which takes the others.
        const QString typed = QString::fromUtf8(c.typed);
        QTest::keyClicks(focus, typed.left(1));
        Settle();
        QTest::keyClicks(QApplication::focusWidget(), typed.mid(1));
        Settle();
        ASSERT_TRUE(g.EditActive());
        AnswerNextBox(QString::fromUtf8(c.answer));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        for (int i = 0; i < 5; ++i) Settle();
        EXPECT_EQ(answered_, QStringList{QString::fromUtf8(c.question)});
        EXPECT_TRUE(QApplication::activeWindow() == &frmMain::Instance());
        focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && g.isAncestorOf(focus)) << "the keys are at " << FocusName();
        EXPECT_EQ(g.Row(), c.rowAfter);
        EXPECT_EQ(g.Col(), c.colAfter);
        EXPECT_EQ(g.EditActive(), c.stillEditing);
        if (c.stillEditing) {
            // The next key goes on the text typed; Escape drops it all.
            auto* line = qobject_cast<QLineEdit*>(focus);
            ASSERT_TRUE(line) << FocusName();
            QTest::keyClick(line, Qt::Key_End);
            QTest::keyClicks(line, QStringLiteral("7"));
            EXPECT_EQ(line->text(), QString::fromUtf8(c.typed) + QLatin1Char('7'));
            QTest::keyClick(line, Qt::Key_Escape);
            Settle();
        } else {
            // An arrow key moves the grid's current cell.
            QTest::keyClick(focus, Qt::Key_Left);
            Settle();
            EXPECT_EQ(g.Col(), c.colAfter - 1);
        }
        if (g.EditActive()) g.CancelEdit();
    }
}

}  // namespace
}  // namespace itemlisttest

// The tree and the list show whether they hold the keys: the selected row in
// the highlight while they do, in the grey of a grid's current cell without
// the keys while another control has them, and in the highlight again when
// the keys come back. One row per view kind; a new view kind joins the table.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <cstdlib>
#include <functional>

#include "platform/grid/FocusLook.h"
#include "platform/grid/ListView.h"
#include "platform/grid/TreeView.h"

namespace {

struct FocusLookCase {
    const char* name;
    // Makes the view in the window with two rows, the second selected and
    // current; returns the view and the second row's rectangle on its viewport.
    std::function<QAbstractItemView*(QWidget& window, std::function<QRect()>& selected)> make;
};

void PrintTo(const FocusLookCase& c, std::ostream* os) { *os << c.name; }

class FocusLookViews : public ::testing::TestWithParam<FocusLookCase> {};

TEST_P(FocusLookViews, TheSelectionIsInTheHighlightOnlyWithTheKeys) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(other);
    std::function<QRect()> selected;
    QAbstractItemView* view = GetParam().make(window, selected);
    layout->addWidget(view);
    window.resize(400, 300);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The top of the row, above its text.
    auto colour = [&] {
        QCoreApplication::processEvents();
        const QRect r = selected();
        return view->viewport()->grab().toImage().pixelColor(QPoint(r.center().x(), r.top() + 2));
    };
    auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 24;
    };
    const QColor highlight = view->palette().color(QPalette::Active, QPalette::Highlight);
    view->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(view->hasFocus());
    EXPECT_TRUE(near(colour(), highlight)) << colour().name().toStdString();
    other->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), other);
    EXPECT_TRUE(near(colour(), grid::FocusLook_Away())) << colour().name().toStdString();
    EXPECT_FALSE(near(colour(), highlight)) << colour().name().toStdString();
    view->setFocus(Qt::BacktabFocusReason);
    EXPECT_TRUE(near(colour(), highlight)) << colour().name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Views, FocusLookViews,
    ::testing::Values(FocusLookCase{"TreeView",
                                    [](QWidget& window, std::function<QRect()>& selected) -> QAbstractItemView* {
                                        auto* tree = new grid::TreeView(&window);
                                        tree->Add(QString(), grid::tvwChild, QStringLiteral("a"), QStringLiteral("路线"));
                                        const grid::TreeNode b = tree->Add(QString(), grid::tvwChild,
                                                                           QStringLiteral("b"), QStringLiteral("单价"));
                                        tree->SetSelectedItem(b);
                                        selected = [tree, b] { return tree->visualItemRect(b.Item()); };
                                        return tree;
                                    }},
                      FocusLookCase{"ListView",
                                    [](QWidget& window, std::function<QRect()>& selected) -> QAbstractItemView* {
                                        auto* list = new grid::ListView(&window);
                                        list->addItem(QStringLiteral("表一"));
                                        list->addItem(QStringLiteral("表二"));
                                        list->setCurrentRow(1);
                                        selected = [list] { return list->visualItemRect(list->item(1)); };
                                        return list;
                                    }}),
    [](const ::testing::TestParamInfo<FocusLookCase>& info) { return std::string(info.param.name); });

}  // namespace

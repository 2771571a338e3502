#pragma once

// The question table: every deleting command of the program, with one row and
// with several rows selected by the mouse (where the command takes several;
// elsewhere the several-rows case shows that only the row named goes). Each
// case answers the question 否 (the stored rows stay as they were), then 是
// (exactly the rows the question named go); 否 or 取消 is the question's
// default button, so that Enter deletes nothing. A question is asked word for word:
// the row's name, or up to three names then 等 and the count; selected rows of
// a grid go without one, as on every grid. The cases of the windows
// (DeleteQuestion*Test.cpp) give each command its window on a small fixture;
// the table's check ties every deleting question and every grid deletion of
// the sources to a case.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <type_traits>

#include "platform/grid/DataGrid.h"
#include "platform/grid/GridModel.h"
#include "platform/vb/MsgBox.h"
#include "support/ScriptedMsgBox.h"
#include "support/gui/GridMouse.h"

namespace deletequestion {

template <class Fixture>
struct DeleteCase {
    const char* name;
    // Opens the window on the fixture's rows.
    std::function<void(Fixture&)> open;
    // Selects the row or rows with the mouse, before each answer.
    std::function<void(Fixture&)> select;
    // The command: nullptr presses Delete on the widget that has the focus.
    std::function<void(Fixture&)> command;
    const char* question;  // the exact text; nullptr: nothing is asked
    // The stored rows the command deletes from.
    std::function<QStringList(Fixture&)> rows;
    QStringList deleted;  // the rows after 是 (after the command where nothing is asked)
    int buttons = vb::vbYesNo;  // or vb::vbOKCancel: 确定 and 取消 answer
};

template <class Fixture>
void PrintTo(const DeleteCase<Fixture>& c, std::ostream* os) {
    *os << c.name;
}

// The widget's window shown and active, as the user has it.
inline void ShowActive(QWidget& w) {
    w.window()->show();
    w.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window()));
}
inline void ShowActive(grid::DataGrid& g) {
    testsupport::ShowGrid(g);
    ShowActive(static_cast<QWidget&>(g));
}

// Rows first to last selected with the mouse: a click on the first row's
// record selector, Shift and a click on the last's; the keys stay in the grid
// (in the column's view).
inline void SelectRows(grid::DataGrid& g, int first, int last, int col = 2) {
    testsupport::ClickRecordSelector(g, first);
    testsupport::ClickRecordSelector(g, last, Qt::ShiftModifier);
    testsupport::ViewOf(g, col)->setFocus(Qt::MouseFocusReason);
}

inline void PressDelete() {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus) << "no widget has the focus";
    QTest::keyClick(focus, Qt::Key_Delete);
}

// Runs a case: 否 keeps every row, 是 deletes what the question named.
template <class Fixture>
void Drive(std::type_identity_t<Fixture>& f, const DeleteCase<Fixture>& c) {
    c.open(f);
    if (::testing::Test::HasFatalFailure()) return;
    const QStringList before = c.rows(f);
    ASSERT_FALSE(before.isEmpty());
    const int yes = c.buttons == vb::vbOKCancel ? vb::vbOK : vb::vbYes;
    const int no = c.buttons == vb::vbOKCancel ? vb::vbCancel : vb::vbNo;
    for (int answer : {no, yes}) {
        if (!c.question && answer == no) continue;
        SCOPED_TRACE(answer == yes ? "是" : "否");
        c.select(f);
        if (::testing::Test::HasFatalFailure()) return;
        testsupport::ScriptedMsgBox boxes;
        if (c.question) boxes.Expect(QString::fromUtf8(c.question), answer);
        if (c.command)
            c.command(f);
        else
            PressDelete();
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes.Pending(), 0);
        if (c.question) {
            EXPECT_EQ(boxes.Shown().size(), 1u) << boxes.Texts().join('|').toStdString();
            if (!boxes.Shown().empty()) {
                EXPECT_EQ(boxes.Shown().front().buttons, c.buttons);
                // Enter, like Escape, keeps the rows.
                EXPECT_EQ(boxes.Shown().front().defaultAnswer, no) << "the default button deletes";
            }
        } else {
            EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join('|').toStdString();
        }
        EXPECT_EQ(c.rows(f), answer == yes ? c.deleted : before);
    }
}

// The cases the test program holds, by name: the instances of the suites
// "Deletes/…" (the table's check ties the sources' deletions to them).
inline QStringList CaseNames() {
    QStringList names;
    const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < all.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *all.GetTestSuite(i);
        if (!QString::fromUtf8(suite.name()).startsWith(QStringLiteral("Deletes/"))) continue;
        for (int j = 0; j < suite.total_test_count(); ++j)
            names << QString::fromUtf8(suite.GetTestInfo(j)->name()).section(QLatin1Char('/'), -1);
    }
    names.removeDuplicates();
    names.sort();
    return names;
}

template <class Fixture>
std::string CaseName(const ::testing::TestParamInfo<DeleteCase<Fixture>>& info) {
    return std::string(info.param.name);
}

}  // namespace deletequestion

// The quota adjustment dialog, page by page: opening and activation, the
// auxiliary quota page, storing the page left, the resource page, the
// unit-price page with deactivation, the recompute and the finish with the
// marks.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

#include "adjust_gui/DETZFixture.h"
#include "platform/dao/Connection.h"
#include "platform/grid/Controls.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DropDown.h"
#include "platform/gui/CommandRegistry.h"
#include "platform/gui/FormGui.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "shell/basMain.h"
#include "shell/clsFormsManager.h"
#include "shell_gui/basMainGui.h"
#include "database/FieldRanges.h"
#include "support/FieldRefusals.h"
#include "support/ScriptedMsgBox.h"
#include "support/gui/GridMouse.h"
#include "unitprice_gui/frmAddRCJ.h"

namespace detztest {
namespace {

// Shown when an activation finds the line without its library or without consumption rows; the
// dialog is then hidden.
const QString kDataError =
    QStringLiteral("定额数据错！\r\n处理提示：在定额编号栏重输编号，软件重新替换正确的定额数据！");

// ---- opening and frame ----------------------------------------------------------------

TEST_F(DETZFixture, FirstOpeningShowsTheResultPageWithTheLineInTheCaption) {
    Make();
    testsupport::ScriptedMsgBox boxes;
    Open();
    EXPECT_EQ(D().windowTitle(), QStringLiteral("定额调整—1010001: 挖松土"));
    EXPECT_EQ(D().sstabDETZ->Tab(), adjust::kPageResult);
    EXPECT_FALSE(D().Loading());
    // The line has no mix rows, so pages 1 and 2 are hidden; 5 and 6 belong to estimate projects
    // and this one is of kind 0.
    EXPECT_EQ(ShownPages(), (std::vector<int>{0, 3, 4, 7, 8}));
    EXPECT_EQ(Boxes(), (QStringList{"", "0", "", "0", "", ""}));
    // One row for each consumption that Make gives the line: labour 1, material 101 and machine
    // 1401, which are rows 0, 1 and 2 in the tests below.
    EXPECT_EQ(D().tdbgResult->RowCount(), 3);
    EXPECT_EQ(D().tdbgResult->ColumnCount(), 7);
    EXPECT_EQ(D().tdbgResult->Columns(5)->Caption(), QStringLiteral("消耗调整"));
    // There is nothing to restore until a resource has been replaced.
    EXPECT_FALSE(D().btnUnTZ->isEnabled());
}

// The keys start in the result grid, not on the page tabs, where Right would
// choose 结束退出 and send what is typed next to the window below.
TEST_F(DETZFixture, TheKeysStartInTheResultGrid) {
    Make();
    testsupport::ScriptedMsgBox boxes;
    Open();
    QApplication::setActiveWindow(&D());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&D()));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // The focus may rest on a child widget of the grid instead of the grid itself, so both count.
    EXPECT_TRUE(focus == D().tdbgResult || D().tdbgResult->isAncestorOf(focus)) << focus->metaObject()->className();
    QTest::keyClick(focus, Qt::Key_Right);
    EXPECT_TRUE(D().isVisible());
    EXPECT_EQ(D().sstabDETZ->Tab(), adjust::kPageResult);
}

// The window deleted while its result grid has the focus: Qt moves the focus
// out of the grid (and into another control) while the window's bases are
// destroyed; no focus handler of its pages, which reach into the window, runs
// then.
TEST_F(DETZFixture, NoFocusHandlerRunsWhileTheWindowIsDestroyed) {
    Make();
    testsupport::ScriptedMsgBox boxes;
    Open();
    QApplication::setActiveWindow(&D());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&D()));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus == D().tdbgResult || D().tdbgResult->isAncestorOf(focus));
    QStringList ran;
    // Wraps a handler so that it records its name before it runs. An unset handler stays unset,
    // since wrapping it would end in a call of an empty function. The capture copies the old
    // handler before the assignment replaces it.
    const auto spy = [&ran](std::function<void()>& handler, const QString& name) {
        if (!handler) return;
        handler = [&ran, name, original = handler] {
            ran << name;
            original();
        };
    };
    // The wrapping is done after the grid has taken the focus, so the handlers run by the opening
    // are not recorded and the list shows what happens from here on.
    for (grid::DataGrid* g : D().findChildren<grid::DataGrid*>()) {
        spy(g->on.GotFocus, g->objectName());
        spy(g->on.LostFocus, g->objectName());
    }
    for (grid::TextBox* t : D().findChildren<grid::TextBox*>()) {
        spy(t->on.GotFocus, t->objectName());
        spy(t->on.LostFocus, t->objectName());
    }
    // ran is a local that outlives the window, so a handler called during the destruction could
    // still write to it. TearDown asks Exists() first and does not delete the window again.
    delete &D();
    EXPECT_EQ(ran, QStringList());
}

TEST_F(DETZFixture, ALineWithoutItsLibraryOrConsumptionOnlyShowsTheDataError) {
    // Each fault alone must stop the activation: a line that points to library 2, which Make never
    // adds to the project, or a line without rows in Value.
    for (const char* fault : {"library", "consumption"}) {
        SCOPED_TRACE(fault);
        Make();
        if (QString::fromLatin1(fault) == "library")
            Exec(QStringLiteral("UPDATE SubList SET FID_DE = 2 WHERE DEID = %1").arg(deid));
        else
            Exec(QStringLiteral("DELETE FROM [Value] WHERE DEID = %1").arg(deid));
        // The fault was written straight to the tables, so the item's lines are loaded again to
        // let the dialog see it.
        file->SubList_Load(QStringLiteral("1"));
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(kDataError, vb::vbOK);
        Open();
        EXPECT_FALSE(D().isVisible());
        EXPECT_TRUE(D().Loading()) << "tab moves while hidden store nothing";
        // The failed activation must also take back its hourglass; a depth above 0 would leave the
        // wait cursor on after the dialog is gone.
        EXPECT_EQ(vb::HourglassDepth(), 0);
        // The dialog is a single instance that survives hiding. It goes first, then the file, then
        // the project, so that the next pass starts with a new one over new data.
        delete &frmDETZ::Instance();
        file.reset();
        project.reset();
    }
}

TEST_F(DETZFixture, PagesByRowsAndAHiddenPageStoresNothing) {
    Make(0, 1);
    // One row in TZPB_SJ is enough to make page 1 appear for a line of library kind 1.
    Exec(QStringLiteral("INSERT INTO TZPB_SJ (FID, DEID, DEPBCode, DEPBName, DEPBValue) VALUES (%1, %2, 4116003, "
                        "'M7.5', 1.07)")
             .arg(fid)
             .arg(deid));
    testsupport::ScriptedMsgBox boxes;
    Open();
    EXPECT_EQ(ShownPages(), (std::vector<int>{0, 1, 3, 4, 7, 8}));
    EXPECT_EQ(D().tdbgPB_SJ->RowCount(), 1);
    EXPECT_EQ(D().tdbgPB_SJ->Splits(0).Caption(), QStringLiteral("定额配合比"));
    EXPECT_EQ(D().tdbgPB_SJ->Splits(1).Caption(), QStringLiteral("调整为"));
    Go(1);
    // Changed but not yet stored, since storing happens when the page is left. The check of
    // Station at the end shows whether the forced move stored it.
    D().chkStation->SetValue(1);
    // The mixes are gone: the activation hides the selected page 1, the
    // selection moves to a shown page and the move stores nothing.
    Exec(QStringLiteral("DELETE FROM TZPB_SJ WHERE DEID = %1").arg(deid));
    D().Form_Activate();
    EXPECT_EQ(ShownPages(), (std::vector<int>{0, 3, 4, 7, 8}));
    EXPECT_TRUE(D().sstabDETZ->TabVisible(D().sstabDETZ->Tab()));
    EXPECT_TRUE(LineValue("Station").IsNull() || LineValue("Station").ToInt() == 0);
}

// ---- page 0 -------------------------------------------------------------------------------

TEST_F(DETZFixture, LeavingPageZeroStoresTheChangedBoxesAsNumbersOrNull) {
    Make();
    testsupport::ScriptedMsgBox boxes;
    Open();
    Go(0);
    // A code, its amount emptied, and the factor in box 5: one box of each sort. Nothing reaches
    // the line until Go(3) leaves the page.
    D().tbFZ[0]->SetText(QStringLiteral("1010003"));
    D().tbFZ[1]->SetText(QString());
    D().tbFZ[5]->SetText(QStringLiteral("1.5"));
    Go(3);
    EXPECT_EQ(LineValue("FZDECode").ToInt(), 1010003);
    EXPECT_TRUE(LineValue("FZValue").IsNull()) << "an empty amount stores Null";
    EXPECT_DOUBLE_EQ(LineValue("XSBHValue").ToDouble(), 1.5);
    // The next activation shows "0" for the Null amount.
    D().Form_Activate();
    EXPECT_EQ(Boxes(), (QStringList{"1010003", "0", "", "0", "", "1.5"}));
    // Text that is no number stores Null (its message answered).
    Go(0);
    // The message has to be scripted before SetText, because the text is checked as it changes and
    // not when the page is left.
    boxes.Expect(QStringLiteral("定额代码由数字组成！"), vb::vbOK);
    D().tbFZ[2]->SetText(QStringLiteral("abc"));
    // Only the last character is selected, although none of the three is a digit.
    EXPECT_EQ(D().tbFZ[2]->selectedText(), QStringLiteral("c"));
    Go(3);
    EXPECT_TRUE(LineValue("FZ1DECode").IsNull());
}

// A letter typed into a box of page 0 is refused with the words of what the box
// holds: a quota number, an amount, a coefficient; the letter is selected, so
// that the next key replaces it.
TEST_F(DETZFixture, ALetterInABoxOfPageZeroIsRefusedInTheWordsOfTheBox) {
    Make();
    testsupport::ScriptedMsgBox boxes;
    Open();
    D().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&D()));
    Go(0);
    // Boxes 0 and 2 hold codes, 1 and 3 amounts, 5 the coefficient, each with its own message.
    const struct {
        int box;
        const char* message;
    } cases[] = {{0, "定额代码由数字组成！"}, {2, "定额代码由数字组成！"}, {1, "调整量必须是数字！"},
                 {3, "调整量必须是数字！"},   {5, "乘系数必须是数字！"}};
    size_t typed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        grid::TextBox* box = D().tbFZ[static_cast<size_t>(c.box)];
        // Keys can only be typed into a visible box. typed counts the boxes really tried, and the
        // check for at least four keeps the skipping from emptying the test.
        if (!box->isVisible()) continue;
        ++typed;
        box->setFocus();
        box->selectAll();
        boxes.Expect(QString::fromUtf8(c.message), vb::vbOK);
        QTest::keyClicks(box, QStringLiteral("a"));
        EXPECT_EQ(boxes.Pending(), 0);
        EXPECT_EQ(box->selectedText(), QStringLiteral("a"));
        // Takes the refused letter out before the next box is tried: a code box goes back to
        // empty, the others to 0.
        box->SetText(c.box % 2 == 0 && c.box < 5 ? QString() : QStringLiteral("0"));
    }
    EXPECT_EQ(boxes.Texts().size(), typed);
    EXPECT_GE(typed, 4u);
}

TEST_F(DETZFixture, SearchFindsAuxiliaryQuotasAfterAndBefore) {
    Make();
    testsupport::ScriptedMsgBox boxes;
    Open();
    Go(0);
    // The search fills the box that had the focus last, so calling this handler chooses the target
    // for btnFind, btnNext and btnPre.
    D().tbFZ_GotFocus(0);
    D().btnFind_Click();
    // The search starts from the line's own quota 1010001 and takes the next code with an
    // auxiliary name, which is 1010003.
    EXPECT_EQ(D().tbFZ[0]->Text(), QStringLiteral("1010003"));
    EXPECT_EQ(D().plName->text(), QStringLiteral("人工挖运每增运10m"));
    EXPECT_TRUE(D().btnNext->isEnabled());
    D().btnNext_Click();
    EXPECT_EQ(D().tbFZ[0]->Text(), QStringLiteral("1010007"));
    D().btnNext_Click();
    EXPECT_EQ(D().tbFZ[0]->Text(), QStringLiteral("1020002"));
    D().btnNext_Click();
    EXPECT_EQ(D().tbFZ[0]->Text(), QStringLiteral("1020002")) << "the last one stays";
    // Three steps back from 1020002: to 1010007, to 1010003, and one more that finds nothing and
    // leaves the box as it is.
    D().btnPre_Click();
    D().btnPre_Click();
    D().btnPre_Click();
    EXPECT_EQ(D().tbFZ[0]->Text(), QStringLiteral("1010003")) << "the first one stays";
    // The second auxiliary quota is searched after the first.
    D().tbFZ_GotFocus(2);
    D().btnFind_Click();
    // Box 0 holds 1010003, so the search for the second quota goes on from there and finds
    // 1010007.
    EXPECT_EQ(D().tbFZ[2]->Text(), QStringLiteral("1010007"));
    // The third needs the second.
    D().tbFZ[2]->SetText(QString());
    D().tbFZ_GotFocus(4);
    boxes.Expect(QStringLiteral("请先查找上一级辅助定额！"), vb::vbOK);
    D().btnFind_Click();
    EXPECT_EQ(D().tbFZ[4]->Text(), QString());
    EXPECT_EQ(boxes.Last().title, QStringLiteral("TARVO")) << "no title of its own: the program's";
    // A code the library lacks: the lost-focus check.
    boxes.Expect(QStringLiteral("没有相应辅助定额！"), vb::vbOK);
    D().tbFZ[0]->SetText(QStringLiteral("1010099"));
    D().tbFZ_LostFocus(0);
    // Double-clicking an amount box does nothing.
    D().tbFZ_DblClick(1);
    EXPECT_EQ(D().tbFZ[1]->Text(), QStringLiteral("0"));
}

TEST_F(DETZFixture, PageButtonsFollowTheCodeLength) {
    Make();
    testsupport::ScriptedMsgBox boxes;
    Open();
    D().tbFZ_GotFocus(0);
    // Six digits are too short for a code of this library and disable the buttons; the seventh
    // digit enables them.
    D().tbFZ[0]->SetText(QStringLiteral("101000"));
    EXPECT_FALSE(D().btnNext->isEnabled());
    D().tbFZ[0]->SetText(QStringLiteral("1010002"));
    EXPECT_TRUE(D().btnNext->isEnabled());
    EXPECT_TRUE(D().btnPre->isEnabled());
    D().tbFZ[0]->SetText(QStringLiteral("-"));
    D().tbFZ[0]->SetText(QStringLiteral("."));
    EXPECT_TRUE(boxes.Shown().empty()) << "'.' and '-' alone give no message";
}

// ---- page 3 ---------------------------------------------------------------------------------

TEST_F(DETZFixture, CoefficientsAndSwitchesAreStoredWhenPageThreeIsLeft) {
    Make();
    testsupport::ScriptedMsgBox boxes;
    Open();
    Go(3);
    // Box 0 stands for all three coefficients: its text is copied at once into boxes 1 to 3, which
    // are the ones stored. Box 2 is then emptied to show that they can still differ.
    D().tbRCJ[0]->SetText(QStringLiteral("1.1"));
    EXPECT_EQ(D().tbRCJ[1]->Text(), QStringLiteral("1.1"));
    EXPECT_EQ(D().tbRCJ[3]->Text(), QStringLiteral("1.1"));
    D().tbRCJ[2]->SetText(QString());
    D().chkType[0]->SetValue(1);
    Go(7);
    EXPECT_DOUBLE_EQ(LineValue("XSRGValue").ToDouble(), 1.1);
    EXPECT_TRUE(LineValue("XSCLValue").IsNull());
    EXPECT_DOUBLE_EQ(LineValue("XSJXValue").ToDouble(), 1.1);
    EXPECT_EQ(LineValue("TZDN_DW").ToInt(), 1);
    D().Form_Activate();
    // Box 0 comes back empty: the line holds 1.1, Null and 1.1, which is no common coefficient.
    EXPECT_EQ(D().tbRCJ[0]->Text(), QString());
    EXPECT_EQ(D().tbRCJ[1]->Text(), QStringLiteral("1.1"));
    EXPECT_EQ(D().chkType[0]->Value(), 1);
}

// A coefficient box of page 3 holding what its range does not (typed with
// the keys; an empty box is no coefficient): leaving the page is refused
// naming the box, the text and the range, the page stays with the box
// holding the text and the keys, and the line keeps every coefficient.
TEST_F(DETZFixture, ACoefficientPastItsRangeKeepsThePage) {
    Make();
    const char16_t* const keys[3] = {fieldranges::kBoxAdjustLabour, fieldranges::kBoxAdjustMaterial,
                                     fieldranges::kBoxAdjustMachine};
    Open();
    D().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&D()));
    for (int i = 1; i <= 3; ++i) {
        // The range and the box name come from the table of field ranges, so the expected message
        // follows that table when a range is changed.
        const fieldranges::Row* row = fieldranges::Find(fieldranges::Place::Box, keys[i - 1]);
        ASSERT_NE(row, nullptr);
        std::vector<testsupport::FieldRefusal> cases = testsupport::RefusalsOf(row->range);
        // A negative coefficient is added by hand, so that it is tried for every box whatever
        // RefusalsOf lists.
        cases.push_back({QStringLiteral("-2"), platform::FieldVerdict::Reason::OutOfRange});
        for (const testsupport::FieldRefusal& c : cases) {
            // An empty box takes the coefficient away (the line keeps none).
            if (c.reason == platform::FieldVerdict::Reason::Empty) continue;
            SCOPED_TRACE(std::to_string(i) + " " + c.text.toStdString());
            Go(3);
            grid::TextBox* box = D().tbRCJ[static_cast<size_t>(i)];
            // A real click gives the box the focus, which the check after the refusal compares
            // with.
            QTest::mouseClick(box, Qt::LeftButton);
            box->selectAll();
            testsupport::TypeKeys(box, c.text);
            {
                // The script lives in its own block, so each refused text has its own expected
                // message and nothing carries over to the next.
                testsupport::ScriptedMsgBox boxes;
                boxes.Expect(testsupport::FieldRefused(QStringLiteral("乘系数必须是数字！"),
                                                       QString::fromUtf16(row->name), row->range, c),
                             vb::vbOK);
                Go(7);
            }
            EXPECT_EQ(D().sstabDETZ->Tab(), 3);
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(box->Text(), c.text);
            // All three columns are looked at, not just the one of this box: a refused page must
            // not be stored in part.
            for (const char* column : {"XSRGValue", "XSCLValue", "XSJXValue"})
                EXPECT_TRUE(LineValue(column).IsNull()) << column;
            // Without emptying the box the wrong text would stay, and leaving page 3 would be
            // refused again in the next case and in the last move to page 7.
            box->SetText(QString());
        }
    }
    testsupport::ScriptedMsgBox none;
    Go(7);
    EXPECT_EQ(D().sstabDETZ->Tab(), 7);
}

TEST_F(DETZFixture, TypedConsumptionStoresANumberOrNull) {
    Make();
    testsupport::ScriptedMsgBox boxes;
    Open();
    // Row 1 is material 101, and column 5 is the typed consumption, which is stored in TZValue.
    ASSERT_TRUE(D().tdbgResult->TypeInto(1, 5, QStringLiteral("1.5")));
    ASSERT_TRUE(D().tdbgResult->Update());
    EXPECT_DOUBLE_EQ(
        Scalar(QStringLiteral("SELECT TZValue FROM [Value] WHERE DEID = %1 AND RCJCode = 101").arg(deid)).ToDouble(),
        1.5);
    EXPECT_EQ(D().tdbgRCJ->CellText(1, 3), QStringLiteral("1.500")) << "the other grid shows it";
    // An emptied cell must store Null and not 0: 0 would be an adjustment to no consumption, Null
    // means that nothing was adjusted.
    D().tdbgResult->TypeInto(1, 5, QString());
    D().tdbgResult->CommitCell();
    EXPECT_TRUE(
        Scalar(QStringLiteral("SELECT TZValue FROM [Value] WHERE DEID = %1 AND RCJCode = 101").arg(deid)).IsNull());
}

// The picker itself in the two modes of the dialog: the code whose row it
// makes current (replace) or the codes it ticks (add), then its add button.
struct Picked {
    QString mode, caption, button;
};
// Makes the function that runs in place of the picker's modal showing. codes is copied into it,
// but seen is held by reference and must outlive every call of the runner.
std::function<void(frmAddRCJ&)> PickWith(Picked& seen, std::vector<int> codes) {
    return [&seen, codes](frmAddRCJ& dialog) {
        seen = {dialog.Mode(), dialog.windowTitle(), dialog.btnOK->text()};
        grid::DataGrid& g = *dialog.tdbgAddRCJ;
        // Finds the row by the code in column 1. A code that is not listed is recorded as a
        // failure and row 0 returned, so the picker is still finished.
        auto rowOf = [&](int code) {
            for (int r = 0; r < g.RowCount(); ++r)
                if (g.CellText(r, 1) == QString::number(code)) return r;
            ADD_FAILURE() << "code " << code << " not listed";
            return 0;
        };
        for (int code : codes) {
            // When replacing, the current row is the choice and one code makes sense; when adding,
            // column 0 is ticked with -1 for each code, and each tick is committed before moving
            // on.
            if (seen.mode == QStringLiteral("调整替换")) {
                EXPECT_TRUE(g.MoveTo(rowOf(code), 1));
            } else {
                EXPECT_TRUE(g.TypeInto(rowOf(code), 0, QStringLiteral("-1")));
                EXPECT_TRUE(g.CommitCell());
            }
        }
        dialog.btnOK_Click();
    };
}

TEST_F(DETZFixture, ReplacingAndRestoringAResource) {
    Make();
    testsupport::ScriptedMsgBox boxes;
    Open();
    // "替换" on material 101: the picker's current row 102 replaces it.
    Picked seen;
    frmAddRCJ::Runner() = PickWith(seen, {102});
    // The replace button works on the current row of datValue; row 1 is material 101.
    D().datValue->SetCurrentRow(1);
    D().btnTZ_Click();
    EXPECT_EQ(seen.mode, QStringLiteral("调整替换"));
    EXPECT_EQ(seen.caption, QStringLiteral("替换工料机101-r101"));
    EXPECT_EQ(seen.button, QStringLiteral("调整"));
    // The row of 101 itself now carries 102; no row is added. TZRCJ keeps the pair 101 and 102,
    // from which the restore takes the old code.
    EXPECT_EQ(SysQuery().Ints(QStringLiteral("SELECT RCJCode FROM [Value] WHERE DEID = %1 ORDER BY RCJCode").arg(deid)),
              (QList<int>{1, 102, 1401}));
    EXPECT_EQ(SysQuery().Rows(QStringLiteral("SELECT DERCJCode, TZRCJCode FROM TZRCJ WHERE DEID = %1").arg(deid)),
              QStringList{"101|102"});
    EXPECT_EQ(D().tdbgTZ->RowCount(), 1);
    EXPECT_EQ(D().tdbgRCJ->CellText(1, 0), QStringLiteral("102"));
    EXPECT_TRUE(D().btnUnTZ->isEnabled());
    // "恢复" brings the old code back and removes the replacement.
    D().btnUnTZ_Click();
    EXPECT_EQ(SysQuery().Ints(QStringLiteral("SELECT RCJCode FROM [Value] WHERE DEID = %1 ORDER BY RCJCode").arg(deid)),
              (QList<int>{1, 101, 1401}));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TZRCJ WHERE DEID = %1").arg(deid)).ToInt(), 0);
    EXPECT_EQ(D().tdbgTZ->RowCount(), 0);
    EXPECT_FALSE(D().btnUnTZ->isEnabled());
    // A code the line has: the quota consumption of 101 (2) moves onto labour 1
    // (0.5), 101 gets 0 and no replacement is recorded.
    frmAddRCJ::Runner() = PickWith(seen, {1});
    D().datValue->SetCurrentRow(1);
    D().btnTZ_Click();
    // The move is written to TZValue: 0.5 + 2 = 2.5 for labour 1 and 0 for 101. The machine row is
    // not touched and keeps its NULL.
    EXPECT_EQ(SysQuery().Rows(
                  QStringLiteral("SELECT RCJCode, TZValue FROM [Value] WHERE DEID = %1 ORDER BY RCJCode").arg(deid)),
              (QStringList{"1|2.5", "101|0", "1401|NULL"}));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TZRCJ WHERE DEID = %1").arg(deid)).ToInt(), 0);
    // "增加": codes the line lacks become rows, a present one adds nothing.
    frmAddRCJ::Runner() = PickWith(seen, {102, 1});
    D().btnRCJAdd_Click();
    EXPECT_EQ(seen.mode, QStringLiteral("调整增加"));
    EXPECT_EQ(seen.caption, QStringLiteral("增加工料机")) << "the picker keeps its own caption";
    EXPECT_EQ(SysQuery().Ints(QStringLiteral("SELECT RCJCode FROM [Value] WHERE DEID = %1 ORDER BY RCJCode").arg(deid)),
              (QList<int>{1, 101, 102, 1401}));
    EXPECT_EQ(D().tdbgRCJ->RowCount(), 4) << "the activation after the picker shows the new row";
}

// ---- page 4 and deactivation ----------------------------------------------------------------------

TEST_F(DETZFixture, UnitPriceFileIsStoredAtDeactivation) {
    Make();
    testsupport::ScriptedMsgBox boxes;
    Open();
    ASSERT_EQ(D().cbFileName_DJ->ListCount(), 2);
    EXPECT_EQ(D().cbFileName_DJ->List(0), QStringLiteral("1) 单价甲"));
    EXPECT_EQ(D().cbFileName_DJ->List(1), QStringLiteral("2) 单价乙"));
    EXPECT_EQ(D().cbFileName_DJ->ListIndex(), 0) << "FID_DJ Null selects the cost file's own file";
    D().cbFileName_DJ->SetListIndex(1);
    // The choice in the list is stored when the dialog is deactivated. The item's FID_DJ then
    // holds the number of the file, not its place in the list.
    D().Form_Deactivate();
    const QString sql = QStringLiteral("SELECT FID_DJ FROM List WHERE FID = %1 AND WBS = '1'").arg(fid);
    EXPECT_EQ(Scalar(sql).ToInt(), dj2);
    D().Form_Activate();
    EXPECT_EQ(D().cbFileName_DJ->ListIndex(), 1);
    D().cbFileName_DJ->SetListIndex(0);
    D().Form_Deactivate();
    // Storing 0 instead of the number of the file leaves the item following the cost file.
    EXPECT_EQ(Scalar(sql).ToInt(), 0) << "the cost file's own file stores 0";
}

TEST_F(DETZFixture, IndividualPricesAddOncePerResourceAndDelete) {
    Make();
    // Gives the first unit-price file two priced resources; these are the rows the price list
    // offers.
    project->Prices(dj1, {{1, 50}, {101, 800}});
    testsupport::ScriptedMsgBox boxes;
    Open();
    D().cbFileName_DJ->SetListIndex(0);
    ASSERT_GE(D().tdbgList_DJ->RowCount(), 1);
    EXPECT_FALSE(D().btnDJDel->isEnabled());
    D().datList_DJ->SetCurrentRow(0);
    D().btnDJAdd_Click();
    // The second click on the same resource must add nothing, so the count below stays 1.
    D().btnDJAdd_Click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TZDJ WHERE FID = %1 AND WBS = '1'").arg(fid)).ToInt(), 1);
    EXPECT_TRUE(D().btnDJDel->isEnabled());
    EXPECT_EQ(D().tdbgTZDJ->Col(), 1);
    D().btnDJDel_Click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TZDJ WHERE FID = %1").arg(fid)).ToInt(), 0);
    EXPECT_FALSE(D().btnDJDel->isEnabled());
}

// Rows of the own-price grid chosen with the mouse (a record selector, then a
// Ctrl+click on a cell) go together; a row selected alone goes alone, not the
// current one.
TEST_F(DETZFixture, SelectedIndividualPricesGoTogether) {
    Make();
    project->Prices(dj1, {{1, 50}, {101, 800}});
    testsupport::ScriptedMsgBox boxes;
    Open();
    D().cbFileName_DJ->SetListIndex(0);
    ASSERT_EQ(D().tdbgList_DJ->RowCount(), 2);
    // Adds both listed resources. One that already has its own price is not added twice, so the
    // same call also fills up the list after a single deletion.
    auto addBoth = [&] {
        for (int row = 0; row < 2; ++row) {
            D().datList_DJ->SetCurrentRow(row);
            D().btnDJAdd_Click();
        }
    };
    const QString own = QStringLiteral("SELECT RCJCode FROM TZDJ WHERE FID = %1 ORDER BY RCJCode").arg(fid);
    auto rows = [&] { return SysQuery().Rows(own); };
    addBoth();
    ASSERT_EQ(rows(), (QStringList{"1", "101"}));
    // The grid takes mouse clicks only while its page is the one shown.
    D().sstabDETZ->SetTab(adjust::kPageDJ);
    grid::DataGrid& g = *D().tdbgTZDJ;
    testsupport::ShowGrid(g);
    // Makes row 0 current before row 1 is selected by its record selector. If the deletion went by
    // an earlier current row, the wrong price would go and second would be left.
    testsupport::ClickCell(g, 0, 1);
    const QString second = g.CellText(1, 0);
    testsupport::ClickRecordSelector(g, 1);
    D().btnDJDel_Click();
    ASSERT_EQ(rows().size(), 1);
    EXPECT_NE(rows().first(), second);
    addBoth();
    ASSERT_EQ(g.RowCount(), 2);
    testsupport::ClickRecordSelector(g, 0);
    // With Ctrl held, the click adds row 1 to the selected row 0 instead of starting a new
    // selection.
    testsupport::ClickCell(g, 1, 0, Qt::ControlModifier);
    D().btnDJDel_Click();
    EXPECT_TRUE(rows().isEmpty());
}

// ---- recompute and finishing ------------------------------------------------------------------

TEST_F(DETZFixture, RecomputeShowsTheAdjustedConsumptionAndLeavesTheMarks) {
    Make();
    // Marks that cannot come from a computation, so that any rewriting by the recompute would
    // show.
    Exec(QStringLiteral("UPDATE SubList SET TZText = 'old', CodeText = 'oldcode' WHERE DEID = %1").arg(deid));
    Exec(QStringLiteral("UPDATE [Value] SET TZValue = 3 WHERE DEID = %1 AND RCJCode = 101").arg(deid));
    file->SubList_Load(QStringLiteral("1"));
    testsupport::ScriptedMsgBox boxes;
    Open();
    D().btnTZComput_Click();
    // The typed 3 takes the place of the quota consumption 2 in the result TZDEValue. The marks
    // still read old, because finishing writes them and the recompute does not.
    EXPECT_DOUBLE_EQ(
        Scalar(QStringLiteral("SELECT TZDEValue FROM [Value] WHERE DEID = %1 AND RCJCode = 101").arg(deid)).ToDouble(),
        3);
    EXPECT_EQ(D().tdbgResult->CellText(1, 6), QStringLiteral("3.000"));
    EXPECT_EQ(LineValue("TZText").ToString(), QStringLiteral("old"));
    EXPECT_EQ(vb::HourglassDepth(), 0);
}

// The recompute is reached by the keyboard: Alt+J on the result page.
TEST_F(DETZFixture, AltJRecomputesOnTheResultPage) {
    Make();
    Exec(QStringLiteral("UPDATE [Value] SET TZValue = 3 WHERE DEID = %1 AND RCJCode = 101").arg(deid));
    file->SubList_Load(QStringLiteral("1"));
    testsupport::ScriptedMsgBox boxes;
    Open();
    Go(adjust::kPageResult);
    D().show();
    QApplication::setActiveWindow(&D());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&D()));
    D().tdbgResult->setFocus();
    // The spy is set up before the key is sent, or the click could be missed.
    QSignalSpy clicked(D().btnTZComput, &QPushButton::clicked);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_J, Qt::AltModifier);
    // The click may come at once or only later from the event loop. The count is asked first,
    // since wait() would otherwise wait for a second click.
    ASSERT_TRUE(clicked.count() == 1 || clicked.wait());
    EXPECT_EQ(D().tdbgResult->CellText(1, 6), QStringLiteral("3.000"));
    EXPECT_EQ(D().btnTZComput->text(), QStringLiteral("综合调整计算"));
}

TEST_F(DETZFixture, FinishingStoresThePageLeftWritesTheMarksAndHides) {
    Make();
    testsupport::ScriptedMsgBox boxes;
    Open();
    Go(3);
    // Box 0 fills all three coefficients, which is why the mark below is the uniform 定额×1.2.
    D().tbRCJ[0]->SetText(QStringLiteral("1.2"));
    D().datValue->SetCurrentRow(0);
    Go(adjust::kPageExit);
    EXPECT_FALSE(D().isVisible());
    EXPECT_EQ(D().sstabDETZ->Tab(), 3) << "the next opening starts on the page left";
    EXPECT_DOUBLE_EQ(LineValue("XSCLValue").ToDouble(), 1.2);
    EXPECT_EQ(LineValue("TZText").ToString(), QStringLiteral("定额×1.2"));
    // CodeText is the display number of the quota with the uniform coefficient behind it, as in
    // the table of TZText_Build.
    EXPECT_EQ(LineValue("CodeText").ToString(),
              basPublic::DE_Text(1, QStringLiteral("1010001"), 0) + QStringLiteral("定额×1.2"));
    // The loaded line shows the marks as well as the table, with no reload in between.
    EXPECT_EQ(file->rsSubList->Fields(QStringLiteral("TZText")).Value().ToString(), QStringLiteral("定额×1.2"));
}

TEST_F(DETZFixture, AThirdAuxiliaryQuotaWithoutAmountsRefusesToFinish) {
    Make();
    testsupport::ScriptedMsgBox boxes;
    Open();
    Go(0);
    D().tbFZ[0]->SetText(QStringLiteral("1010003"));
    // The third quota has no amount of its own and takes the product of the first two. With the
    // first amount empty there is no product, so finishing must stop.
    D().tbFZ[1]->SetText(QString());
    D().tbFZ[2]->SetText(QStringLiteral("1010007"));
    D().tbFZ[4]->SetText(QStringLiteral("1020002"));
    boxes.Expect(QStringLiteral("辅助定额调整量必须是数字！"), vb::vbOK);
    Go(adjust::kPageExit);
    EXPECT_TRUE(D().isVisible());
    // The dialog goes back to the page with the amounts instead of hiding, and no marks are
    // written.
    EXPECT_EQ(D().sstabDETZ->Tab(), adjust::kPageFZ);
    EXPECT_TRUE(LineValue("TZText").IsMissing() || LineValue("TZText").ToString().isEmpty());
}

TEST_F(DETZFixture, MarksLongerThanTheColumnAreCut) {
    Make();
    QString many;
    // Each of the 40 rows gives a mark like 200量1.25, eight characters and a comma between: 40 × 9
    // - 1 = 359, well past the 255 that are kept.
    for (int i = 0; i < 40; ++i)
        Exec(QStringLiteral("INSERT INTO [Value] (FID, DEID, RCJCode, DEValue, TZValue) VALUES (%1, %2, %3, 0, 1.25)")
                 .arg(fid)
                 .arg(deid)
                 .arg(200 + i));
    testsupport::ScriptedMsgBox boxes;
    Open();
    Go(adjust::kPageExit);
    EXPECT_EQ(LineValue("TZText").ToString().size(), 255);
    // CodeText needs only the short 改 for all the rows, so its end survives.
    EXPECT_TRUE(LineValue("CodeText").ToString().endsWith(QStringLiteral("改")));
}

// ---- mixes ---------------------------------------------------------------------------------------

TEST_F(DETZFixture, MixTableNumbersThatAreValid) {
    Make();
    testsupport::ScriptedMsgBox boxes;
    Open();
    const struct {
        const char* code;
        bool valid;
    } cases[] = {{"4116003", true},  {"4116004", true},  {"41160015", false}, {"4116005", false},
                 {"4117066", false}, {"4115999", false}, {"abc", false},      {"4116001", true}};
    for (const auto& c : cases)
        EXPECT_EQ(D().PB_SJ_CodeValid(platform::Variant(QString::fromLatin1(c.code)), platform::Variant(4116001)),
                  c.valid)
            << c.code;
}

}  // namespace
}  // namespace detztest

namespace detztest {
namespace {

// The command table's row: a registry that keeps the handler.
class OneCommand : public CommandRegistry {
public:
    void Command_Add(const QString& name, Handler h) override {
        // Keeps the one handler under test and drops the others that may be registered.
        if (name == QStringLiteral("mnuDETZ")) handler = std::move(h);
    }
    Handler handler;
};

TEST_F(DETZFixture, TheCommandShowsTheDialogModallyOnlyOnAnItemListFileWithALine) {
    Make();
    OneCommand commands;
    DETZCommands_Register(commands);
    ASSERT_TRUE(commands.handler);
    testsupport::ScriptedMsgBox boxes;
    // 3 is the value for an item-list file, which Make sets; with 2 the command must return before
    // it even creates the dialog.
    basMain::intDESelectTo = 2;
    commands.handler();
    EXPECT_FALSE(frmDETZ::Exists()) << "not an item-list file: nothing";
    basMain::intDESelectTo = 3;
    bool shown = false;
    // While the modal showing runs: the dialog is active on the line; page 8 finishes it.
    QTimer::singleShot(0, [&] {
        // The command does not return while the dialog is modal, so the look at it is queued
        // beforehand. The inner timer waits one more turn of the event loop, which gives the
        // activation time to end.
        QTimer::singleShot(0, [&] {
            shown = D().isVisible() && D().isModal() && !D().Loading();
            // Choosing the exit page hides the dialog; that ends the modal loop and lets the
            // handler return.
            D().sstabDETZ->SetTab(adjust::kPageExit);
        });
    });
    commands.handler();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(D().isVisible());
    // Nothing was adjusted, so the code text is the bare display number.
    EXPECT_EQ(LineValue("CodeText").ToString(), basPublic::DE_Text(1, QStringLiteral("1010001"), 0));
    EXPECT_EQ(D().sstabDETZ->Tab(), adjust::kPageResult);
    // No line: nothing.
    Exec(QStringLiteral("DELETE FROM SubList WHERE DEID = %1").arg(deid));
    file->SubList_Load(QStringLiteral("1"));
    commands.handler();
    EXPECT_FALSE(D().isVisible());
}

TEST_F(DETZFixture, ClosingTheProjectDestroysTheDialog) {
    Make();
    testsupport::ScriptedMsgBox boxes;
    Open();
    // Leaves the dialog on a page other than the result page, so that an instance kept by mistake
    // would show it in the next project.
    Go(3);
    D().Form_Deactivate();
    D().hide();
    basMain::gclsFormsManager = std::make_unique<clsFormsManager>();
    basMain::File_Close();
    // Closing only posts the deletion. No event loop runs here, so the posted event is sent by
    // hand before Exists() is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmDETZ::Exists());
    // The next project starts afresh, on the result page.
    project.reset();
    file.reset();
    Make();
    Open();
    EXPECT_EQ(D().sstabDETZ->Tab(), adjust::kPageResult);
}

}  // namespace
}  // namespace detztest

namespace detztest {
namespace {

// ---- page 6 --------------------------------------------------------------------------------------

TEST_F(DETZFixture, IndicatorPageKeepsOnlyTheQuantitiesThatDifferFromTheStandard) {
    Make(6, 7);
    // Make ties the line to budget library 1. A composite index needs its own library, so 81 is
    // built, added to the project and set as the line's FID_DE.
    Library(81, 7, QStringLiteral("综合指标"));
    basMain::gclsProject->mFiles_DE().File_Add(basPublic::File_Key(FType::ZHZB, 81));
    Exec(QStringLiteral("UPDATE SubList SET FID_DE = 81 WHERE DEID = %1").arg(deid));
    // The standard quantities are looked up with the parameters of this row: class 1, terrain 0
    // and region 5 lead to the ZBFL5 row inserted next.
    Exec(QStringLiteral("INSERT INTO TZFL (FID, WBS, GCType, LXClass, NewOld, LXDX, DQNo) VALUES (%1, '1', 10, 1, 0, "
                        "0, 5)")
             .arg(fid));
    Exec(
        QStringLiteral("INSERT OR REPLACE INTO ZBFL5 (LXClass, LXDX, DQNo, Value0, Value1, Value2, Value3, Value4, "
                       "Value5, Value6) VALUES (1, 0, 5, 1.1, 2, 0, 12.5, 0.3, 1, 2)"));
    // Quantity 3 is recorded as 0 against a standard of 12.5, to tell a recorded 0 from a quantity
    // without a record.
    Exec(QStringLiteral("INSERT INTO TZZB (FID, DEID, GCType, Value) VALUES (%1, %2, 3, 0)").arg(fid).arg(deid));
    file->SubList_Load(QStringLiteral("1"));
    testsupport::ScriptedMsgBox boxes;
    Open();
    EXPECT_EQ(ShownPages(), (std::vector<int>{3, 4, 5, 6, 7, 8}));
    QStringList standard, actual;
    for (int i = 0; i < 7; ++i) {
        standard << D().lblSLValue[static_cast<size_t>(i)]->text();
        actual << D().tbSL[static_cast<size_t>(i)]->Text();
    }
    EXPECT_EQ(standard, (QStringList{"1.1", "2", "0", "12.5", "0.3", "1", "2"}));
    EXPECT_EQ(actual, (QStringList{"", "", "", "0", "", "", ""})) << "a recorded 0 shows 0";
    Go(6);
    D().tbSL[0]->SetText(QStringLiteral("1.1"));  // the standard, compared in single precision
    D().tbSL[1]->SetText(QStringLiteral("3"));
    D().tbSL[2]->SetText(QStringLiteral("0"));    // the standard 0
    D().tbSL[3]->SetText(QStringLiteral("abc"));  // no number deletes
    D().tbSL[4]->SetText(QStringLiteral("0.35"));
    Go(7);
    // Quantities 0 and 2 equal their standards and get no row, and abc deletes the recorded 3.
    // What is left is 3 against the standard 2 and 0.35 against 0.3.
    EXPECT_EQ(
        SysQuery().Rows(QStringLiteral("SELECT GCType, Value FROM TZZB WHERE DEID = %1 ORDER BY GCType").arg(deid)),
        (QStringList{"1|3", "4|0.35"}));
    D().Form_Activate();
    EXPECT_EQ(D().tbSL[1]->Text(), QStringLiteral("3"));
    Go(6);
    // Typing the standard 2 again removes the row, so a quantity returns to the standard without a
    // command of its own.
    D().tbSL[1]->SetText(QStringLiteral("2"));
    Go(7);
    EXPECT_EQ(
        SysQuery().Rows(QStringLiteral("SELECT GCType, Value FROM TZZB WHERE DEID = %1 ORDER BY GCType").arg(deid)),
        (QStringList{"4|0.35"}));
}

}  // namespace
}  // namespace detztest

namespace detztest {
namespace {

TEST_F(DETZFixture, MixGridTakesTheQuotaMixForAnEmptyTableNumberAndRefusesAWrongOne) {
    Make();
    // The adjusted code and amount are left Null, as for a mix not yet adjusted; the mix and
    // contents rows make pages 1 and 2 appear.
    Exec(QStringLiteral("INSERT INTO TZPB_SJ (FID, DEID, DEPBCode, DEPBName, DEPBValue) VALUES (%1, %2, 4116003, "
                        "'M7.5', 1.07)")
             .arg(fid)
             .arg(deid));
    Exec(QStringLiteral("INSERT INTO TZPB_HL (FID, DEID, CLCode, Name, DEPBValue) VALUES (%1, %2, 5, '水泥', 5)")
             .arg(fid)
             .arg(deid));
    testsupport::ScriptedMsgBox boxes;
    Open();
    EXPECT_EQ(ShownPages(), (std::vector<int>{0, 1, 2, 3, 4, 7, 8}));
    Go(1);
    // A quantity typed with an empty table number: the row takes its own mix.
    ASSERT_TRUE(D().tdbgPB_SJ->TypeInto(0, 5, QStringLiteral("1.2")));
    Go(3);
    EXPECT_EQ(SysQuery().Rows(QStringLiteral("SELECT TZPBCode, TZPBValue FROM TZPB_SJ WHERE DEID = %1").arg(deid)),
              (QStringList{"4116003|1.2"}));
    // A number compared as text once passed; now it is refused and the row keeps its value.
    Go(1);
    boxes.Expect(QStringLiteral("警告：调整定额表号错误，软件不能正确调整，请从表号下拉框中选择调整表号！"), vb::vbOK);
    D().tdbgPB_SJ->TypeInto(0, 3, QStringLiteral("41160015"));
    EXPECT_FALSE(D().tdbgPB_SJ->Update());
    // The refused text stays in the cell, so the edit must be cancelled before the grid can be
    // used further. The table still holds 4116003.
    D().tdbgPB_SJ->CancelEdit();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TZPBCode FROM TZPB_SJ WHERE DEID = %1").arg(deid)).ToInt(), 4116003);
    // The drop-down lists the mix quotas of library 1; a pick fills "表号" and "名称".
    ASSERT_EQ(D().tdbdDEPB_SJ->RowCount(), 2);
    EXPECT_EQ(D().tdbdDEPB_SJ->Value(1, QStringLiteral("Code")).ToInt(), 4116004);
    ASSERT_TRUE(D().tdbgPB_SJ->MoveTo(0, 3));
    // Row 1 of the drop-down is 4116004. The pick fills code and name together, so the two cannot
    // disagree, but the table changes only with Update.
    ASSERT_TRUE(D().tdbgPB_SJ->PickDropDown(1));
    EXPECT_EQ(D().tdbgPB_SJ->Columns(4)->Value().ToString(), QStringLiteral("M10水泥砂浆"));
    EXPECT_TRUE(D().tdbgPB_SJ->Update());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TZPBCode FROM TZPB_SJ WHERE DEID = %1").arg(deid)).ToInt(), 4116004);
    // The contents page writes its current row when it is left.
    Go(2);
    ASSERT_TRUE(D().tdbgPB_HL->TypeInto(0, 3, QStringLiteral("6")));
    Go(3);
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT TZPBValue FROM TZPB_HL WHERE DEID = %1").arg(deid)).ToDouble(), 6);
    // Finishing lists the changed mix and the contents.
    Exec(QStringLiteral("INSERT OR REPLACE INTO List_SJ (Code, CodeText) VALUES (4116003, 'M7.5'), (4116004, 'M10')"));
    Go(adjust::kPageExit);
    // Old mix M7.5 with 1.07, new mix M10 with 1.2, then the contents, where 6 replaced 5.
    EXPECT_EQ(LineValue("TZText").ToString(), QStringLiteral("M7.5,-1.07,M10,+1.2,6"));
}

TEST_F(DETZFixture, NoColumnNarrowerThan300Twips) {
    Make();
    testsupport::ScriptedMsgBox boxes;
    Open();
    for (grid::DataGrid* g : {D().tdbgRCJ, D().tdbgTZ, D().tdbgList_DJ, D().tdbgTZDJ, D().tdbgResult, D().tdbgPB_HL}) {
        // 200 lies under the limit of 300 twips and must be refused as a whole, not widened to
        // 300; 400 is accepted.
        EXPECT_FALSE(g->ResizeColumn(0, 0, 200)) << g->objectName().toStdString();
        EXPECT_TRUE(g->ResizeColumn(0, 0, 400)) << g->objectName().toStdString();
    }
}

TEST_F(DETZFixture, AFaultDuringActivationIsShownAndHidesTheDialog) {
    Make(6, 7);
    Library(81, 7, QStringLiteral("综合指标"));
    basMain::gclsProject->mFiles_DE().File_Add(basPublic::File_Key(FType::ZHZB, 81));
    Exec(QStringLiteral("UPDATE SubList SET FID_DE = 81 WHERE DEID = %1").arg(deid));
    Exec(QStringLiteral("INSERT INTO TZFL (FID, WBS, GCType, LXClass, NewOld, LXDX, DQNo) VALUES (%1, '1', 10, 1, 0, "
                        "0, 5)")
             .arg(fid));
    // The page has seven quantities, 0 to 6, so a recorded quantity 9 has no box and the
    // activation runs into an index error.
    Exec(QStringLiteral("INSERT INTO TZZB (FID, DEID, GCType, Value) VALUES (%1, %2, 9, 1)").arg(fid).arg(deid));
    file->SubList_Load(QStringLiteral("1"));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("定额调整窗口未能打开：下标越界"), vb::vbOK);
    Open();
    EXPECT_FALSE(D().isVisible());
    // Loading stays set after the failure, as it does after the data error, so tab moves of the
    // hidden dialog store nothing.
    EXPECT_TRUE(D().Loading());
}

}  // namespace
}  // namespace detztest

namespace detztest {
namespace {

TEST_F(DETZFixture, AFailedWriteOfThePageLeftIsReportedOnceAndTheOtherWritesRun) {
    Make();
    // A write of the line's material coefficient that the database refuses.
    Sys().connection()->Exec(
        QStringLiteral("CREATE TRIGGER refuse_xs BEFORE UPDATE OF XSCLValue ON SubList BEGIN "
                       "SELECT RAISE(ABORT, '系数被拒绝'); END"));
    testsupport::ScriptedMsgBox boxes;
    Open();
    Go(3);
    D().tbRCJ[2]->SetText(QStringLiteral("1.3"));
    // A second change waits on the same page, in the grid, to show that the failed coefficient
    // does not stop it from being written.
    ASSERT_TRUE(D().tdbgRCJ->TypeInto(0, 3, QStringLiteral("0.75")));
    // Only the start of the message is fixed, naming the page and the part that failed; the
    // database's own words follow it.
    boxes.ExpectContaining(QStringLiteral("调整数据未能全部保存：工料机/乘系数\r\n"), vb::vbOK);
    Go(7);
    EXPECT_TRUE(boxes.Last().text.contains(QStringLiteral("系数被拒绝")));
    EXPECT_TRUE(LineValue("XSCLValue").IsNull());
    EXPECT_DOUBLE_EQ(
        Scalar(QStringLiteral("SELECT TZValue FROM [Value] WHERE DEID = %1 AND RCJCode = 1").arg(deid)).ToDouble(),
        0.75)
        << "the grid's edit is still committed";
}

TEST_F(DETZFixture, DeactivationStoresNothingWithoutAFileOfThisLine) {
    Make();
    const QString sql = QStringLiteral("SELECT FID_DJ FROM List WHERE FID = %1 AND WBS = '1'").arg(fid);
    // An item whose unit-price file is not in the project: no entry selected.
    Exec(QStringLiteral("UPDATE List SET FID_DJ = 999 WHERE FID = %1").arg(fid));
    // The item was changed behind the open record set, so it is read again and then placed back on
    // item 1, which the dialog works on.
    file->rsList->Requery();
    file->rsList->FindFirst(QStringLiteral("WBS = '1'"));
    testsupport::ScriptedMsgBox boxes;
    Open();
    EXPECT_EQ(D().cbFileName_DJ->ListCount(), 2);
    EXPECT_EQ(D().cbFileName_DJ->ListIndex(), -1);
    EXPECT_EQ(D().tdbgList_DJ->RowCount(), 0);
    D().Form_Deactivate();
    // With no entry selected there is nothing to store. Writing 0 here would silently move the
    // item to the cost file's own file.
    EXPECT_EQ(Scalar(sql).ToInt(), 999);
    // A failed activation leaves no list of the previous line behind.
    Exec(QStringLiteral("UPDATE List SET FID_DJ = NULL WHERE FID = %1").arg(fid));
    file->rsList->Requery();
    file->rsList->FindFirst(QStringLiteral("WBS = '1'"));
    D().Form_Activate();
    ASSERT_EQ(D().cbFileName_DJ->ListIndex(), 0);
    Exec(QStringLiteral("DELETE FROM [Value] WHERE DEID = %1").arg(deid));
    boxes.Expect(QStringLiteral("定额数据错！\r\n处理提示：在定额编号栏重输编号，软件重新替换正确的定额数据！"),
                 vb::vbOK);
    // 999 serves as a marker: if entry 0 of the earlier activation were still selected, the
    // deactivation that comes with hiding would overwrite it with 0.
    Exec(QStringLiteral("UPDATE List SET FID_DJ = 999 WHERE FID = %1").arg(fid));
    file->rsList->Requery();
    file->rsList->FindFirst(QStringLiteral("WBS = '1'"));
    D().Form_Activate();
    EXPECT_EQ(D().cbFileName_DJ->ListCount(), 0);
    EXPECT_EQ(Scalar(sql).ToInt(), 999) << "the hiding deactivation stores nothing";
}

}  // namespace
}  // namespace detztest

namespace detztest {
namespace {

TEST_F(DETZFixture, SubItemIndexLineDoublesTheCompactionMachinesThroughTheCheckBox) {
    Make(0, 5);
    // The library holds the line's own quota 10101 and one auxiliary quota, 10105, with the
    // five-digit codes of this kind.
    Library(82, 5, QStringLiteral("分项指标"),
            {QStringLiteral("INSERT INTO SubList (Code, Name, Unit, DE999) VALUES (10101, '路基填方', 'km', 0)"),
             QStringLiteral("INSERT INTO SubList (Code, Name, Unit, DE999) VALUES (10105, '每增1km', 'km', 0)")});
    basMain::gclsProject->mFiles_DE().File_Add(basPublic::File_Key(FType::FXZB, 82));
    Exec(QStringLiteral("UPDATE SubList SET FID_DE = 82, DECode = 10101, XSBHValue = 2 WHERE DEID = %1").arg(deid));
    // The check box is offered only for a code that ZBFL4 lists; the last part of the test takes
    // this row away again.
    Exec(QStringLiteral("INSERT OR REPLACE INTO ZBFL4 (DECode, XSBHValue, Value) VALUES (10101, 2, 1)"));
    file->SubList_Load(QStringLiteral("1"));
    testsupport::ScriptedMsgBox boxes;
    Open();
    EXPECT_EQ(ShownPages(), (std::vector<int>{0, 3, 4, 7, 8}));
    // isHidden() asks for the widget's own state. isVisible() would be false for both here, since
    // page 3 is not the page shown.
    EXPECT_TRUE(D().fraBH->isHidden());
    EXPECT_FALSE(D().chkBH->isHidden());
    EXPECT_EQ(D().chkBH->Value(), 1);
    EXPECT_EQ(D().tbFZ[5]->Text(), QStringLiteral("2"));
    // The first auxiliary quota after the line's own code, with the two-digit short code.
    Go(0);
    D().tbFZ_GotFocus(0);
    D().btnFind_Click();
    EXPECT_EQ(D().tbFZ[0]->Text(), QStringLiteral("10105"));
    D().tbFZ[1]->SetText(QStringLiteral("3"));
    // Unticking empties box 5, and leaving the page then stores Null, so no 压机 mark appears at the
    // end.
    D().chkBH->SetValue(0);
    EXPECT_EQ(D().tbFZ[5]->Text(), QString());
    Go(adjust::kPageExit);
    EXPECT_TRUE(LineValue("XSBHValue").IsNull());
    EXPECT_EQ(LineValue("TZText").ToString(), QStringLiteral("＋5×3"));
    // A code that ZBFL4 lacks shows neither the frame nor the check box.
    Exec(QStringLiteral("DELETE FROM ZBFL4 WHERE DECode = 10101"));
    // Finishing has hidden the dialog, so it is shown again before the activation.
    D().show();
    D().Form_Activate();
    EXPECT_TRUE(D().fraBH->isHidden());
    EXPECT_TRUE(D().chkBH->isHidden());
}

// Escape and the close box (the title bar's ✕, Alt+F4: a close event) finish
// as the page 结束退出 does: the page left is stored, the line's marks are
// written and the dialog hides, the page left chosen for the next opening.
TEST_F(DETZFixture, EscapeAndTheCloseBoxFinishAsTheExitPageDoes) {
    Make();
    testsupport::ScriptedMsgBox boxes;
    // Each way uses its own coefficient. The same dialog is opened twice, and with equal values
    // the second pass could succeed on the marks of the first.
    const struct {
        const char* way;
        const char* coefficient;
        std::function<void()> leave;
    } ways[] = {
        {"Escape", "1.2", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"close box", "1.5", [this] { D().close(); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        Open();
        D().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&D()));
        Go(3);
        D().tbRCJ[0]->SetText(QString::fromLatin1(w.coefficient));
        D().datValue->SetCurrentRow(0);
        // With the focus in a grid, Escape has to get past the grid to reach the dialog.
        D().tdbgRCJ->setFocus();
        w.leave();
        QCoreApplication::processEvents();
        EXPECT_FALSE(D().isVisible());
        EXPECT_EQ(D().sstabDETZ->Tab(), 3);
        EXPECT_EQ(LineValue("TZText").ToString(), QStringLiteral("定额×") + QString::fromLatin1(w.coefficient));
    }
    EXPECT_EQ(D().size(), QSize(basMain::Twips_ToPixels(9270), basMain::Twips_ToPixels(6120)));
    EXPECT_FALSE(D().windowFlags() & Qt::WindowCloseButtonHint);
}

}  // namespace
}  // namespace detztest

namespace detztest {
namespace {

TEST_F(DETZFixture, ACellThatIsNoNumberIsRefusedAndTheRowKeepsItsValue) {
    Make();
    // The row already has the adjusted number 6, so a refused edit can be told from one that
    // stored Null or 0.
    Exec(
        QStringLiteral("INSERT INTO TZPB_HL (FID, DEID, CLCode, Name, DEPBValue, TZPBValue) VALUES (%1, %2, 5, '水泥', "
                       "5, 6)")
            .arg(fid)
            .arg(deid));
    testsupport::ScriptedMsgBox boxes;
    Open();
    Go(2);
    // Typing itself succeeds; the text is judged only when the cell is committed.
    ASSERT_TRUE(D().tdbgPB_HL->TypeInto(0, 3, QStringLiteral("abc")));
    // Refused as the cell is committed, with the table's message; the cell
    // stays in editing with the text typed.
    boxes.Expect(QStringLiteral("请输入数字！"), vb::vbOK);
    EXPECT_FALSE(D().tdbgPB_HL->Update());
    EXPECT_TRUE(D().tdbgPB_HL->EditActive());
    EXPECT_EQ(D().tdbgPB_HL->Columns(3)->Text(), QStringLiteral("abc"));
    EXPECT_EQ(boxes.Last().details, QStringLiteral("错误3421:数据类型转换错误"));
    D().tdbgPB_HL->CancelEdit();
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT TZPBValue FROM TZPB_HL WHERE DEID = %1").arg(deid)).ToDouble(), 6);
}

}  // namespace
}  // namespace detztest

namespace detztest {
namespace {

TEST_F(DETZFixture, RecomputeAppliesWhatThePagesStored) {
    Make();
    testsupport::ScriptedMsgBox boxes;
    Open();
    Go(3);
    // Box 1 is the labour coefficient alone, so material and machine must come out unchanged.
    D().tbRCJ[1]->SetText(QStringLiteral("1.2"));
    // Moving to the result page stores the coefficient. The recompute works from what is stored,
    // so this move has to come before it.
    Go(adjust::kPageResult);
    D().btnTZComput_Click();
    // Labour gives 0.5 × 1.2 = 0.6, while 101 and 1401 keep 2 and 0.1. The row with code 999 is
    // kept out of the comparison.
    EXPECT_EQ(SysQuery().Rows(QStringLiteral("SELECT RCJCode, TZDEValue FROM [Value] WHERE DEID = %1 AND RCJCode <> "
                                             "999 ORDER BY RCJCode")
                                  .arg(deid)),
              (QStringList{"1|0.6", "101|2", "1401|0.1"}));
    EXPECT_EQ(D().tdbgResult->CellText(0, 6), QStringLiteral("0.600"));
}

// The coefficient page by the library kind of the line: budget and estimate
// quotas offer the mixing and compaction factor and the switches tunnel and
// gravel; sub-item and composite indices offer neither.
TEST_F(DETZFixture, TheCoefficientPageByLibraryKind) {
    const std::pair<int, bool> cases[] = {{1, true}, {3, true}, {5, false}, {7, false}};
    for (const auto& [deType, offered] : cases) {
        SCOPED_TRACE(deType);
        // Only the kind of the line varies; the library built by Make stays the budget library.
        // The page thus follows the line's kind.
        Make(0, deType);
        testsupport::ScriptedMsgBox boxes;
        Open();
        EXPECT_EQ(D().fraBH->isHidden(), !offered);
        EXPECT_EQ(D().chkType[0]->isEnabled(), offered);
        EXPECT_EQ(D().chkType[1]->isEnabled(), offered);
        // Instance() would otherwise return the same dialog for the next kind, still tied to the
        // file and project released below.
        delete &frmDETZ::Instance();
        file.reset();
        project.reset();
    }
}

}  // namespace
}  // namespace detztest

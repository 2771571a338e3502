// The add-resource dialog "增加工料机" in its four modes: prices of a unit-price
// file, consumption of a library quota, consumption of an adjusted sub-item and
// the replacement of one of its resources; searching, ticking and typing codes.

#include <gtest/gtest.h>

#include <QPushButton>

#include "adjust/AddRCJTarget.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "platform/grid/Controls.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "project/clsFiles_DE.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "quota/LibraryFixture.h"
#include "unitprice_gui/PickerFixtures.h"
#include "shell_gui/CommandTableGui.h"
#include "unitprice/UnitPriceRows.h"
#include "unitprice/clsFile_DJ.h"
#include "unitprice_gui/DJPanesGui.h"
#include "unitprice_gui/frmAddRCJ.h"

namespace unitpricetest {
namespace {

// Expected both when a typed code finds no row and when a chosen name entry's code has left the
// list.
const QString kNotFound = QStringLiteral("无此工料机！");

// The file starts with 2001, 2031 and 2501 priced. Four codes are ticked but only 392, 393 and
// 1400 are new, so the file ends with six rows, the new ones at price 0. Machine 1400 also gets a
// row in DEJX, because the file already prices a machine, 2501.
TEST_F(frmAddRCJTest, BudgetPricesAddTickedCodesOnceAndShiftQuotasOnlyForMachines) {
    auto dialog = Dialog("预算单价");
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("增加工料机"));
    const QStringList captions{"选定", "代号", "名称", "单位", "定额单价"};
    for (int c = 0; c < captions.size(); ++c) EXPECT_EQ(dialog->tdbgAddRCJ->Columns(c)->Caption(), captions[c]);
    // Prices in the grid show two decimals, so the stored figure has to come out as 100.00 and not
    // 100.
    EXPECT_EQ(dialog->tdbgAddRCJ->CellText(RowOf(*dialog, 2501), 4), QStringLiteral("100.00"));
    for (int code : {392, 393, 1400, 2031}) Tick(*dialog, code);
    dialog->btnOK_Click();
    EXPECT_FALSE(dialog->isVisible());
    // 2031 was priced already: it keeps its one row and its price.
    EXPECT_EQ(SysRows(QStringLiteral("SELECT Code, Value FROM List_DJ WHERE FID = %1 ORDER BY Code").arg(dj)),
              (QStringList{"392|0", "393|0", "1400|0", "2001|50", "2031|12.5", "2501|0"}));
    // Money codes 392 and 393 are no machines; 1400 is.
    EXPECT_EQ(SysRows(QStringLiteral("SELECT JXCode FROM DEJX WHERE JXCode IN (392, 393, 1400)")), QStringList{"1400"});
}

// The counterpart of the test above: with 2501 gone the file prices no machine, so 1400 gets its
// price row but no row in DEJX.
TEST_F(frmAddRCJTest, BudgetPricesAddNoShiftQuotaWhileTheFileHasNoMachine) {
    Sys().Execute(QStringLiteral("DELETE FROM List_DJ WHERE Code = 2501"));
    auto dialog = Dialog("预算单价");
    Tick(*dialog, 1400);
    dialog->btnOK_Click();
    EXPECT_EQ(SysRows(QStringLiteral("SELECT Code FROM List_DJ WHERE FID = %1 AND Code = 1400").arg(dj)),
              QStringList{"1400"});
    EXPECT_TRUE(SysRows(QStringLiteral("SELECT JXCode FROM DEJX WHERE JXCode = 1400")).isEmpty());
}

// Covers three ways to add nothing: OK without a tick, exit with a tick pending, and OK in a mode
// the dialog doesn't know. Each is compared with the codes read at the start. 392 isn't priced at
// the outset, so a wrongly stored tick would show as an extra row.
TEST_F(frmAddRCJTest, NothingTickedWritesNothingAndExitWritesNothing) {
    const QStringList before = SysRows(QStringLiteral("SELECT Code FROM List_DJ ORDER BY Code"));
    auto dialog = Dialog("预算单价");
    dialog->show();
    dialog->btnOK_Click();
    EXPECT_FALSE(dialog->isVisible());
    auto again = Dialog("预算单价");
    again->show();
    Tick(*again, 392);
    again->btnExit_Click();
    EXPECT_FALSE(again->isVisible());
    EXPECT_EQ(SysRows(QStringLiteral("SELECT Code FROM List_DJ ORDER BY Code")), before);
    // An unknown mode lists the system's codes and adds nothing.
    auto other = Dialog("其他");
    // The tick needs a listed row for 392, so this also shows that the unknown mode still fills
    // the grid; only the writing on OK is left out.
    Tick(*other, 392);
    other->btnOK_Click();
    EXPECT_EQ(SysRows(QStringLiteral("SELECT Code FROM List_DJ ORDER BY Code")), before);
}

// One dialog goes through the code box, the name box and the list of own codes in turn. Each step
// leaves its current row and its list entries to the next, so the order of the steps matters.
TEST_F(frmAddRCJTest, SearchesByCodeByNameAndAmongOwnCodes) {
    auto dialog = Dialog("预算单价");
    grid::DataGrid& g = *dialog->tdbgAddRCJ;
    struct Case {
        const char* typed;
        int expectedCode;  // 0: "无此工料机！" and the row stays
    };
    // Blanks around a code are ignored, so " 393 " finds 393. The whole text must be a number:
    // "2031 OR 1=1" is not found, although it begins with a listed code.
    const Case cases[] = {{"2501", 2501}, {" 393 ", 393}, {"99999", 0}, {"abc", 0}, {"2031 OR 1=1", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Read afresh for each case because a hit moves the row. After " 393 " the three misses
        // must all leave the grid on 393, not on the row it had at the start.
        const QString before = g.CellText(g.Row(), 1);
        // The answer is queued before the key press because the box opens inside the handler,
        // which can't return until it is answered.
        if (!c.expectedCode) boxes.Expect(kNotFound, vb::vbOK);
        dialog->txtCode->SetText(QString::fromUtf8(c.typed));
        // The handler takes the key by reference and may change it, so it needs a variable, set
        // anew for each call.
        int key = grid::vbKeyReturn;
        dialog->txtCode_KeyPress(key);
        EXPECT_EQ(g.CellText(g.Row(), 1), c.expectedCode ? QString::number(c.expectedCode) : before);
    }
    // By name: every name containing the text, code & " " & name; the first is chosen.
    dialog->cbName->SetText(QStringLiteral("材料"));
    int key = grid::vbKeyReturn;
    dialog->cbName_KeyPress(key);
    // At least 393, 2031 and 2032 have 材料 in their names.
    ASSERT_GE(dialog->cbName->ListCount(), 3);
    QStringList entries;
    for (int i = 0; i < dialog->cbName->ListCount(); ++i) entries << dialog->cbName->List(i);
    EXPECT_TRUE(entries.contains(QStringLiteral("393 其他材料费")));
    EXPECT_TRUE(entries.contains(QStringLiteral("2031 材料甲")));
    // Each entry carries its code as item data, so the grid row can be checked against the first
    // entry without knowing which code sorts first.
    EXPECT_EQ(g.CellText(g.Row(), 1), QString::number(dialog->cbName->ItemData(0)));
    // A wildcard typed by the user matches itself only.
    dialog->cbName->SetText(QStringLiteral("_乙"));
    // The key is set again because the handler zeroes it once it has dealt with Enter, as the
    // check after the call shows; a zero passed in would not be Enter.
    key = grid::vbKeyReturn;
    dialog->cbName_KeyPress(key);
    EXPECT_EQ(key, 0);
    // In an SQL pattern a plain "_" stands for any one character, so it would match every name
    // with something before 乙. Taken literally, it leaves only 2032.
    ASSERT_EQ(dialog->cbName->ListCount(), 1);
    EXPECT_EQ(dialog->cbName->List(0), QStringLiteral("2032 材料_乙"));
    EXPECT_EQ(g.CellText(g.Row(), 1), QStringLiteral("2032"));
    // Own codes, in code order, code & ")" & name.
    dialog->btnNewFind_Click();
    ASSERT_GE(dialog->cbName->ListCount(), 2);
    // The part before ")" is compared as a number, so the order checked is that of the codes and
    // not of their text.
    EXPECT_EQ(dialog->cbName->List(0).section(QLatin1Char(')'), 0, 0).toInt() <
                  dialog->cbName->List(1).section(QLatin1Char(')'), 0, 0).toInt(),
              true);
    // The entries are added to those of the first name search. That does no harm, since those have
    // a blank after the code and the ones looked for here have ")", so "2031)材料甲" can only come
    // from this list.
    for (int i = 0; i < dialog->cbName->ListCount(); ++i) entries << dialog->cbName->List(i);
    EXPECT_TRUE(entries.contains(QStringLiteral("2031)材料甲")));
    // 2501 is a shipped code, so it must not appear among the own ones.
    EXPECT_FALSE(entries.contains(QStringLiteral("2501)机械甲")));
    // A chosen entry whose code has gone meanwhile.
    Sys().Execute(QStringLiteral("DELETE FROM List_DEDJ WHERE Code = 2032"));
    // Without the requery the grid would still hold the deleted row and the code would be found.
    // The box entry is then put back by hand, to stand for a list filled before the deletion.
    dialog->datAddRCJ->Requery();
    dialog->cbName->Clear();
    dialog->cbName->AddItem(QStringLiteral("2032 材料_乙"), 2032);
    boxes.Expect(kNotFound, vb::vbOK);
    // Choosing an entry searches at once, without Enter. The check that no box is pending then
    // proves that the message really came.
    dialog->cbName->SetListIndex(0);
    EXPECT_EQ(boxes.Pending(), 0);
}

// Whether the grid can be edited depends on the current cell and is set again with each move. On
// shipped code 2501 the tick column is open while name and price are closed; on own code 2031 name
// and unit are open.
TEST_F(frmAddRCJTest, ShippedCodesAreTickOnlyOwnCodesAndANewRowAreEditable) {
    auto dialog = Dialog("预算单价");
    grid::DataGrid& g = *dialog->tdbgAddRCJ;
    struct Case {
        int code;
        int col;
        bool editable;
    };
    const Case cases[] = {{2501, 0, true}, {2501, 2, false}, {2501, 4, false}, {2031, 2, true}, {2031, 3, true}};
    for (const Case& c : cases) {
        // Code and column in one number: 25014 is code 2501, column 4.
        SCOPED_TRACE(c.code * 10 + c.col);
        ASSERT_TRUE(g.MoveTo(RowOf(*dialog, c.code), c.col));
        EXPECT_EQ(g.AllowUpdate(), c.editable);
        EXPECT_EQ(g.TypeText(QStringLiteral("9")), c.editable);
        // Drops the typed 9, so that the move to the next case doesn't try to store it.
        g.CancelEdit();
    }
    // The row index equal to RowCount() is the new-row line, one past the last stored row.
    ASSERT_TRUE(g.MoveTo(g.RowCount(), 1));
    EXPECT_TRUE(g.AllowUpdate());
    // An own code's name edited in the grid is stored in the dictionary.
    ASSERT_TRUE(g.TypeInto(RowOf(*dialog, 2031), 2, QStringLiteral("材料甲改")));
    ASSERT_TRUE(g.Update());
    EXPECT_EQ(SysRows(QStringLiteral("SELECT Name FROM List_DEDJ WHERE Code = 2031")),
              QStringList{QStringLiteral("材料甲改")});
}

// Storing a new row clears the ticks set before and ticks the new row alone, so OK adds just the
// code typed in.
TEST_F(frmAddRCJTest, AppendingARowTicksOnlyItAndMakesAnOwnCode) {
    auto dialog = Dialog("预算单价");
    grid::DataGrid& g = *dialog->tdbgAddRCJ;
    Tick(*dialog, 392);
    Tick(*dialog, 2501);
    // The number of rows before the append is also the index the new row will have, so count
    // serves for typing, for the tick and for reading the cell back.
    const int count = g.RowCount();
    ASSERT_TRUE(g.TypeInto(count, 1, QStringLiteral("2777")));
    ASSERT_TRUE(g.TypeInto(count, 2, QStringLiteral("新加材料")));
    ASSERT_TRUE(g.TypeInto(count, 3, QStringLiteral("kg")));
    ASSERT_TRUE(g.Update());
    ASSERT_EQ(g.RowCount(), count + 1);
    EXPECT_EQ(SysRows(QStringLiteral("SELECT Name, Unit, IsNew FROM List_DEDJ WHERE Code = 2777")),
              QStringList{QStringLiteral("新加材料|kg|True")});
    // The tick list must have grown along with the grid before the loop below reads it by row.
    ASSERT_EQ(static_cast<int>(dialog->blnSelected.size()), count + 1);
    for (int p = 0; p < count; ++p) EXPECT_FALSE(dialog->Selected(p)) << p;
    EXPECT_TRUE(dialog->Selected(count));
    EXPECT_EQ(g.CellValue(count, 0).ToBool(), true);
    dialog->btnOK_Click();
    // 392 is missing because its tick was cleared. 2501 is there only because the file priced it
    // from the start, not because of its earlier tick.
    EXPECT_EQ(SysRows(QStringLiteral("SELECT Code FROM List_DJ WHERE FID = %1 AND Code IN (392, 2501, 2777)").arg(dj)),
              (QStringList{"2501", "2777"}));
}

// In this mode the dialog reads and writes the selected library and not the system's tables:
// ticked codes go to the current quota's consumption, typed codes to the library's own List_DEDJ.
TEST_F(frmAddRCJTest, QuotaLibraryModeListsAndWritesTheLibrarysOwnTable) {
    auto lib = BudgetLibrary(1, QStringLiteral("预算定额"),
                             {QStringLiteral("INSERT INTO List_DEDJ (Code, Name, Unit, Value, IsNew) VALUES (102, "
                                             "'方木', 'm3', 2, 0)")});
    const QString key = basPublic::File_Key(FType::YSDE, 1);
    auto selected = project->mFiles_DE().File_Add(key);
    project->mFiles_DE().SelectedFile_Set(key);
    ASSERT_TRUE(selected);
    // The current quota must be set on the selected file before OK, since this is where the dialog
    // learns which quota receives the codes.
    selected->SetDECode(1010001);
    auto dialog = Dialog("定额管理");
    EXPECT_EQ(Codes(*dialog), (QStringList{"1", "101", "102", "1401"}));
    Tick(*dialog, 101);  // consumed already
    Tick(*dialog, 102);
    dialog->btnOK_Click();
    // 101 keeps its 2 and 102 comes in at 0. 999 is consumed although the library's list lacks it,
    // and it must survive the write.
    EXPECT_EQ(LibRows(*selected, QStringLiteral("SELECT RCJCode, Value FROM [Value] WHERE DECode = 1010001 ORDER BY "
                                                "RCJCode")),
              (QStringList{"1|0.5", "101|2", "102|0", "999|12", "1401|0.1"}));
    // A code typed into the library's list is the library's own.
    auto more = Dialog("定额管理");
    grid::DataGrid& g = *more->tdbgAddRCJ;
    ASSERT_TRUE(g.TypeInto(g.RowCount(), 1, QStringLiteral("2888")));
    ASSERT_TRUE(g.Update());
    EXPECT_EQ(LibRows(*selected, QStringLiteral("SELECT Code, IsNew FROM List_DEDJ WHERE Code = 2888")),
              QStringList{"2888|True"});
    EXPECT_TRUE(SysRows(QStringLiteral("SELECT Code FROM List_DEDJ WHERE Code = 2888")).isEmpty());
}

// 2031 is consumed already and keeps its 3; 2501 joins with quantity 0 and no adjusted value. The
// caller's view is requeried once for the whole OK, not once for each ticked code.
TEST_F(frmAddRCJTest, AdjustmentAddSkipsCodesTheSubItemConsumes) {
    auto target = StandIn(2001);
    auto dialog = Dialog("调整增加");
    Tick(*dialog, 2031);
    Tick(*dialog, 2501);
    dialog->btnOK_Click();
    EXPECT_EQ(Consumption(),
              (QStringList{QStringLiteral("%1|2001|2|NULL").arg(xx), QStringLiteral("%1|2031|3|NULL").arg(xx),
                           QStringLiteral("%1|2501|0|NULL").arg(xx)}));
    EXPECT_EQ(target->requeries, 1);
}

// With 2001 at 2 and 2031 at 3, replacing 2001 by 2031 sets the adjusted values to 0 and 3 + 2 = 5
// and keeps both rows. Replacing it by 2501, not yet consumed, recodes the row, which keeps its 2,
// and records the pair 2001|2501. Replacing 2031 by itself changes nothing.
TEST_F(frmAddRCJTest, AdjustmentReplaceSumsRecodesOrDoesNothing) {
    struct Case {
        const char* name;
        int oldCode, newCode;
        QStringList consumption;   // RCJCode|DEValue|TZValue
        QStringList replacements;  // DERCJCode|TZRCJCode
    };
    const Case cases[] = {
        {"onto a consumed code", 2001, 2031, {"2001|2|0", "2031|3|5"}, {}},
        {"onto a new code", 2001, 2501, {"2031|3|NULL", "2501|2|NULL"}, {"2001|2501"}},
        {"onto itself", 2031, 2031, {"2001|2|NULL", "2031|3|NULL"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so each starts by clearing the recorded replacements and
        // rebuilding the two consumption rows.
        Sys().Execute(QStringLiteral("DELETE FROM TZRCJ"));
        Sys().Execute(QStringLiteral("DELETE FROM [Value] WHERE DEID = %1").arg(deid));
        Build().Consumption(xx, deid, 2001, 2);
        Build().Consumption(xx, deid, 2031, 3);
        project->mFiles_XX().SelectedFile()->SetDEID(deid);
        auto target = StandIn(c.oldCode);
        auto dialog = Dialog("调整替换");
        // The caller's captions.
        dialog->setWindowTitle(QStringLiteral("替换工料机%1-x").arg(c.oldCode));
        dialog->btnOK->setText(QStringLiteral("调整"));
        Tick(*dialog, 392);  // ticks play no part
        // The replacement is taken from the current row, unlike the adding modes, which go by the
        // ticks.
        ASSERT_TRUE(dialog->tdbgAddRCJ->MoveTo(RowOf(*dialog, c.newCode), 1));
        dialog->btnOK_Click();
        EXPECT_EQ(SysRows(QStringLiteral("SELECT RCJCode, DEValue, TZValue FROM [Value] WHERE DEID = %1 ORDER BY "
                                         "RCJCode")
                              .arg(deid)),
                  c.consumption);
        EXPECT_EQ(SysRows(QStringLiteral("SELECT DERCJCode, TZRCJCode FROM TZRCJ WHERE DEID = %1").arg(deid)),
                  c.replacements);
        if (!c.replacements.isEmpty()) {
            EXPECT_EQ(SysRows(QStringLiteral("SELECT FID FROM TZRCJ")), QStringList{QString::number(xx)});
        }
        // A replacement by the same code leaves the caller's view alone; the other two requery it
        // once.
        EXPECT_EQ(target->requeries, c.oldCode == c.newCode ? 0 : 1);
    }
}

// Runner() holds the function that Run calls with the finished dialog; the test puts its own
// there, so it can look at the dialog without a user closing it.
TEST_F(frmAddRCJTest, RunShowsTheDialogInTheModeAndAnEmptyTableOpensEmpty) {
    QString seen;
    frmAddRCJ::Runner() = [&](frmAddRCJ& dialog) {
        seen = dialog.Mode();
        EXPECT_GT(dialog.tdbgAddRCJ->RowCount(), 0);
    };
    basMain::strAddRCJMode = QStringLiteral("调整增加");
    frmAddRCJ::Run();
    EXPECT_EQ(seen, QStringLiteral("调整增加"));
    // A caller's preparation comes before the dialog is shown.
    frmAddRCJ::Runner() = [&](frmAddRCJ& dialog) { seen = dialog.windowTitle() + dialog.btnOK->text(); };
    basMain::strAddRCJMode = QStringLiteral("调整替换");
    frmAddRCJ::Run([](frmAddRCJ& dialog) {
        dialog.setWindowTitle(QStringLiteral("替换工料机2001-人工甲"));
        dialog.btnOK->setText(QStringLiteral("调整"));
    });
    EXPECT_EQ(seen, QStringLiteral("替换工料机2001-人工甲调整"));
    Sys().Execute(QStringLiteral("DELETE FROM List_DEDJ"));
    // The program keeps the dictionary in an open recordset, which has to be read again before a
    // new dialog can see the table empty.
    s.db->tblList_DEDJ->Requery();
    auto dialog = Dialog("预算单价");
    EXPECT_EQ(dialog->tdbgAddRCJ->RowCount(), 0);
    // With no rows the tick list still has one entry, not ticked. OK must cope with this state as
    // well.
    EXPECT_EQ(dialog->blnSelected, std::vector<bool>{false});
    dialog->btnOK_Click();
}

// "增加工料机..." of the unit-price menu opens the dialog on the file's prices,
// and only while a unit-price file is selected.
TEST_F(frmAddRCJTest, TheMenuCommandAddsPricesToTheSelectedFile) {
    CommandTable commands;
    djgui::Commands_Register(commands);
    int shown = 0;
    frmAddRCJ::Runner() = [&](frmAddRCJ& dialog) {
        ++shown;
        EXPECT_EQ(dialog.Mode(), QStringLiteral("预算单价"));
        Tick(dialog, 393);
        dialog.btnOK_Click();
    };
    // A different mode is left behind on purpose, so the test passes only if the command sets the
    // mode itself.
    basMain::strAddRCJMode = QStringLiteral("定额管理");
    ASSERT_TRUE(commands.Run(QStringLiteral("mnuDataNew_DJ")));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(basMain::strAddRCJMode, QStringLiteral("预算单价"));
    EXPECT_EQ(SysRows(QStringLiteral("SELECT Code FROM List_DJ WHERE FID = %1 AND Code = 393").arg(dj)),
              QStringList{"393"});
    basMain::gclsProject = nullptr;  // no project, no unit-price file
    // The command still counts as run without a project, but the dialog must not open, so the
    // counter stays at 1.
    ASSERT_TRUE(commands.Run(QStringLiteral("mnuDataNew_DJ")));
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace unitpricetest

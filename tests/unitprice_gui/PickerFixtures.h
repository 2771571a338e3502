/*
 * Fills a test system database with resources, price files and their links, loads them back
 * through a clsProject, and offers helpers that work the supply-price picker and the add-resource
 * dialog as a user would. In both fixtures SetUp stores the rows first and calls File_Add and
 * List_Load last, so the loaded objects start from finished data. The project is also published in
 * basMain::gclsProject, the global both fixtures set for the dialogs' code. Tests then type into
 * the grids and read the outcome from the grid or, through SysRows, from the database. TearDown
 * clears the static hooks before the objects and the database go.
 */
#pragma once

// The pickers of a unit-price file over a small budget project: the
// supply-price picker and the add-resource dialog, each with its rows.

#include <gtest/gtest.h>

#include <memory>

#include "adjust/AddRCJTarget.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "platform/VariantArray.h"
#include "platform/grid/Controls.h"
#include "platform/grid/DataGrid.h"
#include "project/clsFiles_DE.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "quota/LibraryFixture.h"
#include "support/ScriptedMsgBox.h"
#include "unitprice/UnitPriceRows.h"
#include "unitprice/clsFile_DJ.h"
#include "unitprice_gui/frmAddRCJ.h"
#include "unitprice_gui/frmCLGYSelect.h"

namespace unitpricetest {

// A unit-price file pricing 2031, 2032 and 2033; supply-price standards 107,
// 108 and 130. Standard 130 holds 2031 and 2032 at 甲厂 (one written with
// blanks), 2033 at 乙厂 without a price, and 2999, which the file lacks.
class frmCLGYSelectTest : public quotatest::LibraryFixture {
protected:
    // The base SetUp has to come first, as Sys() and Build() are used from the next statement on.
    // Codes 2031, 2032 and 2033 enter the dictionary before the unit-price file prices them.
    void SetUp() override {
        LibraryFixture::SetUp();
        rows = std::make_unique<UnitPriceRows>(Sys());
        const std::int32_t pid = Build().Project(0);
        project = std::make_shared<clsProject>();
        project->PID = pid;
        basMain::gclsProject = project;
        rows->Resource(2031, "材料甲", "t", 10, true);
        rows->Resource(2032, "材料乙", "t", 8, true);
        rows->Resource(2033, "材料丙", "t", 5, true);
        // Clears the standards already registered under type 20, so the three added next are the
        // whole list of that type.
        Sys().Execute(QStringLiteral("DELETE FROM FileName WHERE FType = 20"));
        Build().File(20, QStringLiteral("系统标准"), QString(), 107);
        Build().File(20, QStringLiteral("用户标准"), QString(), 108);
        Build().File(20, QStringLiteral("本期价格"), QString(), 130);
        dj = rows->File(QStringLiteral("单价甲"));
        Build().Link(pid, dj, 8);
        // All three prices start at 1, a figure no saved row below has, so a price taken over from
        // a standard is told apart from an untouched one.
        for (int code : {2031, 2032, 2033}) rows->Price(dj, code, 1);
        // The values follow the column order of the INSERT below. Code 2031 stands under two
        // standards with different places and prices (108: 丙厂, 7; 130: 甲厂, 12.34567), so a mix-up
        // of standards shows. Standard 107 gets no rows here.
        const char* const saved[] = {
            "(108, 2031, '材料甲', 't', '丙厂', 7, NULL, NULL, NULL)",
            "(130, 2031, '材料甲', 't', '甲厂', 12.34567, '规格一', '1234', 11)",
            "(130, 2032, '材料乙', 't', ' 甲厂 ', 8, NULL, NULL, NULL)",
            "(130, 2033, '材料丙', 't', '乙厂', NULL, NULL, NULL, NULL)",
            "(130, 2999, '材料外', 't', '甲厂', 9, NULL, NULL, NULL)",
        };
        // Where is an SQL keyword and has to stay in brackets as a column name. The row texts are
        // UTF-8 literals, hence fromUtf8.
        for (const char* row : saved)
            Sys().Execute(QStringLiteral("INSERT INTO CLGYSave (FID, Code, Name, Unit, [Where], DJValue, Note, Tel, "
                                         "DJLast) VALUES ") +
                          QString::fromUtf8(row));
        // The same key adds the file and loads it, and SelectedFile is read straight after, so
        // `file` is the unit-price file `dj` with the prices stored above.
        const QString key = basPublic::File_Key(FType::DJ, dj);
        project->mFiles_DJ().File_Add(key);
        project->mFiles_DJ().List_Load(key);
        file = project->mFiles_DJ().SelectedFile();
    }
    // Runner() hands out a reference to a hook that outlives the single test; it is emptied first
    // so that nothing a test put there is called later. The file and the project are let go before
    // the base class ends its part.
    void TearDown() override {
        frmCLGYSelect::Runner() = nullptr;
        file.reset();
        project.reset();
        LibraryFixture::TearDown();
    }
    // Reads the picker's array xaCLGYSelect and not the grid's cells, one text per array row in
    // array order.
    QStringList Column(frmCLGYSelect& picker, int col) {
        QStringList texts;
        for (int r = 0; r < picker.xaCLGYSelect->RowCount(); ++r) texts << picker.xaCLGYSelect->Text(r, col);
        return texts;
    }
    // TypeInto only enters the text; Update then passes the edited row on. The text goes through
    // fromLatin1, so keep it to Latin-1 characters. A failed ASSERT leaves this helper only: the
    // calling test is marked failed but runs on.
    void Tick(frmCLGYSelect& picker, int row, int col, const char* text) {
        ASSERT_TRUE(picker.tdbgCLGYSelect->TypeInto(row, col, QString::fromLatin1(text)));
        ASSERT_TRUE(picker.tdbgCLGYSelect->Update());
    }
    QStringList SysRows(const QString& sql) { return SysQuery().Rows(sql); }

    testsupport::ScriptedMsgBox boxes;
    std::unique_ptr<UnitPriceRows> rows;
    std::shared_ptr<clsProject> project;
    std::shared_ptr<clsFile_DJ> file;
    // The FID of the unit-price file, 0 until SetUp has made it.
    std::int32_t dj = 0;
};

// The adjustment dialog's stand-in: its consumption rows over the cost file's
// sub-item (the current row is the resource to replace) and its replacement
// records.
class TargetStandIn : public AddRCJTarget {
public:
    // Set by frmAddRCJTest::StandIn. Both are handed out as shared pointers, so the dialog and the
    // test see the same recordset and the same current row.
    std::shared_ptr<dao::Recordset> value, tzrcj;
    // Counts every datValue_Requery call, also one made while `value` is null, so a test can check
    // that the dialog asked for a refresh.
    int requeries = 0;
    std::shared_ptr<dao::Recordset> datValue() override { return value; }
    std::shared_ptr<dao::Recordset> datTZRCJ() override { return tzrcj; }
    void datValue_Requery() override {
        ++requeries;
        if (value) value->Requery();
    }
};

// A budget project holding a unit-price file (labour 2001 and material 2031
// priced; machine 2501 with a shift quota), the budget library of the quota
// cases on its quota 1010001, and a cost file whose sub-item consumes 2001
// (DEValue 2) and 2031 (DEValue 3). Codes 392, 393 and 1400, 2777 and the
// user's own 2031 and 2032 are in the dictionary.
class frmAddRCJTest : public quotatest::LibraryFixture {
protected:
    // Builds two files in one project: first the unit-price file, then the cost file. Each is
    // linked to the project and filled before it is loaded.
    void SetUp() override {
        LibraryFixture::SetUp();
        rows = std::make_unique<UnitPriceRows>(Sys());
        const std::int32_t pid = Build().Project(0);
        project = std::make_shared<clsProject>();
        project->PID = pid;
        basMain::gclsProject = project;

        rows->Resource(392, "零星材料费", "元", 1, false);
        rows->Resource(393, "其他材料费", "元", 1, false);
        rows->Resource(1400, "小型机具使用费", "元", 1, false);
        rows->Resource(2001, "人工甲", "工日", 50, false);
        rows->Resource(2031, "材料甲", "t", 10, true);
        rows->Resource(2032, "材料_乙", "t", 8, true);
        rows->Resource(2501, "机械甲", "台班", 100, false);
        // Takes any shift quota away from these three codes, so they count as plain resources
        // here; 2501 gets its quota on the next line.
        Sys().Execute(QStringLiteral("DELETE FROM DEJX WHERE JXCode IN (392, 393, 1400)"));
        rows->Machine(2501, 60, 1);
        dj = rows->File(QStringLiteral("单价甲"));
        Build().Link(pid, dj, 8);
        rows->Price(dj, 2001, 50);
        // The figure differs from the one given to Resource for 2031 (12.5 against 10), as it does
        // for 2501 (0 against 100), so a test can tell the file's price from the dictionary's.
        // 2001 has 50 in both. 2032, 392, 393 and 1400 are left without a price in the file.
        rows->Price(dj, 2031, 12.5);
        rows->Price(dj, 2501, 0);
        const QString djKey = basPublic::File_Key(FType::DJ, dj);
        project->mFiles_DJ().File_Add(djKey);
        project->mFiles_DJ().List_Load(djKey);

        // The ids build on one another: the file gives xx, the quota line under item 101 gives
        // deid, and the consumption rows hang on deid.
        xx = Build().File(1, QStringLiteral("一标段"), QStringLiteral("ADMIN"));
        Build().TemplateProperties(xx, 1);
        Build().Link(pid, xx, 1);
        Build().Item(xx, QStringLiteral("101"));
        deid = Build().QuotaLine(xx, QStringLiteral("101"), 1);
        Build().Consumption(xx, deid, 2001, 2);
        Build().Consumption(xx, deid, 2031, 3);
        const QString xxKey = basPublic::File_Key(FType::YSDE, xx);
        project->mFiles_XX().File_Add(xxKey);
        project->mFiles_XX().List_Load(xxKey);
        // Makes the quota line the loaded cost file's current sub-item; without it the dialogs
        // would not be working on the consumption stored above.
        project->mFiles_XX().SelectedFile()->SetDEID(deid);
    }
    void TearDown() override {
        AddRCJTarget_Register(nullptr);
        frmAddRCJ::Runner() = nullptr;
        project.reset();
        LibraryFixture::TearDown();
    }

    // The constructor takes no arguments: the mode travels in the global strAddRCJMode and has to
    // be set before the dialog is made. The caller owns the dialog.
    std::unique_ptr<frmAddRCJ> Dialog(const char* mode) {
        basMain::strAddRCJMode = QString::fromUtf8(mode);
        return std::make_unique<frmAddRCJ>();
    }
    // The grid row of a code (fails when it is not listed).
    int RowOf(frmAddRCJ& dialog, int code) {
        // Column 1 holds the code as text, so the number is turned into text for the comparison.
        // After the failure is recorded the test goes on with row -1.
        grid::DataGrid& g = *dialog.tdbgAddRCJ;
        for (int r = 0; r < g.RowCount(); ++r)
            if (g.CellText(r, 1) == QString::number(code)) return r;
        ADD_FAILURE() << "code " << code << " not listed";
        return -1;
    }
    // Types -1, the number Visual Basic uses for True, into column 0. Only the cell is committed,
    // unlike the picker's Tick, which calls Update for the row.
    void Tick(frmAddRCJ& dialog, int code) {
        const int row = RowOf(dialog, code);
        ASSERT_TRUE(dialog.tdbgAddRCJ->TypeInto(row, 0, QStringLiteral("-1")));
        ASSERT_TRUE(dialog.tdbgAddRCJ->CommitCell());
    }
    QStringList Codes(frmAddRCJ& dialog) {
        QStringList codes;
        for (int r = 0; r < dialog.tdbgAddRCJ->RowCount(); ++r) codes << dialog.tdbgAddRCJ->CellText(r, 1);
        return codes;
    }
    QStringList SysRows(const QString& sql) { return SysQuery().Rows(sql); }
    QStringList Consumption() {
        return SysRows(QStringLiteral("SELECT FID, RCJCode, DEValue, TZValue FROM [Value] WHERE DEID = %1 ORDER BY "
                                      "RCJCode")
                           .arg(deid));
    }
    // Loads both recordsets for deid, then moves `value` to the row of currentCode, because the
    // dialog takes the current row as the resource to replace. Registering comes last, when the
    // target is complete; the returned pointer lets the test read `requeries` afterwards.
    std::shared_ptr<TargetStandIn> StandIn(int currentCode) {
        auto target = std::make_shared<TargetStandIn>();
        target->value = s.db->Value_Load(deid);
        target->value->FindFirst(QStringLiteral("RCJCode = %1").arg(currentCode));
        target->tzrcj = s.db->TZRCJ_Load(deid);
        AddRCJTarget_Register(target);
        return target;
    }

    testsupport::ScriptedMsgBox boxes;
    std::unique_ptr<UnitPriceRows> rows;
    std::shared_ptr<clsProject> project;
    // Ids given out by the database during SetUp: the unit-price file, the cost file and its one
    // quota line.
    std::int32_t dj = 0, xx = 0, deid = 0;
};

}  // namespace unitpricetest

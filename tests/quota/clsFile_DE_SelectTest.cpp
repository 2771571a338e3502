// Selecting quotas into cost files and unit-price files, the merge of a
// supplementary library's own items, the consumption list with prices and the
// base price of a quota.

#include <gtest/gtest.h>

#include "costfile/clsFile_XX.h"
#include "project/basPublic.h"
#include "project/clsProject.h"
#include "quota/LibraryFixture.h"
#include "unitprice/clsFile_DJ.h"

namespace {

using quotatest::LibraryFixture;

// The own items of the supplementary library of the cases and the quota that
// consumes them with labour (a standard item, never merged).
const QStringList kOwnItems = {
    "INSERT INTO List_DEDJ (Code, Name, Unit, Value, IsNew) VALUES (1701, '补充材料甲', 'kg', 2.5, 1)",
    "INSERT INTO List_DEDJ (Code, Name, Unit, Value, IsNew) VALUES (1702, '补充材料乙', 't', 10, 1)",
    "INSERT INTO List_DEDJ (Code, Name, Unit, Value, IsNew) VALUES (1703, '补充机械', '台班', 300, 1)",
    "INSERT INTO List_DEDJ (Code, Name, Unit, Value, IsNew) VALUES (1704, '补充材料丙', 'kg', NULL, 1)",
    "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1020001, 1, 1)",
    "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1020001, 1701, 2)",
    "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1020001, 1702, 3)",
    "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1020001, 1703, 4)",
    "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1020001, 1704, 5)",
};

// Every case starts from one project with a selected cost file (items 1 and 101) and a selected
// unit-price file, both reachable through the global project. A case sets basMain::intDESelectTo,
// prepares a target row and calls SelectIn with a quota code and the recordset that stands on that
// row. Results are then read back from the system database with plain SQL, not through the objects
// under test, so a value that was only held in memory does not count as written.
class Selection : public LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        pid = Build().Project(0);
        s.db->tblProject->Seek("=", {pid});
        project = std::make_shared<clsProject>();
        project->PID = pid;
        project->PType = 0;
        // The global and the fixture share one object. It is set before the files are added, so
        // code that reaches the project through basMain and a case that uses the member see the
        // same file collections and the same selected files.
        basMain::gclsProject = project;
        // A route file with one item, made the selected cost file.
        xxFID = Build().File(10, QStringLiteral("路线"));
        Build().Link(pid, xxFID, 10);
        Build().Item(xxFID, "1");
        Build().Item(xxFID, "101", 100);
        // The key joins the file's type and its number. File_Add and List_Load have to get the
        // same key, the first to register the file and the second to load it; CostFile() relies on
        // the result being the selected file.
        const QString xxKey = basPublic::File_Key(FType::LX, xxFID);
        project->mFiles_XX().File_Add(xxKey);
        project->mFiles_XX().List_Load(xxKey);
        // A unit-price file with one material, a source and an own-transport leg.
        djFID = Build().File(8, QStringLiteral("单价"));
        Build().Link(pid, djFID, 8);
        const QString djKey = basPublic::File_Key(FType::DJ, djFID);
        project->mFiles_DJ().File_Add(djKey);
        project->mFiles_DJ().List_Load(djKey);
        // These three rows share material 101, and the last two also share the place 料场. The
        // unit-price case uses the same pair in its quota rows and on the file object, so a change
        // here must be made there too.
        Sys().Execute(QStringLiteral("INSERT INTO CLComput (FID, Code) VALUES (%1, 101)").arg(djFID));
        Sys().Execute(QStringLiteral("INSERT INTO CLYJ_List (FID, Code, [Where], SLRate) VALUES (%1, 101, '料场', 1)")
                          .arg(djFID));
        Sys().Execute(
            QStringLiteral("INSERT INTO CLYF_List (FID, Code, [Where], ToolNo, SLRate) VALUES (%1, 101, '料场', 0, 1)")
                .arg(djFID));
        ResetSystemItems();
    }

    // System items of the merge cases: 1702 differs in price only, 1703 is the
    // same, 1704 has a price where the library has none; 1701 is missing.
    void ResetSystemItems() {
        // Deleting first makes the method repeatable: a merge adds 1701 and may change the price
        // of 1702, and a second pass needs the starting state again. 1701 is deleted but not put
        // back, which is what makes it the missing item.
        Sys().Execute("DELETE FROM List_DEDJ WHERE Code IN (1701, 1702, 1703, 1704)");
        Sys().Execute("INSERT INTO List_DEDJ (Code, Name, Unit, Value, IsNew) VALUES (1702, '补充材料乙', 't', 12, 0)");
        Sys().Execute(
            "INSERT INTO List_DEDJ (Code, Name, Unit, Value, IsNew) VALUES (1703, '补充机械', '台班', 300, 0)");
        Sys().Execute("INSERT INTO List_DEDJ (Code, Name, Unit, Value, IsNew) VALUES (1704, '补充材料丙', 'kg', 5, 0)");
        // The rows above were written by SQL, past the recordset that is already open on the
        // table. Requery makes it read the table again; without it the code under test could work
        // from the old set of items.
        s.db->tblList_DEDJ->Requery();
    }

    std::shared_ptr<clsFile_XX> CostFile() { return project->mFiles_XX().SelectedFile(); }
    // A new quota line of item 101, current in the cost file's rsSubList and
    // the cost file's current sub-item, as the cost file leaves it before it
    // selects the quota.
    std::int32_t NewQuotaLine(std::int32_t code) {
        // The running number gives each line of a case its own position under item 101, because
        // several cases call this once per loop pass.
        const std::int32_t deid = Build().QuotaLine(xxFID, "101", ++lines, code, 0);
        // With the type forced to 0, an untouched line reads "0|0|NULL|NULL|NULL|NULL". The cases
        // that expect nothing to be written compare against exactly that text.
        Sys().Execute(QStringLiteral("UPDATE SubList SET DEType = 0 WHERE DEID = %1").arg(deid));
        auto file = CostFile();
        // The recordset is opened after the insert and the update so that it contains the finished
        // row. FindFirst then makes that row current, which matters because SelectIn gets no DEID:
        // it is only told which row to fill by where the recordset stands.
        file->rsSubList = s.db->SubList_Load(xxFID, "101");
        file->rsSubList->FindFirst(QStringLiteral("DEID = %1").arg(deid));
        file->SetDEID(deid);
        return deid;
    }
    // Returns one string per row with the columns joined by "|" and a null shown as NULL. The
    // result is a list, so a line that does not exist gives an empty list and cannot be mistaken
    // for an unfilled one.
    QStringList Line(std::int32_t deid) {
        return SysQuery().Rows(
            QStringLiteral("SELECT DEType, FID_DE, ItemName, SubItemName, Unit, CodeText FROM SubList WHERE DEID = %1")
                .arg(deid));
    }
    // The sort by RCJCode makes the result independent of the order in which the rows were
    // written. An empty list means that the line has no consumption at all.
    QStringList Consumption(std::int32_t deid) {
        return SysQuery().Rows(
            QStringLiteral("SELECT FID, RCJCode, DEValue FROM [Value] WHERE DEID = %1 ORDER BY RCJCode").arg(deid));
    }
    // The comparison with 0 turns any stored form of true into 1, so the expected texts do not
    // depend on how the flag was saved. The range covers exactly the four codes that
    // ResetSystemItems controls.
    QStringList SystemItems() {
        return SysQuery().Rows(
            "SELECT Code, Name, Unit, Value, IsNew <> 0 FROM List_DEDJ WHERE Code BETWEEN 1701 AND 1704 ORDER BY Code");
    }

    std::int32_t pid = 0, xxFID = 0, djFID = 0;
    int lines = 0;
    std::shared_ptr<clsProject> project;
};

// ---- the cost file ------------------------------------------------------------------

TEST_F(Selection, ACostFileLineGetsItsNamesDisplayCodeAndEveryConsumptionRow) {
    auto lib = BudgetLibrary(120, QStringLiteral("补充一"));
    // Mode 3 sends the selection to the cost file. The mode is a global that SelectIn reads, so it
    // has to be set before the call.
    basMain::intDESelectTo = 3;
    const std::int32_t deid = NewQuotaLine(1010001);
    lib->SelectIn(1010001, *CostFile()->rsSubList);
    // The display code comes from splitting the number: 1010001 is 1, 010 and 001, and with the
    // leading zeros dropped and the supplementary prefix in front it reads 补1～10～1. The first two
    // columns show that the line also records the library's kind, 1, and its number, 120.
    EXPECT_EQ(Line(deid), QStringList({"1|120|人工挖运土方|挖松土|1000m3|补1～10～1"}));
    const QString f = QString::number(xxFID) + "|";
    EXPECT_EQ(Consumption(deid), QStringList({f + "1|0.5", f + "101|2", f + "999|12", f + "1401|0.1"}));
    // The library stands on the quota's section and quota.
    EXPECT_EQ(lib->List()->Fields("Code").Value().ToInt(), 1010);
    EXPECT_EQ(lib->tblSubList->Fields("Code").Value().ToInt(), 1010001);
}

TEST_F(Selection, AMissingSectionOrQuotaIsReportedAndNothingIsWritten) {
    auto lib = BudgetLibrary(120, QStringLiteral("补充一"), kOwnItems);
    basMain::intDESelectTo = 3;
    // The two codes fail at different steps. Section 1010 exists but has no quota 1010003, while
    // for 3010001 the section 3010 is already missing. Both must end in the same message and leave
    // the line as it was.
    for (std::int32_t code : {1010003, 3010001}) {
        const std::int32_t deid = NewQuotaLine(code);
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("找不到定额 ") + QString::number(code), vb::vbOK, "");
        lib->SelectIn(code, *CostFile()->rsSubList);
        EXPECT_EQ(boxes.Last().buttons, vb::vbOKOnly);
        EXPECT_EQ(Line(deid), QStringList({"0|0|NULL|NULL|NULL|NULL"})) << code;
        EXPECT_EQ(Consumption(deid), QStringList()) << code;
    }
    // The library was given own items on purpose. A merge before the quota was found would have
    // added 1701 and asked about 1702, so the unchanged list shows that a failed selection stops
    // before the merge.
    EXPECT_EQ(SystemItems(),
              QStringList({"1702|补充材料乙|t|12|0", "1703|补充机械|台班|300|0", "1704|补充材料丙|kg|5|0"}));
}

TEST_F(Selection, TheSectionIsFoundByTheLeadingCharactersOfTheCodeForEachKind) {
    struct Case {
        int kind;
        std::int32_t fid, section, quota;
        QString codeText;
    };
    // The section is what remains when the quota's own digits are cut off the end, and their
    // number depends on the kind. Kinds 1, 3 and 7 drop three digits (1010001 gives 1010, 101001
    // gives 101, 2001 gives 2), kind 5 drops two (10101 gives 101). The display code follows the
    // same cut, so kind 7 has only two parts, 2～1.
    const Case cases[] = {
        {1, 121, 1010, 1010001, "补1～10～1"},
        {3, 122, 101, 101001, "概补1～1～1"},
        {5, 123, 101, 10101, "分补1～1～1"},
        {7, 124, 2, 2001, "综补2～1"},
    };
    basMain::intDESelectTo = 3;
    for (const Case& c : cases) {
        // QString::arg replaces every %1 in a text, so one argument fills both the code and the
        // name. The names 节 and 定额 followed by the number then show in the result which section
        // and which quota were really found.
        auto lib =
            Library(c.fid, c.kind, QStringLiteral("库%1").arg(c.fid),
                    {QStringLiteral("INSERT INTO List (Code, Name, Parent) VALUES (%1, '节%1', 0)").arg(c.section),
                     QStringLiteral("INSERT INTO SubList (Code, Name, Unit) VALUES (%1, '定额%1', 'm')").arg(c.quota),
                     QStringLiteral("INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (%1, 1, 2)").arg(c.quota)});
        const std::int32_t deid = NewQuotaLine(c.quota);
        lib->SelectIn(c.quota, *CostFile()->rsSubList);
        EXPECT_EQ(Line(deid), QStringList({QStringLiteral("%1|%2|节%3|定额%4|m|%5")
                                               .arg(c.kind)
                                               .arg(c.fid)
                                               .arg(c.section)
                                               .arg(c.quota)
                                               .arg(c.codeText)}))
            << "kind " << c.kind;
        EXPECT_EQ(Consumption(deid).size(), 1) << "kind " << c.kind;
    }
}

TEST_F(Selection, MixtureRowsComeByLibraryNumber) {
    struct Case {
        std::int32_t fid;
        int kind;
        std::int32_t section, quota;
        int contents, mixes;
    };
    // Each quota gets one row in both source tables, so the expected counts depend on the library
    // alone: number 1 brings contents and mixes, number 2 contents only, numbers 3 and 4 neither.
    const Case cases[] = {
        {1, 1, 1010, 1010001, 1, 1},
        {2, 3, 101, 101001, 1, 0},
        {3, 5, 101, 10101, 0, 0},
        {4, 7, 2, 2001, 0, 0},
    };
    // Library 1 names the mix quota.
    auto budget = Library(1, 1, QStringLiteral("预算定额"),
                          {"INSERT INTO List (Code, Name, Parent) VALUES (1010, '人工挖运土方', 0)",
                           "INSERT INTO SubList (Code, Name, Unit) VALUES (1010001, '挖松土', '1000m3')",
                           "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1010001, 1, 2)",
                           "INSERT INTO SubList (Code, Name, Unit) VALUES (4116001, 'M5水泥砂浆', 'm3')"});
    // The project has to know library 1, because the name of a mix is taken from its quota
    // 4116001.
    project->mFiles_DE().File_Add(basPublic::File_Key(FType::YSDE, 1));
    basMain::intDESelectTo = 3;
    for (const Case& c : cases) {
        // Existing rows for the quota are cleared first, so that the counts below rest on the
        // single row inserted next.
        Sys().Execute(QStringLiteral("DELETE FROM DEPB_HL WHERE DECode = %1").arg(c.quota));
        Sys().Execute(QStringLiteral("DELETE FROM DEPB_SJ WHERE DECode = %1").arg(c.quota));
        Sys().Execute(QStringLiteral("INSERT INTO DEPB_HL (DECode, CLCode, Value) VALUES (%1, 1, 0.3)").arg(c.quota));
        Sys().Execute(QStringLiteral("INSERT INTO DEPB_SJ (DECode, PBCode, Name, RGWork, Value) VALUES (%1, 4116001, "
                                     "'砂浆', 0.5, 1.2)")
                          .arg(c.quota));
        // Library 1 already exists with the mix quota in it, so its pass reuses that object; the
        // others are built with just the section and the quota that SelectIn has to find.
        auto lib =
            c.fid == 1
                ? budget
                : Library(
                      c.fid, c.kind, QStringLiteral("系统%1").arg(c.fid),
                      {QStringLiteral("INSERT INTO List (Code, Name, Parent) VALUES (%1, 'n', 0)").arg(c.section),
                       QStringLiteral("INSERT INTO SubList (Code, Name, Unit) VALUES (%1, 'q', 'm')").arg(c.quota)});
        const std::int32_t deid = NewQuotaLine(c.quota);
        lib->SelectIn(c.quota, *CostFile()->rsSubList);
        EXPECT_EQ(SysQuery().Count("TZPB_HL", QStringLiteral("DEID = %1").arg(deid)), c.contents) << c.fid;
        EXPECT_EQ(SysQuery().Count("TZPB_SJ", QStringLiteral("DEID = %1").arg(deid)), c.mixes) << c.fid;
        if (c.contents) {
            EXPECT_EQ(
                SysQuery().Rows(QStringLiteral("SELECT FID, CLCode, DEPBValue FROM TZPB_HL WHERE DEID = %1").arg(deid)),
                QStringList({QStringLiteral("%1|1|0.3").arg(xxFID)}));
        }
        if (c.mixes) {
            // The mix row carries the text M5水泥砂浆 of quota 4116001, not the 砂浆 stored beside the
            // mix in DEPB_SJ. The amount 1.2 is written twice, as the standard value and as the
            // adjusted one, so a new line starts with the two equal.
            EXPECT_EQ(SysQuery().Rows(QStringLiteral("SELECT DEPBCode, DEPBName, DEPBWork, DEPBValue, TZPBValue FROM "
                                                     "TZPB_SJ WHERE DEID = %1")
                                          .arg(deid)),
                      QStringList({"4116001|M5水泥砂浆|0.5|1.2|1.2"}));
        }
    }
}

// ---- the unit-price file and the other targets -------------------------------------

TEST_F(Selection, AUnitPriceQuotaRowGetsItsNamesAndConsumptionRows) {
    auto lib = BudgetLibrary(120, QStringLiteral("补充一"));
    struct Case {
        std::int16_t mode;
        QString table;
    };
    // Mode 2 goes with the CLYJ tables and mode 1 with the CLYF tables. Apart from the prefix
    // their layout is the same here, so one body checks both.
    for (const Case& c : {Case{2, "CLYJ"}, Case{1, "CLYF"}}) {
        Sys().Execute(QStringLiteral("INSERT INTO %1_SubList (FID, Code, [Where], DECode) VALUES (%2, 101, '料场', "
                                     "1010001)")
                          .arg(c.table)
                          .arg(djFID));
        auto target = Sys().OpenRecordset(
            QStringLiteral("SELECT * FROM %1_SubList WHERE FID = %2").arg(c.table).arg(djFID), dao::dbOpenDynaset);
        // The file object must be brought to the state it has when a quota is picked: the
        // material, the place and an open recordset on the value table of the mode. The material
        // and place match the target row, and both appear in every consumption row expected below.
        auto dj = project->mFiles_DJ().SelectedFile();
        dj->intCLCode = 101;
        dj->strWhere = QStringLiteral("料场");
        dj->rsValue = Sys().OpenRecordset(
            QStringLiteral("SELECT * FROM %1_Value WHERE FID = %2").arg(c.table).arg(djFID), dao::dbOpenDynaset);
        basMain::intDESelectTo = c.mode;
        lib->SelectIn(1010001, *target);
        EXPECT_EQ(SysQuery().Rows(QStringLiteral("SELECT ItemName, SubItemName, Unit FROM %1_SubList").arg(c.table)),
                  QStringList({"人工挖运土方|挖松土|1000m3"}))
            << c.mode;
        EXPECT_EQ(SysQuery().Rows(QStringLiteral("SELECT Code, [Where], DECode, RCJCode, DEValue FROM %1_Value ORDER "
                                                 "BY RCJCode")
                                      .arg(c.table)),
                  QStringList({"101|料场|1010001|1|0.5", "101|料场|1010001|101|2", "101|料场|1010001|999|12",
                               "101|料场|1010001|1401|0.1"}))
            << c.mode;
    }
    // A unit-price selection must not leak into the cost file, whose consumption sits in the
    // system table [Value].
    EXPECT_EQ(SysQuery().Count("[Value]", QStringLiteral("FID = %1").arg(xxFID)), 0);
}

TEST_F(Selection, NoTargetWritesNoRowButASupplementaryLibraryStillMerges) {
    auto lib = BudgetLibrary(120, QStringLiteral("补充一"), kOwnItems);
    for (std::int16_t mode : {std::int16_t(0), std::int16_t(9)}) {
        basMain::intDESelectTo = mode;
        const std::int32_t deid = NewQuotaLine(1020001);
        testsupport::ScriptedMsgBox boxes;
        // The question comes in both passes. Answering No keeps the system price at 12, so 1702
        // still differs from the library's 10 the next time. 1701 raises no question in the second
        // pass, since the first one added it with the library's own values.
        boxes.Expect(vb::vbNo);  // 1702 differs in price
        lib->SelectIn(1020001, *CostFile()->rsSubList);
        EXPECT_EQ(Line(deid), QStringList({"0|0|NULL|NULL|NULL|NULL"}));
        EXPECT_EQ(Consumption(deid), QStringList());
    }
    EXPECT_EQ(SystemItems().first(), "1701|补充材料甲|kg|2.5|1");
}

TEST_F(Selection, SelectInLetsDatabaseErrorsReachItsCaller) {
    auto lib = BudgetLibrary(120, QStringLiteral("补充一"));
    basMain::intDESelectTo = 3;
    NewQuotaLine(1010001);
    // No line has DEID -1, so the recordset is empty and there is no current row to edit. The
    // quota itself exists and the cost file is prepared, which leaves the missing row as the cause
    // of the error.
    auto noRow = Sys().OpenRecordset(QStringLiteral("SELECT * FROM SubList WHERE DEID = -1"), dao::dbOpenDynaset);
    EXPECT_THROW(lib->SelectIn(1010001, *noRow), platform::Error);
}

// ---- merge ---------------------------------------------------------------------------

TEST_F(Selection, TheMergeAddsMissingItemsAndAsksOncePerDifferingItem) {
    // The text shows the system's item first and the library's item after it, each as name, unit
    // and price separated by two spaces. The whole text is compared, so a change in spacing or
    // line breaks fails the case.
    const QString question = QStringLiteral(
        "系统已存在代号为：1702的工料机，是否替换？\r\n补充材料乙  t  12\r\n替换为：\r\n"
        "补充材料乙  t  10");
    struct Case {
        int answer;
        QString price1702;
    };
    for (const Case& c : {Case{vb::vbYes, "10"}, Case{vb::vbNo, "12"}}) {
        // The Yes pass leaves 1702 at 10, equal to the library, and no question would come in the
        // next pass. The reset brings the difference back.
        ResetSystemItems();
        auto lib = BudgetLibrary(120, QStringLiteral("补充一"), kOwnItems);
        basMain::intDESelectTo = 3;
        NewQuotaLine(1020001);
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(question, c.answer, "");
        lib->SelectIn(1020001, *CostFile()->rsSubList);
        // Four own items give one question. 1701 is missing and is added silently, 1703 is equal,
        // and 1704 has no price in the library, so the system's 5 stays without asking.
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Last().buttons, vb::vbYesNo);
        // Yes changes only the price of 1702; its IsNew flag stays 0. The added 1701 keeps the
        // flag 1 that it had in the library.
        EXPECT_EQ(SystemItems(), QStringList({"1701|补充材料甲|kg|2.5|1", "1702|补充材料乙|t|" + c.price1702 + "|0",
                                              "1703|补充机械|台班|300|0", "1704|补充材料丙|kg|5|0"}));
        // Labour, a standard item of the library, stays the system's.
        EXPECT_EQ(SysQuery().Scalar("SELECT Name FROM List_DEDJ WHERE Code = 1").ToString(),
                  testsupport::Query(*lib->Database()).Scalar("SELECT Name FROM List_DEDJ WHERE Code = 1").ToString());
    }
}

TEST_F(Selection, AStandardLibraryNeverTouchesTheSystemPriceList) {
    // The items are the same as in the merge case, including 1702 with its different price. Only
    // the library's number, 1 instead of 120, keeps the merge from running.
    auto lib =
        Library(1, 1, QStringLiteral("预算定额"),
                QStringList({"INSERT INTO List (Code, Name, Parent) VALUES (1020, '机械挖运土方', 0)",
                             "INSERT INTO SubList (Code, Name, Unit) VALUES (1020001, '推土机推土', '1000m3')"}) +
                    kOwnItems);
    const QStringList before = SystemItems();
    basMain::intDESelectTo = 3;
    NewQuotaLine(1020001);
    lib->SelectIn(1020001, *CostFile()->rsSubList);
    EXPECT_EQ(SystemItems(), before);
}

// ---- consumption list and base prices ---------------------------------------------------

TEST_F(Selection, ValueSelectAddsStubItemsAndListsLabourMaterialsMachinesThenTheBasePrice) {
    auto lib =
        BudgetLibrary(120, QStringLiteral("补充一"),
                      {"INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1010002, 1101, 4)",
                       "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1010002, 2, 1)",
                       "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1010002, 101, 3)",
                       "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1010002, 999, 9)",
                       "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1010002, 103, 5)",
                       "INSERT INTO List_DEDJ (Code, Name, Unit, Value, IsNew) VALUES (103, '无单位', NULL, 7, 1)"});
    lib->SetDECode(1010002);
    // An argument of 0 stands for the quota set by SetDECode just before. The later call names the
    // quota itself and must reach the same rows.
    auto rs = lib->Value_Select(0);
    EXPECT_EQ(
        LibRows(*lib,
                "SELECT Code, Name, Unit, Value, IsNew <> 0 FROM List_DEDJ WHERE Code IN (2, 103, 999, 1101) "
                "ORDER BY Code"),
        QStringList({"2|NULL|NULL|NULL|0", "103|无单位|NULL|7|1", "999|NULL|NULL|NULL|0", "1101|NULL|NULL|NULL|0"}));
    // This is not plain code order: 103, which has no unit, comes after 1101, and the base price
    // 999 closes the list. Items 2, 999 and 1101 appear only because stubs were added for them
    // before the list was read.
    EXPECT_EQ(testsupport::Column(*rs, "Code"), QStringList({"2", "101", "1101", "103", "999"}));
    // Both joined tables have a column named Value, so the fields need their table in the name.
    // The price of a stub is null and reads as an empty text.
    EXPECT_EQ(testsupport::Column(*rs, "List_DEDJ.Value"), QStringList({"", "1.25", "", "7", ""}));
    EXPECT_EQ(testsupport::Column(*rs, "Value.Value"), QStringList({"1", "3", "4", "5", "9"}));
    // The consumption goes to [Value], the name to the library's price list.
    rs->MoveFirst();
    // One edit changes columns of two tables, so the recordset must stay updatable across the
    // join. A query rewritten into a read-only form would fail here.
    rs->Edit();
    rs->Fields("Value.Value") = 1.5;
    rs->Fields("Name") = QStringLiteral("技工");
    rs->Update();
    EXPECT_EQ(LibRows(*lib, "SELECT Value FROM [Value] WHERE DECode = 1010002 AND RCJCode = 2"), QStringList({"1.5"}));
    EXPECT_EQ(LibRows(*lib, "SELECT Name FROM List_DEDJ WHERE Code = 2"), QStringList({"技工"}));
    // A second call adds nothing.
    lib->Value_Select(1010002);
    // Seven items are the three stubs, item 103 and the three the library started with. A second
    // round of stubs would raise the number.
    EXPECT_EQ(LibRows(*lib, "SELECT COUNT(*) FROM List_DEDJ"), QStringList({"7"}));
}

TEST_F(Selection, TheBasePriceIsTheWholeSumOfConsumptionTimesTheLibrarysPrices) {
    struct Case {
        const char* what;
        std::int32_t code;
        QStringList rows;  // RCJCode, Value
        QString value999, de999;
    };
    // The sum leaves out the 999 row and is rounded to a whole number. For 1030003 it is 1.234 x
    // 10.5 + 2 x 3 = 18.957, giving 19; for 1030005 the old 50 is ignored and replaced by 1 x 3 =
    // 3. An item without a price counts as 0 and overwrites the old values, but 1999, which the
    // price list lacks, leads to no write: no 999 row appears and DE999 keeps its 7.
    const Case cases[] = {
        {"0.5 x 3 + 2 x 1.25", 1030001, {"1, 0.5", "101, 2"}, "4", "4"},
        {"12.5 rounds up", 1030002, {"5, 2.5"}, "13", "13"},
        {"1.234 x 10.5 + 2 x 3", 1030003, {"6, 1.234", "1, 2"}, "19", "19"},
        {"only the 999 row", 1030004, {"999, 7"}, "7", "7"},
        {"a 999 row is rewritten", 1030005, {"1, 1", "999, 50"}, "3", "3"},
        {"no priced item", 1030006, {"1401, 3", "999, 5"}, "0", "0"},
        {"no item of the price list", 1030007, {"1999, 3"}, "", "7"},
    };
    QStringList rows = {"INSERT INTO List_DEDJ (Code, Name, Unit, Value, IsNew) VALUES (5, 'a', 'b', 5, 0)",
                        "INSERT INTO List_DEDJ (Code, Name, Unit, Value, IsNew) VALUES (6, 'c', 'd', 10.5, 0)",
                        "INSERT INTO List (Code, Name, Parent) VALUES (1030, '节', 0)"};
    for (const Case& c : cases) {
        // Every quota starts with DE999 = 7, so a base price that was not written can be told from
        // one that was computed as 0.
        rows << QStringLiteral("INSERT INTO SubList (Code, Name, Unit, DE999) VALUES (%1, 'q', 'm', 7)").arg(c.code);
        // Each text holds two columns, such as "1, 0.5", and fills RCJCode and Value through the
        // single placeholder %2.
        for (const QString& r : c.rows)
            rows << QStringLiteral("INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (%1, %2)").arg(c.code).arg(r);
    }
    auto lib = BudgetLibrary(120, QStringLiteral("补充一"), rows);
    for (const Case& c : cases) {
        // DE999Comput takes no argument. The quota is made current by these two calls, and without
        // them the result would belong to the quota of the pass before.
        lib->SubList_Load(c.code, 0);
        lib->SetDECode(c.code);
        lib->DE999Comput();
        EXPECT_EQ(
            LibRows(*lib, QStringLiteral("SELECT Value FROM [Value] WHERE DECode = %1 AND RCJCode = 999").arg(c.code)),
            c.value999.isEmpty() ? QStringList() : QStringList({c.value999}))
            << c.what;
        EXPECT_EQ(LibRows(*lib, QStringLiteral("SELECT DE999 FROM SubList WHERE Code = %1").arg(c.code)),
                  QStringList({c.de999}))
            << c.what;
    }
    // The loop ended on 1030007, so the quota is set again; DE999_Load reads the one that is
    // current.
    lib->SetDECode(1030002);
    auto rs = lib->DE999_Load();
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_EQ(rs->Fields("DE999").Value().ToString(), "13");
}

TEST_F(Selection, TheMixQuotasAreTheTwoMixSections) {
    QStringList rows;
    // The codes sit on both sides of the limits. 4116001 to 4116020 and 4117001 to 4117065 belong
    // to the mixes, while 4115999, 4116021 and 4117066 lie just outside.
    for (int code : {4116001, 4116020, 4116021, 4117001, 4117065, 4117066, 4115999})
        rows << QStringLiteral("INSERT INTO SubList (Code, Name, Unit) VALUES (%1, 'm', 'm3')").arg(code);
    auto lib = BudgetLibrary(120, QStringLiteral("补充一"), rows);
    auto rs = lib->SubList_DEPB_SJ_Load();
    QStringList codes = testsupport::Column(*rs, "Code");
    // The order of the recordset is not part of the rule. All codes have seven digits, so sorting
    // them as text equals sorting them as numbers.
    codes.sort();
    EXPECT_EQ(codes, QStringList({"4116001", "4116020", "4117001", "4117065"}));
}

}  // namespace

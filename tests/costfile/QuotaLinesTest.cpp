/*
 * Checks what a route cost file does when a quota line is inserted and when items are added or
 * deleted. Most tests go through Insert, which puts a bare row into rsSubList and then has
 * SubList_AfterInsert complete it with texts, a converted quantity, consumption rows, mixes and
 * contents. Results are mostly read back by SQL from the project tables, picked out by DEID, which
 * names the line inserted last. The tests share the state SetUp leaves: the loaded file standing
 * on item 1.2, and the library selected in mFiles_DE, which some of them change before inserting.
 */
#include "CostFileFixture.h"
#include "support/ScriptedMsgBox.h"

namespace costfiletest {
namespace {

// A route file with items 1 and 1.2 (unit m3, quantity 2500), and a budget
// library holding section 1001 with quotas 1001001 (unit 1000m3, three
// consumption rows, the base-price row 999 among them) and 1001002 (unit
// "m2": no leading number); quota 1001001 has two mixes and two contents.
class QuotaLinesTest : public CostFileFixture {
protected:
    // The order matters: library rows, mix and content rows and items are in place before
    // LoadCostFile, and SetWBS comes last so that every test starts with 1.2 as the current item.
    void SetUp() override {
        CostFileFixture::SetUp();
        OpenProject(0);
        basMain::intDESelectTo = 3;
        BudgetLibrary([](dao::Database& lib) {
            lib.Execute(QStringLiteral("INSERT INTO List (Code, Name) VALUES (1001, '路基土方')"));
            lib.Execute(
                QStringLiteral("INSERT INTO SubList (Code, Name, Unit) VALUES (1001001, '挖土方', '1000m3'), "
                               "(1001002, '铺草皮', 'm2'), (1001009, 'M7.5砂浆', 'm3')"));
            lib.Execute(
                QStringLiteral("INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1001001, 1, 2.5), "
                               "(1001001, 1832, 0.75), (1001001, 999, 1234.5), (1001002, 1, 1)"));
        });
        // Clears rows already listed for this quota, so that the tests see exactly the two mixes
        // and two contents inserted next.
        Exec(QStringLiteral("DELETE FROM DEPB_SJ WHERE DECode = 1001001"));
        Exec(QStringLiteral("DELETE FROM DEPB_HL WHERE DECode = 1001001"));
        // The third column is not the name a line receives: 1001009 arrives as 'M7.5砂浆', its
        // SubList name in the library, and 1009999, which has no SubList row there, arrives with
        // an empty name instead of 'M10'.
        Exec(
            QStringLiteral("INSERT INTO DEPB_SJ VALUES (1001001, 1001009, 'M7.5', 1, 0.35), "
                           "(1001001, 1009999, 'M10', 0, 0.1)"));
        Exec(QStringLiteral("INSERT INTO DEPB_HL VALUES (1001001, 1, 12), (1001001, 32000, 5)"));
        fid = NewFile(10, QStringLiteral("路线1"));
        Build().Item(fid, QStringLiteral("1"));
        Build().Item(fid, QStringLiteral("1.2"));
        // Unit and SLValue1 feed the quantity conversion (2500 m3 is 2.5 of 1000m3). Class 2 and
        // lngSort 7 are what ItemsAreAddedUnderTheirParent expects to find again on a new child.
        Exec(QStringLiteral("UPDATE List SET Unit = 'm3', SLValue1 = 2500, lngSort = 7, Class = 2 WHERE WBS = '1.2'"));
        file = LoadCostFile(fid, 10);
        file->SetWBS(QStringLiteral("1.2"));
    }
    // The grid's or the library window's new line, then SubList_AfterInsert.
    void Insert(std::int32_t code, bool blnIn = true) {
        file->rsSubList->AddNew();
        file->rsSubList->Fields("FID") = fid;
        file->rsSubList->Fields("WBS") = QStringLiteral("1.2");
        // Numbers the line after those already in rsSubList, so the first line of an item gets 1.
        file->rsSubList->Fields("DECount") = file->rsSubList->RecordCount() + 1;
        file->rsSubList->Fields("DECode") = code;
        // 9 is a marker: a conversion overwrites it, so a stored 9 means that the quantity was
        // left alone.
        file->rsSubList->Fields("Value") = 9.0;
        file->rsSubList->Update();
        file->SubList_AfterInsert(blnIn);
    }
    std::int32_t fid = 0;
    std::shared_ptr<clsFile_XX> file;
};

// The item has 2500 m3 and the quota is counted in 1000m3, so the marker 9 must become 2500 / 1000
// = 2.5.
TEST_F(QuotaLinesTest, AQuotaArrivesWithItsRowsAndItsQuantityInTheQuotasUnit) {
    Insert(1001001);
    const std::int32_t deid = file->DEID();
    EXPECT_EQ(Rows(QStringLiteral("SELECT DEID, DEType, FID_DE, ItemName, SubItemName, Unit, Value FROM SubList")),
              QStringList({QStringLiteral("%1|1|1|路基土方|挖土方|1000m3|2.5").arg(deid)}));
    // The insertion must also leave the item itself flagged as having quota lines.
    EXPECT_TRUE(Q().Scalar(QStringLiteral("SELECT isLM_DE FROM List WHERE WBS = '1.2'")).ToBool());
    // Every consumption row, 999 included, in the current line's rsValue, in the
    // order the library gives them (by RCJCode).
    EXPECT_EQ(testsupport::Column(*file->rsValue, "RCJCode"), QStringList({"1", "999", "1832"}));
    // The codes sort as numbers; sorted as text, 1832 would come before 999.
    EXPECT_EQ(Rows(QStringLiteral("SELECT FID, DEID, RCJCode, DEValue FROM [Value] ORDER BY RCJCode")),
              QStringList({QStringLiteral("%1|%2|1|2.5").arg(fid).arg(deid),
                           QStringLiteral("%1|%2|999|1234.5").arg(fid).arg(deid),
                           QStringLiteral("%1|%2|1832|0.75").arg(fid).arg(deid)}));
    // Mixes: names from library 1 ("" for a code it lacks), TZPBValue = DEPBValue.
    EXPECT_EQ(Rows(QStringLiteral(
                  "SELECT DEPBCode, DEPBName, DEPBWork, DEPBValue, TZPBValue FROM TZPB_SJ ORDER BY DEPBCode")),
              QStringList({"1001009|M7.5砂浆|1|0.35|0.35", "1009999||0|0.1|0.1"}));
    // Contents: names from List_DEDJ, TZPBValue empty.
    EXPECT_EQ(Rows(QStringLiteral("SELECT CLCode, DEPBValue, TZPBValue FROM TZPB_HL ORDER BY CLCode")),
              QStringList({"1|12|NULL", "32000|5|NULL"}));
    // Compared with the List_DEDJ row itself rather than a literal, so the check holds whatever
    // name the price list gives code 1.
    EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT Name FROM TZPB_HL WHERE CLCode = 1")).ToString(),
              Q().Scalar(QStringLiteral("SELECT Name FROM List_DEDJ WHERE Code = 1")).ToString());
}

// Mixes come only from the budget library, contents from the budget and the
// estimate library; the two index libraries bring neither, even where the mix
// and content tables list their quota.
TEST_F(QuotaLinesTest, OnlyTheBudgetAndEstimateLibrariesBringMixOrContentRows) {
    // kind is the FType the library is registered and selected under. The section is the code
    // without its last three digits (100101 gives 100), except for kind 5, where two are dropped
    // (10101 gives 101).
    const struct {
        std::int32_t fidDE;
        std::int16_t kind;
        const char* name;
        std::int32_t code, section;
        int mixes, contents;
    } cases[] = {{1, 1, "示例预算定额", 1001001, 1001, 2, 2},
                 {2, 3, "示例概算定额", 100101, 100, 0, 2},
                 {3, 5, "示例分项指标", 10101, 101, 0, 0},
                 {4, 7, "示例综合指标", 1001, 1, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Library 1 and its mix and content rows were already filled by SetUp.
        if (c.fidDE != 1) {
            Library(
                c.fidDE, QString::fromUtf8(c.name),
                [&c](dao::Database& lib) {
                    lib.Execute(QStringLiteral("INSERT INTO List (Code, Name) VALUES (%1, '路基土方')").arg(c.section));
                    lib.Execute(QStringLiteral("INSERT INTO SubList (Code, Name, Unit) VALUES (%1, '挖土方', '1000m3')")
                                    .arg(c.code));
                    lib.Execute(
                        QStringLiteral("INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (%1, 1, 2.5)").arg(c.code));
                },
                c.kind);
            Exec(QStringLiteral(
                     "INSERT INTO DEPB_SJ VALUES (%1, 1001009, 'M7.5', 1, 0.35), (%1, 1009999, 'M10', 0, 0.1)")
                     .arg(c.code));
            Exec(QStringLiteral("INSERT INTO DEPB_HL VALUES (%1, 1, 12), (%1, 32000, 5)").arg(c.code));
        }
        // With blnIn false the selected library supplies the line, so the selection has to be made
        // before Insert. The FID_DE check below confirms which library was used.
        basMain::gclsProject->mFiles_DE().SelectedFile_Set(basPublic::File_Key(FType{c.kind}, c.fidDE));
        Insert(c.code, /*blnIn=*/false);
        const std::int32_t deid = file->DEID();
        EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT FID_DE FROM SubList WHERE DEID = %1").arg(deid)).ToInt(), c.fidDE);
        // Lines of the earlier cases are still in the tables, so the counts are limited to this
        // DEID.
        EXPECT_EQ(Q().Count(QStringLiteral("TZPB_SJ"), QStringLiteral("DEID = %1").arg(deid)), c.mixes);
        EXPECT_EQ(Q().Count(QStringLiteral("TZPB_HL"), QStringLiteral("DEID = %1").arg(deid)), c.contents);
    }
}

// The stored value is the item's quantity times the leading number of its unit, divided by the
// leading number of the quota's unit. A unit such as "m3" counts as 1 on the item's side, but a
// quota unit without a number stops the conversion. Only the numbers matter: "100m2" against
// "1000m3" still gives 0.5.
TEST_F(QuotaLinesTest, ConversionNeedsBothUnitsAFactorAndNoImport) {
    const struct {
        const char* itemUnit;
        double quantity;
        std::int32_t code;
        bool importing;
        const char* value;
    } cases[] = {
        {"m3", 2500, 1001001, false, "2.5"},  // 2500 / 1000
        {"100m2", 5, 1001001, false, "0.5"},  // 5 * 100 / 1000
        {"m3", 2500, 1001002, false, "9"},    // quota unit "m2": left alone
        {"m3", 2500, 1001001, true, "9"},     // an import keeps its value
        {"m3", 1, 1001001, false, "0.001"},   // "0.000"
    };
    for (const auto& c : cases) {
        // The item changes in the table after the file was loaded, so the insertion has to work
        // from the present unit and quantity, not from those of SetUp.
        Exec(QStringLiteral("UPDATE List SET Unit = '%1', SLValue1 = %2 WHERE WBS = '1.2'")
                 .arg(QString::fromLatin1(c.itemUnit))
                 .arg(c.quantity));
        // Has to be set before Insert, because the conversion is decided inside that call.
        FlagGuard importing(basMain::blnImporting, c.importing);
        Insert(c.code);
        EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT Value FROM SubList WHERE DEID = %1").arg(file->DEID())).ToString(),
                  QString::fromLatin1(c.value))
            << c.itemUnit << " " << c.code;
    }
}

TEST_F(QuotaLinesTest, TheLibraryIsTheStandardOneOfTheCodeOrTheSelectedOne) {
    // No library selected and a code of no library in the project: the message.
    basMain::gclsProject->mFiles_DE().SelectedFile_Set(QStringLiteral("nothing"));
    {
        // The inner scope ends this script before the next insertions, which expect no message
        // until the second script below.
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("找不到定额 1001001"), vb::vbOK);
        Insert(1001001, /*blnIn=*/false);
    }
    // The line stays in SubList although no library was found; it merely has no item name.
    EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT ItemName FROM SubList WHERE DEID = %1").arg(file->DEID())).ToString(),
              QString());
    // The selected library fills the line.
    basMain::gclsProject->mFiles_DE().SelectedFile_Set(basPublic::File_Key(FType::YSDE, 1));
    Insert(1001001, /*blnIn=*/false);
    EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT ItemName FROM SubList WHERE DEID = %1").arg(file->DEID())).ToString(),
              QStringLiteral("路基土方"));
    // A code the library lacks.
    testsupport::ScriptedMsgBox boxes;
    // Section 1001 exists, but 1001005 is not among its quotas. The user is told the code, and the
    // line gets no consumption rows.
    boxes.Expect(QStringLiteral("找不到定额 1001005"), vb::vbOK);
    Insert(1001005);
    EXPECT_EQ(Q().Count(QStringLiteral("[Value]"), QStringLiteral("DEID = %1").arg(file->DEID())), 0);
}

TEST_F(QuotaLinesTest, ItemsAreAddedUnderTheirParent) {
    // The number is appended to the parent's code, 1.2 and 5 giving 1.2.5, and rsList ends on the
    // new row. Its Class 2 and lngSort 7 equal those of the parent.
    file->List_AddNew(QStringLiteral("1.2"), 5);
    EXPECT_EQ(file->rsList->Fields("WBS").Value().ToString(), QStringLiteral("1.2.5"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, strMe, intMe, Parent, Class, lngSort FROM List WHERE WBS = '1.2.5'")),
              QStringList({"1.2.5|5|5|1.2|2|7"}));
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("根目录增加，未处理"), vb::vbOK);
        // Parent "0" stands for the top level, where this call only shows the message. The count
        // of 3 below is 1, 1.2 and 1.2.5.
        file->List_AddNew(QStringLiteral("0"), 5);
    }
    EXPECT_EQ(Q().Count(QStringLiteral("List"), QStringLiteral("FID = %1").arg(fid)), 3);
    // A standard item from the picker's rows.
    auto rs = Db().OpenRecordset(QStringLiteral("SELECT * FROM List_XM WHERE PType = 0 AND FType = 10 AND WBS = '2'"),
                                 dao::dbOpenSnapshot);
    // List_AddNew_STD takes its values from the current row of rs, so there must be one.
    ASSERT_FALSE(rs->IsEOF());
    file->List_AddNew_STD(*rs);
    EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT Name FROM List WHERE FID = %1 AND WBS = '2'").arg(fid)).ToString(),
              rs->Fields("Name").Value().ToString());
    EXPECT_EQ(file->rsList->Fields("WBS").Value().ToString(), QStringLiteral("2"));
    // Deleting an item takes its quota lines along (cascade).
    Insert(1001001);
    // rsList stands on item 2 after the standard item was added. It must move back to 1.2 first,
    // since List_Delete receives the bookmark of the row to delete.
    file->ItemExisted(QStringLiteral("1.2"));
    file->List_Delete(dao::BookmarkToText(file->rsList->Bookmark()));
    EXPECT_EQ(Q().Count(QStringLiteral("SubList")), 0);
    EXPECT_EQ(Q().Count(QStringLiteral("[Value]")), 0);
}

TEST_F(QuotaLinesTest, ValuesDeleteEmptiesTheCurrentLine) {
    Insert(1001001);
    // Removes the consumption rows of the line just inserted but not the line itself, which the
    // last check still finds.
    file->Values_Delete();
    EXPECT_EQ(Q().Count(QStringLiteral("[Value]")), 0);
    file->Values_Delete();  // nothing left: nothing happens
    EXPECT_EQ(Q().Count(QStringLiteral("SubList")), 1);
}

}  // namespace
}  // namespace costfiletest

// The quota library object: opening and closing the library database, its
// section list and quota tables, look-ups by quota code, section texts and the
// printed quota.

#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "platform/report/LinePrinter.h"
#include "quota/LibraryFixture.h"

namespace {

using quotatest::LibraryFixture;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class LibraryObject : public LibraryFixture {};

TEST_F(LibraryObject, FirstCodeOfASectionByLibraryKind) {
    struct Case {
        int kind;
        std::int32_t section, first;
    };
    // Kinds 1, 3 and 7 leave three digits for the quota, so 1010 gives 1010 * 1000 + 1 = 1010001.
    // Kind 5 leaves two, so 101 gives 101 * 100 + 1 = 10101. Kinds 8 and 0 have no first code and
    // give 0.
    const Case cases[] = {{1, 1010, 1010001}, {3, 101, 101001}, {5, 101, 10101}, {7, 2, 2001}, {8, 2, 0}, {0, 101, 0}};
    for (const Case& c : cases) {
        // No file is opened: the result depends only on intFType and the section passed in.
        clsFile_DE lib;
        lib.intFType = static_cast<std::int16_t>(c.kind);
        EXPECT_EQ(lib.FirstCode(c.section), c.first) << "kind " << c.kind;
    }
}

TEST_F(LibraryObject, ListLoadOpensTheSectionListAndTheQuotaAndPriceTables) {
    auto lib = BudgetLibrary(120, QStringLiteral("补充一"));
    ASSERT_TRUE(lib && lib->Database());
    EXPECT_EQ(testsupport::Column(*lib->List(), "Code"), QStringList({"1", "2", "1010", "1020", "2010"}));
    EXPECT_TRUE(lib->List()->Updatable());
    ASSERT_TRUE(lib->tblSubList && lib->tblList_DEDJ);
    // Seek works on the table's current index, so a table opened without one could not be used for
    // look-ups by code.
    EXPECT_EQ(lib->tblSubList->Index(), "PrimaryKey");
    lib->tblList_DEDJ->Seek("=", {101});
    ASSERT_FALSE(lib->tblList_DEDJ->NoMatch());
    EXPECT_EQ(lib->tblList_DEDJ->Fields("Name").Value().ToString(), "原木");
}

TEST_F(LibraryObject, TableGetGivesNothingForAMissingTableAndNoIndexForAKeylessOne) {
    auto lib = BudgetLibrary(120, QStringLiteral("补充一"));
    // A missing table is answered with a null pointer, not an exception, so callers have to test
    // the result.
    EXPECT_FALSE(lib->Table_Get("NoSuchTable"));
    auto value = lib->Table_Get("Value");
    ASSERT_TRUE(value);
    // The table has no primary key. It still opens, but with no index set it cannot be searched
    // with Seek.
    EXPECT_EQ(value->Index(), "");
    EXPECT_EQ(value->RecordCount(), 4);
    auto tip = lib->Table_Get("TipText");
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->Index(), "PrimaryKey");
}

// The count is a number of rows and not a range of codes: three from 1010001 reach 1010005, which
// the range 1010001 to 1010003 would miss. A first code that is free starts at the next quota, so
// 1010003 with count 1 gives 1010005. With count 0 only the exact code is taken, so 1010003 gives
// nothing.
TEST_F(LibraryObject, SubListLoadTakesCountQuotasFromTheFirstCodeWhateverTheirCodes) {
    auto lib = BudgetLibrary(120, QStringLiteral("补充一"));
    struct Case {
        std::int32_t first, count;
        QStringList codes;
    };
    const Case cases[] = {
        {1010001, 3, {"1010001", "1010002", "1010005"}},
        {1010002, 2, {"1010002", "1010005"}},
        {1010003, 1, {"1010005"}},
        {1010001, 0, {"1010001"}},
        {1010003, 0, {}},
        {2010001, 5, {}},
    };
    for (const Case& c : cases) {
        lib->SubList_Load(c.first, c.count);
        // Also when no quota fits, there is an empty recordset and not a null one.
        ASSERT_TRUE(lib->rsSubList);
        EXPECT_EQ(testsupport::Column(*lib->rsSubList, "Code"), c.codes) << c.first << " " << c.count;
    }
    // Loaded again because the last case left an empty list. The new row goes into the gap at
    // 1010003 and is read back by SQL.
    lib->SubList_Load(1010001, 3);
    EXPECT_TRUE(lib->rsSubList->Updatable());
    lib->rsSubList->AddNew();
    lib->rsSubList->Fields("Code") = 1010003;
    lib->rsSubList->Fields("Name") = QStringLiteral("新定额");
    lib->rsSubList->Update();
    EXPECT_EQ(LibRows(*lib, "SELECT Name FROM SubList WHERE Code = 1010003"), QStringList({"新定额"}));
}

TEST_F(LibraryObject, LookupsByQuotaCode) {
    auto lib = BudgetLibrary(120, QStringLiteral("补充一"));
    EXPECT_TRUE(lib->IsExist(1010005));
    // IsExist leaves tblSubList on the quota it found, so its fields can be read without a second
    // search.
    EXPECT_EQ(lib->tblSubList->Fields("Name").Value().ToString(), "挖硬土");
    EXPECT_FALSE(lib->IsExist(1010003));

    auto one = lib->GetSubItem(1020001);
    ASSERT_FALSE(one->IsEOF());
    EXPECT_EQ(one->Fields("Name").Value().ToString(), "推土机推土");
    // An unknown code gives an empty recordset, not a null pointer, so IsEOF can be asked straight
    // away.
    EXPECT_TRUE(lib->GetSubItem(1020002)->IsEOF());

    // The name is that of the section the code falls in: 1010002 belongs to section 1010. There is
    // no section 3010, so the last look-up gives an empty text.
    EXPECT_EQ(lib->GetItemName(1010002), "人工挖运土方");
    EXPECT_EQ(lib->GetItemName(1020001), "机械挖运土方");
    EXPECT_EQ(lib->GetItemName(3010001), "");
}

TEST_F(LibraryObject, DECodeReopensTheConsumptionRowsInResourceCodeOrder) {
    auto lib = BudgetLibrary(120, QStringLiteral("补充一"));
    lib->SetDECode(1010001);
    EXPECT_EQ(lib->DECode(), 1010001);
    ASSERT_TRUE(lib->rsValue);
    // The order is numeric; sorted as text, 1401 would come before 999.
    EXPECT_EQ(testsupport::Column(*lib->rsValue, "RCJCode"), QStringList({"1", "101", "999", "1401"}));
    lib->SetDECode(1010002);
    // Changing the code reopens rsValue, and a quota without consumption has an empty recordset.
    EXPECT_EQ(lib->rsValue->RecordCount(), 0);
    // Value_Load takes its own code and returns its own recordset, so the rows of 1010001 can be
    // read while 1010002 is the current quota.
    EXPECT_EQ(testsupport::Column(*lib->Value_Load(1010001), "Value"), QStringList({"0.5", "2", "12", "0.1"}));
}

TEST_F(LibraryObject, FileSetNameRenamesTheRegistryRowOnly) {
    auto lib = BudgetLibrary(120, QStringLiteral("补充一"));
    const QString path = lib->dbPath();
    lib->File_SetName(QStringLiteral("补充二"));
    EXPECT_EQ(lib->Name, "补充二");
    EXPECT_EQ(SysQuery().Scalar("SELECT Name FROM FileName WHERE FID = 120").ToString(), "补充二");
    // The file keeps the name it was opened under, so after a rename the path can no longer be
    // worked out from the library's name.
    EXPECT_EQ(lib->dbPath(), path);
    EXPECT_TRUE(vb::FileExists(path));
}

// ---- opening and closing -------------------------------------------------------

TEST_F(LibraryObject, AMissingFileIsMadeFromTheTemplateOfItsKindAfterOneMessage) {
    // Registers a library of kind 5 without making its file, which is the situation File_DE_Load
    // has to deal with.
    Build().File(5, QStringLiteral("分项补充"), QString(), 121);
    const QString path = LibraryPath(QStringLiteral("分项补充"), 5);
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("定额库：") + path + QStringLiteral("不存在，软件复制定额模板！"), vb::vbOK, "");
    auto lib = s.db->File_DE_Load(121);
    ASSERT_TRUE(lib && lib->Database());
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(vb::FileExists(path));
    // The template's rows: the three chapters of the kind, no quota.
    lib->List()->MoveLast();
    // DAO counts only the rows visited so far in a recordset that is not a table, hence the
    // MoveLast before this. tblSubList is opened as a table and gives its count directly.
    EXPECT_EQ(lib->List()->RecordCount(), 3);
    EXPECT_EQ(lib->tblSubList->RecordCount(), 0);
}

TEST_F(LibraryObject, AJetFileShowsTheRefusalOnceAndEveryLaterUseRaisesAClearError) {
    Build().File(1, QStringLiteral("旧库"), QString(), 122);
    const QString path = LibraryPath(QStringLiteral("旧库"), 1);
    {
        // The block closes the file before it is read back and loaded, so all bytes are on disk by
        // then.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The length 4 is passed because the literal contains zero bytes, which would otherwise
        // end it at once. The Jet signature text follows at offset 4.
        f.write(QByteArray("\x00\x01\x00\x00", 4) + "Standard Jet DB" + QByteArray(64, '\0'));
    }
    const QByteArray bytes = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("定额库文件") + path +
                     QStringLiteral("为旧版格式，请将其移出'定额标准'目录后用“导入文件...”导入！"),
                 vb::vbOK);
    auto lib = s.db->File_DE_Load(122);
    // The load still returns an object, only one without a database, so a non-null library is no
    // proof that it is open.
    ASSERT_TRUE(lib);
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_FALSE(lib->Database());
    // Table_Get keeps to its null result here, unlike the calls listed below, which raise an
    // error.
    EXPECT_FALSE(lib->Table_Get("SubList"));
    const QString expected = QStringLiteral("定额库未能打开：") + path;
    const std::function<void()> uses[] = {
        [&] { lib->List_Load(); },      [&] { lib->Value_Load(1010001); }, [&] { lib->SubList_Load(1010001, 3); },
        [&] { lib->IsExist(1010001); }, [&] { lib->SetDECode(1010001); },  [&] { lib->Value_Select(1010001); },
        [&] { lib->Context_Get(); },    [&] { lib->DE999Comput(); },
    };
    for (const auto& use : uses) {
        // Written out instead of EXPECT_THROW because the description is checked too. ADD_FAILURE
        // does not stop the test, so the remaining calls are still tried.
        try {
            use();
            ADD_FAILURE() << "no error";
        } catch (const platform::Error& e) {
            EXPECT_TRUE(e.Description().contains(expected)) << e.Description().toStdString();
        }
    }
    // The old file is left as it was (never copied over).
    lib.reset();
    // Read after the library was released, so a write made while closing would also be noticed.
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
}

TEST_F(LibraryObject, ReleasingTheObjectClosesTheFileEvenWhileAWindowHoldsARecordset) {
    auto lib = BudgetLibrary(120, QStringLiteral("补充一"));
    const QString path = lib->dbPath();
    lib->SubList_Load(1010001, 3);
    lib->SetDECode(1010001);
    // This second reference keeps the Recordset object alive beyond the library, as a window
    // would.
    std::shared_ptr<dao::Recordset> heldByAWindow = lib->rsSubList;
    // The delete is refused while the library has the file open, which shows that the later
    // success comes from the release.
    EXPECT_THROW(dao::Database::DeleteDatabaseFile(path), platform::Error);
    lib.reset();
    // The object still exists but has been closed, so a holder has to check IsOpen before using
    // it.
    EXPECT_FALSE(heldByAWindow->IsOpen());
    EXPECT_EQ(dao::Database::OpenHandles(path), 0);
    EXPECT_NO_THROW(dao::Database::CopyDatabaseFile(path, path + ".copy"));
    EXPECT_NO_THROW(dao::Database::DeleteDatabaseFile(path));
    EXPECT_FALSE(vb::FileExists(path));
}

// ---- section texts -----------------------------------------------------------------

TEST_F(LibraryObject, SectionTextsAreAddedOnTheFirstWriteAndEditedAfterwards) {
    auto lib = BudgetLibrary(120, QStringLiteral("补充一"));
    // The texts belong to the section on which List() stands, so the row has to be chosen before
    // any Get or Set.
    lib->List()->FindFirst("Code = 1010");
    EXPECT_EQ(lib->Context_Get(), "");
    EXPECT_EQ(lib->Note_Get(), "");
    lib->Context_Set(QStringLiteral("挖土、装土"));
    // The note was not given, yet it is stored as an empty text. The second write below changes
    // this same row and does not add another.
    EXPECT_EQ(LibRows(*lib, "SELECT Code, Context, Note FROM TipText"), QStringList({"1010|挖土、装土|"}));
    lib->Note_Set(QStringLiteral("不含运输"));
    EXPECT_EQ(LibRows(*lib, "SELECT Code, Context, Note FROM TipText"), QStringList({"1010|挖土、装土|不含运输"}));
    EXPECT_EQ(lib->Context_Get(), "挖土、装土");
    EXPECT_EQ(lib->Note_Get(), "不含运输");
    // Texts are never Null, also for the text not written yet.
    lib->List()->FindFirst("Code = 1020");
    // A null QString is passed on purpose: it has to arrive as an empty text, and the work content
    // of the new row likewise.
    lib->Note_Set(QString());
    EXPECT_EQ(LibRows(*lib, "SELECT Code FROM TipText WHERE Context IS NULL OR Note IS NULL"), QStringList());
    EXPECT_EQ(LibRows(*lib, "SELECT Code, Context, Note FROM TipText WHERE Code = 1020"), QStringList({"1020||"}));
}

TEST_F(LibraryObject, ALibraryWithoutTipTextGetsItOnTheFirstRead) {
    auto lib = BudgetLibrary(120, QStringLiteral("补充一"), {"DROP TABLE TipText"});
    lib->List()->FindFirst("Code = 1010");
    // This read finds no table and still answers with an empty text; the table exists afterwards
    // with its primary key.
    EXPECT_EQ(lib->Context_Get(), "");
    ASSERT_TRUE(lib->Table_Get("TipText"));
    EXPECT_EQ(lib->Table_Get("TipText")->Index(), "PrimaryKey");
    lib->Note_Set(QStringLiteral("附注"));
    EXPECT_EQ(lib->Note_Get(), "附注");
    EXPECT_EQ(lib->Context_Get(), "");
}

TEST_F(LibraryObject, AFailedTextWriteShowsWhyAndStoresNothing) {
    // A library whose work-content column takes at most 5 characters.
    auto lib = BudgetLibrary(
        120, QStringLiteral("补充一"),
        {"DROP TABLE TipText", "CREATE TABLE TipText (Code INTEGER PRIMARY KEY, Context TEXT(5), Note TEXT)"});
    lib->List()->FindFirst("Code = 1010");
    testsupport::ScriptedMsgBox boxes;
    // Only the answer is scripted, so any message text is accepted; the check below just asks that
    // it is not empty.
    boxes.Expect(vb::vbOK);
    // Six characters for a column that takes five.
    lib->Context_Set(QStringLiteral("一二三四五六"));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_FALSE(boxes.Last().text.isEmpty());
    // Not even a row with an empty text may remain from the failed write.
    EXPECT_EQ(LibRows(*lib, "SELECT Code FROM TipText"), QStringList());
    // A text that fits is stored by the same object, so the failure left no edit pending.
    lib->Context_Set(QStringLiteral("一二三"));
    EXPECT_EQ(lib->Context_Get(), "一二三");
}

// ---- printed quota -----------------------------------------------------------------

TEST_F(LibraryObject, ValuePrintPrintsTheQuotaWithItsConsumptionAndNothingForAnUnknownCode) {
    auto lib = BudgetLibrary(120, QStringLiteral("补充一"));
    // 1134 twips are about 2 cm. The value has to be set before printing, as each line is expected
    // to start there.
    basMain::lngLeftTwips = 1134;
    report::LineRecorder printer;
    // The unknown code goes first, while the recorder is still empty; afterwards its silence could
    // not be told apart.
    lib->Value_Print(QStringLiteral("1010003"), printer);
    EXPECT_TRUE(printer.Statements().empty());
    lib->Value_Print(QStringLiteral("1010001"), printer);
    // "定额号：1010001" has 11 characters and is padded to 14. leftJustified does not cut longer
    // texts, so a longer name would push the unit to the right.
    const QString head = QStringLiteral("定额号：1010001").leftJustified(14) +
                         QStringLiteral("名称：挖松土").leftJustified(14) + QStringLiteral("单位：1000m3");
    // Nine blanks, then columns of 10, 35, 10 and 10 characters; the last column is not padded.
    auto row = [](const QString& a, const QString& b, const QString& c, const QString& d, const QString& e) {
        return QString(9, ' ') + a.leftJustified(10) + b.leftJustified(35) + c.leftJustified(10) + d.leftJustified(10) +
               e;
    };
    // Prices are printed with two decimals and amounts with three. Resource 1401 has no price and
    // leaves that column blank; row 999 shows only its amount and comes after 1401, unlike in
    // rsValue.
    EXPECT_EQ(printer.Texts(),
              QStringList({head, row("代号", "名称", "单位", "定额单价", "定额消耗"),
                           row("1", "人工", "工日", "3.00", "0.500"), row("101", "原木", "m3", "1.25", "2.000"),
                           row("1401", "推土机", "台班", "", "0.100"), row("999", "", "", "", "12.000")}));
    for (const auto& st : printer.Statements()) EXPECT_EQ(st.x, 1134);
    // Value_Print does not finish the document, so the caller can print more quotas on it and has
    // to end it.
    EXPECT_FALSE(printer.Ended());
    EXPECT_EQ(printer.PageCount(), 1);
}

}  // namespace

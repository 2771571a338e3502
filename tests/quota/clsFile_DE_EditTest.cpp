// The edits of a user's quota library: each case runs one edit over the
// budget library of the cases (section 1010 holds 1010001, 1010002, 1010005
// with Count 3; 1010001 consumes 1, 101, 999 and 1401) and compares the
// section counts, the quotas and the consumption rows after it, and the
// notices its commit raised. A refused or failed edit leaves every row as it
// was and raises nothing.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/Errors.h"
#include "platform/GridCommit.h"
#include "platform/vb/MsgBox.h"
#include "quota/LibraryFixture.h"

namespace {

using quotatest::LibraryFixture;

// The quota grid as the delete sees it: a current row and the rows selected.
class QuotaGridStandIn : public basPublic::GridAccess {
public:
    // Stays empty unless a case sets it. The case that deletes selected rows leaves it empty and
    // expects no question; the case that sets it expects the question about the current row.
    QByteArray current;
    // Bookmarks taken from the library's rsSubList; they are of use only with that recordset.
    std::vector<QByteArray> selected;
    // Reports no pending edit, which is why Update below has nothing to write.
    bool DataChanged() const override { return false; }
    void Update() override {}
    QByteArray Bookmark() const override { return current; }
    int SelCount() const override { return static_cast<int>(selected.size()); }
    // at() throws on an index out of range, so a delete that counts wrongly fails the test instead
    // of reading stray memory.
    QByteArray SelItem(int index) const override { return selected.at(static_cast<size_t>(index)); }
    void SelAdd(const QByteArray& bookmark) override { selected.push_back(bookmark); }
    // Later items move down by one, so a caller that removes several must go from the highest
    // index to the lowest. The index has to lie between 0 and SelCount() - 1.
    void SelRemove(int index) override { selected.erase(selected.begin() + index); }
    int SplitCount() const override { return 0; }
    double ColumnWidth(int, int) const override { return 0; }
    void Refresh() override {}
};

// Open brings the library into the same state for every case, and the three row readers query the
// library by SQL, so they show stored rows and not the state of a recordset.
class LibraryEdits : public LibraryFixture {
protected:
    // The library with section 1010 chosen (its quotas in rsSubList, the
    // section list on its row) and quota 1010001 current.
    std::shared_ptr<clsFile_DE> Open() {
        auto lib = BudgetLibrary(120, QStringLiteral("补充一"));
        lib->rsList->FindFirst("Code = 1010");
        lib->SubList_Load(1010001, 3);
        lib->SetDECode(1010001);
        // Connected after the preparation above, so that nothing raised by loading is recorded.
        // The handlers append to one list, which therefore also keeps the order in which the
        // notices came.
        QObject::connect(lib.get(), &clsFile_DE::SectionAdded, [this] { notices << "SectionAdded"; });
        QObject::connect(lib.get(), &clsFile_DE::QuotasChanged, [this] { notices << "QuotasChanged"; });
        QObject::connect(lib.get(), &clsFile_DE::ValuesChanged, [this] { notices << "ValuesChanged"; });
        return lib;
    }
    QStringList Sections(const clsFile_DE& lib) {
        // Code > 1000 leaves out the chapter rows 1 and 2. A row such as 1010|1|1|1010001|3 is
        // section 1010 of chapter 1, first in order, its codes starting at 1010001, with three
        // quotas.
        return LibRows(lib, "SELECT Code, Parent, SerialNo, First, Count FROM List WHERE Code > 1000 ORDER BY Code");
    }
    // DE999 repeats the amount of the quota's consumption row 999: both are 12 for 1010001.
    QStringList Quotas(const clsFile_DE& lib) { return LibRows(lib, "SELECT Code, Name, DE999 FROM SubList ORDER BY Code"); }
    // Reads the whole table and not one quota's rows, so a row left behind under an old or deleted
    // code shows up.
    QStringList Values(const clsFile_DE& lib) {
        return LibRows(lib, "SELECT DECode, RCJCode, Value FROM [Value] ORDER BY DECode, RCJCode");
    }
    QByteArray BookmarkOf(clsFile_DE& lib, int code) {
        // Moves rsSubList as a side effect. The code must be among the quotas loaded by Open, as a
        // failed search is not reported here.
        lib.rsSubList->FindFirst(QStringLiteral("Code = %1").arg(code));
        return lib.rsSubList->Bookmark();
    }
    // A member of the fixture, because the handlers connected in Open write to it after Open has
    // returned.
    QStringList notices;
};

struct EditCase {
    const char* name;
    // Gets the library as Open leaves it, the message script and the grid; a case that expects a
    // message scripts it here before making the call.
    std::function<void(clsFile_DE&, testsupport::ScriptedMsgBox&, QuotaGridStandIn&)> edit;
    // When true, only a platform::Error will do, and the rows are still compared afterwards.
    bool throws;
    QStringList sections, quotas, values, notices;  // empty lists: as before
};

TEST_F(LibraryEdits, EachEditWritesItsRowsInOneUnitAndItsCommitTellsTheWindows) {
    const QStringList sections0 = {"1010|1|1|1010001|3", "1020|1|2|1020001|1", "2010|2|1|2010001|0"};
    const QStringList quotas0 = {"1010001|挖松土|12", "1010002|挖普通土|0", "1010005|挖硬土|0", "1020001|推土机推土|0"};
    const QStringList values0 = {"1010001|1|0.5", "1010001|101|2", "1010001|999|12", "1010001|1401|0.1"};
    // A fill as the paste writes it: the name, then one consumption row.
    const auto fill = [](clsFile_DE& lib) {
        // Runs later, inside Quota_Add, and relies on rsSubList standing on the new quota and on
        // DECode() already giving its code. The library is held by reference and must outlive the
        // callback.
        return [&lib] {
            lib.rsSubList->Edit();
            lib.rsSubList->Fields("Name") = platform::Variant(QStringLiteral("粘贴"));
            lib.rsSubList->Update();
            lib.rsValue->AddNew();
            lib.rsValue->Fields("DECode") = platform::Variant(lib.DECode());
            lib.rsValue->Fields("RCJCode") = platform::Variant(1);
            lib.rsValue->Fields("Value") = platform::Variant(2.0);
            lib.rsValue->Update();
        };
    };
    const auto sectionOf = [](clsFile_DE& lib, int code) {
        // The search runs on a clone, which has its own current row, so the library's rsList stays
        // where it was.
        auto row = lib.rsList->Clone();
        row->FindFirst(QStringLiteral("Code = %1").arg(code));
        return row;
    };
    const std::vector<EditCase> cases = {
        {"a section added under chapter 2 gets its first code and no quotas",
         [](clsFile_DE& lib, auto&, auto&) {
             // The arguments turn up in the row as chapter 2, serial number 2 and code 2020. The
             // first quota code is 2020 * 1000 + 1 = 2020001, and the count starts at 0.
             lib.Section_Add(2, 2, 2020);
             EXPECT_EQ(lib.rsList->Fields("Code").Value().ToInt(), 2020);  // the list stands on it
         },
         false,
         {"1010|1|1|1010001|3", "1020|1|2|1020001|1", "2010|2|1|2010001|0", "2020|2|2|2020001|0"},
         {},
         {},
         {"SectionAdded"}},
        {"a quota added takes the section's next free code, its filled rows and its base price",
         [&](clsFile_DE& lib, auto&, auto&) {
             // 1010004 agrees with the first code 1010001 plus the count of 3; the gap at 1010003
             // is passed over. The fill writes 2 units of resource 1, and the base price of 6 is
             // stored both in DE999 and as consumption row 999.
             EXPECT_EQ(lib.Quota_Add(*sectionOf(lib, 1010), fill(lib)), 1010004);
             EXPECT_EQ(lib.rsSubList->Fields("Code").Value().ToInt(), 1010004);  // rsSubList stands on it
         },
         false,
         {"1010|1|1|1010001|4", "1020|1|2|1020001|1", "2010|2|1|2010001|0"},
         {"1010001|挖松土|12", "1010002|挖普通土|0", "1010004|粘贴|6", "1010005|挖硬土|0", "1020001|推土机推土|0"},
         values0 + QStringList{"1010004|1|2", "1010004|999|6"},
         {"QuotasChanged"}},
        {"a section whose codes are spent refuses the quota and writes nothing",
         [&](clsFile_DE& lib, testsupport::ScriptedMsgBox& boxes, auto&) {
             // Raises only the count, without adding quotas. With 999 used, the next code would be
             // 1021000, which no longer belongs to section 1020. List_Load is needed for rsList to
             // show the changed count.
             lib.Database()->Execute("UPDATE List SET Count = 999 WHERE Code = 1020");
             lib.List_Load();
             boxes.Expect(QStringLiteral("本节的定额编号已用完，不能再增加定额！"), vb::vbOK);
             // A refusal is reported by the return value 0 after the message, not by an exception.
             EXPECT_EQ(lib.Quota_Add(*sectionOf(lib, 1020), fill(lib)), 0);
         },
         false,
         {"1010|1|1|1010001|3", "1020|1|2|1020001|999", "2010|2|1|2010001|0"},
         {},
         {},
         {}},
        {"a fill that fails takes the whole quota back, its code reservation too",
         [](clsFile_DE& lib, auto&, auto&) {
             auto section = lib.rsList->Clone();
             section->FindFirst("Code = 1010");
             // The error has to pass through Quota_Add to the caller. The section's count staying
             // at 3 shows that the reserved code was given back along with the quota row.
             lib.Quota_Add(*section, [] { throw platform::Error(3022, QStringLiteral("重复的值")); });
         },
         true,
         {},
         {},
         {},
         {}},
        {"the selected quotas go with their consumption rows and lower the section's count",
         [&](clsFile_DE& lib, auto&, QuotaGridStandIn& grid) {
             // The count drops from 3 to 1 while the section's first code stays 1010001, although
             // that quota is gone. All four consumption rows belonged to 1010001, so the table
             // ends up empty.
             grid.selected = {BookmarkOf(lib, 1010001), BookmarkOf(lib, 1010005)};
             EXPECT_EQ(lib.Quotas_Delete(grid), 2);
         },
         false,
         {"1010|1|1|1010001|1", "1020|1|2|1020001|1", "2010|2|1|2010001|0"},
         {"1010002|挖普通土|0", "1020001|推土机推土|0"},
         {"<none>"},
         {"QuotasChanged"}},
        {"a delete of the current quota declined deletes nothing",
         [&](clsFile_DE& lib, testsupport::ScriptedMsgBox& boxes, QuotaGridStandIn& grid) {
             // Nothing is selected here, only a current row, so the delete is about that row and
             // asks first.
             grid.current = BookmarkOf(lib, 1010001);
             boxes.Expect(QStringLiteral("您正删除当前行，是否继续？\n定额 1010001“挖松土”及其工料机消耗将被删除。"),
                          vb::vbNo);
             EXPECT_EQ(lib.Quotas_Delete(grid), 0);
         },
         false,
         {},
         {},
         {},
         {}},
        {"a quota given a free code takes its consumption rows along",
         [&](clsFile_DE& lib, auto&, auto&) {
             // The callback edits whatever row rsSubList stands on, so it has to be put on the old
             // code first.
             lib.rsSubList->FindFirst("Code = 1010001");
             // The callback writes the quota's own row and says whether that worked; moving the
             // consumption rows is left to Quota_Recode. The section's count does not change.
             EXPECT_TRUE(lib.Quota_Recode(1010001, 1010003, [&lib] {
                 lib.rsSubList->Edit();
                 lib.rsSubList->Fields("Code") = platform::Variant(1010003);
                 lib.rsSubList->Update();
                 return true;
             }));
         },
         false,
         {},
         {"1010002|挖普通土|0", "1010003|挖松土|12", "1010005|挖硬土|0", "1020001|推土机推土|0"},
         {"1010003|1|0.5", "1010003|101|2", "1010003|999|12", "1010003|1401|0.1"},
         {"QuotasChanged", "ValuesChanged"}},
        {"a code another quota holds is refused by the key and nothing moves",
         [&](clsFile_DE& lib, auto&, auto&) {
             lib.rsSubList->FindFirst("Code = 1010001");
             EXPECT_FALSE(lib.Quota_Recode(1010001, 1010002, [&lib] {
                 try {
                     lib.rsSubList->Edit();
                     lib.rsSubList->Fields("Code") = platform::Variant(1010002);
                     lib.rsSubList->Update();
                     return true;
                 } catch (const platform::Error&) {
                     // Drops the pending edit, so the recordset is not left in the middle of one.
                     // The false returned next tells Quota_Recode to leave the consumption rows
                     // alone.
                     lib.rsSubList->CancelUpdate();
                     return false;
                 }
             }));
         },
         false,
         {},
         {},
         {},
         {}},
        {"resources added to a quota are its new consumption rows, those it consumes passed over",
         [](clsFile_DE& lib, auto&, auto&) { lib.Values_Add({101, 1, 1401}); },
         false,
         {},
         {},
         {},
         {}},
        {"resources added to a quota without rows become its rows",
         [](clsFile_DE& lib, auto&, auto&) {
             // 1010002 has no consumption rows, so neither resource is passed over.
             lib.SetDECode(1010002);
             // New rows start with the amount 0. They are given as 101, 1 and expected as 1, 101
             // because Values sorts by resource code.
             lib.Values_Add({101, 1});
         },
         false,
         {},
         {},
         values0 + QStringList{"1010002|1|0", "1010002|101|0"},
         {"ValuesChanged"}},
        {"consumption rows deleted by resource code",
         [](clsFile_DE& lib, auto&, auto&) { lib.Values_Delete({101, 1401}); },
         false,
         {},
         {},
         {"1010001|1|0.5", "1010001|999|12"},
         {"ValuesChanged"}},
    };
    // Every case opens the library afresh and is compared with the same starting rows, so the
    // cases do not build on each other.
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        notices.clear();
        auto lib = Open();
        testsupport::ScriptedMsgBox boxes;
        QuotaGridStandIn grid;
        if (c.throws) {
            EXPECT_THROW(c.edit(*lib, boxes, grid), platform::Error);
        } else {
            c.edit(*lib, boxes, grid);
        }
        // A scripted message that never appeared would remain pending, so this catches a question
        // that was skipped.
        EXPECT_EQ(boxes.Pending(), 0);
        EXPECT_EQ(Sections(*lib), c.sections.isEmpty() ? sections0 : c.sections);
        EXPECT_EQ(Quotas(*lib), c.quotas.isEmpty() ? quotas0 : c.quotas);
        // Turns the marker into an empty list. The next line still tests c.values itself, or an
        // expected empty table would be taken for "unchanged".
        const QStringList values = c.values == QStringList{"<none>"} ? QStringList{} : c.values;
        EXPECT_EQ(Values(*lib), c.values.isEmpty() ? values0 : values);
        EXPECT_EQ(notices, c.notices);
        // Releases library 120 before the next round opens it again under the same number and
        // name.
        lib.reset();
    }
}

TEST_F(LibraryEdits, AnEditInsideAnOpenUnitTellsNothingUntilItsCommitAndNothingAfterARollback) {
    auto lib = Open();
    {
        // The edit's own unit nests inside this one, so its commit is not yet final and the notice
        // has to wait for the outer commit.
        dao::Transaction outer(*lib->Database());
        lib->Values_Delete({101});
        EXPECT_TRUE(notices.isEmpty());
        outer.Commit();
    }
    EXPECT_EQ(notices, QStringList{"ValuesChanged"});
    notices.clear();
    {
        // Leaves the block without Commit, so the transaction is rolled back when it is destroyed.
        dao::Transaction outer(*lib->Database());
        lib->Section_Add(2, 2, 2020);
    }
    EXPECT_TRUE(notices.isEmpty());
    // Section 2020 is gone again, so keeping silent was right: a notice would have announced a row
    // that does not exist.
    EXPECT_EQ(Sections(*lib), QStringList({"1010|1|1|1010001|3", "1020|1|2|1020001|1", "2010|2|1|2010001|0"}));
}

}  // namespace

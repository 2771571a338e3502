// The bill tools handed a recording item list window instead of the core one:
// what they call of the window, in the order the commands give, and a failure
// of the window's own rebuild inside ListTo2000.

#include <QFile>

#include "bill/BillEdit.h"
#include "bill/BillFixture.h"
#include "bill/BillText.h"
#include "costfile/clsFile_XX.h"
#include "platform/vb/CommonDialog.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"

namespace billtest {
namespace {

// The window: the file's own rows and a grid over them; AddNode, aDeepSeach,
// RecordUpdate and the grid's requery and positioning only record their call.
class Recorder final : public bill::BillWindow {
public:
    // The grid gets a reference to calls, which is declared ahead of grid_ and so is constructed
    // first. Grid calls and window calls land in one list, in the order they were made.
    explicit Recorder(clsFile_XX& file) : file_(file), grid_(file.FID(), calls) {}
    bill::BillGrid& Grid() override { return grid_; }
    QString SelectedTab() override { return QStringLiteral("表格"); }
    dao::Recordset* rsList() override { return file_.rsList.get(); }
    // The code is read from the row rsList stands on at the time of the call, so the entry also
    // shows which row the import had made current.
    void AddNode() override { calls << "AddNode " + file_.rsList->Fields("WBS").Value().ToString(); }
    void aDeepSeach() override { calls << QStringLiteral("aDeepSeach"); }
    void RecordUpdate() override {
        calls << QStringLiteral("RecordUpdate");
        // The call is recorded before it may throw, so a failed rebuild shows in the list too.
        // With failUpdates = 1 the first call throws and the second goes through.
        if (failUpdates-- > 0) throw platform::Error(3022, QStringLiteral("重建失败"));
    }

    QStringList calls;
    int failUpdates = 0;

private:
    // Requery and Find are noted and then carried out on the inner RowGrid, so the commands work
    // on real rows, a real selection and a real current row.
    class Grid_ final : public bill::BillGrid {
    public:
        Grid_(std::int32_t fid, QStringList& calls) : inner_(fid), calls_(calls) {}
        bool DataChanged() const override { return inner_.DataChanged(); }
        void Update() override { inner_.Update(); }
        QByteArray Bookmark() const override { return inner_.Bookmark(); }
        int SelCount() const override { return inner_.SelCount(); }
        QByteArray SelItem(int i) const override { return inner_.SelItem(i); }
        void SelAdd(const QByteArray& b) override { inner_.SelAdd(b); }
        void SelRemove(int i) override { inner_.SelRemove(i); }
        int SplitCount() const override { return 0; }
        double ColumnWidth(int, int) const override { return 0; }
        void Refresh() override {}
        dao::Recordset& Recordset() override { return inner_.Recordset(); }
        void Requery() override {
            calls_ << QStringLiteral("Requery");
            inner_.Requery();
        }
        void Find(const QString& strWBS) override {
            calls_ << "Find " + strWBS;
            inner_.Find(strWBS);
        }

    private:
        itemlist::RowGrid inner_;
        QStringList& calls_;
    };
    clsFile_XX& file_;
    Grid_ grid_;
};

class Calls : public BillFixture {
protected:
    std::unique_ptr<Recorder> Window() {
        return std::make_unique<Recorder>(*basMain::gclsProject->mFiles_XX().SelectedFile());
    }
    // Each code is looked up in a clone, which leaves the grid's own row alone; going through
    // Grid().Find would add a Find entry to calls.
    void SelectIn(Recorder& w, const QStringList& codes) {
        for (const QString& code : codes) {
            auto rs = w.Grid().Recordset().Clone();
            Go(*rs, code);
            w.Grid().SelAdd(rs->Bookmark());
        }
    }
    QString WriteBill(const QByteArray& bytes) {
        const QString path = sys.Folder() + QStringLiteral("/b.csv");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // The path is captured by value because the chooser stays installed after this function
        // returns. The file is closed by its destructor at that return, so the bytes are written
        // before an import opens it.
        vb::SetFileChooser([path](const vb::FileDialogRequest&) { return vb::FileDialogAnswer::Choose({path}); });
        return path;
    }
};

TEST_F(Calls, TheImportPlacesEachRowAsItIsStoredAndRenumbersOnceAtTheEnd) {
    Bill({"1", "15"});
    auto w = Window();
    // A line with an empty first field becomes a chapter, a numbered line an item of the chapter
    // before it: A is 1.1, x is 1.1.1, B is 1.2 and y is 1.2.1.
    WriteBill(",A,,\r\n1,x,m,1\r\n,B,,\r\n2,y,m,2\r\n");
    testsupport::ScriptedMsgBox boxes;
    bill::ListInput(*w);
    EXPECT_EQ(w->calls, QStringList({"AddNode 1.1", "AddNode 1.1.1", "AddNode 1.2", "AddNode 1.2.1", "aDeepSeach",
                                     "Requery"}));
}

// A text the reader refuses is refused before a row is stored: the window is
// not touched. A stop part-way (a row the database refuses) rebuilds the
// window from the rows.
TEST_F(Calls, AStoppedImportRebuildsTheWindowFromTheRows) {
    Bill({"1", "15"});
    auto w = Window();
    // The third line has a fifth field, 7. The two lines before it are well formed, so an import
    // that stored while reading would already have called AddNode.
    const QString path = WriteBill(",A,,\r\n1,x,m,1\r\n2,y,m,2,7\r\n");
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("错误:清单数据格式错误,有多余列数据!\r\n项目编号:2\r\n文件:") + path +
                         QStringLiteral("\r\n行号:3"),
                     vb::vbOK);
        bill::ListInput(*w);
    }
    EXPECT_EQ(w->calls, QStringList());
    EXPECT_EQ(Q().Count("List", QStringLiteral("FID = %1").arg(fid)), 2);
    // The trigger lets 1.1 and 1.1.1 in and aborts on the third row, so the failure comes when two
    // nodes have already been placed.
    sys.db->Database()->connection()->Exec(
        QStringLiteral("CREATE TRIGGER fail_on BEFORE INSERT ON List WHEN NEW.WBS = '1.1.2' "
                       "BEGIN SELECT RAISE(ABORT, '强制失败'); END"));
    WriteBill(",A,,\r\n1,x,m,1\r\n2,y,m,2\r\n");
    testsupport::ScriptedMsgBox boxes;
    boxes.ExpectContaining(QStringLiteral("强制失败"), vb::vbOK);
    bill::ListInput(*w);
    // After the failure RecordUpdate takes the place of aDeepSeach, since the two nodes added
    // belong to rows that are undone; the count of 2 below is rows 1 and 15 alone.
    EXPECT_EQ(w->calls, QStringList({"AddNode 1.1", "AddNode 1.1.1", "RecordUpdate", "Requery"}));
    EXPECT_EQ(Q().Count("List", QStringLiteral("FID = %1").arg(fid)), 2);
}

TEST_F(Calls, TheGridCommandsRequeryPositionAndRebuild) {
    struct Case {
        const char* name;
        int command;  // 0 GridDelete, 1 ClassDown, 2 ClassUp
        QStringList selected, calls;
    } cases[] = {
        {"GridDelete", 0, {"1.1.2"}, {"Requery", "Find 1.1"}},
        {"ClassDown", 1, {"1.1.2"}, {"Requery", "Find 1.1.1", "RecordUpdate"}},
        {"ClassUp", 2, {"1.1.2.1"}, {"Requery", "Find 1.1.3", "RecordUpdate"}},
    };
    // ClassDown puts 1.1.2 under 1.1.1 and refuses a parent with calculation lines, so Bill must
    // give 1.1.1 none.
    bare = {"1.1.1"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bill(kLevels);
        auto w = Window();
        SelectIn(*w, c.selected);
        testsupport::ScriptedMsgBox boxes;
        if (c.command == 0) bill::GridDelete(*w);
        if (c.command == 1) bill::ClassDown(*w);
        if (c.command == 2) bill::ClassUp(*w);
        EXPECT_EQ(w->calls, c.calls);
    }
}

TEST_F(Calls, ListTo2000IsOneTransactionWithTheWindowsRebuild) {
    Bill({"1", "1.1", "2", "2.1", "15", "15.1", "15.1.1"});
    const QStringList before = Table();
    auto w = Window();
    w->failUpdates = 1;
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("如果有计日工记录数据，本操作过程将会删除，是否继续？"), vb::vbYes);
    boxes.Expect(QStringLiteral("重建失败"), vb::vbOK);
    bill::ListTo2000(*w);
    EXPECT_EQ(Table(), before) << "the deletion and the template rows are rolled back";
    EXPECT_EQ(Strays(), QStringList());
    // The first RecordUpdate is the one that throws inside the transaction; the second rebuilds
    // the window from the restored rows, and the grid is queried again after it.
    EXPECT_EQ(w->calls, QStringList({"RecordUpdate", "RecordUpdate", "Requery"}));
    EXPECT_EQ(sys.db->Database()->TransactionDepth(), 0);
}

}  // namespace
}  // namespace billtest

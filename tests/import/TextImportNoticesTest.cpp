// The import tells the windows what it wrote through the change notices of
// the files it writes: each note line as it comes (the item list shows it on
// its page "文本"), and once the import is committed, the items of each file
// imported and then, on the last one, that the import is over (the item list
// shows that file's tree). No window is told by name.

#include "TextImportFixture.h"

#include <memory>
#include <vector>

#include "costfile/clsFile_XX.h"
#include "platform/vb/App.h"
#include "project/clsFiles_XX.h"
#include "support/MarkCheckPause.h"

namespace {

using xjtutest::TextImport;

// What the files of an import say, in order: "notice file-name [line]" and
// for the notices after the commit the transaction depth they came at. Each
// file is listened to from the status text that says its parts load, which
// follows its selection.
class Notices {
public:
    explicit Notices(dao::Database& db) : db_(db) {
        previous_ = vb::SetStatusTextSink([this](const QString&) { Listen(); });
    }
    ~Notices() { vb::SetStatusTextSink(previous_); }
    QStringList heard;
    QStringList lines;

private:
    void Listen() {
        if (!basMain::gclsProject) return;
        const std::shared_ptr<clsFile_XX> file = basMain::gclsProject->mFiles_XX().SelectedFile();
        if (!file) return;
        for (const auto& known : files_)
            if (known == file) return;
        files_.push_back(file);
        clsFile_XX* f = file.get();
        QObject::connect(f, &clsFile_XX::NoteLineAdded, [this, f](const QString& line) {
            heard << QStringLiteral("NoteLineAdded ") + f->Name;
            lines << line;
        });
        QObject::connect(f, &clsFile_XX::ItemsChanged, [this, f] {
            heard << QStringLiteral("ItemsChanged %1 at %2").arg(f->Name).arg(db_.TransactionDepth());
        });
        QObject::connect(f, &clsFile_XX::Imported, [this, f] {
            heard << QStringLiteral("Imported %1 at %2").arg(f->Name).arg(db_.TransactionDepth());
        });
    }
    dao::Database& db_;
    vb::StatusTextSink previous_;
    std::vector<std::shared_ptr<clsFile_XX>> files_;
};

// One file with three notes: the lines as they come, in the import's order,
// then one notice of its items and one of the import's end, both after the
// commit.
TEST_F(TextImport, TheImportTellsTheNotesAndTheItemsOfItsFile) {
    // Record 16 (the 20th token) in a mode that has no formula.
    Route(xjtutest::RoutePartA(QStringLiteral("2\r\n10 5 0 0 1 2\r\n1001001 2 8 3 0\r\n1003001 1 1 4117002 0 3 1 1 0\r\n"
                                              "60 新增,处,1 0 0 1 0 5 1\r\n")),
          QStringLiteral("0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 3 0 0\r\n"));
    testsupport::ScriptedMsgBox boxes;
    Notices notices(*sys.db->Database());
    Import();
    const QString note = QStringLiteral("NoteLineAdded 主线路线");
    EXPECT_EQ(notices.heard,
              QStringList({note, note, note, QStringLiteral("ItemsChanged 主线路线 at 0"),
                           QStringLiteral("Imported 主线路线 at 0")}));
    EXPECT_EQ(notices.lines,
              QStringList({QStringLiteral("项目编号：1.1.10  改为3号单价  处理提示：请转换完后建立单价文件并重新调整！"),
                           QStringLiteral("项目编号：1.1.10  定额号：1003001  处理提示：原配合比不是4117002,"
                                          "请转换完后进入调整，纠正错误！"),
                           QStringLiteral("项目编号：10.2  处理提示：费用计算方式不能识别，请转换完后补充公式！")}));
    EXPECT_EQ(notices.lines, importer.Notes());
}

// Two files: the items of each are told once, in the import's order, and the
// end of the import once, on the last file, which is the selected one.
TEST_F(TextImport, EveryFileImportedTellsItsItemsOnceAndTheLastTheEnd) {
    xjtutest::HeaderText a;
    a.fileNo = QStringLiteral("02");
    a.fileName = QStringLiteral("第二");
    xjtutest::HeaderText b;
    b.fileNo = QStringLiteral("01");
    b.fileName = QStringLiteral("第一");
    Export(QStringLiteral("LH0-02"), a, xjtutest::RoutePartA(QStringLiteral("0\r\n")), xjtutest::EmptyPartB());
    Export(QStringLiteral("LH0-01"), b, xjtutest::RoutePartA(QStringLiteral("0\r\n")), xjtutest::EmptyPartB());
    testsupport::ScriptedMsgBox boxes;
    Notices notices(*sys.db->Database());
    Import({QStringLiteral("LH0-02"), QStringLiteral("LH0-01")});
    EXPECT_EQ(notices.heard, QStringList({QStringLiteral("ItemsChanged 第二 at 0"), QStringLiteral("ItemsChanged 第一 at 0"),
                                          QStringLiteral("Imported 第一 at 0")}));
    EXPECT_EQ(basMain::gclsProject->mFiles_XX().SelectedFile()->Name, QStringLiteral("第一"));
}

// The import marks the items and the calculation rows of the file it makes:
// with either mark planted as forgotten, the check of change marks fails it,
// naming the mark. One row per mark.
TEST_F(TextImport, AForgottenMarkFailsTheImport) {
    const struct {
        clsFile_XX::Change forgotten;
        const char* markName;
    } rows[] = {{clsFile_XX::Change::Items, "Items"}, {clsFile_XX::Change::SubItems, "SubItems"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.markName);
        Route(xjtutest::RoutePartA(QStringLiteral("2\r\n10 5 0 0 1 2\r\n1001001 2 8 3 0\r\n1003001 1 1 4117002 0 3 "
                                                  "1 1 0\r\n60 新增,处,1 0 0 1 0 5 1\r\n")),
              QStringLiteral("0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 3 0 0\r\n"), CaseProject());
        testsupport::ScriptedMsgBox boxes;
        const QStringList told = testsupport::MarkCheck_Planted(
            clsFile_XX::kMarkTables, static_cast<unsigned>(row.forgotten), [&] { Import(); });
        EXPECT_TRUE(testsupport::MarkCheck_Names(told, clsFile_XX::kMarkTables, QString::fromLatin1(row.markName)))
            << told.join(QLatin1Char('\n')).toStdString();
    }
}

// An import that fails tells nothing after its rollback.
TEST_F(TextImport, AFailedImportTellsNoItems) {
    Route(xjtutest::RoutePartA(QStringLiteral("1\r\n10 5 0 0 1 x\r\n")));
    testsupport::ScriptedMsgBox boxes;
    boxes.ExpectContaining(QStringLiteral("导入已取消，没有导入任何数据。"), vb::vbOK);
    Notices notices(*sys.db->Database());
    Import();
    EXPECT_EQ(notices.heard, QStringList());
}

}  // namespace

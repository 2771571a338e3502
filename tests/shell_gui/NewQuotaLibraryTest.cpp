/*
 * Triggers the command that makes a new supplementary library and checks its effects: the file on
 * disk, the FileName row, the Proj_File link to the open project and the node selected in the
 * tree. The save dialog is replaced by a callback that records the request and returns a prepared
 * answer. A test therefore opens a project, sets the answer, runs the command, and only then reads
 * the requests, files and tables. Where message boxes matter they are scripted, so the wording and
 * the number of notices are part of what is checked.
 */
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

#include "database/QuotaLibraryDb.h"
#include "platform/vb/CommonDialog.h"
#include "platform/vb/Errors.h"
#include "project_gui/ProjectFixture.h"
#include "shell_gui/frmMain.h"
#include "support/ScriptedMsgBox.h"

namespace projecttest {
namespace {

using vb::FileDialogAnswer;
using vb::FileDialogRequest;

// The new supplementary library command with the save dialog answered by the
// test: the four templates in the program folder, the request the command
// makes recorded.
class NewQuotaLibraryTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        // The templates have to be on disk before a command runs: new files are compared with them
        // byte for byte, and one test removes a template to bring on the copy error.
        QuotaLibraryDb::EnsureTemplates(folder);
        // The lambda reads answer when the dialog is asked for, not when it is installed, so a
        // test may assign answer any time before it runs the command.
        vb::SetFileChooser([this](const FileDialogRequest& r) {
            requests.push_back(r);
            return answer;
        });
    }
    std::int32_t OpenNew(std::int16_t intPType) {
        const std::int32_t pid = NewProject(intPType);
        Open(pid);
        return pid;
    }
    void Run() { frmMain::Instance().Menu_Click(QStringLiteral("mnuNewDE")); }
    int Registered() { return Count(QStringLiteral("SELECT COUNT(*) FROM FileName")); }
    int Links() { return Count(QStringLiteral("SELECT COUNT(*) FROM Proj_File")); }
    // Gives an empty array when the file cannot be opened, the same result as for an empty file.
    QByteArray Bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString Template(int kind) { return QuotaLibraryDb::TemplatePath(folder, kind); }

    // A test that sets no answer gets a cancelled dialog, so it can examine the request without a
    // library being made.
    FileDialogAnswer answer = FileDialogAnswer::Cancel();
    std::vector<FileDialogRequest> requests;

private:
};

TEST_F(NewQuotaLibraryTest, TheDialogProposesTheLibraryKindOfTheProjectKind) {
    // The filter index counts from 1 while r.filters counts from 0: PType 4 expects index 3, which
    // is r.filters[2], the *.DE5 entry.
    const struct {
        std::int16_t PType;
        int filterIndex;
    } cases[] = {{0, 1}, {2, 2}, {4, 3}, {6, 4}};
    for (const auto& c : cases) {
        OpenNew(c.PType);
        // Requests pile up over the rounds, so they are cleared to let the size check count this
        // round's dialog alone.
        requests.clear();
        Run();
        ASSERT_EQ(requests.size(), 1u) << c.PType;
        const FileDialogRequest& r = requests.front();
        EXPECT_TRUE(r.save);
        EXPECT_EQ(r.filterIndex, c.filterIndex) << c.PType;
        EXPECT_EQ(r.flags, vb::cdlOFNOverwritePrompt);
        EXPECT_EQ(QDir(r.initDir).absolutePath(), QDir(folder + QStringLiteral("定额标准")).absolutePath());
        ASSERT_EQ(r.filters.size(), 4u);
        EXPECT_EQ(r.filters[0].description, QStringLiteral("预算定额（*.DE1）"));
        EXPECT_EQ(r.filters[1].description, QStringLiteral("概算定额（*.DE3）"));
        EXPECT_EQ(r.filters[2].description, QStringLiteral("分项指标（*.DE5）"));
        EXPECT_EQ(r.filters[3].description, QStringLiteral("综合指标（*.DE7）"));
        EXPECT_EQ(r.filters[3].patterns, QStringList{QStringLiteral("*.DE7")});
    }
}

// The dialog opens in the library folder with an empty name, whatever an
// earlier dialog left; a name typed without its extension gets the extension
// of the filter chosen, and no file is written anywhere else.
TEST_F(NewQuotaLibraryTest, ANameTypedWithoutExtensionTakesTheChosenFiltersExtension) {
    OpenNew(0);
    QDir(folder).mkpath(QStringLiteral("预算项目"));
    // The dialog object is shared, so it is seeded here with another folder, name and extension;
    // the request checked below must carry none of the three.
    vb::CommonDialog& dialog = vb::CommonDialog::Shared();
    dialog.InitDir = folder + QStringLiteral("预算项目");
    dialog.FileName = QStringLiteral("国道改建");
    dialog.DefaultExt = QStringLiteral("TVP");
    // Project kind 0 proposes DE1 as the default extension, but the answer picks filter 3, so 桥梁补充
    // has to become 桥梁补充.DE5 and be registered with FType 5.
    answer = FileDialogAnswer::Choose({folder + QStringLiteral("定额标准/桥梁补充")}, 3);
    Run();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(QDir(requests[0].initDir).absolutePath(), QDir(folder + QStringLiteral("定额标准")).absolutePath());
    EXPECT_EQ(requests[0].fileName, QString());
    EXPECT_EQ(requests[0].defaultExt, QStringLiteral("DE1"));
    const QString made = folder + QStringLiteral("定额标准/桥梁补充.DE5");
    EXPECT_EQ(Bytes(made), Bytes(Template(5)));
    EXPECT_EQ(Count(QStringLiteral("SELECT FType FROM FileName WHERE Name = '桥梁补充'")), 5);
    QStringList written;
    // The whole program folder is searched by base name, so a stray copy in 预算项目, or one with
    // another extension, would show up as an extra entry.
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        if (QFileInfo(path).completeBaseName() == QStringLiteral("桥梁补充")) written << QDir(folder).relativeFilePath(path);
    }
    EXPECT_EQ(written, QStringList{QStringLiteral("定额标准/桥梁补充.DE5")});
}

TEST_F(NewQuotaLibraryTest, EstimateProjectGetsACopyOfTheEstimateTemplate) {
    const std::int32_t pid = OpenNew(2);
    const QString path = folder + QStringLiteral("定额标准/桥梁补充.DE3");
    answer = FileDialogAnswer::Choose({path}, 2);
    Run();
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(Bytes(path), Bytes(Template(3)));
    // The new row's FID is read back because both the project link and the tree key are built from
    // it.
    const std::int32_t fid = Count(QStringLiteral("SELECT FID FROM FileName WHERE Name = '桥梁补充' AND FType = 3"));
    ASSERT_GT(fid, 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Proj_File WHERE PID = %1 AND FID = %2 AND FType = 3")
                        .arg(pid)
                        .arg(fid)),
              1);
    const grid::TreeNode node = Tree().SelectedItem();
    ASSERT_TRUE(node);
    EXPECT_EQ(node.Key(), Key(3, fid));
    EXPECT_EQ(node.Text(), QStringLiteral("桥梁补充"));
    EXPECT_EQ(node.Parent().Key(), QStringLiteral("R定额"));
}

// The kind follows the filter left selected, not the project. A library saved
// outside the library folder is registered under its file title; the library
// the system opens is the one of that name in the library folder, made from the
// template (with a notice) when missing there.
TEST_F(NewQuotaLibraryTest, TheKindFollowsTheChosenFilter) {
    const struct {
        int filterIndex;
        std::int16_t kind;
    } cases[] = {{1, 1}, {2, 3}, {3, 5}, {4, 7}};
    OpenNew(0);
    QDir(folder).mkpath(QStringLiteral("其他"));
    // One project of kind 0 serves all four rounds, so three of them choose a kind that the
    // project itself would not propose.
    for (const auto& c : cases) {
        // arg replaces both %1 marks, so kind 3 gives 补充3.DE3. A different name in each round
        // keeps the query and the notice from meeting an earlier round's library.
        const QString file = QStringLiteral("补充%1.DE%1").arg(c.kind);
        const QString path = folder + QStringLiteral("其他/") + file;
        const QString inFolder = folder + QStringLiteral("定额标准/") + file;
        answer = FileDialogAnswer::Choose({path}, c.filterIndex);
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("定额库：") + inFolder + QStringLiteral("不存在，软件复制定额模板！"), vb::vbOK);
        Run();
        EXPECT_EQ(Bytes(path), Bytes(Template(c.kind))) << c.filterIndex;
        EXPECT_EQ(Count(QStringLiteral("SELECT FType FROM FileName WHERE Name = %1")
                            .arg(dao::Quote(QStringLiteral("补充%1").arg(c.kind)))),
                  c.kind)
            << "registered under its file title with the kind of the filter";
        EXPECT_TRUE(QFile::exists(inFolder));
    }
}

TEST_F(NewQuotaLibraryTest, CancelEndsSilently) {
    OpenNew(0);
    // Counts are taken after the project is opened and compared afterwards, because the database
    // already holds registered libraries.
    const int files = Registered(), links = Links();
    testsupport::ScriptedMsgBox boxes;  // any box would fail the test
    answer = FileDialogAnswer::Cancel();
    Run();
    // One recorded request proves that the command got as far as the dialog, so the silence comes
    // from the cancel.
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(Registered(), files);
    EXPECT_EQ(Links(), links);
}

TEST_F(NewQuotaLibraryTest, MissingTemplateShowsTheErrorAndRegistersNothing) {
    OpenNew(4);
    // Filter 3 stands for kind 5, so removing this one template is enough to make the copy fail.
    ASSERT_TRUE(QFile::remove(Template(5)));
    const int files = Registered(), links = Links(), nodes = Tree().Count();
    const QString path = folder + QStringLiteral("定额标准/指标补充.DE5");
    answer = FileDialogAnswer::Choose({path}, 3);
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(vb::ErrorDescription(vb::kErrFileNotFound), vb::vbOK, QStringLiteral("TARVO"));
    Run();
    EXPECT_EQ(Registered(), files);
    EXPECT_EQ(Links(), links);
    EXPECT_EQ(Tree().Count(), nodes);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(NewQuotaLibraryTest, ToolbarNewOnTheQuotaRootRunsTheCommand) {
    OpenNew(0);
    // The quota root is selected before the button is pressed, as the toolbar's New is tested here
    // for that node.
    Tree().ClickNode(Tree().ItemByKey(QStringLiteral("R定额")));
    const QString path = folder + QStringLiteral("定额标准/养护补充.DE1");
    answer = FileDialogAnswer::Choose({path}, 1);
    frmMain::Instance().tbToolBar_ButtonClick(QStringLiteral("New"));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FileName WHERE Name = '养护补充' AND FType = 1")), 1);
    EXPECT_FALSE(basMain::blnNewXX);
}

// Saving over the library-folder file of a registered library (here the
// shipped one) copies nothing over it and links that library.
TEST_F(NewQuotaLibraryTest, AnExistingLibraryIsLinkedNotOverwritten) {
    const std::int32_t pid = OpenNew(2);
    const QString path = folder + QStringLiteral("定额标准/示例预算定额（二）.DE1");
    // The bytes are read before the command runs, since the path chosen is the shipped file
    // itself.
    const QByteArray before = Bytes(path);
    answer = FileDialogAnswer::Choose({path}, 1);
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("定额库'示例预算定额（二）'已存在，已直接引用！"), vb::vbOK, QStringLiteral("TARVO"));
    const int files = Registered();
    Run();
    EXPECT_EQ(Bytes(path), before);
    EXPECT_EQ(Registered(), files);
    // FID 10 is the shipped library's existing row. The project is of kind 2, which proposes DE3,
    // yet the DE1 library is linked to it.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Proj_File WHERE PID = %1 AND FID = 10").arg(pid)), 1);
}

}  // namespace
}  // namespace projecttest

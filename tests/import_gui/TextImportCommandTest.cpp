// The project import command on a damaged text project export: one message
// that names the file and the line, no project, and a status bar that does not
// say the import is done.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/vb/App.h"
#include "platform/vb/CommonDialog.h"
#include "project_gui/ProjectFixture.h"
#include "shell_gui/frmMain.h"
#include "support/ScriptedMsgBox.h"
#include "support/TextProjectSource.h"

namespace projecttest {
namespace {

class TextImportCommand : public ProjectFixture {
protected:
    void TearDown() override {
        vb::SetFileChooser(nullptr);
        ProjectFixture::TearDown();
    }
};

TEST_F(TextImportCommand, ADamagedExportLeavesNoProjectAndTheStatusBarDoesNotSayDone) {
    QTemporaryDir text;
    testsupport::WriteTextProject(text.path(), QStringLiteral("07"), QStringLiteral("甲线"));
    // Part 1 cut after 30 bytes, inside the code of its one quota line.
    const QString partA = text.filePath(QStringLiteral("LHA-07"));
    {
        QFile f(partA);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(30));
    }
    const QString header = text.filePath(QStringLiteral("LH0-07"));
    vb::SetFileChooser([&header](const vb::FileDialogRequest&) { return vb::FileDialogAnswer::Choose({header}, 3); });
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("文件") + partA +
                     QStringLiteral("第4行数据错误：数据不完整，文件在此行之后结束\r\n错误发生在1.1.10\r\n"
                                    "导入已取消，没有导入任何数据。"),
                 vb::vbOK);
    frmMain::Instance().Menu_Click(QStringLiteral("mnuProjInput"));
    EXPECT_FALSE(basMain::gclsProject);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Project")), 0);
    EXPECT_NE(vb::StatusText(), QStringLiteral("导入完成"));
    EXPECT_FALSE(basMain::blnImporting);
}

}  // namespace
}  // namespace projecttest

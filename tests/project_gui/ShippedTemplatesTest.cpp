// The shipped templates at work, tried as a new user tries them: in a new project of each kind every kind of file
// that the project allows is made through its menu command and opened without a single message box (no missing
// property name, no unknown fee-rate or road-fee standard, no missing library); each gets one property row per
// template row, a budget route file its standard items, a fee-rate file the texts of its option rows.

#include <QRegularExpression>

#include "ProjectFixture.h"
#include "database/Kinds.h"
#include "database/basPublic_Codes.h"
#include "feerate/clsFile_FL.h"
#include "project/clsFiles_FL.h"
#include "shell_gui/frmMain.h"
#include "support/ScriptedMsgBox.h"

namespace {

using projecttest::ProjectFixture;

struct KindCase {
    const char* name;
    std::int16_t pType;
    std::vector<const char*> commands;  // the menu commands of the new files, in order
};

class ShippedTemplates : public ProjectFixture, public ::testing::WithParamInterface<KindCase> {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        pid = NewProject(GetParam().pType, QStringLiteral("P-1"), QStringLiteral("新用户项目"));
        for (const auto& [fid, kind] : {std::pair{1, 1}, {2, 3}, {3, 5}, {4, 7}, {10, 1}})
            Link(pid, fid, static_cast<std::int16_t>(kind));
    }
    std::int32_t pid = 0;
};

TEST_P(ShippedTemplates, NewFilesOfEveryAllowedKindLoadWithoutAMessage) {
    const KindCase& c = GetParam();
    testsupport::ScriptedMsgBox boxes;  // fails the test on any box
    Open(pid);
    for (const char* command : c.commands) {
        SCOPED_TRACE(command);
        frmMain::Instance().Menu_Click(QString::fromUtf8(command));
        const grid::TreeNode node = Tree().SelectedItem();
        ASSERT_TRUE(node);
        const std::int32_t fid = basPublic::File_KeyFID(node.Key());
        ASSERT_GE(fid, 108);
        const auto fType =
            static_cast<std::int16_t>(Count(QStringLiteral("SELECT FType FROM FileName WHERE FID = %1").arg(fid)));
        const std::int16_t table = basPublic::File_TableNo(static_cast<FType>(fType), c.pType);
        // One property row per template row, each with the template's default.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Propertys WHERE FID = %1").arg(fid)),
                  Count(QStringLiteral("SELECT COUNT(*) FROM ParamXM WHERE TableNo = %1").arg(table)));
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Propertys p JOIN ParamXM x ON x.TableNo = %1 AND x.Row "
                                       "= p.Row WHERE p.FID = %2 AND p.PValue IS NOT x.PValue")
                            .arg(table)
                            .arg(fid)),
                  0);
    }
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join('|').toStdString();
}

// A new budget route file holds the top items 1, 2, 3, 4, 20, 22 and the summary rows under 1; a new fee-rate file
// (every kind but proposal estimates) shows every option row as its number, ") " and the option's name.
TEST_P(ShippedTemplates, NewFilesShowTheirStandardItemsAndOptionTexts) {
    const KindCase& c = GetParam();
    testsupport::ScriptedMsgBox boxes;
    Open(pid);
    frmMain::Instance().Menu_Click(QStringLiteral("mnuNewLX"));
    const std::int32_t route = basPublic::File_KeyFID(Tree().SelectedItem().Key());
    const QString summary =
        Query()
            .Rows(QStringLiteral("SELECT WBS FROM List WHERE FID = %1 AND (Class = 1 OR Parent = '1' AND intMe >= "
                                 "(SELECT MIN(intMe) FROM List_XM WHERE PType = %2 AND FType = 10 AND Parent = '1' "
                                 "AND Name = '施工技术装备费')) ORDER BY Class, intMe")
                      .arg(route)
                      .arg(c.pType))
            .join(',');
    if (c.pType == 0) {
        EXPECT_EQ(summary, QStringLiteral("1,2,3,4,20,22,1.9,1.10,1.11"));
    } else {
        EXPECT_TRUE(summary.startsWith(QStringLiteral("1,2,3,4,"))) << summary.toStdString();
    }

    if (c.pType == 6) return;  // proposal estimates have no fee-rate files
    frmMain::Instance().Menu_Click(QStringLiteral("mnuNewFL"));
    const std::int32_t fl = basPublic::File_KeyFID(Tree().SelectedItem().Key());
    const auto file = basMain::gclsProject->mFiles_FL().SelectedFile();
    ASSERT_TRUE(file);
    ASSERT_EQ(file->FID(), fl);
    const QRegularExpression optionText(QStringLiteral("^\\d+(\\.\\d+)?\\) \\S"));
    int options = 0;
    for (int row = 0; row < file->PropertyArray->RowCount(); ++row) {
        const int type = file->PropertyArray->Value(row, 3).ToInt();
        if (type != 0 && type != 1 && type != 100) continue;
        ++options;
        EXPECT_TRUE(optionText.match(file->PropertyArray->Text(row, 1)).hasMatch())
            << row << " " << file->PropertyArray->Text(row, 1).toStdString();
    }
    EXPECT_EQ(options, 15);
    EXPECT_EQ(file->PropertyArray->Text(0, 1), QStringLiteral("2) 河北"));
    EXPECT_EQ(file->PropertyArray->Text(15, 1), QStringLiteral("0) 不计"));
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ShippedTemplates,
    ::testing::Values(KindCase{"Budget", 0, {"mnuNewLX", "mnuNewDQ", "mnuNewLXB", "mnuNewDQB", "mnuNewDJ", "mnuNewFL"}},
                      KindCase{"DesignEstimate", 2, {"mnuNewLX", "mnuNewDQ", "mnuNewDJ", "mnuNewFL"}},
                      KindCase{"Feasibility", 4, {"mnuNewLX", "mnuNewDQ", "mnuNewDJ", "mnuNewFL"}},
                      KindCase{"Proposal", 6, {"mnuNewLX", "mnuNewDQ", "mnuNewDJ"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The main menu "定额管理" and its entries follow the library, the tab, the
// chapter tree's node and the current quota; the commands of the menu reach
// the library windows.

#include <QToolButton>
#include "quota_gui/QuotaWindowsFixture.h"

#include "shell_gui/CommandTableGui.h"
#include "unitprice_gui/frmAddRCJ.h"

namespace quotagui {
namespace {

class Menus : public QuotaWindowsFixture {
protected:
    // A command as the main window runs it.
    bool Run(const char* command) {
        CommandTable commands;
        QuotaCommands_Register(commands);
        return commands.Run(QString::fromLatin1(command));
    }
    std::shared_ptr<clsFile_DE> Lib() { return project->mFiles_DE().SelectedFile(); }
};

TEST_F(Menus, TheMenuIsEnabledForUserLibrariesAndShownOnlyOnTheManagementTab) {
    BudgetLibrary(1);
    BudgetLibrary(108, QStringLiteral("补充"));
    for (const std::int32_t fid : {1, 108}) {
        SCOPED_TRACE(fid);
        Open(fid, 1);
        Grids().Form_Load();
        Activate();
        EXPECT_EQ(Enabled("mnuList_DE"), fid == 108);
        EXPECT_EQ(Grids().tbSubList_DE->SelectedKey(), QStringLiteral("定额管理"));
        grid::TabStrip& tabs = *Grids().tbSubList_DE;
        ASSERT_TRUE(tabs.Select(QStringLiteral("工作内容")));
        EXPECT_FALSE(Visible("mnuList_DE"));
        ASSERT_TRUE(tabs.Select(QStringLiteral("定额管理")));
        EXPECT_TRUE(Visible("mnuList_DE"));
        ASSERT_TRUE(tabs.Select(QStringLiteral("附注")));
        EXPECT_FALSE(Visible("mnuList_DE"));
    }
}

struct EntryCase {
    const char* step;
    bool addSection, addConsumption, basePrice;
};

TEST_F(Menus, TheEntriesFollowTheNodeAndTheCurrentQuota) {
    BudgetLibrary(108, QStringLiteral("补充"));
    Open(108, 1);
    const auto check = [](const EntryCase& c) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(Enabled("mnuList_DE_AddNew"), c.addSection);
        EXPECT_EQ(Enabled("mnuValue_DE_AddNew"), c.addConsumption);
        EXPECT_EQ(Enabled("mnuDE999"), c.basePrice);
    };
    // Activation handles chapter 1 as clicked.
    Activate();
    check({"chapter", true, false, false});
    Click(QStringLiteral("1.人工挖运土方"));  // 1010001 current: four consumption rows
    check({"quota with consumption", false, true, true});
    Grids().tdbgSubList_DE->MoveTo(1, 1);  // 1010002 has none
    check({"quota without consumption", false, true, false});
    Click(QStringLiteral("1.稳定土"));  // a section without quotas
    EXPECT_FALSE(Enabled("mnuValue_DE_AddNew"));
    EXPECT_FALSE(Grids().btnAdd->isEnabled());
    Click(QStringLiteral("2.路面工程"));
    check({"second chapter", true, false, false});

    // A composite index library has no sections: its chapters refuse them.
    Library(109, 7, QStringLiteral("综合"),
            {"INSERT INTO List (Code, Name, Parent, SerialNo, First, Count) VALUES (4, '桥涵', 0, 4, 4001, 0)"});
    Open(109, 7);
    Grids().Form_Load();
    Activate();
    ASSERT_EQ(Tree().LastNode().Text(), QStringLiteral("4.桥涵"));
    check({"composite chapter", false, false, false});
}

TEST_F(Menus, TheCommandsReachTheLibraryWindows) {
    BudgetLibrary(108, QStringLiteral("补充"));
    Open(108, 1);
    Activate();
    // "增加定额项目" on chapter 1: its third section, 1003.
    ASSERT_TRUE(Run("mnuList_DE_AddNew"));
    EXPECT_EQ(LibRows(*Lib(), "SELECT Parent, SerialNo, First, Count FROM List WHERE Code = 1003"),
              QStringList{"1|3|1003001|0"});
    EXPECT_EQ(Tree().LastNode().Text(), QStringLiteral("3."));

    // "增加定额消耗..." opens the resource dialog in the library's mode; the
    // rows it added show at once and enable "计算定额基价".
    Click(QStringLiteral("1.人工挖运土方"));
    Grids().tdbgSubList_DE->MoveTo(1, 1);  // 1010002, no consumption yet
    ASSERT_FALSE(Enabled("mnuDE999"));
    QString mode;
    frmAddRCJ::Runner() = [&](frmAddRCJ& dialog) {
        mode = dialog.Mode();
        // The dialog adds through the library's member, whose commit tells
        // the consumption grid; the consumption typed in afterwards.
        Lib()->Values_Add({101});
        Lib()->Database()->Execute(QStringLiteral("UPDATE [Value] SET Value = 3 WHERE DECode = 1010002"));
    };
    ASSERT_TRUE(Run("mnuValue_DE_AddNew"));
    frmAddRCJ::Runner() = nullptr;
    EXPECT_EQ(mode, QStringLiteral("定额管理"));
    EXPECT_EQ(Column(*Grids().tdbgValue, 0), QStringList{"101"});
    EXPECT_TRUE(Enabled("mnuDE999"));

    // "计算定额基价": 3 × 1.25 = 3.75, whole units: 4, in the list and the grid.
    ASSERT_TRUE(Run("mnuDE999"));
    EXPECT_EQ(LibRows(*Lib(), "SELECT DE999 FROM SubList WHERE Code = 1010002"), QStringList{"4"});
    EXPECT_EQ(LibRows(*Lib(), "SELECT Value FROM [Value] WHERE DECode = 1010002 AND RCJCode = 999"), QStringList{"4"});
    EXPECT_EQ(Grids().tdbgSubList_DE->CellText(1, 3), QStringLiteral("4"));
}

TEST_F(Menus, WithoutALibraryWindowTheCommandsDoNothing) {
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    for (const char* command : {"mnuList_DE_AddNew", "mnuValue_DE_AddNew", "mnuDE999"}) {
        ASSERT_TRUE(Run(command)) << command;
        EXPECT_FALSE(frmList_DE::Exists()) << command;
        EXPECT_FALSE(frmSubList_DE::Exists()) << command;
    }
}

}  // namespace
}  // namespace quotagui

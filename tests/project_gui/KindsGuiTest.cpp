// The windows' table of kinds: per kind with a root, the pane windows of its
// group (the item list's registered at start-up), the menus an open file shows, the menu
// that goes with the kind's last file, the new-file command and the tab in the
// dialog of shared files. A changed row shows here as the window or name that
// moved.

#include <gtest/gtest.h>

#include <QStringList>
#include <iterator>

#include "ProjectFixture.h"
#include "feerate_gui/frmList_FL.h"
#include "feerate_gui/frmSubList_FL.h"
#include "itemlist_gui/frmList_XM.h"
#include "itemlist_gui/frmSubList_XM.h"
#include "project_gui/KindsGui.h"
#include "quota_gui/frmList_DE.h"
#include "quota_gui/frmSubList_DE.h"
#include "shell_gui/frmMain.h"
#include "unitprice_gui/frmList_DJ.h"

namespace projecttest {
namespace {

using Window = KindPanes::Window;

struct KindCase {
    FType type;
    Window leftTop, rightTop, bottom;
    bool bottomHidden;
    bool worksUnderLibrary;
    const char* fileMenus;  // space-separated
    const char* listMenu;
    const char* newCommand;
    const char* shareTab;
};

const Window kNone{};

const KindCase kCases[] = {
    {FType::LX, Window::Of<frmList_XM>(), kNone, Window::Of<frmSubList_XM>(), true, true, "mnuList_XM", "mnuList_XM",
     "mnuNewLX", ""},
    {FType::DQ, Window::Of<frmList_XM>(), kNone, Window::Of<frmSubList_XM>(), true, true, "mnuList_XM", "mnuList_XM",
     "mnuNewDQ", ""},
    {FType::LXB, Window::Of<frmList_XM>(), kNone, Window::Of<frmSubList_XM>(), true, true, "mnuList_XM mnuList_BD",
     "mnuList_XM", "mnuNewLXB", ""},
    {FType::DQB, Window::Of<frmList_XM>(), kNone, Window::Of<frmSubList_XM>(), true, true, "mnuList_XM mnuList_BD",
     "mnuList_XM", "mnuNewDQB", ""},
    {FType::DJ, Window::Of<frmList_DJ>(), kNone, kNone, false, false, "mnuList_DJ", "mnuList_DJ", "mnuNewDJ",
     "单价文件"},
    {FType::FL, Window::Of<frmList_FL>(), kNone, Window::Of<frmSubList_FL>(), false, false, "", "", "mnuNewFL",
     "费率文件"},
    {FType::YSDE, kNone, Window::Of<frmList_DE>(), Window::Of<frmSubList_DE>(), false, false, "", "mnuList_DE",
     "mnuNewDE", ""},
    {FType::GSDE, kNone, Window::Of<frmList_DE>(), Window::Of<frmSubList_DE>(), false, false, "", "mnuList_DE",
     "mnuNewDE", ""},
    {FType::FXZB, kNone, Window::Of<frmList_DE>(), Window::Of<frmSubList_DE>(), false, false, "", "mnuList_DE",
     "mnuNewDE", ""},
    {FType::ZHZB, kNone, Window::Of<frmList_DE>(), Window::Of<frmSubList_DE>(), false, false, "", "mnuList_DE",
     "mnuNewDE", ""},
};

QString Latin(const char* s) { return s ? QString::fromLatin1(s) : QString(); }

// The window a pane entry names, created if need be; nullptr for none.
QObject* WindowOf(const Window& w) { return w ? w.instance() : nullptr; }

class KindsGuiTest : public ProjectFixture {
protected:
    // The windows this test made go with it.
    void TearDown() override {
        if (frmMain::Exists()) delete &frmMain::Instance();
        frmList_XM::Unload();
        frmSubList_XM::Unload();
        frmList_DJ::Unload();
        frmList_FL::Unload();
        frmSubList_FL::Unload();
        frmList_DE::Unload();
        frmSubList_DE::Unload();
        ProjectFixture::TearDown();
    }
};

TEST_F(KindsGuiTest, EachKindWithARootHasItsPanesMenusAndCommands) {
    const auto rows = KindsGui::FileKinds();
    ASSERT_EQ(rows.size(), std::size(kCases));
    const frmMain& main = frmMain::Instance();
    for (size_t i = 0; i < rows.size(); ++i) {
        const KindCase& c = kCases[i];
        const KindsGui::FileKindGui& row = rows[i];
        SCOPED_TRACE(Kinds::ToInt(c.type));
        EXPECT_EQ(row.type, c.type);
        EXPECT_EQ(KindsGui::Find(c.type), &row);
        EXPECT_EQ(KindsGui::FindRoot(QString::fromUtf16(Kinds::Of(c.type).rootKey))->newCommand, Latin(c.newCommand));

        // The windows of the kind's group.
        const KindPanes::Windows& panes = KindsGui::PanesOf(Kinds::Of(c.type).group);
        EXPECT_EQ(WindowOf(panes.leftTop), WindowOf(c.leftTop));
        EXPECT_EQ(WindowOf(panes.rightTop), WindowOf(c.rightTop));
        EXPECT_EQ(WindowOf(panes.bottom), WindowOf(c.bottom));
        EXPECT_EQ(panes.bottomHidden, c.bottomHidden);
        EXPECT_EQ(panes.leftTopWorksUnderLibrary, c.worksUnderLibrary);

        QStringList menus;
        for (const char* menu : row.fileMenus)
            if (menu) menus << Latin(menu);
        EXPECT_EQ(menus.join(QLatin1Char(' ')), Latin(c.fileMenus));
        EXPECT_EQ(Latin(row.listMenu), Latin(c.listMenu));
        EXPECT_EQ(Latin(row.newCommand), Latin(c.newCommand));
        EXPECT_EQ(row.shareTab ? QString::fromUtf16(row.shareTab) : QString(), QString::fromUtf8(c.shareTab));

        // Every name is a real menu entry and command of the main window.
        for (const QString& menu : menus) EXPECT_NE(main.Menu(menu), nullptr) << menu.toStdString();
        if (row.listMenu) {
            EXPECT_NE(main.Menu(Latin(row.listMenu)), nullptr) << row.listMenu;
        }
        EXPECT_TRUE(main.Commands().Contains(Latin(row.newCommand))) << row.newCommand;
    }
    // The custom standards have no root and no row.
    for (FType type : {FType::JGDE, FType::SJDE, FType::FLDE, FType::CLGY}) EXPECT_EQ(KindsGui::Find(type), nullptr);
    EXPECT_EQ(KindsGui::FindRoot(QStringLiteral("R路线12")), nullptr);
    EXPECT_EQ(KindsGui::FindRoot(QString()), nullptr);
}

// Opening a file first hides the menus of every kind's open file, once each.
TEST_F(KindsGuiTest, TheMenusOfAnOpenFileAreTheUnionOfTheKinds) {
    QStringList menus;
    for (const char* menu : KindsGui::FileMenus()) menus << Latin(menu);
    EXPECT_EQ(menus, QStringList({"mnuList_XM", "mnuList_BD", "mnuList_DJ"}));
}

// The group's windows are placed by the project tree through the table; the
// item list's registration at start-up replaces the group's earlier one, and
// leaves the groups named in the table as they are.
TEST_F(KindsGuiTest, ARegistrationReplacesTheGroupsWindows) {
    KindPanes::Windows windows;
    windows.leftTop = Window::Of<frmList_FL>();
    KindsGui::Panes().Panes_Set(Kinds::FileGroup::XX, windows);
    EXPECT_EQ(WindowOf(KindsGui::PanesOf(Kinds::FileGroup::XX).leftTop), &frmList_FL::Instance());
    EXPECT_FALSE(KindsGui::PanesOf(Kinds::FileGroup::XX).bottom);
    EXPECT_FALSE(KindsGui::PanesOf(Kinds::FileGroup::None).leftTop);
    basMain::Hooks_InstallParts();
    EXPECT_EQ(WindowOf(KindsGui::PanesOf(Kinds::FileGroup::XX).leftTop), &frmList_XM::Instance());
    EXPECT_EQ(WindowOf(KindsGui::PanesOf(Kinds::FileGroup::XX).bottom), &frmSubList_XM::Instance());
    EXPECT_EQ(WindowOf(KindsGui::PanesOf(Kinds::FileGroup::DJ).leftTop), &frmList_DJ::Instance());
    EXPECT_EQ(WindowOf(KindsGui::PanesOf(Kinds::FileGroup::FL).bottom), &frmSubList_FL::Instance());
}

}  // namespace
}  // namespace projecttest

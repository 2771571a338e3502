#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include "ProjectFixture.h"
#include "feerate_gui/frmList_FL.h"
#include "feerate_gui/frmSubList_FL.h"
#include "itemlist_gui/frmList_XM.h"
#include "itemlist_gui/frmSubList_XM.h"
#include "platform/vb/App.h"
#include "quota_gui/frmList_DE.h"
#include "quota_gui/frmSubList_DE.h"
#include "shell_gui/frmMain.h"
#include "support/ScriptedMsgBox.h"
#include "unitprice_gui/frmList_DJ.h"

namespace projecttest {
namespace {

using basMain::Menu_Enabled;
using basMain::Menu_Visible;

// Opens nothing by itself: each test writes its own rows before calling Open, because the
// expectations are about what loading makes of them.
class OpenProjectTest : public ProjectFixture {};

// A project kind and the root keys expected for it, in tree order; the comparison is on whole
// lists, so a missing, extra or misplaced root fails.
struct RootsCase {
    std::int16_t PType;
    QStringList roots;
};

TEST_F(OpenProjectTest, RootsFollowTheProjectKind) {
    const RootsCase cases[] = {
        {0, {"R路线", "R桥梁", "R路标", "R桥标", "R单价", "R费率", "R定额"}},
        {2, {"R路线", "R桥梁", "R单价", "R费率", "R定额"}},
        {4, {"R路线", "R桥梁", "R单价", "R费率", "R定额"}},
        {6, {"R路线", "R桥梁", "R单价", "R定额"}},
    };
    // The projects are opened one after another without File_Close between them, so roots left
    // over from the previous kind would show up in the next comparison.
    for (const RootsCase& c : cases) {
        const std::int32_t pid = NewProject(c.PType);
        clsProject& project = Open(pid);
        EXPECT_EQ(Roots(), c.roots) << "PType " << c.PType;
        EXPECT_EQ(project.mFiles_XX().FileCount(), 0);
        EXPECT_EQ(project.mFiles_DJ().FileCount(), 0);
        EXPECT_EQ(project.mFiles_FL().FileCount(), 0);
        EXPECT_EQ(project.mFiles_DE().FileCount(), 0);
        // The total node count equals the number of roots, so a project without linked files has
        // no child nodes. For PType 0 that is 7, for PType 6 it is 4.
        EXPECT_EQ(Tree().Count(), c.roots.size()) << "roots only";
    }
    // Roots() compares keys, so the displayed text is checked here, on the tree left by the last
    // case, PType 6.
    EXPECT_EQ(Tree().ItemByKey(QStringLiteral("R桥梁")).Text(), QStringLiteral("独立桥梁"));
}

TEST_F(OpenProjectTest, CaptionMenusAndOptions) {
    const std::int32_t pid = NewProject(0, QStringLiteral("GL-2024-07"), QStringLiteral("某高速公路"));
    // Written before Open, because the fields checked below are expected to hold what opening read
    // from the row.
    Exec(QStringLiteral("UPDATE Project SET optJG = 2, FID_JG = 11, XS_JG = 1.5, JSTitle = 1 WHERE PID = %1").arg(pid));
    clsProject& project = Open(pid);
    EXPECT_EQ(frmMain::Instance().windowTitle(), QStringLiteral("GL-2024-07 — 某高速公路"));
    EXPECT_TRUE(Menu_Visible(QStringLiteral("mnuProject")));
    EXPECT_TRUE(Menu_Enabled(QStringLiteral("mnuProjOutput")));
    EXPECT_TRUE(Menu_Enabled(QStringLiteral("mnuOption")));
    EXPECT_TRUE(Menu_Enabled(QStringLiteral("mnuPageSetup")));
    EXPECT_EQ(project.optJG, 2);
    EXPECT_EQ(project.FID_JG, 11);
    EXPECT_FLOAT_EQ(project.XS_JG, 1.5f);
    EXPECT_EQ(project.chkJSTitle, 1);
    // ASSERT rather than EXPECT, as the next line dereferences the pointer and would crash the
    // whole test run if it were empty.
    ASSERT_TRUE(basMain::gclsFormsManager);
    EXPECT_EQ(basMain::gclsFormsManager->frmRight_Top(), &frmProject::Instance());
}

// Options never saved: mode 0, no standard, no report title kind, and the
// neutral coefficient 1 (as the options dialog shows it), so that the
// management fee of such a project is not multiplied by 0.
TEST_F(OpenProjectTest, NullOptionsReadAsZeroAndTheCoefficientAsOne) {
    const std::int32_t pid = NewProject(2);
    clsProject& project = Open(pid);
    EXPECT_EQ(project.optJG, 0);
    EXPECT_EQ(project.FID_JG, 0);
    EXPECT_EQ(project.XS_JG, 1.0f);
    EXPECT_EQ(project.chkJSTitle, 0);
}

TEST_F(OpenProjectTest, FilesLoadUnderTheirRootsInFileNumberOrder) {
    const std::int32_t pid = NewProject(0);
    // b is created before a and so has the lower file number. Both are made with project 0 and are
    // attached by the Link calls below, a first; only sorting by number can then give 路线B before
    // 路线A.
    const std::int32_t b = NewFile(10, QStringLiteral("路线B"), 0);
    const std::int32_t a = NewFile(10, QStringLiteral("路线A"), 0);
    // Linked in the opposite order of their numbers.
    Link(pid, a, 10);
    Link(pid, b, 10);
    NewFile(12, QStringLiteral("一标"), pid);
    NewFile(8, QStringLiteral("单价一"), pid);
    NewFile(9, QStringLiteral("费率一"), pid);
    // Quota libraries 1 and 10 are only linked here, not created; the names expected below come
    // from the data the fixture supplies.
    Link(pid, 1, 1);
    Link(pid, 10, 1);
    clsProject& project = Open(pid);
    EXPECT_EQ(Children(QStringLiteral("R路线")), QStringList({QStringLiteral("路线B"), QStringLiteral("路线A")}));
    EXPECT_EQ(Children(QStringLiteral("R路标")), QStringList({QStringLiteral("一标")}));
    EXPECT_EQ(Children(QStringLiteral("R单价")), QStringList({QStringLiteral("单价一")}));
    EXPECT_EQ(Children(QStringLiteral("R费率")), QStringList({QStringLiteral("费率一")}));
    EXPECT_EQ(Children(QStringLiteral("R定额")),
              QStringList({QStringLiteral("示例预算定额"), QStringLiteral("示例预算定额（二）")}));
    // Two files of kind 10 and one of kind 12 share this collection, although the tree shows them
    // under different roots.
    EXPECT_EQ(project.mFiles_XX().FileCount(), 3);
    // The key is a position counted from 1 and passed as text, so "1" is the first file loaded: b,
    // not the first one linked.
    EXPECT_EQ(project.mFiles_XX().Item(QStringLiteral("1"))->FID(), b);
    EXPECT_EQ(project.mFiles_DE().FileCount(), 2);
    // The last library loaded is the selected one; the other kinds have none.
    EXPECT_EQ(project.mFiles_DE().SelectedFile()->FID(), 10);
    EXPECT_FALSE(project.mFiles_XX().SelectedFile());
    EXPECT_FALSE(project.mFiles_DJ().SelectedFile());
    // A file node carries its file's tree key.
    EXPECT_EQ(Tree().ItemByKey(Key(10, a)).Text(), QStringLiteral("路线A"));
}

// Reading a large file's items on opening takes a while: the program is busy
// and the status bar says what it does, then shows again what it showed.
TEST_F(OpenProjectTest, FilesLoadBusyUnderTheOpeningsStatusText) {
    const std::int32_t pid = NewProject(0);
    NewFile(10, QStringLiteral("路线A"), pid);
    // It has to exist before the sink below is set; if the window were first built during Open, it
    // would replace that sink and busyOpening would stay 0.
    frmMain::Instance();  // the main window sets its own status bar as the sink
    int busyOpening = 0;
    QString last;
    // Counts the opening text only while the hourglass is up, so a text shown before the busy
    // state begins, or after it ends, does not count.
    const vb::StatusTextSink before = vb::SetStatusTextSink([&](const QString& text) {
        if (text == QStringLiteral("打开文件") && vb::HourglassDepth() > 0) ++busyOpening;
        last = text;
    });
    clsProject& project = Open(pid);
    // The lambda holds references to busyOpening and last, so the earlier sink must be back before
    // these locals go out of scope.
    vb::SetStatusTextSink(before);
    // Exactly one: the text is set once for the opening, while busy, and not again for a further
    // file or step.
    EXPECT_EQ(busyOpening, 1);
    EXPECT_NE(last, QStringLiteral("打开文件"));
    EXPECT_EQ(vb::HourglassDepth(), 0);
    EXPECT_EQ(project.mFiles_XX().FileCount(), 1);
}

// A link whose registry row is gone is dropped and the loading goes on.
TEST_F(OpenProjectTest, MissingRegistryRowIsSkippedAndItsLinkRemoved) {
    const std::int32_t pid = NewProject(0);
    NewFile(10, QStringLiteral("一"), pid);
    NewFile(10, QStringLiteral("二"), pid);
    // With enforcement on, SQLite would refuse a link to file 9999, which has no registry row.
    // Switching it on again does not check rows already stored, so the broken link survives until
    // Open meets it.
    Exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    Link(pid, 9999, 10);
    Exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    NewFile(10, QStringLiteral("四"), pid);
    NewFile(8, QStringLiteral("单价"), pid);
    clsProject& project = Open(pid);
    EXPECT_EQ(Children(QStringLiteral("R路线")),
              QStringList({QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("四")}));
    EXPECT_EQ(Children(QStringLiteral("R单价")), QStringList({QStringLiteral("单价")}));
    EXPECT_EQ(project.mFiles_XX().FileCount(), 3);
    // Opening is expected to change the database here, not just the tree: the dead link is
    // deleted.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Proj_File WHERE FID = 9999")), 0);
    EXPECT_FALSE(Tree().Node(Key(10, 9999)));
}

// A bid section in an estimate project and a fee-rate file in a proposal
// project have no root: they are skipped, the files after them still load.
TEST_F(OpenProjectTest, LinkOfAKindWithoutRootIsSkipped) {
    struct Case {
        std::int16_t PType;
        std::int16_t orphanKind;
    };
    // Each pair names a kind whose root the project lacks: kind 12 needs R路标, kind 13 needs R桥标
    // and kind 9 needs R费率. The PType lists in RootsFollowTheProjectKind show which roots exist.
    for (const Case c : {Case{2, 12}, Case{4, 13}, Case{6, 9}}) {
        const std::int32_t pid = NewProject(c.PType);
        // The file without a root is created between two that have one, so the last file appears
        // only if loading continues past it.
        NewFile(10, QStringLiteral("前"), pid);
        const std::int32_t orphan = NewFile(c.orphanKind, QStringLiteral("无根"), pid);
        NewFile(11, QStringLiteral("后"), pid);
        clsProject& project = Open(pid);
        EXPECT_EQ(Children(QStringLiteral("R路线")), QStringList({QStringLiteral("前")})) << c.PType;
        EXPECT_EQ(Children(QStringLiteral("R桥梁")), QStringList({QStringLiteral("后")})) << c.PType;
        EXPECT_FALSE(Tree().Node(Key(c.orphanKind, orphan)));
        // The files of kinds 10 and 11 are counted; an orphan of kind 12 or 13 belongs to the same
        // collection and would make it 3.
        EXPECT_EQ(project.mFiles_XX().FileCount(), 2);
        EXPECT_EQ(project.mFiles_FL().FileCount(), 0);
        // The link itself stays: the file is only not shown in this kind of project.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Proj_File WHERE FID = %1").arg(orphan)), 1);
    }
}

TEST_F(OpenProjectTest, ClosingAndOpeningAgainLoadsAFreshTree) {
    const std::int32_t p1 = NewProject(0);
    NewFile(10, QStringLiteral("甲"), p1);
    const std::int32_t p2 = NewProject(6);
    Open(p1);
    EXPECT_EQ(Children(QStringLiteral("R路线")).size(), 1);
    // Opened while p1 is still open. PType 6 also has a root R路线, so a file node of p1 carried
    // over would be found under it.
    Open(p2);
    EXPECT_EQ(Roots().size(), 4);
    EXPECT_TRUE(Children(QStringLiteral("R路线")).isEmpty());
    basMain::File_Close();
    EXPECT_FALSE(basMain::gclsProject);
    EXPECT_FALSE(Menu_Visible(QStringLiteral("mnuProject")));
}

// ---- opening nodes ---------------------------------------------------------------

class NodeClickTest : public ProjectFixture {
protected:
    // The files and links are written before Open, since the tree is filled from them at that
    // moment. No node has been clicked when a test starts.
    void SetUp() override {
        ProjectFixture::SetUp();
        pid = NewProject(0);
        lx = NewFile(10, QStringLiteral("路线"), pid);
        lx2 = NewFile(10, QStringLiteral("路线二"), pid);
        dqb = NewFile(13, QStringLiteral("桥标"), pid);
        dj = NewFile(8, QStringLiteral("单价"), pid);
        fl = NewFile(9, QStringLiteral("费率"), pid);
        Link(pid, 1, 1);
        Link(pid, 10, 1);
        Open(pid);
    }
    // Goes through the tree control, so the link between its click event and the project object is
    // tested as well.
    void Click(const QString& key) { Tree().ClickNode(Tree().ItemByKey(key)); }
    // Looks the global up on each call and dereferences it, so it may be used only while a project
    // is open.
    clsProject& P() { return *basMain::gclsProject; }
    clsFormsManager& Panes() { return *basMain::gclsFormsManager; }
    // Row numbers filled in by SetUp: lx and lx2 are files of kind 10, dqb of kind 13, dj of kind
    // 8 and fl of kind 9.
    std::int32_t pid = 0, lx = 0, lx2 = 0, dqb = 0, dj = 0, fl = 0;
};

// The expected state after a click on a file of the given kind: which list menus are visible and
// the value of basMain::intDESelectTo.
struct MenuCase {
    std::int16_t kind;
    bool listXM, listBD, listDJ;
    std::int16_t DESelectTo;
};

TEST_F(NodeClickTest, FileNodesShowTheMenusOfTheirKind) {
    const MenuCase cases[] = {
        {10, true, false, false, 3}, {13, true, true, false, 3},  {8, false, false, true, 0},
        {9, false, false, false, 0}, {10, true, false, false, 3},  // back from a bid section: mnuList_BD hidden again
    };
    for (const MenuCase& c : cases) {
        // Any kind not named here falls through to fl, so a new kind in the table needs its own
        // branch.
        const std::int32_t fid = c.kind == 10 ? lx : c.kind == 13 ? dqb : c.kind == 8 ? dj : fl;
        P().strNodeKey.clear();  // open in full even when the same node comes twice
        Click(Key(c.kind, fid));
        EXPECT_TRUE(Menu_Visible(QStringLiteral("mnuProject"))) << c.kind;
        EXPECT_TRUE(Menu_Enabled(QStringLiteral("mnuFileProperties"))) << c.kind;
        EXPECT_EQ(Menu_Visible(QStringLiteral("mnuList_XM")), c.listXM) << c.kind;
        EXPECT_EQ(Menu_Visible(QStringLiteral("mnuList_BD")), c.listBD) << c.kind;
        EXPECT_EQ(Menu_Visible(QStringLiteral("mnuList_DJ")), c.listDJ) << c.kind;
        EXPECT_EQ(basMain::intDESelectTo, c.DESelectTo) << c.kind;
        EXPECT_FALSE(Menu_Enabled(QStringLiteral("mnuFilePrint"))) << c.kind;
        EXPECT_EQ(P().strNodeKey, Key(c.kind, fid));
        EXPECT_EQ(P().strNodeKey_Last, Key(c.kind, fid));
    }
}

TEST_F(NodeClickTest, FileNodePlacesTheWindowsOfItsKind) {
    Click(Key(10, lx));
    EXPECT_EQ(P().mFiles_XX().SelectedFile()->FID(), lx);
    EXPECT_EQ(Panes().frmLeft_Top(), &frmList_XM::Instance());
    EXPECT_EQ(Panes().frmBottom(), &frmSubList_XM::Instance());
    EXPECT_EQ(Panes().frmRight_Top(), &frmProject::Instance());
    Click(Key(9, fl));
    EXPECT_EQ(P().mFiles_FL().SelectedFile()->FID(), fl);
    EXPECT_EQ(Panes().frmLeft_Top(), &frmList_FL::Instance());
    EXPECT_EQ(Panes().frmBottom(), &frmSubList_FL::Instance());
    Click(Key(8, dj));
    EXPECT_EQ(P().mFiles_DJ().SelectedFile()->FID(), dj);
    EXPECT_EQ(Panes().frmLeft_Top(), &frmList_DJ::Instance());
    EXPECT_EQ(Tree().SelectedItem().Key(), Key(8, dj));
}

TEST_F(NodeClickTest, TheOpenNodeClickedAgainChangesNothing) {
    Click(Key(10, lx));
    // Hidden by hand as a marker: if the second click on the same node did the opening work again,
    // the menu would reappear.
    basMain::Menu_SetVisible(QStringLiteral("mnuList_XM"), false);
    Click(Key(10, lx));
    EXPECT_FALSE(Menu_Visible(QStringLiteral("mnuList_XM")));
    // Opening another file changes the current node, so the next click on lx counts as new and
    // shows the menu again.
    Click(Key(10, lx2));
    Click(Key(10, lx));
    EXPECT_TRUE(Menu_Visible(QStringLiteral("mnuList_XM")));
    EXPECT_EQ(P().mFiles_XX().SelectedFile()->FID(), lx);
}

TEST_F(NodeClickTest, RootClickOpensNothing) {
    Click(Key(10, lx));
    Click(QStringLiteral("R单价"));
    // The command is switched off although the route file's list is still in the left pane, as the
    // next line shows.
    EXPECT_FALSE(Menu_Enabled(QStringLiteral("mnuFileProperties")));
    EXPECT_EQ(Panes().frmLeft_Top(), &frmList_XM::Instance());
    EXPECT_FALSE(P().mFiles_DJ().SelectedFile());
    // A root handed to the project object becomes the current node.
    P().treProject_NodeClick(Tree().ItemByKey(QStringLiteral("R单价")).Key());
    EXPECT_EQ(P().strNodeKey, QStringLiteral("R单价"));
    EXPECT_EQ(P().strNodeKey_Last, QStringLiteral("R单价"));
    EXPECT_FALSE(Menu_Enabled(QStringLiteral("mnuFileProperties")));
}

TEST_F(NodeClickTest, QuotaLibraryClickSelectsAndDoubleClickOpens) {
    Click(Key(10, lx));
    Click(Key(1, 1));
    // Loading left library 10 selected, so finding 1 here proves that the single click moved the
    // selection.
    EXPECT_EQ(P().mFiles_DE().SelectedFile()->FID(), 1);
    EXPECT_EQ(P().mFiles_DE().SelectedKey, Key(1, 1));
    EXPECT_EQ(Panes().frmRight_Top(), &frmProject::Instance()) << "a single click opens nothing";
    EXPECT_FALSE(Menu_Enabled(QStringLiteral("mnuFileProperties")));
    // A double click on a root or another file does nothing.
    Tree().DoubleClickNode(Tree().ItemByKey(QStringLiteral("R定额")));
    EXPECT_EQ(Panes().frmRight_Top(), &frmProject::Instance());

    Tree().DoubleClickNode(Tree().ItemByKey(Key(1, 10)));
    EXPECT_EQ(P().mFiles_DE().SelectedFile()->FID(), 10);
    EXPECT_EQ(Panes().frmRight_Top(), &frmList_DE::Instance());
    EXPECT_EQ(Panes().frmBottom(), &frmSubList_DE::Instance());
    EXPECT_FALSE(Menu_Visible(QStringLiteral("mnuProject")));
    EXPECT_FALSE(Menu_Visible(QStringLiteral("mnuList_XM")));
    EXPECT_FALSE(Menu_Enabled(QStringLiteral("mnuFileProperties")));
    // Opening a library leaves this key on the route file; after RestorForm the selected node and
    // strNodeKey are that same key.
    EXPECT_EQ(P().strNodeKey_Last, Key(10, lx));

    P().RestorForm();
    EXPECT_EQ(Panes().frmRight_Top(), &frmProject::Instance());
    EXPECT_EQ(Panes().frmBottom(), &frmSubList_XM::Instance());
    EXPECT_EQ(Panes().frmLeft_Top(), &frmList_XM::Instance());
    EXPECT_TRUE(frmList_XM::Instance().isEnabled());
    EXPECT_TRUE(Menu_Visible(QStringLiteral("mnuProject")));
    EXPECT_TRUE(Menu_Visible(QStringLiteral("mnuList_XM")));
    EXPECT_TRUE(Menu_Enabled(QStringLiteral("mnuFileProperties")));
    EXPECT_EQ(Tree().SelectedItem().Key(), Key(10, lx));
    EXPECT_EQ(P().strNodeKey, Key(10, lx));
}

// Enter on a quota library's node opens it as a double click does; on a root
// or a file that is open already it changes nothing.
TEST_F(NodeClickTest, EnterOnALibraryNodeOpensIt) {
    Click(Key(10, lx));
    Tree().setFocus();
    // sendEvent delivers at once and does not take ownership, so the events can live on the stack
    // and their effects are complete when the lambda returns.
    const auto press = [this](Qt::Key key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&Tree(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&Tree(), &up);
    };
    // The library case must stay last: it puts frmList_DE in the top-right pane, where the other
    // two cases expect frmProject.
    struct Case {
        QString node;
        QObject* topRight;  // the window of the top-right pane after Enter
    } cases[] = {{QStringLiteral("R定额"), &frmProject::Instance()},
                 {Key(10, lx), &frmProject::Instance()},
                 {Key(1, 10), &frmList_DE::Instance()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node.toStdString());
        Tree().SetSelectedItem(Tree().ItemByKey(c.node));
        press(Qt::Key_Return);
        EXPECT_EQ(Panes().frmRight_Top(), c.topRight);
        EXPECT_EQ(P().mFiles_XX().SelectedFile()->FID(), lx);
    }
    EXPECT_EQ(P().mFiles_DE().SelectedFile()->FID(), 10);
    EXPECT_EQ(Panes().frmBottom(), &frmSubList_DE::Instance());
}

TEST_F(NodeClickTest, LibraryDetourDisablesAnotherFileWindowUntilBack) {
    Click(Key(9, fl));
    Tree().DoubleClickNode(Tree().ItemByKey(Key(1, 1)));
    EXPECT_FALSE(frmList_FL::Instance().isEnabled());
    P().RestorForm();
    EXPECT_TRUE(frmList_FL::Instance().isEnabled());
    EXPECT_EQ(Panes().frmBottom(), &frmSubList_FL::Instance());
    // A fee-rate file has no list menu of its own, so coming back to one must leave both of these
    // hidden.
    EXPECT_FALSE(Menu_Visible(QStringLiteral("mnuList_XM")));
    EXPECT_FALSE(Menu_Visible(QStringLiteral("mnuList_DJ")));
}

// No file was opened before the library, so there is none to go back to: the bottom pane ends up
// empty and the library's node stays selected.
TEST_F(NodeClickTest, LibraryOpenedFirstReturnsToAnEmptyBottomPane) {
    Tree().DoubleClickNode(Tree().ItemByKey(Key(1, 1)));
    P().RestorForm();
    EXPECT_EQ(Panes().frmRight_Top(), &frmProject::Instance());
    EXPECT_EQ(Panes().frmBottom(), nullptr);
    EXPECT_EQ(Tree().SelectedItem().Key(), Key(1, 1));
    EXPECT_TRUE(Menu_Enabled(QStringLiteral("mnuFileProperties")));
    EXPECT_TRUE(Menu_Visible(QStringLiteral("mnuProject")));
    EXPECT_FALSE(Menu_Visible(QStringLiteral("mnuList_XM")));
    EXPECT_FALSE(Menu_Visible(QStringLiteral("mnuList_DJ")));
}

// ---- property sheet ------------------------------------------------------------------

class RecordingSheet : public PropertySheetView {
public:
    void SetName(const QString& strName) override { name = strName; }
    // Keeps the pointer it was given instead of copying the contents, so a test can tell whose
    // array the sheet was bound to.
    void SetArray(std::shared_ptr<VariantArray> a) override { array = std::move(a); }
    void ReBind() override { ++rebinds; }
    // A start value no file here is named, which tells "SetName was not called" apart from a call
    // with an empty name.
    QString name = QStringLiteral("<unset>");
    std::shared_ptr<VariantArray> array;
    int rebinds = 0;
};

TEST_F(NodeClickTest, PropertyLoadFillsTheSheetOfTheSelectedFile) {
    // The same sheet serves all three steps, so what one step leaves untouched is still there for
    // the next to check.
    RecordingSheet sheet;
    Click(QStringLiteral("R路线"));
    P().Property_Load(sheet);
    EXPECT_EQ(sheet.name, QStringLiteral("<unset>"));
    EXPECT_EQ(sheet.rebinds, 0);

    Click(Key(9, fl));
    P().Property_Load(sheet);
    EXPECT_EQ(sheet.name, QStringLiteral("费率"));
    // Comparing shared pointers compares identity: the sheet must get the file's own array, not an
    // equal copy.
    EXPECT_EQ(sheet.array, P().mFiles_FL().SelectedFile()->PropertyArray);
    EXPECT_EQ(sheet.array->Text(0, 0), QStringLiteral("工程所在地"));
    EXPECT_EQ(sheet.rebinds, 1);

    // Selecting a library changes the name, while the fee-rate file stays selected in its own
    // collection and its array stays in the sheet.
    Click(Key(1, 10));
    P().Property_Load(sheet);
    EXPECT_EQ(sheet.name, QStringLiteral("示例预算定额（二）"));
    EXPECT_EQ(sheet.array, P().mFiles_FL().SelectedFile()->PropertyArray) << "a library keeps the grid's array";
}

}  // namespace
}  // namespace projecttest

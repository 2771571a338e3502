#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "ProjectFixture.h"
#include "database/Kinds.h"
#include "itemlist_gui/frmList_XM.h"
#include "platform/grid/Controls.h"
#include "platform/gui/PaneCommands.h"
#include "platform/gui/Pictures.h"
#include "platform/vb/MsgBox.h"
#include "project_gui/frmProperty.h"
#include "shell_gui/frmMain.h"
#include "support/ScriptedMsgBox.h"

namespace projecttest {
namespace {

using basMain::Menu_Enabled;
using basMain::Menu_Visible;

class FileOperationsTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        pid = NewProject(0);
        Link(pid, 1, 1);
        Link(pid, 10, 1);
    }
    clsProject& P() { return *basMain::gclsProject; }
    void Click(const QString& key) { Tree().ClickNode(Tree().ItemByKey(key)); }
    // A key pressed on the tree, as the user presses it.
    void PressKey(Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&Tree(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&Tree(), &release);
    }
    int Links(std::int32_t lngPID, std::int32_t lngFID) {
        return Count(
            QStringLiteral("SELECT COUNT(*) FROM Proj_File WHERE PID = %1 AND FID = %2").arg(lngPID).arg(lngFID));
    }
    int Registered(std::int32_t lngFID) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM FileName WHERE FID = %1").arg(lngFID));
    }
    std::int32_t pid = 0;
};

// ---- new files --------------------------------------------------------------------

TEST_F(FileOperationsTest, NewEmptyFileIsLabelledAndOpened) {
    Open(pid);
    frmProject::Instance().Data_New(FType::FL, QString());
    const grid::TreeNode node = Tree().SelectedItem();
    ASSERT_TRUE(node);
    EXPECT_EQ(node.Text(), QStringLiteral("请输入名称"));
    EXPECT_EQ(node.Parent().Key(), QStringLiteral("R费率"));
    const std::int32_t fid = basPublic::File_KeyFID(node.Key());
    EXPECT_EQ(Text(QStringLiteral("SELECT IIf(Name IS NULL, '', Name) FROM FileName WHERE FID = %1").arg(fid)),
              QStringLiteral("请输入名称"));
    EXPECT_EQ(Links(pid, fid), 1);
    EXPECT_GT(Count(QStringLiteral("SELECT COUNT(*) FROM Propertys WHERE FID = %1").arg(fid)), 0);
    // Opened at once: the selected fee-rate file, its menus.
    ASSERT_TRUE(P().mFiles_FL().SelectedFile());
    EXPECT_EQ(P().mFiles_FL().SelectedFile()->FID(), fid);
    EXPECT_EQ(P().strNodeKey, node.Key());
    EXPECT_TRUE(Menu_Enabled(QStringLiteral("mnuFileProperties")));
    EXPECT_FALSE(basMain::blnFileAdding);
}

// Every kind of new file is stored with the name its node shows, so that its
// name is never empty in the registry; a rename typed with F2 that is refused
// leaves that name, in the tree, in the object and in the registry.
TEST_F(FileOperationsTest, ANewFileIsStoredWithTheNameItShows) {
    Open(pid);
    Tree().show();
    const QString shown = QStringLiteral("请输入名称");
    for (const int ftype : {10, 11, 12, 13, 8, 9}) {
        SCOPED_TRACE(ftype);
        frmProject::Instance().Data_New(static_cast<FType>(ftype), QString());
        const grid::TreeNode node = Tree().SelectedItem();
        ASSERT_TRUE(node);
        ASSERT_TRUE(node.Parent());
        const std::int32_t fid = basPublic::File_KeyFID(node.Key());
        const QString stored = QStringLiteral("SELECT IIf(Name IS NULL, 'NULL', Name) FROM FileName WHERE FID = %1");
        EXPECT_EQ(node.Text(), shown);
        EXPECT_EQ(Text(stored.arg(fid)), shown);
        // F2, a name no file can have, Enter: refused.
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("文件名称为空、过长或含有不能用于文件名的字符（\\/:*?\"<>|），请改名！"), vb::vbOK);
        Tree().setFocus();
        PressKey(Qt::Key_F2);
        QLineEdit* editor = Tree().findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("a:b"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(Tree().ItemByKey(node.Key()).Text(), shown);
        EXPECT_EQ(Text(stored.arg(fid)), shown);
    }
}

TEST_F(FileOperationsTest, NewFileFromAPathIsNamedByItsTitleAndNotOpened) {
    Open(pid);
    frmProject::Instance().Data_New(FType::DJ, folder + QStringLiteral("导入/单价文件.甲.DJ"));
    const grid::TreeNode node = Tree().SelectedItem();
    EXPECT_EQ(node.Text(), QStringLiteral("单价文件.甲"));
    const std::int32_t fid = basPublic::File_KeyFID(node.Key());
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM FileName WHERE FID = %1").arg(fid)), QStringLiteral("单价文件.甲"));
    EXPECT_EQ(P().mFiles_DJ().FileCount(), 1);
    EXPECT_FALSE(P().mFiles_DJ().SelectedFile()) << "not opened";
    EXPECT_TRUE(P().strNodeKey.isEmpty());
}

TEST_F(FileOperationsTest, AddingALibraryTheProjectHoldsAddsNoSecondNode) {
    Open(pid);
    const int nodes = Tree().Count();
    const QString key = P().AddItem(FType::YSDE, folder + QStringLiteral("定额标准/示例预算定额.DE1"));
    EXPECT_EQ(key, Key(1, 1));
    EXPECT_EQ(Tree().Count(), nodes);
    EXPECT_EQ(P().mFiles_DE().FileCount(), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FileName WHERE FType = 1")), 2);
}

// The new-file commands raise their flag only while they run; the new cost
// file gets the standard item list of its kind.
TEST_F(FileOperationsTest, NewFileCommandsRaiseTheirFlagsOnlyWhileTheyRun) {
    Open(pid);
    // The new route files name no fee-rate file: the sub-item pane says so for
    // each item made current.
    vb::SetMsgBoxResponder([](const vb::MsgBoxRequest& box) {
        EXPECT_EQ(box.prompt, QStringLiteral("请先建立并选择项目采用的综合费率文件！"));
        return vb::vbOK;
    });
    frmMain::Instance().Menu_Click(QStringLiteral("mnuNewLX"));
    EXPECT_FALSE(basMain::blnNewXX);
    const grid::TreeNode node = Tree().SelectedItem();
    ASSERT_TRUE(node);
    EXPECT_EQ(node.Parent().Key(), QStringLiteral("R路线"));
    const std::int32_t fid = basPublic::File_KeyFID(node.Key());
    // Filled from the standard items of a budget route file while the command ran.
    EXPECT_GT(Count(QStringLiteral("SELECT COUNT(*) FROM List WHERE FID = %1").arg(fid)), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM List WHERE FID = %1 AND WBS = '1'").arg(fid)), 1);
    // Outside the command the flag is down: a file added then stays empty.
    frmProject::Instance().Data_New(FType::LX, QString());
    const std::int32_t plain = basPublic::File_KeyFID(Tree().SelectedItem().Key());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM List WHERE FID = %1").arg(plain)), 0);

    frmMain::Instance().Menu_Click(QStringLiteral("mnuNewFL"));
    EXPECT_FALSE(basMain::blnNewFL);
    EXPECT_EQ(Tree().SelectedItem().Parent().Key(), QStringLiteral("R费率"));

    // The toolbar key follows the selected node's root: a file node's root.
    Click(Key(10, fid));
    frmMain::Instance().tbToolBar_ButtonClick(QStringLiteral("New"));
    EXPECT_FALSE(basMain::blnNewXX);
    EXPECT_EQ(Children(QStringLiteral("R路线")).size(), 3);
}

TEST_F(FileOperationsTest, ToolbarNewDoesNothingWhileALibraryHoldsThePanes) {
    Open(pid);
    Tree().DoubleClickNode(Tree().ItemByKey(Key(1, 1)));
    const int files = Count(QStringLiteral("SELECT COUNT(*) FROM FileName"));
    frmMain::Instance().tbToolBar_ButtonClick(QStringLiteral("New"));
    EXPECT_FALSE(basMain::blnNewXX);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FileName")), files);
    P().RestorForm();
    Click(QStringLiteral("R单价"));
    frmMain::Instance().tbToolBar_ButtonClick(QStringLiteral("New"));
    EXPECT_EQ(Children(QStringLiteral("R单价")), QStringList({QStringLiteral("请输入名称")}));
}

TEST_F(FileOperationsTest, ProjectsOfAnotherKindLackTheBidSectionRoot) {
    const std::int32_t p6 = NewProject(6);
    Open(p6);
    basMain::New_LXB();
    basMain::New_FL();
    EXPECT_EQ(Tree().Count(), 4);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Proj_File WHERE PID = %1").arg(p6)), 0);
}

// ---- renaming ------------------------------------------------------------------------

TEST_F(FileOperationsTest, LabelEditRenamesTheFile) {
    const std::int32_t lx = NewFile(10, QStringLiteral("旧名"), pid);
    const std::int32_t dj = NewFile(8, QStringLiteral("单价"), pid);
    Open(pid);
    Click(Key(10, lx));
    EXPECT_TRUE(Tree().EditLabel(Tree().ItemByKey(Key(10, lx)), QStringLiteral("新名")));
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM FileName WHERE FID = %1").arg(lx)), QStringLiteral("新名"));
    EXPECT_EQ(P().mFiles_XX().SelectedFile()->Name, QStringLiteral("新名"));
    Click(Key(8, dj));
    EXPECT_TRUE(Tree().EditLabel(Tree().ItemByKey(Key(8, dj)), QStringLiteral("单价乙")));
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM FileName WHERE FID = %1").arg(dj)), QStringLiteral("单价乙"));
}

// A name that cannot name the file's export file (empty, too long, or with one
// of \ / : * ? " < > |) is refused, and so is the name of another file of the
// kind in the project: the file and its node keep their name.
TEST_F(FileOperationsTest, LabelEditRefusesANameThatCannotBeAFileName) {
    const std::int32_t lx = NewFile(10, QStringLiteral("路线甲"), pid);
    NewFile(10, QStringLiteral("路线乙"), pid);
    const std::int32_t dj = NewFile(8, QStringLiteral("路线丙"), pid);
    Open(pid);
    Click(Key(10, lx));
    const QString bad = QStringLiteral("文件名称为空、过长或含有不能用于文件名的字符（\\/:*?\"<>|），请改名！");
    const struct {
        QString typed;
        QString message;  // "" : taken
    } cases[] = {{QStringLiteral("甲/乙\"标"), bad},
                 {QString(), bad},
                 {QStringLiteral("a:b"), bad},
                 {QString(250, QChar(0x8DEF)), bad},
                 {QStringLiteral("路线乙"), QStringLiteral("建设项目中已有名为“路线乙”的文件，请改名！")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(c.message, vb::vbOK);
        EXPECT_FALSE(Tree().EditLabel(Tree().ItemByKey(Key(10, lx)), c.typed));
        EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM FileName WHERE FID = %1").arg(lx)), QStringLiteral("路线甲"));
        EXPECT_EQ(Tree().ItemByKey(Key(10, lx)).Text(), QStringLiteral("路线甲"));
    }
    // A unit-price file's name is free for a route file: they export to other extensions.
    testsupport::ScriptedMsgBox boxes;
    EXPECT_TRUE(Tree().EditLabel(Tree().ItemByKey(Key(10, lx)), QStringLiteral("路线丙")));
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM FileName WHERE FID = %1").arg(dj)), QStringLiteral("路线丙"));
}

// A node chosen with the arrow keys is opened as a click opens it, so that the
// label edit renames the file of that node and no other.
TEST_F(FileOperationsTest, KeyboardChosenNodeIsTheOneRenamed) {
    const std::int32_t a = NewFile(10, QStringLiteral("甲"), pid);
    const std::int32_t b = NewFile(10, QStringLiteral("乙"), pid);
    Open(pid);
    Tree().ItemByKey(QStringLiteral("R路线")).Item()->setExpanded(true);
    Click(Key(10, a));
    PressKey(Qt::Key_Down);
    ASSERT_EQ(Tree().SelectedItem().Key(), Key(10, b));
    EXPECT_EQ(P().mFiles_XX().SelectedFile()->FID(), b) << "the keys open the node as a click does";
    EXPECT_EQ(P().strNodeKey, Key(10, b));
    EXPECT_TRUE(Tree().EditLabel(Tree().SelectedItem(), QStringLiteral("新名")));
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM FileName WHERE FID = %1").arg(a)), QStringLiteral("甲"));
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM FileName WHERE FID = %1").arg(b)), QStringLiteral("新名"));
    EXPECT_EQ(Children(QStringLiteral("R路线")), QStringList({QStringLiteral("甲"), QStringLiteral("新名")}));
    // Back up with the keys: the first file is opened again.
    PressKey(Qt::Key_Up);
    EXPECT_EQ(P().mFiles_XX().SelectedFile()->FID(), a);
}

// A unit-price node reached by the keys before any unit-price file was opened:
// renaming it and filling the property sheet take that file.
TEST_F(FileOperationsTest, KeyboardChosenUnitPriceFileIsRenamedAndShown) {
    const std::int32_t lx = NewFile(10, QStringLiteral("路线"), pid);
    const std::int32_t dj = NewFile(8, QStringLiteral("单价甲"), pid);
    Open(pid);
    Click(Key(10, lx));
    const grid::TreeNode root = Tree().ItemByKey(QStringLiteral("R单价"));
    Tree().SetSelectedItem(root);  // the cursor on the root, as the keys leave it
    root.Item()->setExpanded(true);
    PressKey(Qt::Key_Down);
    ASSERT_EQ(Tree().SelectedItem().Key(), Key(8, dj));
    EXPECT_TRUE(Tree().EditLabel(Tree().SelectedItem(), QStringLiteral("单价乙")));
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM FileName WHERE FID = %1").arg(dj)), QStringLiteral("单价乙"));
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM FileName WHERE FID = %1").arg(lx)), QStringLiteral("路线"));

    struct Sheet : PropertySheetView {
        void SetName(const QString& strName) override { name = strName; }
        void SetArray(std::shared_ptr<VariantArray> a) override { array = std::move(a); }
        void ReBind() override {}
        QString name;
        std::shared_ptr<VariantArray> array;
    } sheet;
    P().Property_Load(sheet);
    EXPECT_EQ(sheet.name, QStringLiteral("单价乙"));
    EXPECT_EQ(sheet.array, P().mFiles_DJ().Item(Key(8, dj))->PropertyArray);
}

// The file of the node is renamed and shown even when the collection's selected
// member is another file or none (the node set without opening it).
TEST_F(FileOperationsTest, RenameAndPropertiesTakeTheFileOfTheNode) {
    const std::int32_t lx = NewFile(10, QStringLiteral("路线"), pid);
    const std::int32_t dj = NewFile(8, QStringLiteral("单价甲"), pid);
    Open(pid);
    Click(Key(10, lx));
    Tree().SetSelectedItem(Tree().ItemByKey(Key(8, dj)));
    ASSERT_FALSE(P().mFiles_DJ().SelectedFile());
    EXPECT_TRUE(Tree().EditLabel(Tree().SelectedItem(), QStringLiteral("新单价")));
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM FileName WHERE FID = %1").arg(dj)), QStringLiteral("新单价"));
    struct Sheet : PropertySheetView {
        void SetName(const QString& strName) override { name = strName; }
        void SetArray(std::shared_ptr<VariantArray>) override {}
        void ReBind() override {}
        QString name;
    } sheet;
    P().Property_Load(sheet);
    EXPECT_EQ(sheet.name, QStringLiteral("新单价"));
}

TEST_F(FileOperationsTest, RootsAndLibrariesKeepTheirNames) {
    Open(pid);
    Click(QStringLiteral("R路线"));
    EXPECT_FALSE(Tree().EditLabel(Tree().ItemByKey(QStringLiteral("R路线")), QStringLiteral("x")));
    EXPECT_EQ(Tree().ItemByKey(QStringLiteral("R路线")).Text(), QStringLiteral("路线"));
    Click(Key(1, 1));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("不允许更改定额的名称！"), vb::vbOK);
    EXPECT_FALSE(Tree().EditLabel(Tree().ItemByKey(Key(1, 1)), QStringLiteral("x")));
    EXPECT_EQ(Tree().ItemByKey(Key(1, 1)).Text(), QStringLiteral("示例预算定额"));
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM FileName WHERE FID = 1")), QStringLiteral("示例预算定额"));
}

// ---- deleting ------------------------------------------------------------------------

TEST_F(FileOperationsTest, DeletingSelectsTheNextThenThePreviousSibling) {
    const std::int32_t a = NewFile(10, QStringLiteral("甲"), pid);
    const std::int32_t b = NewFile(10, QStringLiteral("乙"), pid);
    const std::int32_t c = NewFile(10, QStringLiteral("丙"), pid);
    Open(pid);
    Click(Key(10, b));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("您正删除文件:乙，是否继续？"), vb::vbYes);
    frmProject::Instance().Data_Delete();
    EXPECT_EQ(Registered(b), 0);
    EXPECT_EQ(Links(pid, b), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Propertys WHERE FID = %1").arg(b)), 0);
    EXPECT_EQ(Tree().SelectedItem().Key(), Key(10, c));
    EXPECT_EQ(P().mFiles_XX().SelectedFile()->FID(), c) << "the sibling is opened";
    EXPECT_EQ(P().mFiles_XX().FileCount(), 2);

    boxes.Expect(QStringLiteral("您正删除文件:丙，是否继续？"), vb::vbYes);
    frmProject::Instance().Data_Delete();
    EXPECT_EQ(Tree().SelectedItem().Key(), Key(10, a));
    EXPECT_EQ(P().mFiles_XX().SelectedFile()->FID(), a);

    boxes.Expect(QStringLiteral("您正删除文件:甲，是否继续？"), vb::vbYes);
    frmProject::Instance().Data_Delete();
    EXPECT_EQ(Tree().SelectedItem().Key(), QStringLiteral("R路线"));
    EXPECT_EQ(basMain::gclsFormsManager->frmLeft_Top(), nullptr);
    EXPECT_EQ(basMain::gclsFormsManager->frmBottom(), nullptr);
    EXPECT_FALSE(Menu_Visible(QStringLiteral("mnuList_XM")));
    EXPECT_TRUE(P().strNodeKey.isEmpty());
    EXPECT_EQ(P().mFiles_XX().FileCount(), 0);
}

// A bid-section root left without files hides both menus its files show: the
// bill menu went on showing while the item list menu was hidden.
TEST_F(FileOperationsTest, DeletingTheLastBidSectionHidesItsBillMenuToo) {
    const std::int32_t a = NewFile(12, QStringLiteral("一标"), pid, 11);
    Open(pid);
    Click(Key(12, a));
    ASSERT_TRUE(Menu_Visible(QStringLiteral("mnuList_XM")));
    ASSERT_TRUE(Menu_Visible(QStringLiteral("mnuList_BD")));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("您正删除文件:一标，是否继续？"), vb::vbYes);
    frmProject::Instance().Data_Delete();
    EXPECT_EQ(Tree().SelectedItem().Key(), QStringLiteral("R路标"));
    EXPECT_FALSE(Menu_Visible(QStringLiteral("mnuList_XM")));
    EXPECT_FALSE(Menu_Visible(QStringLiteral("mnuList_BD")));
}

// The node chosen without a click (by the keyboard) is the one deleted, not
// the file that was opened last.
TEST_F(FileOperationsTest, DeletingTheSelectedNodesFileWhicheverWasOpened) {
    const std::int32_t a = NewFile(8, QStringLiteral("甲"), pid);
    const std::int32_t b = NewFile(8, QStringLiteral("乙"), pid);
    Open(pid);
    Click(Key(8, a));
    Tree().SetSelectedItem(Tree().ItemByKey(Key(8, b)));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("您正删除文件:乙，是否继续？"), vb::vbYes);
    frmProject::Instance().Data_Delete();
    EXPECT_EQ(Registered(b), 0);
    EXPECT_EQ(Links(pid, b), 0);
    EXPECT_EQ(Registered(a), 1);
    EXPECT_EQ(Links(pid, a), 1);
    EXPECT_EQ(Children(QStringLiteral("R单价")), QStringList({QStringLiteral("甲")}));
}

TEST_F(FileOperationsTest, DeleteAnsweredNoChangesNothing) {
    const std::int32_t a = NewFile(10, QStringLiteral("甲"), pid);
    Open(pid);
    Click(Key(10, a));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(vb::vbNo);
    frmProject::Instance().Data_Delete();
    EXPECT_EQ(Registered(a), 1);
    EXPECT_TRUE(Tree().Node(Key(10, a)));
}

// A cost file goes from the registry even when another project links it; a
// unit-price file that another project uses only loses this project's link.
TEST_F(FileOperationsTest, DeletingSharedFiles) {
    const std::int32_t other = NewProject(0, QStringLiteral("P-2"), QStringLiteral("另一项目"));
    const std::int32_t lx = NewFile(10, QStringLiteral("路线"), pid);
    const std::int32_t dj = NewFile(8, QStringLiteral("单价"), pid);
    Link(other, lx, 10);
    Link(other, dj, 8);
    Open(pid);
    testsupport::ScriptedMsgBox boxes;
    Click(Key(8, dj));
    boxes.Expect(vb::vbYes);
    frmProject::Instance().Data_Delete();
    EXPECT_EQ(Registered(dj), 1);
    EXPECT_EQ(Links(pid, dj), 0);
    EXPECT_EQ(Links(other, dj), 1);
    EXPECT_EQ(Tree().SelectedItem().Key(), QStringLiteral("R单价"));
    EXPECT_FALSE(Menu_Visible(QStringLiteral("mnuList_DJ")));

    Click(Key(10, lx));
    boxes.Expect(vb::vbYes);
    frmProject::Instance().Data_Delete();
    EXPECT_EQ(Registered(lx), 0);
    EXPECT_EQ(Links(other, lx), 0);

    Open(other);
    EXPECT_EQ(Children(QStringLiteral("R单价")), QStringList({QStringLiteral("单价")}));
    EXPECT_TRUE(Children(QStringLiteral("R路线")).isEmpty());
}

TEST_F(FileOperationsTest, RootsAndSystemLibrariesAreRefused) {
    Open(pid);
    testsupport::ScriptedMsgBox boxes;
    Click(QStringLiteral("R路线"));
    boxes.Expect(QStringLiteral("您正删除文件:路线，是否继续？"), vb::vbYes);
    boxes.Expect(QStringLiteral("您不能删除根目录！"), vb::vbOK);
    basMain::Menu_SetVisible(QStringLiteral("mnuList_XM"), true);
    frmProject::Instance().Data_Delete();
    EXPECT_FALSE(Menu_Visible(QStringLiteral("mnuList_XM")));
    EXPECT_EQ(Tree().Count(), 9);

    Click(Key(1, 1));
    boxes.Expect(QStringLiteral("您正删除文件:示例预算定额，是否继续？"), vb::vbYes);
    boxes.Expect(QStringLiteral("您不能删除系统中的部颁标准定额！"), vb::vbOK);
    frmProject::Instance().Data_Delete();
    EXPECT_TRUE(Tree().Node(Key(1, 1)));
    EXPECT_EQ(Links(pid, 1), 1);
    EXPECT_EQ(P().mFiles_DE().FileCount(), 2);

    // Library 10 is shipped too (every number below 80 is): it stays, link and all.
    Click(Key(1, 10));
    boxes.Expect(QStringLiteral("您正删除文件:示例预算定额（二），是否继续？"), vb::vbYes);
    boxes.Expect(QStringLiteral("您不能删除系统中的部颁标准定额！"), vb::vbOK);
    frmProject::Instance().Data_Delete();
    EXPECT_TRUE(Tree().Node(Key(1, 10)));
    EXPECT_EQ(Links(pid, 10), 1);
    EXPECT_EQ(Registered(10), 1);
    EXPECT_EQ(P().mFiles_DE().FileCount(), 2);
}

// Any file numbered below 80 is the system's own: not deleted, not renamed,
// its sheet not stored; number 80 is the first a user's file can have.
TEST_F(FileOperationsTest, ShippedFilesAreNeitherDeletedNorRenamedNorStored) {
    Exec(QStringLiteral("INSERT INTO FileName (FID, FType, Name) VALUES (79, 8, '系统单价'), (80, 8, '用户单价')"));
    Exec(
        QStringLiteral("INSERT INTO Propertys (FID, Row, PValue) SELECT f.FID, p.Row, p.PValue FROM ParamXM p, "
                       "FileName f WHERE p.TableNo = 10 AND f.FID IN (79, 80)"));
    Link(pid, 79, 8);
    Link(pid, 80, 8);
    Open(pid);
    testsupport::ScriptedMsgBox boxes;
    Click(Key(8, 79));
    boxes.Expect(QStringLiteral("不允许更改系统自带文件的名称！"), vb::vbOK);
    EXPECT_FALSE(Tree().EditLabel(Tree().ItemByKey(Key(8, 79)), QStringLiteral("改名")));
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM FileName WHERE FID = 79")), QStringLiteral("系统单价"));
    EXPECT_EQ(Tree().ItemByKey(Key(8, 79)).Text(), QStringLiteral("系统单价"));

    frmProperty& sheet = frmProperty::Instance();
    P().Property_Load(sheet);
    boxes.Expect(QStringLiteral("不允许更改系统自带文件的名称！"), vb::vbOK);
    sheet.tbName->SetText(QStringLiteral("改名"));
    QTest::keyClick(sheet.tbName, Qt::Key_Return);
    EXPECT_EQ(sheet.tbName->Text(), QStringLiteral("系统单价"));
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM FileName WHERE FID = 79")), QStringLiteral("系统单价"));
    P().mFiles_DJ().Item(Key(8, 79))->PropertyArray->SetValue(0, 2, platform::Variant(123.0));
    sheet.btnOK_Click();
    EXPECT_NE(Text(QStringLiteral("SELECT PValue FROM Propertys WHERE FID = 79 AND Row = 0")), QStringLiteral("123"));

    Click(Key(8, 79));
    boxes.Expect(QStringLiteral("您正删除文件:系统单价，是否继续？"), vb::vbYes);
    boxes.Expect(QStringLiteral("您不能删除系统自带的文件！"), vb::vbOK);
    frmProject::Instance().Data_Delete();
    EXPECT_EQ(Registered(79), 1);
    EXPECT_EQ(Links(pid, 79), 1);
    EXPECT_TRUE(Tree().Node(Key(8, 79)));

    Click(Key(8, 80));
    EXPECT_TRUE(Tree().EditLabel(Tree().ItemByKey(Key(8, 80)), QStringLiteral("改名")));
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM FileName WHERE FID = 80")), QStringLiteral("改名"));
    boxes.Expect(QStringLiteral("您正删除文件:改名，是否继续？"), vb::vbYes);
    frmProject::Instance().Data_Delete();
    EXPECT_EQ(Links(pid, 80), 0);
}

TEST_F(FileOperationsTest, DeletingASupplementaryLibrarySelectsItsSibling) {
    Library(QStringLiteral("补充定额"), 1);
    Exec(QStringLiteral("INSERT INTO FileName (FID, FType, Name) VALUES (200, 1, '补充定额')"));
    Link(pid, 200, 1);
    Open(pid);
    Click(Key(1, 200));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(vb::vbYes);
    frmProject::Instance().Data_Delete();
    EXPECT_EQ(Registered(200), 0);
    EXPECT_EQ(Links(pid, 200), 0);
    EXPECT_EQ(Tree().SelectedItem().Key(), Key(1, 10));
    EXPECT_EQ(P().mFiles_DE().SelectedFile()->FID(), 10);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("定额标准/补充定额.DE1"))) << "the database file stays";
}

// ---- sharing -------------------------------------------------------------------------

TEST_F(FileOperationsTest, SharingLinksOnceAndSelectsTheFile) {
    const std::int32_t other = NewProject(0, QStringLiteral("P-2"), QStringLiteral("另一项目"));
    const std::int32_t fl = NewFile(9, QStringLiteral("共享费率"), other);
    Open(pid);
    const QString key = P().FileShare(fl, FType::FL, QStringLiteral("共享费率"));
    EXPECT_EQ(key, Key(9, fl));
    EXPECT_EQ(Links(pid, fl), 1);
    EXPECT_EQ(Children(QStringLiteral("R费率")), QStringList({QStringLiteral("共享费率")}));
    EXPECT_EQ(P().mFiles_FL().SelectedFile()->FID(), fl);
    EXPECT_EQ(P().FileShare(fl, FType::FL, QStringLiteral("共享费率")), key);
    EXPECT_EQ(Links(pid, fl), 1);
    EXPECT_EQ(Children(QStringLiteral("R费率")).size(), 1);
    EXPECT_EQ(P().mFiles_FL().FileCount(), 1);
    // An unnamed file shows the label that asks for a name.
    const std::int32_t dj = NewFile(8, QString(), other);
    P().FileShare(dj, FType::DJ, QString());
    EXPECT_EQ(Tree().ItemByKey(Key(8, dj)).Text(), QStringLiteral("请输入名称"));
}

// ---- the pane ------------------------------------------------------------------------

// The main window reaches the pane through its pane commands; copy and paste
// have nothing to do here.
TEST_F(FileOperationsTest, CopyAndPasteDoNothing) {
    Open(pid);
    const int nodes = Tree().Count();
    PaneCommands* pane = PaneCommands_Of(&frmProject::Instance());
    ASSERT_NE(pane, nullptr);
    testsupport::ScriptedMsgBox boxes;
    pane->Data_Copy();
    pane->Data_Paste();
    EXPECT_EQ(Tree().Count(), nodes);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(FileOperationsTest, ClickNodeHandlesTheKeyAsAClick) {
    const std::int32_t lx = NewFile(11, QStringLiteral("大桥"), pid);
    Open(pid);
    frmProject::Instance().ClickNode(Key(11, lx));
    EXPECT_EQ(P().mFiles_XX().SelectedFile()->FID(), lx);
    EXPECT_EQ(basMain::gclsFormsManager->frmLeft_Top(), &frmList_XM::Instance());
}

}  // namespace
}  // namespace projecttest

namespace projecttest {
namespace {

// Every file node shows the picture of its kind from the icon theme, a root
// with files a folder (open while expanded); a file added later gets its
// picture too. Without an installed theme the folders are the style's and the
// files show their text alone.
TEST_F(FileOperationsTest, FilesShowTheirKindsPictureAndRootsAFolder) {
    Open(pid);
    frmProject::Instance().Data_New(FType::FL, QString());
    const bool themed = !Pictures::ThemeName().isEmpty();
    int files = 0;
    for (const grid::TreeNode& node : Tree().Nodes()) {
        const QIcon icon = node.Item()->icon(0);
        if (!node.Parent()) {
            EXPECT_EQ(icon.isNull(), node.Children() == 0) << node.Key().toStdString();
            continue;
        }
        ++files;
        EXPECT_EQ(icon.isNull(), !themed) << node.Key().toStdString();
    }
    EXPECT_EQ(files, 3);  // the two libraries and the new fee-rate file
}

}  // namespace
}  // namespace projecttest

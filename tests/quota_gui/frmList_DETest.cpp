// The chapter tree of a quota library: building, node clicks, new sections,
// quota codes of new quotas and renaming.

#include <QApplication>
#include <QLineEdit>

#include "quota_gui/QuotaWindowsFixture.h"
#include "support/gui/GridMouse.h"

namespace quotagui {
namespace {

using Chapters = QuotaWindowsFixture;

// Activation has two results here: the tree, with sections nested under chapters, and a selected
// first row that also becomes LastNode without any click from the test.
TEST_F(Chapters, ActivationBuildsTheTreeAndHandlesTheFirstRowAsClicked) {
    BudgetLibrary(108, QStringLiteral("补充预算"));
    Open(108, 1);
    Activate();
    const grid::TreeNode root = Tree().treList->Node(QStringLiteral("ROOT"));
    ASSERT_TRUE(root);
    EXPECT_EQ(root.Text(), QStringLiteral("补充预算"));
    EXPECT_TRUE(root.Expanded());
    // A node's text is its SerialNo, a point and its Name, so the helpers look nodes up by strings
    // such as "1.路基工程".
    EXPECT_EQ(Children(root), (QStringList{"1.路基工程", "2.路面工程"}));
    EXPECT_EQ(Children(Node("1.路基工程")), (QStringList{"1.人工挖运土方", "2.机械挖运土方"}));
    EXPECT_EQ(Children(Node("2.路面工程")), QStringList{"1.稳定土"});
    EXPECT_EQ(Tree().treList->SelectedItem().Text(), QStringLiteral("1.路基工程"));
    EXPECT_EQ(Tree().LastNode().Text(), QStringLiteral("1.路基工程"));

    Click(QStringLiteral("1.人工挖运土方"));
    EXPECT_EQ(Column(*Grids().tdbgSubList_DE, 0), (QStringList{"1010001", "1010002", "1010005"}));
    // The first quota is current: its consumption, labour first, 999 last.
    EXPECT_EQ(Column(*Grids().tdbgValue, 0), (QStringList{"1", "101", "1401", "999"}));
    EXPECT_EQ(Grids().tdbgValue->CellText(0, 3), QStringLiteral("3.00"));
    EXPECT_EQ(Grids().tdbgValue->CellText(0, 4), QStringLiteral("0.500"));

    // Coming back to the same library keeps the tree and the node.
    Tree().Form_Activate();
    // A rebuild would select the first row again and LastNode would go back to "1.路基工程"; still
    // finding the clicked section shows that the second activation left the tree alone.
    EXPECT_EQ(Tree().LastNode().Text(), QStringLiteral("1.人工挖运土方"));
}

// With no rows in List there is no first row to handle as clicked, so LastNode stays null and the
// single node counted is the root.
TEST_F(Chapters, AnEmptyListShowsTheRootAlone) {
    Library(108, 1, QStringLiteral("空库"));
    Open(108, 1);
    Activate();
    EXPECT_EQ(Tree().treList->Count(), 1);
    EXPECT_FALSE(Tree().LastNode());
}

TEST_F(Chapters, ARowWhoseParentIsMissingHangsUnderTheRoot) {
    // The row names chapter 9 as its parent, but no row has Code 9. It must still appear in the
    // tree rather than be dropped.
    Library(108, 1, QStringLiteral("孤节"),
            {"INSERT INTO List (Code, Name, Parent, SerialNo, First, Count) VALUES (9010, '孤立', 9, 1, 9010001, 0)"});
    Open(108, 1);
    Activate();
    EXPECT_EQ(Children(Tree().treList->Node(QStringLiteral("ROOT"))), QStringList{"1.孤立"});
}

// One case of adding a section: the library kind and its starting rows, the chapter clicked, then
// the expected code, serial and first quota code of the new row. The siblings are the chapter's
// children afterwards, the new one included.
struct NewSectionCase {
    const char* name;
    int kind;
    QStringList rows;
    const char* chapter;
    int code, serial, first;
    QStringList siblings;
};

class NewSection : public QuotaWindowsFixture, public ::testing::WithParamInterface<NewSectionCase> {};

TEST_P(NewSection, TakesTheNextSerialAndTheCodeOfItsKind) {
    const NewSectionCase& c = GetParam();
    Library(108, c.kind, QStringLiteral("补充"), c.rows);
    Open(108, c.kind);
    Activate();
    Click(QString::fromUtf8(c.chapter));
    Tree().Data_New();
    const QString where = QStringLiteral("Code = %1").arg(c.code);
    const auto lib = quota::SelectedLibrary();
    // The parent is worked back from the code: 2003 / 1000 = 2 for kind 1, 401 / 100 = 4 for the
    // other kinds. For the first case the expected row is "2|3|2003001|0|"; the last field is
    // empty because IFNULL makes a NULL name read the same as an empty one.
    EXPECT_EQ(
        LibRows(*lib, "SELECT Parent, SerialNo, First, Count, IFNULL(Name, '') FROM List WHERE " + where),
        QStringList{QStringLiteral("%1|%2|%3|0|").arg(c.code / (c.kind == 1 ? 1000 : 100)).arg(c.serial).arg(c.first)});
    // The new section has no name yet, so its label is just the serial and the point, for example
    // "3.".
    EXPECT_EQ(Tree().treList->SelectedItem().Text(), QString::number(c.serial) + ".");
    EXPECT_EQ(Tree().LastNode().Text(), QString::number(c.serial) + ".");
    EXPECT_EQ(Children(Node(QString::fromUtf8(c.chapter))), c.siblings);
    // The new section starts with Count 0, so selecting it must also clear the quota grid.
    EXPECT_EQ(Grids().tdbgSubList_DE->RowCount(), 0);
}

// Parent 0 marks a chapter. It has no sections of its own, so each case adds the ones it needs.
const QString kChapter2 =
    "INSERT INTO List (Code, Name, Parent, SerialNo, First, Count) VALUES (2, '路面', 0, 2, 0, 0)";
const QString kChapter4 =
    "INSERT INTO List (Code, Name, Parent, SerialNo, First, Count) VALUES (4, '桥涵', 0, 4, 0, 0)";

// The code joins chapter and serial, with three digits for the serial in kind 1 (2 and 3 give
// 2003) and two in kinds 3 and 5 (4 and 1 give 401). First appends a quota number 1, of three
// digits in kinds 1 and 3 (401001) but two in kind 5 (40101). In the gap case the serials 1, 2 and
// 5 lead to 6: the highest serial counts, not the number of sections or the first hole. Case names
// become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewSection,
    ::testing::Values(
        NewSectionCase{
            "budget_after_2001_2002",
            1,
            {kChapter2,
             "INSERT INTO List (Code, Name, Parent, SerialNo, First, Count) VALUES (2001, '甲', 2, 1, 2001001, 0)",
             "INSERT INTO List (Code, Name, Parent, SerialNo, First, Count) VALUES (2002, '乙', 2, 2, 2002001, 0)"},
            "2.路面",
            2003,
            3,
            2003001,
            {"1.甲", "2.乙", "3."}},
        NewSectionCase{
            "budget_serial_gap",
            1,
            {kChapter2,
             "INSERT INTO List (Code, Name, Parent, SerialNo, First, Count) VALUES (2001, '甲', 2, 1, 2001001, 0)",
             "INSERT INTO List (Code, Name, Parent, SerialNo, First, Count) VALUES (2002, '乙', 2, 2, 2002001, 0)",
             "INSERT INTO List (Code, Name, Parent, SerialNo, First, Count) VALUES (2005, '丙', 2, 5, 2005001, 0)"},
            "2.路面",
            2006,
            6,
            2006001,
            {"1.甲", "2.乙", "5.丙", "6."}},
        NewSectionCase{"estimate_first_section", 3, {kChapter4}, "4.桥涵", 401, 1, 401001, {"1."}},
        NewSectionCase{"subitem_first_section", 5, {kChapter4}, "4.桥涵", 401, 1, 40101, {"1."}}),
    [](const ::testing::TestParamInfo<NewSectionCase>& info) { return std::string(info.param.name); });

// 增加定额项目 leaves the focus on the chapter tree, on the new section: F2
// names it at once (the name is stored without its number).
TEST_F(Chapters, F2NamesTheNewSectionAtOnce) {
    Library(108, 1, QStringLiteral("补充"), {kChapter2});
    Open(108, 1);
    Activate();
    Tree().resize(300, 400);
    Tree().show();
    // QApplication::focusWidget reports a widget only in the active window, so the form has to be
    // shown and activated before the focus check below.
    QApplication::setActiveWindow(&Tree());
    Click(QStringLiteral("2.路面"));
    Tree().Data_New();
    EXPECT_EQ(QApplication::focusWidget(), Tree().treList);
    testsupport::Key(Tree().treList, Qt::Key_F2);
    QLineEdit* label = nullptr;
    // The editor is found as a visible QLineEdit child of the tree; hidden ones are passed over
    // because they are not being edited.
    for (QLineEdit* line : Tree().treList->findChildren<QLineEdit*>())
        if (line->isVisible()) label = line;
    // This must be an ASSERT, since the lines below use the pointer.
    ASSERT_NE(label, nullptr) << "F2 opened no label editor";
    label->setText(QStringLiteral("1.沥青路面"));
    testsupport::Key(label, Qt::Key_Return);
    // Events still queued after Return are run before the database is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(LibRows(*quota::SelectedLibrary(), "SELECT Name FROM List WHERE Code = 2001"), QStringList{"沥青路面"});
}

TEST_F(Chapters, NewSectionIsRefusedOnTheRootAndInCompositeIndexLibraries) {
    Library(108, 1, QStringLiteral("补充"), {kChapter2});
    Library(109, 7, QStringLiteral("综合"), {kChapter4});
    Open(108, 1);
    Activate();
    // The root is selected directly instead of through Click. Data_New is then refused with a
    // message, as a chapter cannot be added.
    Tree().treList->SetSelectedItem(Tree().treList->Node(QStringLiteral("ROOT")));
    testsupport::ScriptedMsgBox boxes;
    // The expected text and the answer are scripted before the call that raises the box.
    boxes.Expect(QStringLiteral("不能增加章！"), vb::vbOK);
    Tree().Data_New();

    Open(109, 7);
    Tree().Form_Activate();
    Click(QStringLiteral("4.桥涵"));
    boxes.Expect(QStringLiteral("补充综合指标不能增加项目,请直接增加指标定额！"), vb::vbOK);
    Tree().Data_New();
    // The selected library is now 109, and its one row is the chapter it was created with, so the
    // refused call added nothing.
    EXPECT_EQ(LibRows(*quota::SelectedLibrary(), "SELECT COUNT(*) FROM List"), QStringList{"1"});
}

TEST_F(Chapters, NewDECodeCountsEachNewQuotaAndPassesOverTakenCodes) {
    Library(108, 1, QStringLiteral("补充"),
            {kChapter2,
             "INSERT INTO List (Code, Name, Parent, SerialNo, First, Count) VALUES (2003, '丙', 2, 3, 2003001, 0)"});
    const auto opened = Open(108, 1);
    Activate();
    Click(QStringLiteral("3.丙"));
    // The code is First + Count, 2003001 + 0, and Count goes up within the same call, before any
    // quota row exists.
    EXPECT_EQ(Tree().NewDECode(), 2003001);
    const auto lib = quota::SelectedLibrary();
    EXPECT_EQ(LibRows(*lib, "SELECT Count FROM List WHERE Code = 2003"), QStringList{"1"});
    // NewDECode only hands out a number; the test stores the quotas itself. The second one
    // occupies the code that would come next.
    lib->Database()->Execute("INSERT INTO SubList (Code, Name) VALUES (2003001, '新一')");
    lib->Database()->Execute("INSERT INTO SubList (Code, Name) VALUES (2003002, '别处')");
    // 2003002 is taken: the new quota is 2003003, and Count covers it so that
    // the section, which lists Count quotas from First, shows it.
    EXPECT_EQ(Tree().NewDECode(), 2003003);
    // Count spans from First to the code given out: 2003003 - 2003001 + 1 = 3, although one of
    // those codes was skipped over.
    EXPECT_EQ(LibRows(*lib, "SELECT Count FROM List WHERE Code = 2003"), QStringList{"3"});
}

TEST_F(Chapters, SubItemIndexSectionsKeepTheirOwnCodes) {
    Library(
        108, 5, QStringLiteral("分项补充"),
        {kChapter4, "INSERT INTO List (Code, Name, Parent, SerialNo, First, Count) VALUES (401, '甲', 4, 1, 40101, 3)",
         "INSERT INTO List (Code, Name, Parent, SerialNo, First, Count) VALUES (402, '乙', 4, 2, 40201, 2)"});
    Open(108, 5);
    Activate();
    Click(QStringLiteral("1.甲"));
    // In this kind a section's quota codes have two digits after the section code: 40101 + 3 =
    // 40104. Only section 401 may have its Count raised; its neighbour 402 keeps 2.
    EXPECT_EQ(Tree().NewDECode(), 40104);
    EXPECT_EQ(LibRows(*quota::SelectedLibrary(), "SELECT Code, Count FROM List WHERE Parent = 4 ORDER BY Code"),
              (QStringList{"401|4", "402|2"}));
}

TEST_F(Chapters, ANewQuotaCodeOutsideItsSectionsBandIsRefused) {
    Library(108, 1, QStringLiteral("补充"),
            {kChapter2,
             "INSERT INTO List (Code, Name, Parent, SerialNo, First, Count) VALUES (2003, '满', 2, 3, 2003001, 999)"});
    Open(108, 1);
    Activate();
    Click(QStringLiteral("3.满"));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("本节的定额编号已用完，不能再增加定额！"), vb::vbOK);
    // The next code would be 2003001 + 999 = 2004000, which carries into the number of section
    // 2004. The result 0 means no code was given, and Count must stay at 999.
    EXPECT_EQ(Tree().NewDECode(), 0);
    EXPECT_EQ(LibRows(*quota::SelectedLibrary(), "SELECT Count FROM List WHERE Code = 2003"), QStringList{"999"});
}

// Library 1 is one that refuses deletion as a standard library, yet renaming works in it.
TEST_F(Chapters, RenamingStoresTheTextAfterTheFirstPointInEveryLibrary) {
    BudgetLibrary(1);
    Open(1, 1);
    Activate();
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"3.路面", "路面"}, {"路面", "路面"}, {"3.2 桥", "2 桥"}};
    // Only the text up to the first point is cut: "3.2 桥" keeps "2 桥", and a name without a point
    // is stored whole. The typed number has no effect on which row is renamed.
    for (const auto& c : cases) {
        // The node is taken by position, right after the root, so finding it does not depend on
        // the name given in the previous round.
        const grid::TreeNode node = Tree().treList->Nodes().at(1);  // chapter 1
        Tree().treList->SetSelectedItem(node);
        EXPECT_TRUE(Tree().treList->EditLabel(node, QString::fromUtf8(c.typed)));
        EXPECT_EQ(LibRows(*quota::SelectedLibrary(), "SELECT Name FROM List WHERE Code = 1"),
                  QStringList{QString::fromUtf8(c.stored)})
            << c.typed;
    }
    // The root stands for no row.
    const grid::TreeNode root = Tree().treList->Node(QStringLiteral("ROOT"));
    Tree().treList->SetSelectedItem(root);
    // EditLabel returning false means the edit was rejected, and the root keeps the library's
    // title.
    EXPECT_FALSE(Tree().treList->EditLabel(root, QStringLiteral("x")));
    EXPECT_EQ(root.Text(), QStringLiteral("预算定额"));
}

TEST_F(Chapters, DeleteSaysSoInAShippedLibraryAndDoesNothingElsewhere) {
    BudgetLibrary(1);
    BudgetLibrary(108, QStringLiteral("补充"));
    Open(1, 1);
    Activate();
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("您不能对标准定额进行编辑，您可导出为另一名称作为补充定额再编辑！"), vb::vbOK);
    Tree().Data_Delete();
    Open(108, 1);
    // No box is scripted for this second call, as deletion in library 108 is expected to pass
    // silently.
    Tree().Data_Delete();
    // The five rows are the two chapters and three sections that BudgetLibrary creates, all still
    // present.
    EXPECT_EQ(LibRows(*quota::SelectedLibrary(), "SELECT COUNT(*) FROM List"), QStringList{"5"});
}

}  // namespace
}  // namespace quotagui

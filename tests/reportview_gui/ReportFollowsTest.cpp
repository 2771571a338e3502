// The report shown on the tab "报表" follows the commands that rebuild the
// tables behind it: the sample route file computed and summed, a report shown,
// a figure changed in the stored rows, the command run from the menu; the
// report shown then holds what choosing it afresh shows, and that is the new
// figure. Before, it kept the old figures until another report was chosen.

#include "compute/clsFile_XX_Comput.h"
#include "project/basPublic.h"
#include "reportview_gui/ReportFixture.h"

namespace reportviewtest {
namespace {

class ReportFollows : public ReportFixture {
protected:
    ReportFollows() : ReportFixture(testsupport::SystemDb::kWithSampleProject) {}
    // Every cell of the storage grid shown, row by row.
    QStringList Shown() {
        QStringList cells;
        const auto array = Rep().tdbgReport_ST->Array();
        if (!array) return cells;
        for (int r = 0; r < array->RowCount(); ++r)
            for (int c = 0; c < array->ColCount(); ++c) cells << array->Text(r, c);
        return cells;
    }
};

struct FollowCase {
    const char* command;  // the menu entry run
    const char* key;      // the report shown
    const char* change;   // the stored rows changed before the command
};

TEST_F(ReportFollows, TheReportShownShowsTheTablesTheCommandRebuilt) {
    const FollowCase cases[] = {
        {"mnuComput", "GY03", "UPDATE SubList SET Value = Value * 2 WHERE FID = 110"},
        {"mnuSum", "GY01_1", "UPDATE List SET SLValue1 = SLValue1 + 7.25 WHERE FID = 110 AND WBS = '1'"},
    };
    const auto file = OpenSample();
    ASSERT_TRUE(file);
    {
        testsupport::ScriptedMsgBox boxes;  // fails on any question
        compute::Comput(*file);
        frmMain::Instance().Menu_Click(QStringLiteral("mnuSum"));
    }
    W().Form_Activate();
    W().tbList_XM->Select(QStringLiteral("报表"));
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.command);
        testsupport::ScriptedMsgBox boxes;
        Click(QString::fromLatin1(c.key));
        const QStringList before = Shown();
        ASSERT_FALSE(before.isEmpty());
        sys.db->Database()->Execute(QString::fromLatin1(c.change));
        frmMain::Instance().Menu_Click(QString::fromLatin1(c.command));
        const QStringList followed = Shown();
        // Chosen afresh: another report, then this one again.
        Click(QStringLiteral("GY02"));
        Click(QString::fromLatin1(c.key));
        const QStringList fresh = Shown();
        EXPECT_NE(fresh, before) << "the change shows in the report chosen afresh";
        EXPECT_EQ(followed, fresh);
        EXPECT_TRUE(boxes.Shown().empty());
    }
}

// The report shown belongs to the file the item list shows: another file
// chosen while a report is shown (as a click in the project tree chooses it),
// the report window shows that file's report of the same key, both ways;
// before, it kept the rows of the file left until the report was chosen again.
TEST_F(ReportFollows, AnotherFileChosenShowsItsOwnReport) {
    const auto first = OpenFile(0, 10, QStringLiteral("路线甲"));
    ASSERT_TRUE(first);
    testsupport::ComputProject& p = *project;
    p.Line(fid, QStringLiteral("1.1.1"), 2, {{1, 1}, {101, 0.5}});
    const std::int32_t second = p.CostFile(10, dj, fl, QStringLiteral("路线乙"));
    p.Items(second, {"1", "1.1", "1.1.1", "2"});
    p.Line(second, QStringLiteral("1.1.1"), 7, {{1, 1}, {101, 0.5}});
    auto choose = [this](std::int32_t file) {
        basMain::gclsProject->mFiles_XX().List_Load(basPublic::File_Key(FType::LX, file));
        W().Form_Activate();
    };
    {
        // The computation goes on past the resources the fixture leaves unpriced.
        testsupport::ScriptedMsgBox asked;
        for (int i = 0; i < 2; ++i) asked.Expect(vb::vbYes);
        ASSERT_TRUE(compute::Comput(*p.Open(second)));
        choose(fid);
        ASSERT_TRUE(compute::Comput(*first));
    }
    testsupport::ScriptedMsgBox boxes;  // fails on any question
    W().tbList_XM->Select(QStringLiteral("报表"));
    Click(QStringLiteral("GY03"));
    const QStringList shownFirst = Shown();
    ASSERT_FALSE(shownFirst.isEmpty());
    choose(second);
    const QStringList shownSecond = Shown();
    Click(QStringLiteral("GY02"));
    Click(QStringLiteral("GY03"));
    EXPECT_EQ(shownSecond, Shown()) << "the second file's report, as choosing it shows it";
    EXPECT_NE(shownSecond, shownFirst);
    choose(fid);
    EXPECT_EQ(Shown(), shownFirst);
    EXPECT_TRUE(boxes.Shown().empty());
}

}  // namespace
}  // namespace reportviewtest

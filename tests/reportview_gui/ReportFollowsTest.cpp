// The report shown on the tab "报表" follows the commands that rebuild the
// tables behind it: the sample route file computed and summed, a report shown,
// a figure changed in the stored rows, the command run from the menu; the
// report shown then holds what choosing it afresh shows, and that is the new
// figure. Before, it kept the old figures until another report was chosen.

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
        file->Comput();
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

}  // namespace
}  // namespace reportviewtest

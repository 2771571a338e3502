// The open project in core code, with no view installed (as imports and the
// engine's tests use it): LoadProject fills the collections from the project's
// links, and a click on a node opens the file of its key, the root taken from
// the key itself.

#include <gtest/gtest.h>

#include "database/ProgramState.h"
#include "database/RegistryFixture.h"
#include "database/basPublic_Codes.h"
#include "project/ProjectView.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_FL.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "support/ComputProject.h"
#include "support/ScriptedMsgBox.h"

namespace {

class ProjectWithoutView : public testsupport::RegistryFixture {};

struct ClickCase {
    const char* name;
    QString key;
    // What the collections have selected afterwards (0: none) and where a
    // quota selected from a library goes.
    std::int32_t xx, dj;
    std::int16_t deSelectTo;
};

TEST_F(ProjectWithoutView, LoadsItsFilesAndOpensEachByItsKey) {
    ASSERT_EQ(ProjectView::Get(), nullptr);
    testsupport::ComputProject p(s.db, 0);
    const std::int32_t dj = p.UnitPriceFile(QStringLiteral("单价甲"));
    const std::int32_t fl = p.FeeRateFile(QStringLiteral("费率甲"));
    const std::int32_t route = p.CostFile(10, dj, fl, QStringLiteral("路线甲"));
    const std::int32_t bridge = p.CostFile(11, dj, fl, QStringLiteral("桥梁甲"));
    clsProject& project = *basMain::gclsProject;
    testsupport::ScriptedMsgBox boxes;  // fails on any message

    project.LoadProject();
    EXPECT_EQ(project.mFiles_XX().FileCount(), 2);
    EXPECT_EQ(project.mFiles_DJ().FileCount(), 1);
    EXPECT_EQ(project.mFiles_FL().FileCount(), 1);

    basMain::intDESelectTo = 1;
    const ClickCase cases[] = {
        {"a bridge file", basPublic::File_Key(FType::DQ, bridge), bridge, 0, 3},
        {"a unit-price file", basPublic::File_Key(FType::DJ, dj), bridge, dj, 0},
        {"a root: only the current node", QStringLiteral("R路线"), bridge, dj, 0},
        {"a route file", basPublic::File_Key(FType::LX, route), route, dj, 3},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        project.treProject_NodeClick(c.key);
        EXPECT_EQ(project.strNodeKey, c.key);
        const auto xx = project.mFiles_XX().SelectedFile();
        EXPECT_EQ(xx ? xx->FID() : 0, c.xx);
        const auto price = project.mFiles_DJ().SelectedFile();
        EXPECT_EQ(price ? price->FID() : 0, c.dj);
        EXPECT_EQ(basMain::intDESelectTo, c.deSelectTo);
    }
    EXPECT_EQ(project.mFiles_FL().SelectedFile(), nullptr);
}

}  // namespace

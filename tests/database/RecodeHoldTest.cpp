// A renumbering that holds its file's formulas ends with every formula where
// the trigger of List, following each code as it changes, would have left it;
// while it holds, the formulas wait, and another file's follow at once.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "database/RecodeHold.h"
#include "database/SystemDatabase.h"
#include "database/SystemRows.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Dao.h"
#include "support/Query.h"
#include "support/TestSupport.h"

namespace {

struct RecodeCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> changes;  // in the order the rows take their codes
    QStringList formulas;                                       // of the formula rows, in their order
};

// The item rows 1.3.4 … 1.3.6 (1.3.5 with a child) and four formula rows.
const QStringList kFormulas{"{1.3.4}+{1.3.5}*2%", "{1.3.5.1}-{1.3.6}", "{1.3.40}+{建安费}*1%", "{{1.3.4}}+{1.3.4"};

const RecodeCase kCases[] = {
    // 插入前项 before 1.3.4: the far end first, each parent before its child.
    {"InsertedBefore",
     {{"1.3.6", "1.3.7"}, {"1.3.5", "1.3.6"}, {"1.3.5.1", "1.3.6.1"}, {"1.3.4", "1.3.5"}},
     {"{1.3.5}+{1.3.6}*2%", "{1.3.6.1}-{1.3.7}", "{1.3.40}+{建安费}*1%", "{{1.3.5}}+{1.3.4"}},
    // 1.3.4 and 1.3.5 change places by a parked code.
    {"SwappedByAParkedCode",
     {{"1.3.4", "1.3.9"}, {"1.3.5", "1.3.4"}, {"1.3.5.1", "1.3.4.1"}, {"1.3.9", "1.3.5"}},
     {"{1.3.5}+{1.3.4}*2%", "{1.3.4.1}-{1.3.6}", "{1.3.40}+{建安费}*1%", "{{1.3.5}}+{1.3.4"}},
    // Moved onto the code an item left: what named the one that left follows it, the rest stays.
    {"OntoAFreedCode",
     {{"1.3.6", "1.3.8"}, {"1.3.4", "1.3.6"}},
     {"{1.3.6}+{1.3.5}*2%", "{1.3.5.1}-{1.3.8}", "{1.3.40}+{建安费}*1%", "{{1.3.6}}+{1.3.4"}},
};

class RecodeHoldTest : public ::testing::TestWithParam<RecodeCase> {
protected:
    void SetUp() override {
        path_ = dir_.filePath(SystemDatabase::FileName());
        SystemDatabase::Create(path_, SystemRows::DataFolder(testsupport::SourceDir()));
        db_.setDbPath(path_);
        auto& c = *db_.Database()->connection();
        for (const char* fid : {"200", "201"}) {
            c.Exec(QStringLiteral("INSERT INTO FileName (FID, FType, Name) VALUES (%1, 12, 'f%1')").arg(fid));
            for (const char* wbs : {"1.3", "1.3.4", "1.3.5", "1.3.5.1", "1.3.6"})
                c.Exec(QStringLiteral("INSERT INTO List (FID, WBS) VALUES (%1, '%2')").arg(fid, wbs));
            for (const QString& f : kFormulas)
                c.Exec(QStringLiteral("INSERT INTO SubList_Fml (FID, WBS, ComputFml) VALUES (%1, '1.3', '%2')").arg(fid, f));
            c.Exec(QStringLiteral("UPDATE List SET fmlShare = '{1.3.5}*100%' WHERE FID = %1 AND WBS = '1.3'").arg(fid));
        }
    }
    void Change(const char* fid, const char* from, const char* to) {
        db_.Database()->Execute(QStringLiteral("UPDATE List SET WBS = '%3' WHERE FID = %1 AND WBS = '%2'").arg(fid, from, to));
    }
    QStringList Formulas(const char* fid) {
        return testsupport::Query(*db_.Database())
            .Texts(QStringLiteral("SELECT ComputFml FROM SubList_Fml WHERE FID = %1 ORDER BY ItemID").arg(fid));
    }
    QString Share(const char* fid) {
        return testsupport::Query(*db_.Database())
            .Texts(QStringLiteral("SELECT fmlShare FROM List WHERE FID = %1 AND WBS = '1.3'").arg(fid))
            .value(0);
    }

    QTemporaryDir dir_;
    QString path_;
    clsDB_Tarvo db_;
};

TEST_P(RecodeHoldTest, EndsWhereTheTriggerLeavesEveryFormula) {
    const RecodeCase& c = GetParam();
    // File 200 follows each change at once, file 201 under a hold.
    dao::Transaction trans(*db_.Database());
    RecodeHold hold(*db_.Database(), 201);
    RecodeHold inner(*db_.Database(), 201);  // the outer hold finishes
    for (const auto& [from, to] : c.changes) {
        Change("200", from, to);
        Change("201", from, to);
    }
    EXPECT_EQ(Formulas("200"), c.formulas);
    EXPECT_EQ(Formulas("201"), kFormulas);  // held
    inner.Finish();
    EXPECT_EQ(Formulas("201"), kFormulas);
    hold.Finish();
    trans.Commit();
    EXPECT_EQ(Formulas("201"), c.formulas);
    EXPECT_EQ(Share("201"), Share("200"));
    EXPECT_EQ(testsupport::Query(*db_.Database()).Count("RecodeLog"), 0);
    // No hold any more: the trigger follows at once again.
    Change("201", c.changes.front().second, "1.3.99");
    Change("200", c.changes.front().second, "1.3.99");
    EXPECT_EQ(Formulas("201"), Formulas("200"));
}

// A renumbering that fails leaves neither its hold nor its log behind: the
// rollback takes them, and the formulas are as they were.
TEST_F(RecodeHoldTest, AFailedRenumberingLeavesNoHold) {
    {
        dao::Transaction trans(*db_.Database());
        RecodeHold hold(*db_.Database(), 201);
        Change("201", "1.3.4", "1.3.9");
    }
    EXPECT_EQ(testsupport::Query(*db_.Database()).Count("RecodeLog"), 0);
    Change("201", "1.3.4", "1.3.9");
    EXPECT_EQ(Formulas("201").value(0), "{1.3.9}+{1.3.5}*2%");
}

INSTANTIATE_TEST_SUITE_P(Cases, RecodeHoldTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

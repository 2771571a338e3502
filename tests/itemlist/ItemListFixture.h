#pragma once

// A budget project of a fresh system database opened without windows
// (testsupport::ComputProject), cost files of any kind made from item codes,
// and the item list of the selected file without a window
// (itemlist::ItemListRows: rsList, its tree in memory, the grid).

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "costfile/clsFile_XX.h"
#include "itemlist/ItemListRows.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SqlText.h"
#include "support/ComputProject.h"
#include "support/GlobalsGuard.h"
#include "support/Query.h"
#include "support/SystemDb.h"

namespace itemlisttest {

class ItemListFixture : public ::testing::Test {
public:
    void SetUp() override { project = std::make_unique<testsupport::ComputProject>(sys.db, 0); }
    void TearDown() override {
        rows.reset();
        project.reset();
        globals.Restore();
    }
    // A file of the kind whose items are the codes, lngSort 1.. in the order
    // given, names "n" & code; it becomes the selected file.
    std::shared_ptr<clsFile_XX> File(std::int16_t fType, const QStringList& codes) {
        fid = project->CostFile(fType, 0, 0, QStringLiteral("f%1").arg(++files));
        project->Items(fid, codes);
        return project->Open(fid);
    }
    // The item list of the selected file without a window.
    itemlist::ItemListRows& Rows() {
        rows = std::make_unique<itemlist::ItemListRows>();
        return *rows;
    }
    testsupport::Query Q() { return testsupport::Query(*sys.db->Database()); }
    void Exec(const QString& sql) { sys.db->Database()->Execute(sql); }
    // "WBS lngSort Class" of every row of the file, by WBS.
    QStringList Numbers() {
        return Q().Texts(QStringLiteral("SELECT WBS || ' ' || IFNULL(lngSort, '-') || ' ' || IFNULL(Class, '-') "
                                        "FROM List WHERE FID = %1 ORDER BY WBS")
                             .arg(fid));
    }
    // Moves rsList to the row of the code.
    static void Go(dao::Recordset& rs, const QString& wbs) { rs.FindFirst(QStringLiteral("WBS = ") + dao::Quote(wbs)); }
    static QString Code(dao::Recordset& rs) { return rs.Fields(QStringLiteral("WBS")).Value().ToString(); }

    testsupport::GlobalsGuard globals;
    testsupport::SystemDb sys;
    std::unique_ptr<testsupport::ComputProject> project;
    std::unique_ptr<itemlist::ItemListRows> rows;
    std::int32_t fid = 0;
    int files = 0;
};

}  // namespace itemlisttest

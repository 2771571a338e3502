#pragma once

// A bid-section file of a budget project for the bill totals and the
// apportioning: items in display order with their amounts, quantities and
// flags written directly, the file loaded without windows, its rows read back
// as compact text.

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/vb/App.h"
#include "support/ComputProject.h"
#include "support/GlobalsGuard.h"
#include "support/Query.h"
#include "support/ScriptedMsgBox.h"
#include "support/SystemDb.h"

namespace billtest {

class BillTotalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        basMain::gclsDB_Tarvo = sys.db;
        vb::SetStatusTextSink([this](const QString& text) { statuses << text; });
        project = std::make_unique<testsupport::ComputProject>(sys.db, 0);
        dj = project->UnitPriceFile();
        fl = project->FeeRateFile();
        fid = project->CostFile(12, dj, fl, QStringLiteral("标段1"));
    }
    void TearDown() override {
        file.reset();
        project.reset();
        globals.Restore();
    }

    testsupport::Query Q() { return testsupport::Query(*sys.db->Database()); }
    QStringList Rows(const QString& sql) { return Q().Rows(sql.arg(fid)); }
    void Exec(const QString& sql) { sys.db->Database()->Execute(sql.arg(fid)); }
    // Sets columns of one item: Set("1.1.1", "SLValue1 = 10, JEValue = 1234").
    void Set(const QString& wbs, const QString& columns) {
        sys.db->Database()->Execute(
            QStringLiteral("UPDATE List SET %1 WHERE FID = %2 AND WBS = '%3'").arg(columns).arg(fid).arg(wbs));
    }
    // A formula row of an item.
    void Formula(const QString& wbs, const QString& fml, int itemCount = 1) {
        sys.db->Database()->Execute(
            QStringLiteral("INSERT INTO SubList_Fml (FID, WBS, ItemCount, ComputFml) VALUES (%1, '%2', %3, '%4')")
                .arg(fid)
                .arg(wbs)
                .arg(itemCount)
                .arg(fml));
    }
    void Open() { file = project->Open(fid); }
    // The rows of the file by WBS: WBS|JEValue|JADJ and the given columns.
    QStringList List(const QString& columns = QString(), const QString& where = QStringLiteral("1 = 1")) {
        return Rows(QStringLiteral("SELECT WBS, ROUND(JEValue, 4), ROUND(JADJ, 4)%1 FROM List WHERE FID = %2 AND %3 "
                                   "ORDER BY lngSort")
                        .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns, QStringLiteral("%1"),
                             where));
    }
    // The bill rows as the last computation's saved copy (JE_Save, DJ_Save
    // = JEValue, JADJ) and a Report row: the file counts as computed.
    void Saved() {
        Exec(QStringLiteral("UPDATE List SET JE_Save = JEValue, DJ_Save = JADJ WHERE FID = %1"));
        Exec(QStringLiteral("INSERT INTO Report (FID) VALUES (%1)"));
    }

    testsupport::GlobalsGuard globals;
    testsupport::SystemDb sys;
    std::unique_ptr<testsupport::ComputProject> project;
    std::shared_ptr<clsFile_XX> file;
    QStringList statuses;
    std::int32_t dj = 0, fl = 0, fid = 0;
};

}  // namespace billtest

#pragma once

// A fresh system database with a computation project (testsupport::ComputProject),
// the status texts of the run recorded, and the standard small route file most
// cases start from:
//   items 1, 1.1, 1.1.1, 1.2;
//   line A on 1.1.1, quantity 2.5: labour 1 at 1.2345, material 101 at 2,
//     machine 405 at 0.1, base-price row 999;
//   line B on 1.2, quantity 1: labour 1 at 4, material 101 at 1;
//   base prices 1: 50, 3: 40, 101: 100, 263: 5, 405: 400, 999: 1;
//   unit prices 1: 60, 3: 70, 101: 120, 263: 8, 405: 500;
//   machine 405: crew 2 days (code 3) and 10 of fuel 263 per shift, in DEJX and
//   in table 11 of the unit-price file (fixed costs 100, taxes 20 per shift).

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "support/ComputProject.h"
#include "support/GlobalsGuard.h"
#include "support/Query.h"
#include "support/ScriptedMsgBox.h"
#include "support/SystemDb.h"

namespace computetest {

class ComputTest : public ::testing::Test {
protected:
    void SetUp() override {
        basMain::gclsDB_Tarvo = sys.db;
        basMain::intSkip = 0;
        basMain::intZJQF = 0;
        basMain::PaperSize = 0;
        vb::SetStatusTextSink([this](const QString& text) { statuses << text; });
    }
    void TearDown() override {
        project.reset();
        globals.Restore();
    }

    testsupport::ComputProject& Project(std::int16_t kind) {
        project = std::make_unique<testsupport::ComputProject>(sys.db, kind);
        return *project;
    }
    testsupport::Query Q() { return testsupport::Query(*sys.db->Database()); }
    QStringList Rows(const QString& sql) { return Q().Rows(sql); }
    void Exec(const QString& sql) { sys.db->Database()->Execute(sql); }

    // The standard route file (kind 10 unless given) in a project of the kind;
    // sets dj, fl, fid, lineA, lineB and returns the loaded file.
    // before runs on the rows before the file is loaded.
    std::shared_ptr<clsFile_XX> StandardFile(std::int16_t kind, std::int16_t fType = 10,
                                             const std::function<void(testsupport::ComputProject&)>& before = {}) {
        auto& p = Project(kind);
        dj = p.UnitPriceFile();
        fl = kind == 6 ? 0 : p.FeeRateFile();
        fid = p.CostFile(fType, dj, fl);
        p.Items(fid, {"1", "1.1", "1.1.1", "1.2"});
        lineA = p.Line(fid, "1.1.1", 2.5, {{1, 1.2345}, {101, 2}, {405, 0.1}, {999, 0}});
        lineB = p.Line(fid, "1.2", 1, {{1, 4}, {101, 1}});
        p.Dictionary({{1, 50}, {3, 40}, {101, 100}, {263, 5}, {405, 400}, {999, 1}});
        p.Prices(dj, {{1, 60}, {3, 70}, {101, 120}, {263, 8}, {405, 500}});
        Exec("DELETE FROM DECL WHERE Code IN (1, 3, 101, 263, 405, 999)");
        Exec("INSERT OR REPLACE INTO DEJX (JXCode, DE3, DE263) VALUES (405, 2, 10)");
        Exec(
            QStringLiteral("INSERT INTO GYBB11 (FID, JXCode, FYBBValue, SJValue, DE3, DE263) VALUES (%1, 405, 100, 20, "
                           "2, 10)")
                .arg(dj));
        // The estimate fee row of a route of class 2 in region 2 (the defaults).
        Exec(
            "INSERT OR REPLACE INTO ZBFL1 (GCType, LXClass, NewOld, LXDX, DQNo, FL0, FL1) VALUES (10, 2, 0, 0, 2, 3, "
            "4)");
        if (before) before(p);
        return p.Open(fid);
    }

    testsupport::GlobalsGuard globals;
    testsupport::SystemDb sys;
    std::unique_ptr<testsupport::ComputProject> project;
    QStringList statuses;
    std::int32_t dj = 0, fl = 0, fid = 0, lineA = 0, lineB = 0;
};

}  // namespace computetest

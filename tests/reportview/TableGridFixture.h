#pragma once

// A fresh system database with a project of the case's kind
// (testsupport::ComputProject) whose work tables are written directly by the
// case, and a storage grid that records what a formatter gives it. Message
// boxes are scripted: a box the case does not expect fails it.
//
//   NewProject(0);
//   const auto fid = p->CostFile(10, dj, 0, QStringLiteral("甲"));
//   Exec("INSERT INTO GYBB03 ...");
//   p->Open(fid);
//   clsGY03 f;
//   f.FormatHead(grid);

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>

#include "database/ProgramState.h"
#include "support/ComputProject.h"
#include "support/GlobalsGuard.h"
#include "support/RecordingStorageGrid.h"
#include "support/ScriptedMsgBox.h"
#include "support/SystemDb.h"

namespace gridtest {

class GridFixture : public ::testing::Test {
protected:
    void SetUp() override { basMain::gclsDB_Tarvo = sys.db; }
    void TearDown() override {
        p.reset();
        globals.Restore();
    }

    void NewProject(std::int16_t pType) {
        p = std::make_unique<testsupport::ComputProject>(sys.db, pType);
        dj = p->UnitPriceFile();
    }
    void Exec(const QString& sql) { p->build().Exec(sql); }

    // The texts of a row of the grid's array.
    QStringList Row(int r) const {
        QStringList texts;
        for (int c = 0; c < grid.array->ColCount(); ++c) texts << grid.array->Text(r, c);
        return texts;
    }
    // The captions of the grid's columns.
    QStringList Captions() const {
        QStringList captions;
        for (const auto& c : grid.columns) captions << c.caption;
        return captions;
    }
    // A grid left as an earlier, larger sheet left it: 30 columns and cells.
    void StaleSheet() {
        for (int c = 0; c < 30; ++c)
            grid.AddColumn(c, 1, QStringLiteral("旧"), 1000, basPublic::StorageAlign::Right, true);
        auto old = std::make_shared<VariantArray>();
        old->ReDim(40, 30);
        old->SetValue(0, 0, QStringLiteral("旧"));
        grid.SetArray(old);
        grid.arraysSet = 0;
        grid.columnsOutsideBatch = 0;
    }

    testsupport::GlobalsGuard globals;  // first member: restored last
    testsupport::SystemDb sys;
    testsupport::ScriptedMsgBox boxes;
    std::unique_ptr<testsupport::ComputProject> p;
    std::int32_t dj = 0;
    testsupport::RecordingStorageGrid grid;
};

}  // namespace gridtest

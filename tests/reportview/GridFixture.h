#pragma once

// The storage-grid formatters tested headless: a fresh system database with a
// computation project opened without windows, a recording grid, and a fixed
// text metric: a character from U+2E80 on (CJK, U+3000, full-width forms) is
// 160 twips wide, any other 80, so one blank is 80 twips and a field of 3640
// twips holds 45.5 blanks.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Database.h"
#include "platform/vb/Screen.h"
#include "support/ComputProject.h"
#include "support/GlobalsGuard.h"
#include "support/Query.h"
#include "support/RecordingStorageGrid.h"
#include "support/ScriptedMsgBox.h"
#include "support/SystemDb.h"
#include "support/TestSupport.h"

namespace reportviewgridtest {

// The fixed metric.
inline double FixedTextWidth(const QString& text, const vb::FontSpec&) {
    double w = 0;
    for (const QChar c : text) w += c.unicode() >= 0x2E80 ? 160 : 80;
    return w;
}

// n blanks.
inline QString S(int n) { return QString(n, QLatin1Char(' ')); }

class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        basMain::gclsDB_Tarvo = sys.db;
        vb::SetTextWidthMeasure(FixedTextWidth);
    }
    void TearDown() override {
        project.reset();
        globals.Restore();
    }
    testsupport::ComputProject& Project(std::int16_t kind) {
        project = std::make_unique<testsupport::ComputProject>(sys.db, kind);
        return *project;
    }
    void Exec(const QString& sql) { sys.db->Database()->Execute(sql); }
    testsupport::Query Q() { return testsupport::Query(*sys.db->Database()); }

    // The array's cells as texts, row by row.
    std::vector<QStringList> Cells() const {
        std::vector<QStringList> rows;
        if (!grid.array) return rows;
        for (int r = 0; r < grid.array->RowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < grid.array->ColCount(); ++c) row << grid.array->Text(r, c);
            rows.push_back(row);
        }
        return rows;
    }
    QString Cell(int r, int c) const { return grid.array->Text(r, c); }
    QStringList Captions() const {
        QStringList out;
        for (const auto& column : grid.columns) out << column.caption;
        return out;
    }
    // A grid that shows an earlier sheet: one column and a filled array.
    void Stale() {
        grid.AddColumn(0, 0, QStringLiteral("旧"), 1000, basPublic::StorageAlign::Left, true);
        auto old = std::make_shared<VariantArray>();
        old->ReDim(3, 1);
        old->SetValue(0, 0, QStringLiteral("旧"));
        grid.SetArray(old);
    }

    testsupport::GlobalsGuard globals;
    testsupport::SystemDb sys;
    std::unique_ptr<testsupport::ComputProject> project;
    testsupport::RecordingStorageGrid grid;
    vb::FontSpec font;
};

}  // namespace reportviewgridtest

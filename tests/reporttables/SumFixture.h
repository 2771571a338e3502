#pragma once

// A fresh system database with a project of the case's kind
// (testsupport::ComputProject), its unit-price file, and cost files whose
// summary rows are written directly: items from compact literals in display
// order (tree columns from the code), the total row of table 03 that gives the
// file's base, and the resources of table 02. The status texts of a run are
// recorded.
//
//   NewProject(0);
//   const auto a = File(10, "甲", 2, {{"1", 100}, {"1.1", 60, 2.0}});
//   OpenAll();
//   testsupport::ScriptedMsgBox boxes;  // fails on any message
//   RunSum();

#include <gtest/gtest.h>

#include <QStringList>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Dao.h"
#include "platform/vb/App.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "support/ComputProject.h"
#include "support/GlobalsGuard.h"
#include "support/Query.h"
#include "support/ScriptedMsgBox.h"
#include "support/SystemDb.h"

namespace sumtest {

// One item of a cost file: code, amount, quantities, item number (its own
// number when none) and unit price; an absent value is stored empty.
struct It {
    const char* wbs;
    std::optional<double> je;
    std::optional<double> sl1 = std::nullopt;
    std::optional<double> sl2 = std::nullopt;
    const char* strMe = nullptr;
    std::optional<double> jadj = std::nullopt;
};

inline QString SumSql(const std::optional<double>& v) {
    return v ? QString::number(*v, 'g', 17) : QStringLiteral("NULL");
}

class SumFixture : public ::testing::Test {
protected:
    void SetUp() override {
        basMain::gclsDB_Tarvo = sys.db;
        basMain::intSumClass = 0;
        vb::SetStatusTextSink([this](const QString& text) { statuses << text; });
    }
    void TearDown() override {
        project.reset();
        globals.Restore();
    }

    // The project of the kind (0, 2, 4, 6) with one unit-price file, dj.
    void NewProject(std::int16_t pType) {
        project = std::make_unique<testsupport::ComputProject>(sys.db, pType);
        dj = project->UnitPriceFile();
        files.clear();
    }
    clsProject& Open() { return *basMain::gclsProject; }

    // A cost file of the kind with summary number `number`, its items in
    // display order and base `base` (table 03's total: JAValue, with ZJRCJ
    // and ZJDE 0, so that "建安费" and "定额建安费" are both `base`).
    std::int32_t File(std::int16_t kind, const QString& name, double number, std::initializer_list<It> items,
                      double base = 1000) {
        const std::int32_t fid = project->CostFile(kind, dj, 0, name);
        project->Set(fid, QStringLiteral("汇总序号"), number);
        Items(fid, items);
        Base(fid, base, 0, 0);
        files.push_back(fid);
        return fid;
    }
    void Items(std::int32_t fid, std::initializer_list<It> items) {
        int sort = 0;
        for (const It& it : items) {
            const QString wbs = QString::fromUtf8(it.wbs);
            const QString parent = basPublic::WBS_Parent(wbs);
            const QString own = parent == QStringLiteral("0") ? wbs : wbs.mid(parent.size() + 1);
            const QString strMe = it.strMe ? QString::fromUtf8(it.strMe) : own;
            Exec(QStringLiteral("INSERT INTO List (FID, WBS, Parent, Class, intMe, strMe, Name, Unit, lngSort, "
                                "SLValue1, SLValue2, JEValue, JADJ) VALUES (%1, %2, %3, %4, %5, %6, %7, 'u', %8, %9, "
                                "%10, %11, %12)")
                     .arg(fid)
                     .arg(dao::Quote(wbs), dao::Quote(parent))
                     .arg(wbs.count(QLatin1Char('.')) + 1)
                     .arg(own.toInt())
                     .arg(dao::Quote(strMe), dao::Quote(QStringLiteral("n") + wbs))
                     .arg(++sort)
                     .arg(SumSql(it.sl1), SumSql(it.sl2), SumSql(it.je), SumSql(it.jadj)));
        }
    }
    void Base(std::int32_t fid, double ja, double zjrcj, double zjde) {
        Exec(QStringLiteral("INSERT OR REPLACE INTO GYBB03_Sum (FID, JAValue, ZJRCJ, ZJDE) VALUES (%1, %2, %3, %4)")
                 .arg(fid)
                 .arg(ja, 0, 'g', 17)
                 .arg(zjrcj, 0, 'g', 17)
                 .arg(zjde, 0, 'g', 17));
    }
    // Table 02 of a file (code, quantity; NaN for an empty quantity), with
    // catalogue rows for the codes.
    void Resources(std::int32_t fid, std::initializer_list<std::pair<int, double>> rows) {
        for (const auto& [code, sl] : rows) {
            Exec(QStringLiteral("UPDATE List_DEDJ SET Name = 'r%1', Unit = 'u' WHERE Code = %1").arg(code));
            Exec(QStringLiteral("INSERT OR IGNORE INTO List_DEDJ (Code, Name, Unit, Value, IsKey, IsNew) VALUES (%1, "
                                "'r%1', 'u', 1, 0, 0)")
                     .arg(code));
            Exec(QStringLiteral("INSERT INTO GYBB02 (FID, RCJCode, SLValue) VALUES (%1, %2, %3)")
                     .arg(fid)
                     .arg(code)
                     .arg(sl == sl ? QString::number(sl, 'g', 17) : QStringLiteral("NULL")));
        }
    }
    // Loads every file made so far into the project, in the order made.
    void OpenAll() {
        for (const std::int32_t fid : files) project->Open(fid);
    }
    void RunSum() { Open().mFiles_XX().Sum(); }

    QStringList Rows(const QString& sql) { return testsupport::Query(*sys.db->Database()).Rows(sql); }
    double Number(const QString& sql) {
        return testsupport::Query(*sys.db->Database()).Scalar(sql).ToDouble();
    }
    void Exec(const QString& sql) { sys.db->Database()->Execute(sql); }
    // A statement the layer does not run itself (CREATE TRIGGER), straight to the engine.
    void RawExec(const QString& sql) { sys.db->Database()->connection()->Exec(sql); }

    testsupport::GlobalsGuard globals;  // first member: restored last
    testsupport::SystemDb sys;
    std::unique_ptr<testsupport::ComputProject> project;
    std::int32_t dj = 0;
    std::vector<std::int32_t> files;
    QStringList statuses;
};

}  // namespace sumtest

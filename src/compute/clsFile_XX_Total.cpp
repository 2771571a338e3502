// The whole-file computation of a cost file: after the sub-items, table 03 with
// its total row, the item rows that carry an amount of their own (maintenance
// before handover, greening subsidy, typed-in amounts), the fee items that take
// the file's totals, tables 04-1 and 07, and the closing totals; the short run
// of the skip setting; the totals of route and bridge files.

#include <exception>
#include <vector>

#include "bill/BillSeams.h"
#include "bill/clsFile_XX_BD.h"
#include "compute/ComputAge.h"
#include "compute/ItemKeys.h"

#include "compute/clsDB_Tarvo_Comput.h"
#include "compute/clsFile_XX_Comput.h"
#include "costfile/clsFile_XX.h"
#include "database/FileAge.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Lookups.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/BulkStatement.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Repainting.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "project/clsProject.h"
#include "reporttables/clsFile_XX_GY.h"

namespace {

using Params = QHash<QString, platform::Variant>;

// A pragma of the connection set for a whole-file run and put back after it;
// one that reads 0 (a setting the database does not use) is left alone.
class RunPragma {
public:
    RunPragma(dao::Database& db, const QString& name, std::int64_t value) : conn_(*db.connection()), name_(name) {
        before_ = db.PragmaValue(name_);
        if (before_ != 0) conn_.Exec(QStringLiteral("PRAGMA %1 = %2").arg(name_).arg(value));
    }
    ~RunPragma() {
        if (before_ == 0) return;
        try {
            conn_.Exec(QStringLiteral("PRAGMA %1 = %2").arg(name_).arg(before_));
        } catch (const std::exception&) {
        }
    }
    std::int64_t Before() const { return before_; }
    RunPragma(const RunPragma&) = delete;
    RunPragma& operator=(const RunPragma&) = delete;

private:
    dao::Connection& conn_;
    QString name_;
    std::int64_t before_ = 0;
};

// While a whole-file computation runs, the connection keeps up to 256 MiB of
// the file's pages (the engine's default is 2 MiB), and the size it had after:
// the computation passes over every consumption row several times, and a file
// of 40,000 items and 384,000 consumption rows otherwise reads most pages from
// disk again at each pass (42 s against 19 to 25 s). The results it writes
// take that file from 37 to 119 MB, so a cache of 64 MiB still let most of
// the run's pages fall out and be read again. Only pages read take memory;
// the results are the same.
class ComputPageCache {
public:
    explicit ComputPageCache(dao::Database& db) : size_(db, QStringLiteral("cache_size"), -262144) {}

private:
    RunPragma size_;
};

// The WAL's copy into the database file, which SQLite runs inside the commit
// that fills it, taken out of the commit of a whole-file run: the run's pages
// are written by the commit, and then they are copied. The engine calls no
// progress back inside either (each about half a second on a file of 40,000
// items, seconds on 200,000), so both run while the window repaints
// (dao::ExecRepainting).
class SeparateCheckpoint {
public:
    explicit SeparateCheckpoint(dao::Database& db)
        : conn_(*db.connection()), autoCopy_(db, QStringLiteral("wal_autocheckpoint"), 0) {}
    // After the commit: copies what the WAL holds, as the commit would have.
    // The run's rows are committed and safe in the WAL whatever the copy
    // meets: a copy that fails (a full disk) is left to the next one, and the
    // run has finished.
    void Run() {
        if (autoCopy_.Before() <= 0) return;
        vb::ProgressPoint();
        try {
            dao::ExecRepainting(conn_, QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
        } catch (const std::exception&) {
        }
    }

private:
    dao::Connection& conn_;
    RunPragma autoCopy_;
};

// A route or bridge file, as opposed to a bid section: a cost file with works.
bool RouteOrBridge(FType type) { return Kinds::FileOf(Kinds::ToInt(type)).works != Kinds::Works::None; }

// The fee-chain values of one item row of table 03, in the order they are worked out.
struct FeeRow {
    double DE999 = 0, RGValue = 0, CLValue = 0, JXValue = 0, RCJ999 = 0, ZJValue = 0, XCValue = 0, ZJRCJ = 0, ZJDE = 0,
           JJValue = 0, HJValue = 0, ZBValue = 0, LRValue = 0, SJValue = 0, JAValue = 0, JADJ = 0;
};

}  // namespace

namespace compute {

// ---- non-quota items of table 03 -------------------------------------------------------

void GY03_Insert_List_Other(clsFile_XX& file, const Comput_Run& run) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    // Maintenance before handover: the labour days of the analysis at fee class 6.
    const Kinds::FileKind& kind = Kinds::FileOf(file.intFType);
    const QString maintenance = QString::fromUtf16(kind.maintenanceItem);
    if (!maintenance.isEmpty() && compute::ItemExists(db, file.FID(), maintenance)) {
        vb::SetStatusText(QStringLiteral("交工前养护费计算"));
        GY03_Insert_NotLMDE(file, maintenance, run.dblYHValue, 1, true, true, true, 6);
    }
    // Greening subsidy of a route: 5000 per unit of quantity on plain terrain
    // ("地形" 0), 1000 otherwise; a rebuilt road ("新建/改建" not 0) takes 80 %.
    // Quantity 2, rebuilt, terrain 0: 2 x 5000 x 0.8 = 8000. Not for an item
    // typed in or computed by formula.
    if (kind.works == Kinds::Works::Route) {
        const QString greening = QStringLiteral("1.6.60.10");
        const auto rs = db.Database()->OpenRecordset(
            QStringLiteral("SELECT SLValue1 FROM List WHERE FID = :FID AND WBS = :WBS AND IFNULL(isLM_SLDJ, 0) = 0 "
                           "AND IFNULL(isLM_Fml, 0) = 0"),
            dao::dbOpenSnapshot, Params{{QStringLiteral("FID"), file.FID()}, {QStringLiteral("WBS"), greening}});
        if (!rs->IsEOF()) {
            vb::SetStatusText(QStringLiteral("绿化补助费计算"));
            const double amount = rs->Fields(0).Value().ToDouble() *
                                  (file.Property_Get(QStringLiteral("地形")) == 0 ? 5000 : 1000) *
                                  (file.Property_Get(QStringLiteral("新建/改建")) == 0 ? 1 : 0.8);
            GY03_Insert_NotLMDE(file, greening, amount, 0, true, true, true, 0);
        }
    }
    // Typed-in amounts of part 1 come last: they replace what an earlier pass
    // wrote for the same item. Bid sections carry no fees on them.
    vb::SetStatusText(QStringLiteral("直接输入金额项处理"));
    const bool fees = RouteOrBridge(static_cast<FType>(file.intFType));
    struct Typed {
        QString wbs;
        double je;
    };
    std::vector<Typed> typed;
    for (const auto rs = compute::List_JEIn_JA_Load(db, file.FID()); !rs->IsEOF(); rs->MoveNext())
        typed.push_back({rs->Fields(QStringLiteral("WBS")).Value().ToString(),
                         rs->Fields(QStringLiteral("JE_In")).Value().ToDouble()});
    for (const Typed& t : typed) GY03_Insert_NotLMDE(file, t.wbs, t.je, 0, fees, fees, fees, 0);
}

void GY03_Insert_NotLMDE(clsFile_XX& file, const QString& strWBS, double dblValue, std::int16_t intJEMode, bool blnZB,
                         bool blnLR, bool blnSJ, std::int16_t intFLType) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    const std::shared_ptr<dao::Database>& database = db.Database();
    const Params key{{QStringLiteral("FID"), file.FID()}, {QStringLiteral("WBS"), strWBS}};
    const auto rsItem =
        database->OpenRecordset(QStringLiteral("SELECT Name, Unit, SLValue1 FROM List WHERE FID = :FID AND WBS = :WBS"),
                                dao::dbOpenSnapshot, key);
    if (rsItem->IsEOF()) return;
    // An existing row keeps the columns this pass does not compute.
    FeeRow r;
    double quantity = rsItem->Fields(QStringLiteral("SLValue1")).Value().ToDouble();
    const auto rsRow = database->OpenRecordset(
        QStringLiteral("SELECT Value, ZBValue, LRValue, SJValue, JADJ FROM GYBB03 WHERE FID = :FID AND WBS = :WBS AND "
                       "DECount = 0"),
        dao::dbOpenSnapshot, key);
    const bool found = !rsRow->IsEOF();
    if (found) {
        quantity = rsRow->Fields(QStringLiteral("Value")).Value().ToDouble();
        r.ZBValue = rsRow->Fields(QStringLiteral("ZBValue")).Value().ToDouble();
        r.LRValue = rsRow->Fields(QStringLiteral("LRValue")).Value().ToDouble();
        r.SJValue = rsRow->Fields(QStringLiteral("SJValue")).Value().ToDouble();
        r.JADJ = rsRow->Fields(QStringLiteral("JADJ")).Value().ToDouble();
    }
    r.DE999 = dblValue;
    if (intJEMode == 0) {
        r.CLValue = dblValue;
    } else {
        // The labour price and base price of code 1 are single precision.
        const auto lngFID_DJ = file.FID_DJ();
        r.RGValue = dblValue * static_cast<double>(basPublic::DJ_Value(lngFID_DJ, 1));
        r.DE999 = dblValue * static_cast<double>(basPublic::DEDJ_Value(1));
    }
    r.RCJ999 = r.RGValue + r.CLValue + r.JXValue;
    // The rates of the fee class. A class the fee-rate file lacks counts as
    // class 0 and is reported once; proposal estimates have no fee-rate file.
    bool rated = false;
    double zjfl = 0, xcfl = 0, jjfl = 0;
    if (intFLType != 0 && ProjectKind().feeRateFile) {
        const auto rsFL = database->OpenRecordset(
            QStringLiteral("SELECT ZJFL, XCFL, JJFL FROM List_FL WHERE FID = :FL AND Code = :Code"),
            dao::dbOpenSnapshot, Params{{QStringLiteral("FL"), file.FID_FL()}, {QStringLiteral("Code"), intFLType}});
        if (rsFL->IsEOF()) {
            vb::MsgBox(QStringLiteral("费率号%1不存在！").arg(intFLType));
        } else {
            rated = true;
            zjfl = rsFL->Fields(0).Value().ToDouble();
            xcfl = rsFL->Fields(1).Value().ToDouble();
            jjfl = rsFL->Fields(2).Value().ToDouble();
        }
    }
    if (rated) {
        r.ZJValue = r.DE999 * zjfl * 0.01;
        r.XCValue = r.DE999 * xcfl * 0.01;
        r.ZJRCJ = r.RCJ999 + r.ZJValue + r.XCValue;
        r.ZJDE = r.DE999 + r.ZJValue + r.XCValue;
        r.JJValue = r.ZJDE * jjfl * 0.01;
    } else {
        r.ZJRCJ = r.RCJ999;
        r.ZJDE = r.DE999;
    }
    r.HJValue = r.ZJRCJ + r.JJValue;
    if (RouteOrBridge(static_cast<FType>(file.intFType)))
        database->Execute(QStringLiteral("UPDATE List SET JEValue = :JE WHERE FID = :FID AND WBS = :WBS"),
                          Params{{QStringLiteral("FID"), file.FID()},
                                 {QStringLiteral("WBS"), strWBS},
                                 {QStringLiteral("JE"), r.HJValue}});
    if (!ProjectKind().combinedProfitAndTax) {
        if (blnZB) r.ZBValue = (r.ZJDE + r.JJValue) * 0.01 * file.Property_Get(QStringLiteral("技术装备费率"));
        if (blnLR) r.LRValue = (r.ZJDE + r.JJValue) * 0.01 * file.Property_Get(QStringLiteral("计划利润率"));
        if (blnSJ)
            r.SJValue = (r.ZJRCJ + r.JJValue + r.LRValue) * 0.01 * file.Property_Get(QStringLiteral("税金综合税率"));
    } else if (blnZB) {
        r.ZBValue = (r.ZJDE + r.JJValue) * 0.01 * file.Property_Get(QStringLiteral("综合利税率"));
    }
    r.JAValue = r.ZJRCJ + r.JJValue + r.ZBValue + r.LRValue + r.SJValue;
    if (quantity != 0) r.JADJ = r.JAValue / quantity;
    Params values{{QStringLiteral("FID"), file.FID()},    {QStringLiteral("WBS"), strWBS},
                  {QStringLiteral("DE999"), r.DE999},     {QStringLiteral("RGValue"), r.RGValue},
                  {QStringLiteral("CLValue"), r.CLValue}, {QStringLiteral("JXValue"), r.JXValue},
                  {QStringLiteral("RCJ999"), r.RCJ999},   {QStringLiteral("ZJValue"), r.ZJValue},
                  {QStringLiteral("XCValue"), r.XCValue}, {QStringLiteral("ZJRCJ"), r.ZJRCJ},
                  {QStringLiteral("ZJDE"), r.ZJDE},       {QStringLiteral("JJValue"), r.JJValue},
                  {QStringLiteral("HJValue"), r.HJValue}, {QStringLiteral("ZBValue"), r.ZBValue},
                  {QStringLiteral("LRValue"), r.LRValue}, {QStringLiteral("SJValue"), r.SJValue},
                  {QStringLiteral("JAValue"), r.JAValue}, {QStringLiteral("JADJ"), r.JADJ}};
    if (!found) {
        database->Execute(QStringLiteral("INSERT INTO GYBB03 (FID, WBS, DECount, Name, Unit, Value) VALUES (:FID, "
                                         ":WBS, 0, :Name, :Unit, :Value)"),
                          Params{{QStringLiteral("FID"), file.FID()},
                                 {QStringLiteral("WBS"), strWBS},
                                 {QStringLiteral("Name"), rsItem->Fields(QStringLiteral("Name")).Value()},
                                 {QStringLiteral("Unit"), rsItem->Fields(QStringLiteral("Unit")).Value()},
                                 {QStringLiteral("Value"), quantity}});
    }
    database->Execute(
        QStringLiteral("UPDATE GYBB03 SET DE999 = :DE999, RGValue = :RGValue, CLValue = :CLValue, JXValue = :JXValue, "
                       "RCJ999 = :RCJ999, ZJValue = :ZJValue, XCValue = :XCValue, ZJRCJ = :ZJRCJ, ZJDE = :ZJDE, "
                       "JJValue = :JJValue, HJValue = :HJValue, ZBValue = :ZBValue, LRValue = :LRValue, SJValue = "
                       ":SJValue, JAValue = :JAValue, JADJ = :JADJ WHERE FID = :FID AND WBS = :WBS AND DECount = 0"),
        values);
}

// ---- fee items of route and bridge files --------------------------------------------------

void List_SetGY03Sum(clsFile_XX& file) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    const auto rsSum = db.Database()->OpenRecordset(
        QStringLiteral("SELECT ZBValue, LRValue, SJValue FROM GYBB03_Sum WHERE FID = :FID"), dao::dbOpenSnapshot,
        Params{{QStringLiteral("FID"), file.FID()}});
    if (rsSum->IsEOF() || !file.rsList) return;
    const struct {
        const char* criteria;
        int column;
    } items[] = {{"Name = '施工技术装备费'", 0}, {"Name = '计划利润'", 1}, {"Name = '税金' OR Name = '综合利税费'", 2}};
    // The file's rows of the name are looked up by one statement: a find on
    // the open list would read every row of a list the sums have just changed
    // (a name with an OR, every row at each find). The one row of the name is
    // written by its key and the list reads the new amount at its next look;
    // of two or more rows the list's first takes it, as a find gives it.
    const dao::RowsOf listRows =
        dao::RowsOfValue(*db.Database(), QStringLiteral("List"), QStringLiteral("FID"), file.FID());
    for (const auto& item : items) {
        std::vector<std::int64_t> rows;
        dao::BulkStatement find(*db.Database(), QStringLiteral("SELECT rowid FROM List WHERE ") + listRows.where +
                                                    QStringLiteral(" AND (") + QString::fromUtf8(item.criteria) +
                                                    QLatin1Char(')'));
        find.Bind(1, file.FID());
        listRows.BindRange(find);
        while (rows.size() < 2 && find.Step()) rows.push_back(find.Int64(0));
        find.Reset();
        const platform::Variant je = rsSum->Fields(item.column).Value();
        if (rows.size() == 1) {
            dao::BulkStatement(*db.Database(), QStringLiteral("UPDATE List SET JEValue = ?2 WHERE rowid = ?1"))
                .Run(rows.front(), je);
            continue;
        }
        if (rows.empty()) continue;
        file.rsList->FindFirst(QString::fromUtf8(item.criteria));
        if (file.rsList->NoMatch()) continue;
        file.rsList->Edit();
        file.rsList->Fields(QStringLiteral("JEValue")) = je;
        file.rsList->Update();
    }
}

// ---- the whole-file computation ---------------------------------------------------------

bool Comput(clsFile_XX& file) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    // Budget prices older than what they stand on: asked once, before the run.
    if (!compute::PricesAge_Ask(file)) return false;
    // A bad formula line is named once in the run, not at every pass over the lines.
    const FormulaRun formulas(db);
    // The item list's row, kept for the end; a list past its last row first
    // moves to its first row. A file without items keeps no row.
    dao::ListPosition position(file.rsList, dao::ListPosition::AtEnd::MoveFirst);
    const ComputPageCache pages(*db.Database());
    dao::Transaction trans(*db.Database());
    // However the run ends but by an error (which undid what it wrote), the
    // windows showing the file's calculation rows and its reports show the
    // new amounts once it is committed, and the item list the items when the
    // bill totals converted their layout (they mark them).
    file.Changes_Mark(clsFile_XX::Change::SubItems);
    file.Changes_Mark(clsFile_XX::Change::Reports);
    // The sub-items: a refused, declined, failed or short run has said what it
    // had to and keeps what it wrote; none of the tables below is rebuilt, and
    // the list stays where that run left it.
    // The bill members of a short run that end it after their message undo it.
    // The analysis' maintenance days price their row of table 03.
    Comput_Run run;
    SubListEnd end = SubListEnd::Stopped;
    try {
        end = SubList_Comput(file, QString(), run);
    } catch (const bill::CommandEnded&) {
        trans.Rollback();
        return false;
    }
    if (end != SubListEnd::Full) {
        position.Release();
        if (end == SubListEnd::Short) FileAge::Computed_Stamp(*db.Database(), file.FID());
        trans.Commit();
        return end == SubListEnd::Short;
    }
    vb::HourglassGuard busy;
    try {
        const Kinds::ProjectKind& project = ProjectKind();
        const bool isBD = !RouteOrBridge(static_cast<FType>(file.intFType));
        const auto lngFID_DJ = file.FID_DJ();
        const auto lngFID_FL = file.FID_FL();
        // Table 03 in its fixed order: the non-quota rows, the item rows of the
        // quota items, their numbering; the totals and table 04-1 from the item
        // rows alone; only then the detail rows.
        db.DeleteFrom(QStringLiteral("GYBB03"), file.FID());
        vb::SetStatusText(QStringLiteral("非定额计算的分项"));
        GY03_Insert_List_Other(file, run);
        vb::SetStatusText(QStringLiteral("分项汇总"));
        compute::GY03_Insert_DE(db, file.FID());
        compute::GY03_Insert_SLDJ(db, file.FID(), isBD);
        vb::SetStatusText(QStringLiteral("建安汇总"));
        compute::GYBB03_Sum_Insert(db, file.FID());
        // The total row's length: route kilometres or bridge metres by kind; the
        // cost per length unit when the length is not 0 (2.5 km and 1000 give 400).
        const Kinds::FileKind& kind = Kinds::FileOf(file.intFType);
        const double length = file.Property_Get(QString::fromUtf16(kind.totalLengthProperty));
        db.Database()->Execute(
            QStringLiteral("UPDATE GYBB03_Sum SET Unit = :Unit, [Value] = :L, JADJ = IIF(:L <> 0, JAValue / :L, JADJ) "
                           "WHERE FID = :FID"),
            Params{{QStringLiteral("FID"), file.FID()},
                   {QStringLiteral("Unit"), QString::fromUtf16(kind.totalLengthUnit)},
                   {QStringLiteral("L"), length}});
        if (!isBD) List_SetGY03Sum(file);
        if (project.feeRateFile) {
            vb::SetStatusText(QStringLiteral("生成GYBB04_1"));
            compute::GYBB04_1_Insert(db, Kinds::ToInt(project.type), file.FID(), lngFID_FL);
        }
        vb::SetStatusText(QStringLiteral("追加分项数据"));
        compute::GY03_Insert_SubList(db, file.FID());
        vb::SetStatusText(QStringLiteral("GYBB07"));
        compute::GY07_Insert(db, file.FID(), lngFID_DJ);
        // The formula lines of part 1 (in a bid section: of the bill) join
        // table 03 with their final amounts; the item sheets then show them
        // beside the quota lines.
        if (isBD) {
            compute::List_Save(db, file.FID());
            bill::Comput_BD(file);
            compute::GY03_Insert_Fml(db, file.FID(), isBD);
            if (basMain::PaperSize != 0) reporttables::GYBB08_Make(file);
            bill::ShareComput(file);  // with the analysis tables rebuilt
        } else {
            Comput_NotBD(file);
            compute::GY03_Insert_Fml(db, file.FID(), isBD);
            if (basMain::PaperSize != 0) reporttables::GYBB08_Make(file);
        }
        compute::Overflow_Check(db, file.FID());
        FileAge::Computed_Stamp(*db.Database(), file.FID());
        // Writing the run's rows to the file takes its moment on a large file.
        vb::SetStatusText(QStringLiteral("保存计算结果"));
        SeparateCheckpoint checkpoint(*db.Database());
        {
            const dao::RepaintedCommit repainted(*db.Database()->connection());
            trans.Commit();
        }
        checkpoint.Run();
        compute::Length_Tell(file);
        compute::Escalation_Tell(file);
        return true;
    } catch (const bill::CommandEnded&) {
        // The bill totals have shown their message or the question was declined.
        trans.Rollback();
    } catch (const std::exception& e) {
        // An amount out of range is named where it sits, read before the undo.
        const auto overflow = compute::OverflowAt(db, file.FID(), e);
        trans.Rollback();
        vb::ShowError(overflow ? *overflow : e);
    }
    return false;
}

bool SubList_Skip(clsFile_XX& file, const QString& strWBS) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    if (!strWBS.isEmpty() || basMain::intSkip != 1) return false;
    const auto tblReport = db.Table_Get(QStringLiteral("Report"));
    if (!tblReport) return false;
    tblReport->Seek(QStringLiteral("="), {file.FID()});
    if (tblReport->NoMatch()) return false;
    // The quota lines keep their last results: only the quantity-times-price
    // lines and the totals run again.
    vb::HourglassGuard busy;
    SubList_SLDJ_Comput(file, QString());
    if (RouteOrBridge(static_cast<FType>(file.intFType))) {
        Comput_NotBD(file);
    } else {
        bill::ShareComput(file);  // with the analysis tables rebuilt
    }
    return true;
}

// ---- totals of route and bridge files -------------------------------------------------------

void Comput_NotBD(clsFile_XX& file) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    const Kinds::ProjectKind& project = ProjectKind();
    compute::List_Sum(db, file.FID());
    SubList_Fml_Comput(file, QString(), true);
    if (!project.feeRateFile) compute::No23_JY(db, file.FID());
    compute::List_Sum(db, file.FID());
    SubList_Fml_Comput(file, QString(), true);
    compute::List_Sum(db, file.FID());
    vb::SetStatusText(QStringLiteral("总金额及指标"));
    auto value = [&](const char* name) { return JSGet(file, QString::fromLatin1(name)).ToDouble(); };
    // Rows 4, 22, 24 and 26 of the open item list; a row the file lacks is
    // skipped. One statement by the row's key: a find on the list would read
    // every row of a list the sums have just changed (a sixth of a second each
    // time on a file of 40,000 items); the list reads the new amount at its
    // next look.
    auto setRow = [&](const char* wbs, double je) {
        if (!file.rsList) return;
        db.Database()->Execute(QStringLiteral("UPDATE List SET JEValue = :JE WHERE FID = :FID AND WBS = :WBS"),
                               Params{{QStringLiteral("FID"), file.FID()},
                                      {QStringLiteral("WBS"), QString::fromLatin1(wbs)},
                                      {QStringLiteral("JE"), je}});
    };
    setRow("4", value("1") + value("2") + value("3"));
    SubList_Fml_Comput(file, QString(), true);
    compute::List_Sum(db, file.FID());
    compute::List_WBS20(db, file.FID());
    // The file total T and its indicator rows: budgets and design estimates
    // less row 21 into row 22; feasibility estimates per km of route or metre
    // of bridge, and per square metre of deck (200 m x 12 m and 24,000,000
    // give 120,000 and 10,000); proposal estimates per km in units of 10,000
    // (10 km and 50,000,000 give 500).
    double T = 0;
    const Kinds::FileKind& kind = Kinds::FileOf(file.intFType);
    const double L = file.Property_Get(QString::fromUtf16(kind.totalLengthProperty));
    switch (project.fileTotal) {
        case Kinds::FileTotal::Row20LessRow21:
            T = value("20") - value("21");
            setRow("22", T);
            break;
        case Kinds::FileTotal::PerLength:
            T = value("20");
            if (L != 0) setRow("24", T / L);
            if (kind.works == Kinds::Works::Bridge) {
                const double width = file.Property_Get(QStringLiteral("桥梁宽度(m)"));
                if (L != 0 && width != 0) setRow("26", T / (width * L));
            }
            break;
        case Kinds::FileTotal::PerLengthIn10000:
            T = value("20");
            if (L != 0) setRow("24", T / (L * 10000));
            break;
    }
    // Shares of the total for the rows of Class 1 and 2 but the indicator rows,
    // and amounts per unit of quantity (2.5 and 1000 give 400.00; quantity 0
    // gives 0). Skipped when the total is 0; the report tables still follow.
    // Each is taken of the amount as table 01 prints it, in whole yuan, so
    // that the printed indicator is the printed amount over the quantity: an
    // amount of 7385823.3462 over 8.4 km gives 879264.64, as 7385823 does.
    if (T != 0)
        db.Database()->Execute(
            QStringLiteral("UPDATE List SET BLValue = IIF(Class < 3 AND WBS <> '24' AND WBS <> '26', "
                           "FORMAT(FORMAT(JEValue, '0') * 100 / :T, '0.00'), BLValue), ZBValue1 = IIF(SLValue1 = 0, "
                           "0, FORMAT(FORMAT(JEValue, '0') / SLValue1, '0.00')), ZBValue2 = IIF(SLValue2 = 0, 0, "
                           "FORMAT(FORMAT(JEValue, '0') / SLValue2, '0.00')) WHERE FID = :FID"),
            Params{{QStringLiteral("FID"), file.FID()}, {QStringLiteral("T"), T}});
    reporttables::GYBB05_Make(file);
    reporttables::GYBB06_Make(file);
}

}  // namespace compute

// The cost computation of a cost file: the labour, material and machine analysis
// (RCJComput), the pages of table 02, and the sub-item computation (Comput_FX)
// with its unit prices, amounts, fee chain, quantity-times-price and formula
// rows. A run is one transaction of the system database: an error shows
// "number" & "description" in one box and undoes the run; a run stopped by a
// missing file or the user's No keeps what it wrote.

#include <algorithm>
#include <exception>
#include <vector>

#include "adjust/TZDE_Batch.h"
#include "adjust/clsFile_XX_TZ.h"
#include "compute/ItemKeys.h"
#include "compute/clsDB_Tarvo_Comput.h"
#include "compute/clsFile_XX_Comput.h"
#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "feerate/clsFile_FL.h"
#include "platform/Errors.h"
#include "platform/dao/BulkStatement.h"
#include "platform/dao/Dao.h"
#include "platform/vb/App.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Strings.h"
#include "project/clsProject.h"
#include "reporttables/clsDB_Tarvo_GY.h"
#include "unitprice/clsDB_Tarvo_DJ.h"
#include "unitprice/clsFile_DJ.h"

namespace {

const QString kNoUnitPriceFile = QStringLiteral("单价文件不存在，请在属性表中选择预算单价文件后再计算！");
const QString kNoFeeRateFile = QStringLiteral("费率文件不存在，请在属性表中选择综合费率文件后再计算！");

}  // namespace

namespace compute {

// ---- the analysis ------------------------------------------------------------------

bool RCJComput(clsFile_XX& file, const QString& strWBS, Comput_Run* run) {
    Comput_Run own;
    return RCJComput_Run(file, strWBS, run ? *run : own) == RunEnd::Done;
}

RunEnd RCJComput_Run(clsFile_XX& file, const QString& strWBS, Comput_Run& run, std::shared_ptr<TZDE_Batch>* written) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    const Kinds::ProjectKind& kind = ProjectKind();
    // The item list goes back to its row at the end, also after an error; a
    // list past its last row is moved to its first row first.
    dao::ListPosition position(file.rsList, dao::ListPosition::AtEnd::MoveFirst);
    const auto lngFID_DJ = file.FID_DJ();
    clsProject* project = basMain::gclsProject.get();
    const std::shared_ptr<clsFile_DJ> fileDJ =
        lngFID_DJ == 0 || !project ? nullptr : project->mFiles_DJ().Item(basPublic::File_Key(FType::DJ, lngFID_DJ));
    if (!fileDJ) {
        vb::MsgBox(kNoUnitPriceFile, vb::vbOKOnly);
        return RunEnd::Refused;
    }
    const auto lngFID_FL = file.FID_FL();
    if (kind.feeRateFile) {
        if (lngFID_FL == 0 || !project->mFiles_FL().Item(basPublic::File_Key(FType::FL, lngFID_FL))) {
            vb::MsgBox(kNoFeeRateFile, vb::vbOKOnly);
            return RunEnd::Refused;
        }
    }
    dao::Transaction trans(*db.Database());
    // The analysis rewrites the file's Report row, table 02 and the lines'
    // consumption: the report shown and the sub-item pane read them again
    // once it is committed.
    file.Changes_Mark(clsFile_XX::Change::Reports);
    file.Changes_Mark(clsFile_XX::Change::SubItems);
    try {
        vb::HourglassGuard busy;
        vb::SetStatusText(QStringLiteral("删除旧数据"));
        // The maintenance days of an earlier run must not price this run's row.
        run.dblYHValue = 0;
        for (const char* table : {"Report", "GYBB02", "GYBB02H", "GYBB02F"})
            db.DeleteFrom(QLatin1String(table), file.FID());
        {
            const auto tblReport = db.Table_Get(QStringLiteral("Report"));
            tblReport->AddNew();
            tblReport->Fields(QStringLiteral("FID")) = platform::Variant(file.FID());
            tblReport->Update();
        }
        // Adjusted consumption of every quota line; the estimate fee row of its
        // item in feasibility and proposal estimates.
        // The lines are read first, in the order of the file's line list (of an
        // item: by DECount), and only the three columns the loop needs.
        struct Line {
            std::int32_t deid;
            std::int16_t deType;
            QString wbs;
        };
        std::vector<Line> lines;
        {
            QHash<QString, platform::Variant> params{{QStringLiteral("FID"), file.FID()}};
            QString sql = QStringLiteral("SELECT DEID, DEType, WBS FROM SubList WHERE FID = :FID");
            if (!strWBS.isEmpty()) {
                sql += QStringLiteral(" AND WBS = :WBS ORDER BY DECount, DEID");
                params.insert(QStringLiteral("WBS"), strWBS);
            }
            for (const auto rsLines = db.Database()->OpenRecordset(sql, dao::dbOpenSnapshot, params); !rsLines->IsEOF();
                 rsLines->MoveNext())
                lines.push_back({rsLines->Fields(0).Value().ToInt(),
                                 static_cast<std::int16_t>(rsLines->Fields(1).Value().ToInt()),
                                 rsLines->Fields(2).Value().ToString()});
            // A whole file's lines by DEID, sorted here: the engine's sort of
            // 40,000 lines took longer than reading them.
            if (strWBS.isEmpty())
                std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.deid < b.deid; });
        }
        // A line whose adjustment stopped has shown its message: the run is undone.
        // A whole-file run writes the quantities with the adjusted consumption.
        // In estimate projects (those with the index tables) the item's fee row
        // is made before its first line is adjusted: the indicator adjustment
        // of a composite-index line reads the row, so one computation gives
        // what two gave when the row came after the line.
        const bool feeRows = kind.indexTables;
        adjust::TZDE_Run tzdeRun;  // the adjustment's batch over the run's lines, dropped on an error
        adjust::TZDE_BatchBegin(file, tzdeRun, strWBS, strWBS.isEmpty());
        for (const Line& line : lines) {
            if (feeRows) {
                db.tblTZFL->Seek(QStringLiteral("="), {file.FID(), line.wbs});
                if (db.tblTZFL->NoMatch()) adjust::TZFL_Init(file, line.wbs);
            }
            if (!adjust::TZDEValue(file, line.deid, line.deType, &tzdeRun)) {
                adjust::TZDE_BatchEnd(tzdeRun, false);
                trans.Rollback();
                return RunEnd::Failed;
            }
        }
        // The run's rows stay at hand after they are written: when they cover
        // the whole file, the item resource lists are summed from them.
        const std::shared_ptr<TZDE_Batch> batch = tzdeRun.tzde;
        const bool quantities = adjust::TZDE_BatchEnd(tzdeRun);
        vb::SetStatusText(QStringLiteral("计算数量"));
        if (!quantities) compute::Value_SetSL(db, file.FID(), strWBS);
        vb::SetStatusText(QStringLiteral("统计分项数量"));
        // The item resource lists summed from the run's rows go on to the
        // chapters' roll-up without being read back.
        compute::RCJList_08_Rows itemRows;
        const bool summed = quantities && compute::RCJList_08_Insert(db, file.FID(), static_cast<FType>(file.intFType),
                                                                     *batch, &itemRows);
        if (!summed) compute::RCJList_08_Insert(db, file.FID(), static_cast<FType>(file.intFType), strWBS);
        vb::SetStatusText(QStringLiteral("统计章（项）数量"));
        compute::RCJList_02_Insert(db, file.FID(), static_cast<FType>(file.intFType), summed ? &itemRows : nullptr);
        vb::SetStatusText(QStringLiteral("计算机械消耗材料"));
        compute::RCJList_02_JXCLInsert(db, file.FID());
        vb::SetStatusText(QStringLiteral("汇总各章工料机数量"));
        compute::GY02_Insert(db, file.FID());
        if (kind.auxiliaryProduction) {
            vb::SetStatusText(QStringLiteral("计算辅助生产工料机"));
            GY02_FZ_Add(file);
        }
        if (kind.extraLabourDays) {
            // Extra labour days on the labour row: rain and winter percent of its
            // days, night-work percent of the days of night-work fee classes,
            // temporary facilities and maintenance (SLValue_QT_Get).
            const auto rsZG = compute::SLValue_ZG_Load(db, file.FID(), lngFID_FL);
            db.tblGY02->Seek(QStringLiteral("="), {file.FID(), 1});
            if (!db.tblGY02->NoMatch()) {
                const double labour = db.tblGY02->Fields(QStringLiteral("SLValue")).Value().ToDouble();
                double extra = 0.01 *
                                   (file.Property_Get(QStringLiteral("雨季施工增工率")) +
                                    file.Property_Get(QStringLiteral("冬季施工增工率"))) *
                                   labour +
                               SLValue_QT_Get(file, run);
                if (!rsZG->IsEOF())
                    extra += 0.01 * file.Property_Get(QStringLiteral("夜间施工增工率")) *
                             rsZG->Fields(QStringLiteral("SLValue_ZG")).Value().ToDouble();
                db.tblGY02->Seek(QStringLiteral("="), {file.FID(), 1});
                db.tblGY02->Edit();
                db.tblGY02->Fields(QStringLiteral("SLValue_QT")) = platform::Variant(extra);
                db.tblGY02->Update();
            }
        }
        compute::GY02_Sum(db, file.FID());
        vb::SetStatusText(QStringLiteral("追加工料机到单价文件"));
        // Positions in the order of table 02, and a price row in the unit-price file (marked for its
        // price list) for every code it lacks: price 1 for the money codes (Mod 1000 391, 392, 400, 998,
        // 999); a bare DEJX row for a machine (above 400) that has none; nothing more for the others.
        if (!fileDJ->rsList) fileDJ->rsList = unitprice::List_DJ_Load(db, fileDJ->FID(), 0);
        dao::Recordset& rsPrices = *fileDJ->rsList;
        const auto rsGY02 = reporttables::GY02_Load(db, file.FID());
        for (int position = 1; !rsGY02->IsEOF(); rsGY02->MoveNext(), ++position) {
            rsGY02->Edit();
            rsGY02->Fields(QStringLiteral("Position")) = platform::Variant(position);
            rsGY02->Update();
            const std::int32_t code = rsGY02->Fields(QStringLiteral("RCJCode")).Value().ToInt();
            rsPrices.FindFirst(QStringLiteral("Code = ") + QString::number(code));
            if (!rsPrices.NoMatch()) continue;
            rsPrices.AddNew();
            rsPrices.Fields(QStringLiteral("FID")) = platform::Variant(fileDJ->FID());
            rsPrices.Fields(QStringLiteral("Code")) = platform::Variant(code);
            const int r = code % 1000;
            if (r == 391 || r == 392 || r == 400 || r == 998 || r == 999) {
                rsPrices.Fields(QStringLiteral("List_DJ.Value")) = platform::Variant(1.0);
            } else if (r > 400) {
                db.tblDEJX->Seek(QStringLiteral("="), {code});
                if (db.tblDEJX->NoMatch()) {
                    db.tblDEJX->AddNew();
                    db.tblDEJX->Fields(QStringLiteral("JXCode")) = platform::Variant(code);
                    db.tblDEJX->Update();
                }
            }
            rsPrices.Update();
            fileDJ->Changes_Mark(clsFile_DJ::Change::Prices);
        }
        compute::GY02_SHComput(db, file.FID(), lngFID_DJ);
        GYBB02F_Set(file, 8);
        trans.Commit();
        if (quantities && written) *written = batch;
        return RunEnd::Done;
    } catch (const std::exception& e) {
        vb::ShowError(e);
        trans.Rollback();
        return RunEnd::Failed;
    }
}

void GY02_FZ_Add(clsFile_XX& file) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    const auto lngFID_DJ = file.FID_DJ();
    // First level replaces the 0 of SLValue_FZ; the second, read after the first
    // is written (rows it added included), adds to it.
    for (int level = 1; level <= 2; ++level) {
        const auto rs = level == 1 ? compute::SLValue_FZ_Load(db, file.FID(), lngFID_DJ)
                                   : compute::SLValue_FZ2_Load(db, file.FID(), lngFID_DJ);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const platform::Variant code = rs->Fields(QStringLiteral("RCJCode")).Value();
            const double value = rs->Fields(QStringLiteral("SLValue_FZ")).Value().ToDouble();
            db.tblGY02->Seek(QStringLiteral("="), {file.FID(), code.ToQVariant()});
            if (db.tblGY02->NoMatch()) {
                db.tblGY02->AddNew();
                db.tblGY02->Fields(QStringLiteral("FID")) = platform::Variant(file.FID());
                db.tblGY02->Fields(QStringLiteral("RCJCode")) = code;
                db.tblGY02->Fields(QStringLiteral("SLValue_FZ")) = platform::Variant(value);
            } else {
                db.tblGY02->Edit();
                const double before =
                    level == 1 ? 0 : db.tblGY02->Fields(QStringLiteral("SLValue_FZ")).Value().ToDouble();
                db.tblGY02->Fields(QStringLiteral("SLValue_FZ")) = platform::Variant(before + value);
            }
            db.tblGY02->Update();
        }
    }
    compute::GY02_JXCLInsert(db, file.FID());
}

float SLValue_QT_Get(clsFile_XX& file, Comput_Run& run) {
    run.dblYHValue = 0;
    float result = 0;
    const Kinds::FileKind& kind = Kinds::FileOf(file.intFType);
    const QString maintenance = QString::fromUtf16(kind.maintenanceItem);
    const bool maintenanceDays = ProjectKind().maintenanceDays;
    // An item of the open item list, looked up by its key: a find on the list
    // would read every row of a list the computation has just changed.
    auto itemExists = [&](const QString& wbs) {
        return file.rsList && compute::ItemExists(*basMain::gclsDB_Tarvo, file.FID(), wbs);
    };
    const double months = file.Property_Get(QStringLiteral("平均养护月数"));
    if (kind.works == Kinds::Works::Route) {
        // Temporary facilities by road class (labour days per km) and maintenance
        // before handover: L x months x 60 above class 3, else x 30. Class 3,
        // 2 km and 3 months with item 1.6.120: 2 x 340 + 2 x 3 x 30 = 860.
        const auto L = static_cast<float>(file.Property_Get(QStringLiteral("路线公里长")));
        if (maintenanceDays && itemExists(maintenance))
            run.dblYHValue = L * months * (file.Property_Get(QStringLiteral("公路等级")) > 3 ? 60 : 30);
        const double roadClass = file.Property_Get(QStringLiteral("公路等级"));
        const double perKm[] = {2340, 1160, 580, 340, 160, 100};
        for (int c = 0; c < 6; ++c)
            if (roadClass == c) result = static_cast<float>(L * perKm[c] + run.dblYHValue);
    } else if (kind.works == Kinds::Works::Bridge) {
        // 60 labour days per 100 m2 of deck: 200 m x 12 m gives 1440.
        const auto L = static_cast<float>(file.Property_Get(QStringLiteral("引道公里长")));
        if (maintenanceDays && itemExists(maintenance))
            run.dblYHValue = L * months * (file.Property_Get(QStringLiteral("引道公路等级")) > 3 ? 60 : 30);
        result = static_cast<float>(file.Property_Get(QStringLiteral("桥长米")) * 60 *
                                        file.Property_Get(QStringLiteral("桥梁宽度(m)")) * 0.01 +
                                    run.dblYHValue);
    }
    return result;
}

void GYBB02F_Set(clsFile_XX& file, std::int16_t intPageCols) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    // Every statement under one rule: a failure shows its message and the next
    // statement runs.
    auto run = [](auto&& step, const QString& tooLong = QString()) {
        try {
            step();
        } catch (const platform::Error& e) {
            if (e.Number() == 3163 && !tooLong.isNull())
                vb::MsgBox(QStringLiteral("章名称太长:") + tooLong + vb::vbCrLf, vb::vbOKOnly);
            else
                vb::ShowError(e);
        }
    };
    std::shared_ptr<dao::Recordset> tblF, rsX, tblH;
    run([&] { tblF = db.Table_Get(QStringLiteral("GYBB02F")); });
    run([&] { rsX = reporttables::RCJList_02_Load(db, file.FID()); });
    if (!rsX) return;
    const int F = rsX->FieldCount();
    // Pages: (F - 2) \ columns + 1, truncating toward zero: 8, 9, 16, 17 chapters
    // give 1, 2, 2, 3 pages; a file without chapters (F = 1) one page.
    const int P = (F - 2) / intPageCols + 1;
    for (; !rsX->IsEOF(); rsX->MoveNext()) {
        for (int p = 1; p <= P; ++p) {
            run([&] { tblF->AddNew(); });
            run([&] { tblF->Fields(QStringLiteral("FID")) = platform::Variant(file.FID()); });
            run([&] { tblF->Fields(QStringLiteral("RCJCode")) = rsX->Fields(0).Value(); });
            run([&] { tblF->Fields(QStringLiteral("PageNo")) = platform::Variant(p); });
            for (int i = 1; i <= intPageCols; ++i) {
                const int k = (p - 1) * intPageCols + i;
                if (k > F - 1) break;
                run([&] { tblF->Fields(QStringLiteral("X%1").arg(i)) = rsX->Fields(k).Value(); });
            }
            run([&] { tblF->Update(); });
        }
    }
    run([&] { tblH = db.Table_Get(QStringLiteral("GYBB02H")); });
    if (!tblH) return;
    for (int p = 1; p <= P; ++p) {
        run([&] { tblH->AddNew(); });
        run([&] { tblH->Fields(QStringLiteral("FID")) = platform::Variant(file.FID()); });
        run([&] { tblH->Fields(QStringLiteral("PageNo")) = platform::Variant(p); });
        for (int i = 1; i <= intPageCols; ++i) {
            const int k = (p - 1) * intPageCols + i;
            if (k > F - 1) break;
            const QString code = basPublic::Key_Dot(rsX->Fields(k).Name());
            // The chapter's name from the file's item list, by its key: a find
            // on the open list would read every row of the list again.
            bool found = false;
            QString name;
            run([&] {
                dao::BulkStatement find(*db.Database(),
                                        QStringLiteral("SELECT Name FROM List WHERE FID = ?1 AND WBS = ?2"));
                find.BindAll(file.FID(), code);
                found = find.Step();
                if (found) name = find.Text(0);
            });
            if (!found) continue;
            run([&] { tblH->Fields(QStringLiteral("hX%1").arg(i)) = platform::Variant(name); }, name);
        }
        run([&] { tblH->Update(); });
    }
}

// ---- the sub-item computation -------------------------------------------------------

void Comput_FX(clsFile_XX& file) {
    Comput_Run run;
    SubList_Comput(file, file.WBS(), run);
}

void List_SetDJ(clsFile_XX& file, const QString& strWBS) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    vb::SetStatusText(QStringLiteral("设置单价"));
    const auto lngFID_DJ = file.FID_DJ();
    compute::RCJList_08_SetDJ(db, file.FID(), lngFID_DJ, strWBS);
    // Items priced by a unit-price file of their own (FID_DJ neither 0, nor
    // Null, nor the file's), in the order of the item list.
    QHash<QString, platform::Variant> params{{QStringLiteral("FID"), file.FID()}, {QStringLiteral("DJ"), lngFID_DJ}};
    QString sql = QStringLiteral("SELECT WBS, FID_DJ FROM List WHERE FID = :FID AND FID_DJ <> 0 AND FID_DJ <> :DJ");
    if (!strWBS.isEmpty()) {
        sql += QStringLiteral(" AND WBS = :WBS");
        params.insert(QStringLiteral("WBS"), strWBS);
    }
    sql += QStringLiteral(" ORDER BY Parent, intMe");
    const auto rsOwn = db.Database()->OpenRecordset(sql, dao::dbOpenSnapshot, params);
    if (!rsOwn->IsEOF()) vb::SetStatusText(QStringLiteral("调整单价：改用另一套单价"));
    for (; !rsOwn->IsEOF(); rsOwn->MoveNext())
        compute::RCJList_08_SetDJ(db, file.FID(), rsOwn->Fields(QStringLiteral("FID_DJ")).Value().ToInt(),
                                  rsOwn->Fields(QStringLiteral("WBS")).Value().ToString());
    // Individual prices win, for the whole file even in a run of one item.
    vb::SetStatusText(QStringLiteral("设置个别单价"));
    compute::RCJList_08_SetTZDJ(db, file.FID(), QString());
}

void DisplayNumbers_Set(clsFile_XX& file) {
    if (Kinds::FileOf(file.intFType).works == Kinds::Works::None) return;
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    // Display numbers in display order: chapters of parts 1 to 3 in Chinese
    // numerals, sections 1, 2, … through each chapter, subsections 1, 2, …
    // through each section; every row gets its number (a row that holds
    // it already is left as it is).
    struct Number {
        std::int64_t rowid;
        QString strMe;
    };
    std::vector<Number> numbers;
    {
        dao::BulkStatement rs(*db.Database(),
                              QStringLiteral("SELECT rowid, Class, Parent, intMe, strMe FROM List WHERE FID = ?1 "
                                             "ORDER BY lngSort, rowid"));
        rs.Bind(1, file.FID());
        int i = 0;
        int j = 0;
        while (rs.Step()) {
            QString strMe;
            switch (rs.Int(1)) {
                case 1: strMe = QString(""); break;
                case 2:
                    if (rs.Text(2).toInt() < 4) strMe = basPublic::Num_CN(rs.Int(3));
                    i = 1;
                    break;
                case 3:
                    strMe = QString::number(i);
                    ++i;
                    j = 1;
                    break;
                case 4:
                    strMe = QString::number(j);
                    ++j;
                    break;
                default: break;
            }
            if (strMe.isNull()) continue;
            if (!rs.IsNull(4) && rs.Text(4) == strMe) continue;
            numbers.push_back({rs.Int64(0), strMe});
        }
    }
    if (!numbers.empty())
        dao::BulkStatement(*db.Database(), QStringLiteral("UPDATE List SET strMe = ?2 WHERE rowid = ?1"))
            .RunBatch(numbers, [](dao::BulkStatement& update, const Number& n) { update.BindAll(n.rowid, n.strMe); });
}

SubListEnd SubList_Comput(clsFile_XX& file, const QString& strWBS, Comput_Run& run) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    const FormulaRun formulas(db);
    dao::Transaction trans(*db.Database());
    // The lines get their amounts: the windows showing them read them again
    // once the run is committed.
    file.Changes_Mark(clsFile_XX::Change::SubItems);
    // A number the run reads beside the lines that is none its field takes
    // stops it before anything is written, named where it stands (not at the
    // line whose amounts it would fill).
    try {
        compute::Inputs_Check(db, file.FID(), static_cast<FType>(file.intFType),
                              ProjectKind().feeRateFile ? file.FID_FL() : 0, file.FID_DJ(),
                              [&file](const QString& name) { return file.Property_Get(name); });
    } catch (const std::exception& e) {
        trans.Rollback();
        vb::ShowError(e);
        return SubListEnd::Stopped;
    }
    try {
        if (strWBS.isEmpty()) DisplayNumbers_Set(file);
        // With intSkip set and the file analysed before, a whole-file run only
        // redoes the quantity-times-price lines and the totals.
        if (SubList_Skip(file, strWBS)) {
            compute::Overflow_Check(db, file.FID());
            trans.Commit();
            return SubListEnd::Short;
        }
        std::shared_ptr<TZDE_Batch> written;
        switch (RCJComput_Run(file, strWBS, run, &written)) {
            case RunEnd::Done: break;
            case RunEnd::Refused: trans.Commit(); return SubListEnd::Stopped;
            case RunEnd::Failed:  // the analysis has shown the error
                trans.Rollback();
                return SubListEnd::Stopped;
        }
        vb::HourglassGuard busy;
        List_SetDJ(file, strWBS);
        const std::int16_t n = compute::RCJList_08_NullCount(db, file.FID(), file.FID_DJ(), strWBS);
        if (n != 0) {
            const int answer =
                vb::MsgBox(QString::number(n) +
                               QStringLiteral("种工料机单价为零(打开单价文件,填入单价),或找不到(运行工料机分析)") +
                               vb::vbCrLf + QStringLiteral("如您继续计算，结果可能出错！是否继续？"),
                           vb::vbYesNo + vb::vbQuestion, QStringLiteral("警告"));
            if (answer != vb::vbYes) {
                trans.Commit();
                return SubListEnd::Stopped;
            }
        }
        compute::List_JEIn_Set(db, file.FID(), static_cast<FType>(file.intFType), strWBS);
        compute::RCJList_08_SetJE(db, file.FID(), strWBS);
        vb::SetStatusText(QStringLiteral("计算工、料、机之金额"));
        if (!written || !strWBS.isEmpty() || !compute::Value_SetJE(db, file.FID(), *written))
            compute::Value_SetJE(db, file.FID(), strWBS);
        vb::DoEvents();
        // Labour, material and machine amounts of the lines and their sum, the
        // direct cost RCJ999, in one pass over every line in scope (a line
        // without rows of a band, or with an empty sum, gets 0): the clearing
        // and the bands in one.
        for (const char* status : {"人工费 ", "材料费", "机械使用费"}) vb::SetStatusText(QString::fromUtf8(status));
        compute::SubList_Clear(db, file.FID(), strWBS);
        if (strWBS.isEmpty()) compute::Value_JXCL_Insert(db, file.FID(), file.FID_DJ());
        // The fee chain of the lines (the direct cost came with the bands), then
        // the item sums; proposal estimates have no fee-rate file and one
        // combined profit-and-tax rate.
        const Kinds::ProjectKind& kind = ProjectKind();
        for (const char* status :
             {"直接费（工料机合计）", "计算其他工程费、其他直接费、现场经费(综合费用)、定额直接工程费、直接工程费、间接费",
              "直接工程费与间接费合计、装备费、利润、税金"})
            vb::SetStatusText(QString::fromUtf8(status));
        auto rate = [&](const char* name) {
            const QString property = QString::fromUtf8(name);
            return compute::Rate_Single(property, file.Property_Get(property));
        };
        const bool combined = kind.combinedProfitAndTax;
        compute::SubList_SetFees(db, Kinds::ToInt(kind.type), file.FID(), strWBS, kind.feeRateFile ? file.FID_FL() : 0,
                                 combined ? 0 : rate("技术装备费率"), combined ? 0 : rate("计划利润率"),
                                 rate(combined ? "综合利税率" : "税金综合税率"));
        vb::SetStatusText(QStringLiteral("计算建安合计、单价"));
        compute::SubList_Sum(db, file.FID(), static_cast<FType>(file.intFType), QStringLiteral("SubList"), strWBS);
        SubList_SLDJ_Comput(file, strWBS);
        SubList_Fml_Comput(file, strWBS, false, &run);
        compute::Overflow_Check(db, file.FID());
        trans.Commit();
        return SubListEnd::Full;
    } catch (const std::exception& e) {
        const auto overflow = compute::OverflowAt(db, file.FID(), e);
        trans.Rollback();
        vb::ShowError(overflow ? *overflow : e);
        return SubListEnd::Stopped;
    }
}

}  // namespace compute

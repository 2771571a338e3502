// The bill members of a bid-section cost file: the bill totals that finish its
// amounts after every computation, the apportioning run with its clearing and
// the undo of a price adjustment, and the unit-price analysis tables of the
// analysed items.

#include <QHash>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <cmath>
#include <vector>

#include "bill/AnalysisBalance.h"
#include "bill/BillSeams.h"
#include "bill/clsDB_Tarvo_BD.h"
#include "bill/clsFile_XX_BD.h"
#include "compute/clsDB_Tarvo_Comput.h"
#include "compute/clsFile_XX_Comput.h"
#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "itemlist/ItemTree_XM.h"
#include "platform/Errors.h"
#include "platform/dao/BulkStatement.h"
#include "platform/dao/Dao.h"
#include "platform/dao/ListPosition.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_FL.h"
#include "project/clsProject.h"
#include "reporttables/clsDB_Tarvo_GY.h"

namespace bill {

namespace {
BillReport* g_report = nullptr;
}  // namespace

void BillReport::Install(BillReport* report) { g_report = report; }
BillReport* BillReport::Get() { return g_report; }

bool BillReport::CurrentRow(QString& strParent, QString& strWBS) {
    const std::shared_ptr<dao::Recordset> rs = g_report ? g_report->Recordset() : nullptr;
    if (!rs) return false;
    try {
        if (rs->IsEOF() || rs->IsBOF()) return false;
        strParent = rs->Fields(QStringLiteral("Parent")).Value().ToString();
        strWBS = rs->Fields(QStringLiteral("WBS")).Value().ToString();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace bill

namespace {

using BillFileParams = QHash<QString, platform::Variant>;

bool ListHas(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS) {
    const auto rs = db.Database()->OpenRecordset(
        QStringLiteral("SELECT Count(*) FROM List WHERE FID = :FID AND WBS = :WBS"), dao::dbOpenSnapshot,
        {{QStringLiteral("FID"), lngFID}, {QStringLiteral("WBS"), strWBS}});
    return rs->Fields(0).Value().ToInt() > 0;
}

void ListSetAmount(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS, platform::Currency value) {
    db.Database()->Execute(QStringLiteral("UPDATE List SET JEValue = :V WHERE FID = :FID AND WBS = :WBS"),
                           {{QStringLiteral("FID"), lngFID},
                            {QStringLiteral("WBS"), strWBS},
                            {QStringLiteral("V"), platform::Variant(value)}});
}

}  // namespace

// ---- bill totals ---------------------------------------------------------------------

namespace bill {

void Comput_BD(clsFile_XX& file) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    file.Changes_Mark(clsFile_XX::Change::BillRows);
    // The bill's formula lines are evaluated again: the sub-item pane shows
    // their amounts.
    file.Changes_Mark(clsFile_XX::Change::SubItems);
    const BillFileParams p{{QStringLiteral("FID"), file.FID()}};
    // Layout conversion. Day work under "2" moves to "15" with its whole
    // subtree ("2.1.3" becomes "15.1.3", its Parent "15.1"); the rows under an
    // item follow its code through the cascades. A file that holds "2" and
    // "15" is left as it is: there "2" is no day work.
    bool converted = false;
    if (ListHas(db, file.FID(), QStringLiteral("2")) && !ListHas(db, file.FID(), QStringLiteral("15"))) {
        db.Database()->Execute(
            QStringLiteral("UPDATE List SET WBS = '15', intMe = 15, strMe = '15' WHERE FID = :FID AND WBS = '2'"), p);
        db.Database()->Execute(
            QStringLiteral("UPDATE List SET WBS = '15' || SUBSTR(WBS, 2), Parent = CASE WHEN Parent = '2' THEN '15' "
                           "ELSE '15' || SUBSTR(Parent, 2) END WHERE FID = :FID AND WBS GLOB '2.*'"),
            p);
        converted = true;
    }
    if (!ListHas(db, file.FID(), QStringLiteral("18"))) {
        // The reduction keeps "1" with its bill and "15" with its direct
        // children; it asks before it deletes a row below the top level or a
        // row with calculation rows. No keeps the list as it is and the bill
        // is totalled over it: its steps pass over the rows the file lacks
        // ("11", "12", "18", "20"), and the rows outside "1" and "15" stay out
        // of the bid price. The question comes again at the next computation.
        const auto rs = db.Database()->OpenRecordset(
            QStringLiteral(
                "SELECT Count(*) FROM List WHERE FID = :FID AND WBS <> '1' AND NOT WBS GLOB '1.*' AND WBS <> '15' AND "
                "IFNULL(Parent, '') <> '15' AND (IFNULL(Parent, '') <> '0' OR EXISTS (SELECT 1 FROM SubList WHERE "
                "SubList.FID = List.FID AND SubList.WBS = List.WBS) OR EXISTS (SELECT 1 FROM SubList_SLDJ WHERE "
                "SubList_SLDJ.FID = List.FID AND SubList_SLDJ.WBS = List.WBS) OR EXISTS (SELECT 1 FROM SubList_Fml "
                "WHERE SubList_Fml.FID = List.FID AND SubList_Fml.WBS = List.WBS))"),
            dao::dbOpenSnapshot, p);
        if (rs->Fields(0).Value().ToInt() == 0 ||
            vb::AskDestructive(QStringLiteral("本文件的项目表为旧版格式，转换时将删除工程量清单和计日工以外的项目及其计算数据，"
                                              "是否继续？\r\n选“是”：转换后计算。\r\n选“否”：不转换，按现有项目表计算；"
                                              "清单和计日工以外的项目不计入投标报价，下次计算时将再次询问。"),
                               vb::vbYesNo + vb::vbQuestion)) {
            db.List_To2003(file.FID());
            converted = true;
        }
    }
    if (converted) {
        file.rsList->Requery();
        itemlist::Renumber_CostFile(file);
    }

    // Totals: the first error shows its number and description and ends the
    // command, which is rolled back without a second message.
    dao::ListPosition position(file.rsList, dao::ListPosition::AtEnd::MoveFirst);
    try {
        bill::List_JADJ(db, file.FID());
        // Formula rows that name nothing, the roll-up, then every formula row
        // over the rolled-up amounts and the roll-up again.
        compute::SubList_Fml_Comput(file, QString(), false);
        compute::List_Sum(db, file.FID());
        compute::SubList_Fml_Comput(file, QString(), true);
        bill::List_FmlJADJ(db, file.FID());
        compute::List_Sum(db, file.FID());
        bill::List_ParentJADJ(db, file.FID());
        vb::SetStatusText(QStringLiteral("专项暂定金额小计"));
        const platform::Currency temp = bill::SumOfTemp(db, file.FID());
        if (ListHas(db, file.FID(), QStringLiteral("11"))) ListSetAmount(db, file.FID(), QStringLiteral("11"), temp);
        vb::SetStatusText(QStringLiteral("清单合计减去专项暂定金额"));
        // Whole yuan each: 1234567 - 89000 = 1145567.
        const platform::Currency less{compute::JSGet(file, QStringLiteral("1")).scaled -
                                      compute::JSGet(file, QStringLiteral("11")).scaled};
        if (ListHas(db, file.FID(), QStringLiteral("12"))) ListSetAmount(db, file.FID(), QStringLiteral("12"), less);
        vb::SetStatusText(QStringLiteral("不可预见费"));
        compute::SubList_Fml_Comput(file, QStringLiteral("18"), true);
        const platform::Currency total{compute::JSGet(file, QStringLiteral("1")).scaled +
                                       compute::JSGet(file, QStringLiteral("15")).scaled +
                                       compute::JSGet(file, QStringLiteral("18")).scaled};
        if (ListHas(db, file.FID(), QStringLiteral("20"))) ListSetAmount(db, file.FID(), QStringLiteral("20"), total);
        bill::BD01_Insert(db, file.FID());
        if (total.scaled != 0) {
            // Shares of the total on chapters and top-level rows (an empty Class
            // keeps its share), amounts per unit of both quantities (0 for a
            // quantity of 0): 1234 of 5000 is 24.68 %. Each of the amount as
            // table 01 prints it, in whole yuan.
            db.Database()->Execute(
                QStringLiteral("UPDATE List SET BLValue = CASE WHEN Class < 3 THEN FORMAT(FORMAT(JEValue, '0') * 100 / "
                               ":T, '0.00') ELSE BLValue END, ZBValue1 = CASE WHEN SLValue1 = 0 THEN 0 ELSE "
                               "FORMAT(FORMAT(JEValue, '0') / SLValue1, '0.00') END, ZBValue2 = CASE WHEN SLValue2 = 0 "
                               "THEN 0 ELSE FORMAT(FORMAT(JEValue, '0') / SLValue2, '0.00') END WHERE FID = :FID"),
                {{QStringLiteral("FID"), file.FID()}, {QStringLiteral("T"), total.ToDouble()}});
        }
    } catch (const bill::CommandEnded&) {
        throw;
    } catch (const std::exception& e) {
        vb::ShowError(e);
        throw bill::CommandEnded();
    }
}

// ---- apportioning -----------------------------------------------------------------------

bool Computed(clsFile_XX& file) {
    const auto tblReport = basMain::gclsDB_Tarvo->Table_Get(QStringLiteral("Report"));
    if (!tblReport) return false;
    tblReport->Seek(QStringLiteral("="), {file.FID()});
    return !tblReport->NoMatch();
}

bool BillComputed(clsFile_XX& file) {
    if (Computed(file)) return true;
    vb::MsgBox(QStringLiteral("请先进行造价计算！"));
    return false;
}

void ShareComput_Run(clsFile_XX& file) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    vb::HourglassGuard busy;
    dao::Transaction trans(*db.Database());
    // The apportioned amounts stand in the bill and in table 03.
    file.Changes_Mark(clsFile_XX::Change::BillRows);
    file.Changes_Mark(clsFile_XX::Change::Reports);
    bill::List_UnDo(db, file.FID());
    // Receivers deleted or copied since the shares were made: each source
    // spread again over the receivers it has.
    bill::List_ShareRespread(db, file.FID());
    // The receivers read whole before the first is written; each source's
    // amount is its saved amount in whole yuan (sources never receive).
    struct Receiver {
        QString wbs, fml;
    };
    std::vector<Receiver> receivers;
    {
        const auto rs = db.Database()->OpenRecordset(
            QStringLiteral("SELECT WBS, fmlShare FROM List WHERE FID = :FID AND IFNULL(Shared, 0) = 0 AND "
                           "IFNULL(fmlShare, '') <> '' ORDER BY Parent, intMe"),
            dao::dbOpenSnapshot, {{QStringLiteral("FID"), file.FID()}});
        for (; !rs->IsEOF(); rs->MoveNext())
            receivers.push_back({rs->Fields(0).Value().ToString(), rs->Fields(1).Value().ToString()});
    }
    for (const Receiver& r : receivers) {
        const QString e = compute::Fml_Expand(file, r.fml);
        if (e.isEmpty() || e == QStringLiteral("0")) continue;
        bill::List_ShareComput(db, file.FID(), r.wbs, e);
    }
    Comput_BD(file);
    bill::BD04_TZComput(db, file.FID());
    bill::GY08_TZComput(db, file.FID());
    trans.Commit();
}

void ShareComput(clsFile_XX& file) {
    if (!BillComputed(file)) return;
    // The analysis follows the apportioned amounts at once: its QTGC and
    // amounts come from table 03 and the bill, so that a later adjustment's
    // fee factor 1 - (JAValue - QTGC) x (1 - k) / fees sees the share. With
    // the share left out, 31430.5 of 126625 on fees of 10842 at k 0.9 gives
    // 1 - 126625 x 0.1 / 10842 = -0.168 instead of
    // 1 - (126625 - 31430.5) x 0.1 / 10842 = 0.122.
    vb::HourglassGuard busy;
    dao::Transaction trans(*basMain::gclsDB_Tarvo->Database());
    file.Changes_Mark(clsFile_XX::Change::BillRows);
    ShareComput_Run(file);
    BD04_4_Make(file);
    trans.Commit();
}

void ShareClear(clsFile_XX& file) {
    if (!BillComputed(file)) return;
    dao::Transaction trans(*basMain::gclsDB_Tarvo->Database());
    file.Changes_Mark(clsFile_XX::Change::BillRows);
    bill::List_ShareClear(*basMain::gclsDB_Tarvo, file.FID());
    ShareComput_Run(file);
    BD04_4_Make(file);
    trans.Commit();
}

void UnDo(clsFile_XX& file) {
    if (!BillComputed(file)) return;
    vb::HourglassGuard busy;
    dao::Transaction trans(*basMain::gclsDB_Tarvo->Database());
    file.Changes_Mark(clsFile_XX::Change::BillRows);
    ShareComput_Run(file);
    BD04_4_Make(file);
    trans.Commit();
}

bool Adjustment_Ask(clsFile_XX& file) {
    const Kinds::FileKind* kind = Kinds::FindFile(file.intFType);
    if (!kind || !kind->bidSection || !Computed(file)) return true;
    if (!bill::List_Adjusted(*basMain::gclsDB_Tarvo, file.FID())) return true;
    return vb::MsgBox(QStringLiteral("清单已进行乘系数调价，造价计算将重新计算各项目的金额，调价结果将被取消！\r\n是否继续？"),
                      vb::vbYesNo + vb::vbQuestion) == vb::vbYes;
}

// ---- unit-price analysis ------------------------------------------------------------------

void BD04_4_Make(clsFile_XX& file) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    vb::HourglassGuard busy;
    // One step: the analysis and table 03, report tables both, are marked
    // with it.
    dao::Transaction trans(*db.Database());
    file.Changes_Mark(clsFile_XX::Change::Reports);
    if (basMain::intKeyMode == 2) reporttables::BD04_4_KeySave(db, file.FID());
    reporttables::BD04_4_Insert(db, file.FID());
    bill::Analysis_Formulas(db, file.FID());
    BD04_4_KeySelect(file);
    BD04_3_Make(file);
    // Rebuilt from table 03 with the bill's amounts: brought to them.
    bill::Analysis_Balance(db, file.FID());
    trans.Commit();
}

void BD04_4_KeySelect(clsFile_XX& file) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    switch (basMain::intKeyMode) {
        case 1: reporttables::BD04_4_SetKey(db, file.FID()); return;
        case 2: reporttables::BD04_4_KeyRestore(db, file.FID()); return;
        case 0: break;
        default: return;
    }
    // Automatic: the resources of each analysed item that the catalogue holds,
    // with the item's amount. The bounds are the single settings widened, so
    // 0.1 compares as 0.100000001490116; a share equal to its bound is not key:
    // 3 of 100 is not key at 3 %, 3.01 is.
    const double clRate = static_cast<double>(basMain::sngCLRate);
    const double jxRate = static_cast<double>(basMain::sngJXRate);
    const auto rs = db.Database()->OpenRecordset(
        QStringLiteral("SELECT BD04_4.WBS, BD04_4.RCJCode, BD04_4.JEValue, h.JAValue FROM BD04_4 INNER JOIN List_DEDJ "
                       "ON BD04_4.RCJCode = List_DEDJ.Code INNER JOIN BD04_4H AS h ON h.FID = BD04_4.FID AND h.WBS = "
                       "BD04_4.WBS AND h.DECount = 0 WHERE BD04_4.FID = :FID ORDER BY h.FXCount, BD04_4.RCJCode % "
                       "1000, BD04_4.RCJCode"),
        dao::dbOpenSnapshot, {{QStringLiteral("FID"), file.FID()}});
    dao::BulkStatement mark(*db.Database(),
                            QStringLiteral("UPDATE BD04_4 SET isKey = ?1 WHERE FID = ?2 AND WBS = ?3 AND RCJCode = ?4"));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int code = rs->Fields(1).Value().ToInt();
        const int m = code % 1000;
        auto share = [&](double bound) {
            const platform::Variant je = rs->Fields(2).Value(), ja = rs->Fields(3).Value();
            if (je.IsMissing() || ja.IsMissing() || ja.ToDouble() == 0) return false;
            return je.ToDouble() * 100 / ja.ToDouble() > bound;
        };
        bool key = false;
        if (m == 1 || m == 3)
            key = true;
        else if (m >= 10 && m <= 391)
            key = share(clRate);
        else if (m >= 392 && m <= 997)
            key = share(jxRate);
        else if (m == 999)
            key = basMain::intKey999 == 1;
        else
            continue;
        mark.Run(key ? 1 : 0, file.FID(), rs->Fields(0).Value().ToString(), code);
    }
}

void BD04_3_Make(clsFile_XX& file) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    dao::Database& data = *db.Database();
    db.DeleteFrom(QStringLiteral("BD04_3H"), file.FID());
    db.DeleteFrom(QStringLiteral("BD04_3F"), file.FID());
    // The three rates of each fee class of the file's fee-rate file; none
    // without a usable fee-rate file.
    struct Rates {
        platform::Variant zj, xc, jj;
    };
    QHash<int, Rates> rates;
    const auto lngFID_FL = file.FID_FL();
    const bool feeFile = basMain::gclsProject &&
                         basMain::gclsProject->mFiles_FL().Item(basPublic::File_Key(FType::FL, lngFID_FL)) != nullptr;
    if (feeFile) {
        const auto rs = data.OpenRecordset(QStringLiteral("SELECT Code, ZJFL, XCFL, JJFL FROM List_FL WHERE FID = :FL"),
                                           dao::dbOpenSnapshot, {{QStringLiteral("FL"), lngFID_FL}});
        for (; !rs->IsEOF(); rs->MoveNext())
            if (!rates.contains(rs->Fields(0).Value().ToInt()))
                rates.insert(rs->Fields(0).Value().ToInt(),
                             {rs->Fields(1).Value(), rs->Fields(2).Value(), rs->Fields(3).Value()});
    }
    QSet<int> missingShown;

    // Page heads: the item's columns, then per quota column the sixteen below.
    static const char* const kHead[] = {"FID", "WBS", "PageNo", "FXCount", "Name", "Unit", "Value", "CodeText",
                                        "JADJ", "QTGC"};
    static const char* const kColumn[] = {"ItemName", "SubItemName", "Unit",    "Value",   "CodeText", "ZJFL",
                                          "ZJValue",  "XCFL",        "XCValue", "JJFL",    "JJValue",  "ZBValue",
                                          "LRValue",  "SJValue",     "JAValue", "JADJ"};
    constexpr int kHeadCount = 10, kColumnCount = 16, kColumns = 4;
    QStringList headNames, headSlots;
    for (const char* c : kHead) headNames << QLatin1String(c);
    for (int n = 1; n <= kColumns; ++n)
        for (const char* c : kColumn) headNames << QLatin1String(c) + QString::number(n);
    for (int i = 1; i <= headNames.size(); ++i) headSlots << QStringLiteral("?%1").arg(i);
    dao::BulkStatement head(data, QStringLiteral("INSERT INTO BD04_3H (") + headNames.join(QStringLiteral(", ")) +
                                      QStringLiteral(") VALUES (") + headSlots.join(QStringLiteral(", ")) +
                                      QStringLiteral(")"));
    QStringList lineNames{QStringLiteral("FID"), QStringLiteral("WBS"), QStringLiteral("PageNo"),
                          QStringLiteral("RCJCode")},
        lineSlots;
    for (int n = 1; n <= kColumns; ++n)
        for (const char* c : {"DEValue", "SLValue", "JEValue"}) lineNames << QLatin1String(c) + QString::number(n);
    for (int i = 1; i <= lineNames.size(); ++i) lineSlots << QStringLiteral("?%1").arg(i);
    dao::BulkStatement line(data, QStringLiteral("INSERT INTO BD04_3F (") + lineNames.join(QStringLiteral(", ")) +
                                      QStringLiteral(") VALUES (") + lineSlots.join(QStringLiteral(", ")) +
                                      QStringLiteral(")"));
    dao::BulkStatement position(data,
                                QStringLiteral("UPDATE BD04_4 SET Position = ?1 WHERE FID = ?2 AND WBS = ?3 AND RCJCode "
                                               "= ?4"));

    const auto items = data.OpenRecordset(
        QStringLiteral("SELECT WBS, FXCount, Name, Unit, Value, CodeText, JADJ, QTGC - IFNULL(FmlValue, 0) AS QTGC FROM "
                       "BD04_4H WHERE FID = :FID AND DECount = 0 ORDER BY FXCount"),
        dao::dbOpenSnapshot, {{QStringLiteral("FID"), file.FID()}});
    for (; !items->IsEOF(); items->MoveNext()) {
        const QString strWBS = items->Fields(0).Value().ToString();
        const BillFileParams p{{QStringLiteral("FID"), file.FID()}, {QStringLiteral("WBS"), strWBS}};
        // The item's resources that the catalogue holds, in list order.
        std::vector<int> resources;
        {
            const auto rs = data.OpenRecordset(
                QStringLiteral("SELECT BD04_4.RCJCode FROM BD04_4 INNER JOIN List_DEDJ ON BD04_4.RCJCode = "
                               "List_DEDJ.Code WHERE FID = :FID AND WBS = :WBS ORDER BY BD04_4.RCJCode % 1000, "
                               "BD04_4.RCJCode"),
                dao::dbOpenSnapshot, p);
            for (; !rs->IsEOF(); rs->MoveNext()) resources.push_back(rs->Fields(0).Value().ToInt());
        }
        if (resources.empty()) continue;
        // The quota lines in DECount order, and what each uses of the resources.
        struct Line {
            std::int32_t deid;
            int flNo;
            std::vector<platform::Variant> values;  // kColumn order, rates left Null
        };
        std::vector<Line> lines;
        {
            const auto rs = data.OpenRecordset(
                QStringLiteral("SELECT DEID, FLNo, ItemName, SubItemName, Unit, Value, CodeText, ZJValue, XCValue, "
                               "JJValue, ZBValue, LRValue, SJValue, JAValue, JADJ FROM SubList WHERE FID = :FID AND "
                               "WBS = :WBS ORDER BY DECount"),
                dao::dbOpenSnapshot, p);
            for (; !rs->IsEOF(); rs->MoveNext()) {
                Line l{rs->Fields(0).Value().ToInt(), rs->Fields(1).Value().ToInt(), {}};
                auto f = [&](int i) { return rs->Fields(i).Value(); };
                l.values = {f(2), f(3), f(4), f(5), f(6), platform::Variant::Null(), f(7), platform::Variant::Null(),
                            f(8), platform::Variant::Null(), f(9), f(10), f(11), f(12), f(13), f(14)};
                lines.push_back(std::move(l));
            }
        }
        if (lines.empty()) continue;
        for (std::size_t i = 0; i < resources.size(); ++i)
            position.Run(static_cast<std::int32_t>(i + 1), file.FID(), strWBS, resources[i]);
        struct Use {
            platform::Variant de, sl, je;
        };
        QHash<QPair<std::int32_t, int>, Use> uses;
        {
            const auto rs = data.OpenRecordset(
                QStringLiteral("SELECT Value.DEID, Value.RCJCode, Value.TZDEValue, Value.SLValue, Value.JEValue FROM "
                               "Value INNER JOIN SubList ON Value.DEID = SubList.DEID WHERE SubList.FID = :FID AND "
                               "SubList.WBS = :WBS"),
                dao::dbOpenSnapshot, p);
            for (; !rs->IsEOF(); rs->MoveNext())
                uses.insert({rs->Fields(0).Value().ToInt(), rs->Fields(1).Value().ToInt()},
                            {rs->Fields(2).Value(), rs->Fields(3).Value(), rs->Fields(4).Value()});
        }
        const int pages = static_cast<int>((lines.size() + kColumns - 1) / kColumns);
        for (int page = 1; page <= pages; ++page) {
            std::vector<platform::Variant> row(static_cast<std::size_t>(headNames.size()), platform::Variant::Null());
            row[0] = platform::Variant(file.FID());
            row[1] = platform::Variant(strWBS);
            row[2] = platform::Variant(static_cast<std::int16_t>(page));
            for (int i = 1; i < 8; ++i) row[static_cast<std::size_t>(i + 2)] = items->Fields(i).Value();
            // Resource lines of the page: code -> the three values by column.
            QMap<int, std::vector<platform::Variant>> pageLines;
            for (int c = 1; c <= kColumns; ++c) {
                const std::size_t k = static_cast<std::size_t>((page - 1) * kColumns + c - 1);
                if (k >= lines.size()) break;
                const Line& l = lines[k];
                std::vector<platform::Variant> values = l.values;
                // The rates of the line's fee class; a class the fee-rate file
                // lacks leaves them empty and is named once a run; class 0
                // ("不计综合费") has no rates and no message.
                if (feeFile) {
                    const auto r = rates.constFind(l.flNo);
                    if (r != rates.constEnd()) {
                        values[5] = r->zj;
                        values[7] = r->xc;
                        values[9] = r->jj;
                    } else if (l.flNo != 0 && !missingShown.contains(l.flNo)) {
                        missingShown.insert(l.flNo);
                        vb::MsgBox(QStringLiteral("费率工程类别不存在！费率编号：") + QString::number(l.flNo));
                    }
                }
                for (int v = 0; v < kColumnCount; ++v)
                    row[static_cast<std::size_t>(kHeadCount + (c - 1) * kColumnCount + v)] =
                        values[static_cast<std::size_t>(v)];
                for (const int code : resources) {
                    const auto use = uses.constFind({l.deid, code});
                    if (use == uses.constEnd()) continue;
                    auto& cells = pageLines[code];
                    if (cells.empty()) cells.assign(kColumns * 3, platform::Variant::Null());
                    cells[static_cast<std::size_t>((c - 1) * 3)] = use->de;
                    cells[static_cast<std::size_t>((c - 1) * 3 + 1)] = use->sl;
                    cells[static_cast<std::size_t>((c - 1) * 3 + 2)] = use->je;
                }
            }
            for (int i = 0; i < headNames.size(); ++i) head.Bind(i + 1, row[static_cast<std::size_t>(i)]);
            head.Run();
            for (auto it = pageLines.constBegin(); it != pageLines.constEnd(); ++it) {
                line.Bind(1, file.FID());
                line.Bind(2, strWBS);
                line.Bind(3, page);
                line.Bind(4, it.key());
                for (int i = 0; i < kColumns * 3; ++i) line.Bind(5 + i, it.value()[static_cast<std::size_t>(i)]);
                line.Run();
            }
        }
    }
}

}  // namespace bill

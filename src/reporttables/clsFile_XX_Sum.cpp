// The per-file builders of the project summary: tables 01-1, 02-1 and the
// bid-section tables BD02-1 and BD02-2 of one summed file.

#include <QHash>
#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/BulkStatement.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/App.h"
#include "project/clsFiles_DJ.h"
#include "project/clsProject.h"
#include "reporttables/SummaryRows.h"
#include "reporttables/clsDB_Tarvo_GY.h"
#include "reporttables/clsFile_XX_GY.h"
#include "unitprice/clsFile_DJ.h"

namespace {

using platform::Variant;

// Page and column of the n-th file of a kind, k files a page: file 5 of k 4
// is page 2, column 1.
struct SumPlace {
    int page;
    int column;
};
SumPlace SumPlaceOf(int n, int k) { return {(n - 1) / k + 1, (n - 1) % k + 1}; }

// Runs one statement of a builder. A failure leaves the recordset without a
// pending edit, is recorded on the file and skipped; false then.
// Each step is a progress point: a file of 40,000 items takes seconds.
template <class Step>
bool SumStep(clsFile_XX& file, std::vector<QString>& SumFailures, dao::Recordset* rs, Step&& step) {
    vb::ProgressPoint();
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        try {
            if (rs && rs->EditMode() != 0) rs->CancelUpdate();
        } catch (const std::exception&) {
            // The edit is gone with the failed statement.
        }
        SumFailures.push_back(file.Name + QStringLiteral("：") + platform::UserText(e));
        return false;
    }
}

std::shared_ptr<dao::Recordset> SumTable(const QString& name) {
    auto tbl = basMain::gclsDB_Tarvo->Table_Get(name);
    if (!tbl) throw platform::Error(3078, QStringLiteral("找不到输入表或查询“%1”").arg(name));
    return tbl;
}

QVariant SumKey(const Variant& v) { return v.ToQVariant(); }

// The page head: the file's name in the column of its page.
void SumHead(clsFile_XX& file, std::vector<QString>& SumFailures, const QString& table, const QString& prefix, SumPlace at) {
    std::shared_ptr<dao::Recordset> tbl;
    if (!SumStep(file, SumFailures, nullptr, [&] { tbl = SumTable(table); })) return;
    SumStep(file, SumFailures, tbl.get(), [&] {
        const std::int32_t pid = basMain::gclsProject->PID;
        tbl->Seek(QStringLiteral("="), {pid, static_cast<int>(file.intFType), at.page});
        if (tbl->NoMatch()) {
            tbl->AddNew();
            tbl->Fields(QStringLiteral("PID")) = Variant(pid);
            tbl->Fields(QStringLiteral("FType")) = Variant(file.intFType);
            tbl->Fields(QStringLiteral("PageNo")) = Variant(at.page);
        } else {
            tbl->Edit();
        }
        tbl->Fields(prefix + QString::number(at.column)) = Variant(file.Name);
        tbl->Update();
    });
}

// One item of the file's list as the builders read it.
struct SumItem {
    QString wbs;
    Variant cls, strMe, name, unit, sl1, sl2, je, jadj;
    double lngSort = 0;
    bool shared = false;  // a source of the apportioning
};

// The file's items in the list's order (Parent, then intMe), read from a
// copy of rsList so that its current row stays.
std::vector<SumItem> SumItemsOf(clsFile_XX& file, std::vector<QString>& SumFailures) {
    std::vector<SumItem> items;
    SumStep(file, SumFailures, nullptr, [&] {
        std::shared_ptr<dao::Recordset> rs;
        if (file.rsList) {
            rs = file.rsList->Clone()->OpenRecordset(dao::dbOpenSnapshot);
        } else {
            rs = basMain::gclsDB_Tarvo->Database()->OpenRecordset(
                QStringLiteral("SELECT * FROM List WHERE FID = :FID ORDER BY Parent, intMe"), dao::dbOpenSnapshot,
                {{QStringLiteral("FID"), file.FID()}});
        }
        for (; !rs->IsEOF(); rs->MoveNext()) {
            vb::ProgressPoint();
            SumItem it;
            it.wbs = rs->Fields(QStringLiteral("WBS")).Value().ToString();
            it.cls = rs->Fields(QStringLiteral("Class")).Value();
            it.strMe = rs->Fields(QStringLiteral("strMe")).Value();
            it.name = rs->Fields(QStringLiteral("Name")).Value();
            it.unit = rs->Fields(QStringLiteral("Unit")).Value();
            it.sl1 = rs->Fields(QStringLiteral("SLValue1")).Value();
            it.sl2 = rs->Fields(QStringLiteral("SLValue2")).Value();
            it.je = rs->Fields(QStringLiteral("JEValue")).Value();
            it.jadj = rs->Fields(QStringLiteral("JADJ")).Value();
            it.lngSort = rs->Fields(QStringLiteral("lngSort")).Value().ToDouble();
            const Variant shared = rs->Fields(QStringLiteral("Shared")).Value();
            it.shared = !shared.IsMissing() && shared.ToBool();
            items.push_back(std::move(it));
        }
    });
    return items;
}

// The resources of the file's table 02 (RCJCode, SLValue) by code Mod 1000.
struct SumResource {
    Variant code;
    Variant sl;
};

// The project's row of resource g in a resource table (GYBB02_1, BD02_2),
// added with the file's quantity or summed with it (an empty quantity leaves
// the sum), left in edit for the caller's further columns and Update.
void SumResourceTotal(dao::Recordset& tbl, std::int32_t pid, std::int16_t intFType, const SumResource& g) {
    tbl.Seek(QStringLiteral("="), {pid, static_cast<int>(intFType), SumKey(g.code)});
    if (tbl.NoMatch()) {
        tbl.AddNew();
        tbl.Fields(QStringLiteral("PID")) = Variant(pid);
        tbl.Fields(QStringLiteral("FType")) = Variant(intFType);
        tbl.Fields(QStringLiteral("RCJCode")) = g.code;
        tbl.Fields(QStringLiteral("SLValue")) = g.sl;
    } else {
        tbl.Edit();
        tbl.Fields(QStringLiteral("SLValue")) =
            reporttables::SumOrNull(g.sl, tbl.Fields(QStringLiteral("SLValue")).Value());
    }
}

// The row of resource code on page intPage of a page table (GYBB02_1F,
// BD02_2F), added when missing, left in edit for the caller's columns.
void SumResourcePage(dao::Recordset& tblF, std::int32_t pid, std::int16_t intFType, int intPage, const Variant& code) {
    tblF.Seek(QStringLiteral("="), {pid, static_cast<int>(intFType), intPage, SumKey(code)});
    if (tblF.NoMatch()) {
        tblF.AddNew();
        tblF.Fields(QStringLiteral("PID")) = Variant(pid);
        tblF.Fields(QStringLiteral("FType")) = Variant(intFType);
        tblF.Fields(QStringLiteral("PageNo")) = Variant(intPage);
        tblF.Fields(QStringLiteral("RCJCode")) = code;
    } else {
        tblF.Edit();
    }
}
std::vector<SumResource> SumResourcesOf(clsFile_XX& file, std::vector<QString>& SumFailures) {
    std::vector<SumResource> rows;
    SumStep(file, SumFailures, nullptr, [&] {
        for (auto rs = reporttables::GY02_Load(*basMain::gclsDB_Tarvo, file.FID()); !rs->IsEOF();
             rs->MoveNext(), vb::ProgressPoint())
            rows.push_back(
                {rs->Fields(QStringLiteral("RCJCode")).Value(), rs->Fields(QStringLiteral("SLValue")).Value()});
    });
    return rows;
}

// The display order of the kind's rows of a table, by its key column.
reporttables::SummaryOrder SumOrderOf(clsFile_XX& file, std::vector<QString>& SumFailures, const QString& table, const QString& key) {
    reporttables::SummaryOrder order;
    SumStep(file, SumFailures, nullptr, [&] {
        const auto rs = basMain::gclsDB_Tarvo->Database()->OpenRecordset(
            QStringLiteral("SELECT %1, lngSort FROM %2 WHERE PID = :PID AND FType = :FType ORDER BY lngSort")
                .arg(key, table),
            dao::dbOpenSnapshot,
            {{QStringLiteral("PID"), basMain::gclsProject->PID}, {QStringLiteral("FType"), file.intFType}});
        for (; !rs->IsEOF(); rs->MoveNext(), vb::ProgressPoint())
            order.AddStored(rs->Fields(0).Value().ToString(), rs->Fields(1).Value().ToInt());
    });
    return order;
}

// Writes the new positions of the stored rows that moved, one statement.
void SumWriteMoved(clsFile_XX& file, std::vector<QString>& SumFailures, const QString& table, const QString& key,
                   const reporttables::SummaryOrder& order) {
    const auto moved = order.Moved();
    if (moved.empty()) return;
    SumStep(file, SumFailures, nullptr, [&] {
        dao::BulkStatement update(
            *basMain::gclsDB_Tarvo->Database(),
            QStringLiteral("UPDATE %1 SET lngSort = ?1 WHERE PID = ?2 AND FType = ?3 AND %2 = ?4").arg(table, key));
        update.RunBatch(moved, [&](dao::BulkStatement& s, const std::pair<QString, std::int32_t>& m) {
            s.BindAll(m.second, basMain::gclsProject->PID, static_cast<int>(file.intFType), m.first);
            return true;
        });
    });
}

// Numbers the kind's rows of a loader 0, 1, 2 … in its order (Position).
void SumNumberFromZero(clsFile_XX& file, std::vector<QString>& SumFailures, const std::shared_ptr<dao::Recordset>& rs) {
    int position = 0;
    for (; !rs->IsEOF(); rs->MoveNext(), ++position) {
        vb::ProgressPoint();
        if (!rs->Fields(QStringLiteral("Position")).Value().IsNull() &&
            rs->Fields(QStringLiteral("Position")).Value().ToInt() == position)
            continue;
        SumStep(file, SumFailures, rs.get(), [&] {
            rs->Edit();
            rs->Fields(QStringLiteral("Position")) = Variant(position);
            rs->Update();
        });
    }
}

}  // namespace

namespace reporttables {

void GY01_1_SortGet(const QString& strWBS, reporttables::SummaryOrder& rows) {
    const QString parent = basPublic::WBS_Parent(strWBS);
    const bool top = parent == QLatin1String("0");
    const int last = (top ? strWBS : strWBS.mid(parent.size() + 1)).toInt();
    std::optional<std::int64_t> anchor;
    for (int t = last - 1; t >= 1 && !anchor; --t) {
        const QString sibling = basPublic::WBS_Make(parent, QString::number(t));
        anchor = rows.LastUnder(sibling);
        if (!anchor) anchor = rows.PlaceOf(sibling);
    }
    if (!anchor && !top) anchor = rows.PlaceOf(parent);
    if (anchor || top)
        rows.InsertAfter(anchor, strWBS);  // a top-level item without an anchor goes first
    else
        rows.InsertLast(strWBS);  // no anchor among the kind's rows
}

void SumGYBB01_1(clsFile_XX& file, std::int16_t intCount, std::vector<QString>& SumFailures) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    const std::int32_t pid = basMain::gclsProject->PID;
    const int kind = file.intFType;
    const SumPlace at = SumPlaceOf(intCount, 4);
    SumHead(file, SumFailures, QStringLiteral("GYBB01_1H"), QStringLiteral("hJE"), at);
    SumStep(file, SumFailures, nullptr, [&] { reporttables::List_01_1_Insert(db, pid, file.FID(), static_cast<FType>(file.intFType)); });

    const int limit = reporttables::SummaryDepthLimit(static_cast<FType>(file.intFType));
    std::vector<SumItem> items = SumItemsOf(file, SumFailures);
    std::erase_if(items, [limit](const SumItem& r) { return !reporttables::SummaryDepthTakes(r.wbs, r.cls, limit); });

    // Places first, in memory: the list's order brings every item after its
    // parent and its earlier siblings.
    reporttables::SummaryOrder order = SumOrderOf(file, SumFailures, QStringLiteral("GYBB01_1"), QStringLiteral("WBS"));
    for (const SumItem& r : items) {
        vb::ProgressPoint();
        if (!order.Contains(r.wbs)) GY01_1_SortGet(r.wbs, order);
    }
    const QHash<QString, std::int32_t> positions = order.Positions();

    std::shared_ptr<dao::Recordset> tbl, tblF;
    if (!SumStep(file, SumFailures, nullptr, [&] {
            tbl = SumTable(QStringLiteral("GYBB01_1"));
            tblF = SumTable(QStringLiteral("GYBB01_1F"));
        }))
        return;
    const QString je = QStringLiteral("JE") + QString::number(at.column);
    for (const SumItem& r : items) {
        SumStep(file, SumFailures, tbl.get(), [&] {
            tbl->Seek(QStringLiteral("="), {pid, kind, r.wbs});
            if (tbl->NoMatch()) {
                tbl->AddNew();
                tbl->Fields(QStringLiteral("PID")) = Variant(pid);
                tbl->Fields(QStringLiteral("FType")) = Variant(file.intFType);
                tbl->Fields(QStringLiteral("WBS")) = Variant(r.wbs);
                tbl->Fields(QStringLiteral("Class")) = r.cls;
                tbl->Fields(QStringLiteral("lngSort")) = Variant(positions.value(r.wbs));
                tbl->Fields(QStringLiteral("strMe")) = r.strMe;
                tbl->Fields(QStringLiteral("Name")) = r.name;
                tbl->Fields(QStringLiteral("Unit")) = r.unit;
                tbl->Fields(QStringLiteral("SLValue1")) = r.sl1;
                tbl->Fields(QStringLiteral("SLValue2")) = r.sl2;
                tbl->Fields(QStringLiteral("JEValue")) = r.je;
                // The rows of the two top levels are marked for their share of
                // the total, which only the works kinds compute; a bid
                // section's rows stay unmarked and show no share.
                if (!Kinds::FileOf(file.intFType).bidSection && !r.cls.IsMissing() && r.cls.ToDouble() < 3)
                    tbl->Fields(QStringLiteral("BLValue")) = Variant(1);
            } else {
                tbl->Edit();
                tbl->Fields(QStringLiteral("SLValue1")) =
                    reporttables::SumOrNull(r.sl1, tbl->Fields(QStringLiteral("SLValue1")).Value());
                tbl->Fields(QStringLiteral("SLValue2")) =
                    reporttables::SumOrNull(r.sl2, tbl->Fields(QStringLiteral("SLValue2")).Value());
                tbl->Fields(QStringLiteral("JEValue")) =
                    reporttables::SumMoneyOrNull(r.je, tbl->Fields(QStringLiteral("JEValue")).Value());
            }
            tbl->Update();
        });
        SumStep(file, SumFailures, tblF.get(), [&] {
            tblF->Seek(QStringLiteral("="), {pid, kind, r.wbs, at.page});
            if (tblF->NoMatch()) {
                tblF->AddNew();
                tblF->Fields(QStringLiteral("PID")) = Variant(pid);
                tblF->Fields(QStringLiteral("FType")) = Variant(file.intFType);
                tblF->Fields(QStringLiteral("WBS")) = Variant(r.wbs);
                tblF->Fields(QStringLiteral("PageNo")) = Variant(at.page);
            } else {
                tblF->Edit();
            }
            tblF->Fields(je) = r.je;
            tblF->Update();
        });
    }
    SumWriteMoved(file, SumFailures, QStringLiteral("GYBB01_1"), QStringLiteral("WBS"), order);
}

void SumGYBB02_1(clsFile_XX& file, std::int16_t intCount, std::vector<QString>& SumFailures) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    const std::int32_t pid = basMain::gclsProject->PID;
    const SumPlace at = SumPlaceOf(intCount, 10);
    SumHead(file, SumFailures, QStringLiteral("GYBB02_1H"), QStringLiteral("hX"), at);
    SumStep(file, SumFailures, nullptr, [&] { reporttables::RCJList_02_1_Insert(db, pid, file.FID(), static_cast<FType>(file.intFType)); });
    const std::vector<SumResource> resources = SumResourcesOf(file, SumFailures);
    std::shared_ptr<dao::Recordset> tbl, tblF;
    if (!SumStep(file, SumFailures, nullptr, [&] {
            tbl = SumTable(QStringLiteral("GYBB02_1"));
            tblF = SumTable(QStringLiteral("GYBB02_1F"));
        }))
        return;
    const QString x = QStringLiteral("X%1Value").arg(at.column);
    for (const SumResource& g : resources) {
        SumStep(file, SumFailures, tbl.get(), [&] {
            SumResourceTotal(*tbl, pid, file.intFType, g);
            tbl->Update();
        });
        SumStep(file, SumFailures, tblF.get(), [&] {
            SumResourcePage(*tblF, pid, file.intFType, at.page, g.code);
            tblF->Fields(x) = g.sl;
            tblF->Update();
        });
    }
    std::shared_ptr<dao::Recordset> rs;
    if (SumStep(file, SumFailures, nullptr, [&] { rs = reporttables::GY02_1_Load(db, pid, static_cast<FType>(file.intFType)); }))
        SumNumberFromZero(file, SumFailures, rs);
}

void SumBD02_1(clsFile_XX& file, std::int16_t intCount, std::vector<QString>& SumFailures) {
    const std::int32_t pid = basMain::gclsProject->PID;
    const int kind = file.intFType;
    const SumPlace at = SumPlaceOf(intCount, 5);
    SumHead(file, SumFailures, QStringLiteral("BD02_1H"), QStringLiteral("hJE"), at);

    // The bill items: a quantity that is neither 0 nor empty, in display
    // order. A source of the apportioning is left out: its amount sits in its
    // receivers (a source of 50,000 spread over two items would count twice),
    // as the section's own bill and its total leave it out.
    std::vector<SumItem> items = SumItemsOf(file, SumFailures);
    std::erase_if(items,
                  [](const SumItem& r) { return r.shared || r.sl1.IsMissing() || r.sl1.ToDouble() == 0; });
    std::stable_sort(items.begin(), items.end(),
                     [](const SumItem& a, const SumItem& b) { return a.lngSort < b.lngSort; });

    reporttables::SummaryOrder order = SumOrderOf(file, SumFailures, QStringLiteral("BD02_1"), QStringLiteral("strMe"));
    std::optional<QString> previous;
    for (const SumItem& r : items) {
        vb::ProgressPoint();
        const QString key = r.strMe.ToString();
        if (!order.Contains(key)) order.InsertAfter(previous ? order.PlaceOf(*previous) : std::nullopt, key);
        previous = key;
    }
    const QHash<QString, std::int32_t> positions = order.Positions();

    std::shared_ptr<dao::Recordset> tbl, tblF;
    if (!SumStep(file, SumFailures, nullptr, [&] {
            tbl = SumTable(QStringLiteral("BD02_1"));
            tblF = SumTable(QStringLiteral("BD02_1F"));
        }))
        return;
    const QString sl = QStringLiteral("SL") + QString::number(at.column);
    const QString dj = QStringLiteral("DJ") + QString::number(at.column);
    for (const SumItem& r : items) {
        const QString key = r.strMe.ToString();
        SumStep(file, SumFailures, tbl.get(), [&] {
            tbl->Seek(QStringLiteral("="), {pid, kind, key});
            if (tbl->NoMatch()) {
                tbl->AddNew();
                tbl->Fields(QStringLiteral("PID")) = Variant(pid);
                tbl->Fields(QStringLiteral("FType")) = Variant(file.intFType);
                tbl->Fields(QStringLiteral("Class")) = r.cls;
                tbl->Fields(QStringLiteral("lngSort")) = Variant(positions.value(key));
                tbl->Fields(QStringLiteral("strMe")) = Variant(key);
                tbl->Fields(QStringLiteral("Name")) = r.name;
                tbl->Fields(QStringLiteral("Unit")) = r.unit;
                tbl->Fields(QStringLiteral("SLValue1")) = r.sl1;
                tbl->Fields(QStringLiteral("JEValue")) = r.je;
            } else {
                tbl->Edit();
                tbl->Fields(QStringLiteral("SLValue1")) =
                    reporttables::SumOrNull(r.sl1, tbl->Fields(QStringLiteral("SLValue1")).Value());
                tbl->Fields(QStringLiteral("JEValue")) =
                    reporttables::SumMoneyOrNull(r.je, tbl->Fields(QStringLiteral("JEValue")).Value());
            }
            tbl->Update();
        });
        SumStep(file, SumFailures, tblF.get(), [&] {
            tblF->Seek(QStringLiteral("="), {pid, kind, key, at.page});
            if (tblF->NoMatch()) {
                tblF->AddNew();
                tblF->Fields(QStringLiteral("PID")) = Variant(pid);
                tblF->Fields(QStringLiteral("FType")) = Variant(file.intFType);
                tblF->Fields(QStringLiteral("strMe")) = Variant(key);
                tblF->Fields(QStringLiteral("PageNo")) = Variant(at.page);
            } else {
                tblF->Edit();
            }
            // Only this section writes its column: a value there is its own
            // earlier item of the same number, whose quantity adds.
            tblF->Fields(sl) = reporttables::SumOrNull(r.sl1, tblF->Fields(sl).Value());
            tblF->Fields(dj) = r.jadj;
            tblF->Update();
        });
    }
    SumWriteMoved(file, SumFailures, QStringLiteral("BD02_1"), QStringLiteral("strMe"), order);
}

void SumBD02_2(clsFile_XX& file, std::int16_t intCount, std::vector<QString>& SumFailures) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    const std::int32_t pid = basMain::gclsProject->PID;
    const SumPlace at = SumPlaceOf(intCount, 5);
    SumHead(file, SumFailures, QStringLiteral("BD02_2H"), QStringLiteral("hX"), at);

    // The section's unit prices by code, from a copy of its unit-price file's
    // price list (the list's current row stays); none when the file named by
    // "预算单价文件" (a whole number, halves to even) is not in the project.
    QHash<int, Variant> prices;
    SumStep(file, SumFailures, nullptr, [&] {
        const auto lngFID_DJ = file.FID_DJ();
        const auto fileDJ = basMain::gclsProject->mFiles_DJ().Item(basPublic::File_Key(FType::DJ, lngFID_DJ));
        if (!fileDJ || !fileDJ->rsList) return;
        for (auto rs = fileDJ->rsList->Clone()->OpenRecordset(dao::dbOpenSnapshot); !rs->IsEOF(); rs->MoveNext())
            prices.insert(rs->Fields(QStringLiteral("Code")).Value().ToInt(),
                          rs->Fields(QStringLiteral("List_DJ.Value")).Value());
    });

    const std::vector<SumResource> resources = SumResourcesOf(file, SumFailures);
    std::shared_ptr<dao::Recordset> tbl, tblF;
    if (!SumStep(file, SumFailures, nullptr, [&] {
            tbl = SumTable(QStringLiteral("BD02_2"));
            tblF = SumTable(QStringLiteral("BD02_2F"));
        }))
        return;
    const QString sl = QStringLiteral("SL") + QString::number(at.column);
    const QString dj = QStringLiteral("DJ") + QString::number(at.column);
    for (const SumResource& g : resources) {
        // The quota base-price row (code 999) is no material of the sections.
        if (g.code.ToInt() % 1000 == 999) continue;
        const auto price = prices.constFind(g.code.ToInt());
        const bool priced = price != prices.constEnd();
        SumStep(file, SumFailures, tbl.get(), [&] {
            SumResourceTotal(*tbl, pid, file.intFType, g);
            // Amount at four decimals; an empty price or quantity adds nothing.
            if (priced && !price->IsMissing() && !g.sl.IsMissing()) {
                platform::Currency amount = platform::Currency::FromDouble(price->ToDouble() * g.sl.ToDouble());
                amount.scaled +=
                    platform::Currency::FromDouble(tbl->Fields(QStringLiteral("JEValue")).Value().ToDouble()).scaled;
                tbl->Fields(QStringLiteral("JEValue")) = Variant(amount.ToDouble());
            }
            tbl->Update();
        });
        SumStep(file, SumFailures, tblF.get(), [&] {
            SumResourcePage(*tblF, pid, file.intFType, at.page, g.code);
            tblF->Fields(sl) = g.sl;
            if (priced) tblF->Fields(dj) = *price;
            tblF->Update();
        });
    }
    std::shared_ptr<dao::Recordset> rs;
    if (SumStep(file, SumFailures, nullptr, [&] { rs = reporttables::BD02_2_Load(db, pid, static_cast<FType>(file.intFType)); }))
        SumNumberFromZero(file, SumFailures, rs);
}

}  // namespace reporttables

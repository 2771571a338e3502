// The quota adjustment of a cost file: the adjusted consumption of a quota line
// (the engine's twelve steps, then the steps by project kind: conversion of a
// budget quota in a design estimate, surcharge, aggregation, base price,
// escalation) and the estimate fee row of an item.
//
// The engine works on the line's rows held in memory (TZDE_Batch) and writes
// back once what changed; every step reads and writes the values the
// statement-by-statement procedure would, Nulls included: a Null DEValue gives a
// Null TZDEValue, and arithmetic on it stays Null until a typed value replaces it.

#include <cmath>
#include <exception>

#include "adjust/TZDE_Batch.h"
#include "adjust/clsFile_XX_TZ.h"
#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "feerate/clsFile_FL.h"
#include "platform/dao/Dao.h"
#include "platform/vb/App.h"
#include "platform/vb/Arithmetic.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Strings.h"
#include "project/clsFiles_DE.h"
#include "project/clsProject.h"
#include "quota/clsFile_DE.h"

namespace {

TZNum Add(const TZNum& a, const TZNum& b) { return a && b ? TZNum(*a + *b) : std::nullopt; }
TZNum Mul(const TZNum& a, double b) { return a ? TZNum(*a * b) : std::nullopt; }

// A Single as SQL text reads it back: at most seven significant digits
// (1.15f -> 1.15, 1.1025f -> 1.1025).
double SingleText(float f) { return vb::CStr(platform::Variant(f)).toDouble(); }

// FORMAT(x, "0.000") (decimals 3) read back as a number; Null stays Null. A
// product no number holds stays infinite, so that the computation meets it
// and stops at its line, rather than reading as 0.
TZNum Formatted(const TZNum& x, int decimals) {
    if (!x) return std::nullopt;
    if (!std::isfinite(*x)) return x;
    return vb::FormatRound(*x, decimals);
}

// An auxiliary amount: Null counts as 0.
double Amount(const TZNum& n) { return n.value_or(0.0); }

// Runs one step of a procedure whose failing statements are skipped.
template <class Step>
void Skipping(Step&& step) {
    try {
        step();
    } catch (const std::exception&) {
        // the statement is left out and the next one runs
    }
}

// "Under X": equal to X or starting with X and a point.
bool Under(const QString& wbs, const char* x) {
    const QString p = QLatin1String(x);
    return wbs == p || wbs.startsWith(p + QLatin1Char('.'));
}

// A line recomputed on its own (the quota adjustment's recompute) changes
// the amounts the sub-item pane shows: its rows are written and marked in one
// unit, so that the notice comes after them (a run marks them for its lines).
void LineFlush(clsFile_XX& file, TZDE_Batch& batch) {
    dao::Transaction unit(*basMain::gclsDB_Tarvo->Database());
    batch.Flush();
    file.Changes_Mark(clsFile_XX::Change::SubItems);
    unit.Commit();
}

}  // namespace

// ---- the maps of the aggregation ----------------------------------------------------

namespace adjust {

std::int16_t RCJCode_GS(std::int16_t c) {
    if (c >= 31 && c <= 35) return 30;
    if (c >= 52 && c <= 72) return 50;
    if (c >= 74 && c <= 77) return 73;
    if (c == 153 || c == 154) return 152;
    if (c >= 242 && c <= 245) return 240;
    if (c == 346 || c == 347) return 345;
    return 0;
}

namespace {

// The maps of feasibility (proposal = false) and proposal estimates: the
// proposal map keeps 73, 311 and 313 out of its first row and has no 74 to 77
// row, so those become money in 391.
std::int16_t EstimateMap(std::int16_t c, bool proposal) {
    static const std::int16_t kept[] = {1,   10,  11,  16,  17,  18,  20,  25,  30,  47,  50,  73,  158, 159,
                                        165, 240, 260, 278, 289, 305, 311, 313, 325, 343, 391, 392, 400, 999};
    for (const std::int16_t k : kept)
        if (c == k && !(proposal && (k == 73 || k == 311 || k == 313))) return 0;
    if (proposal && c == 325) return 0;
    if (c == 23) return 25;
    if (c >= 31 && c <= 35) return 30;
    if (c == 46 || c == 48) return 47;
    if (c == 28 || (c >= 52 && c <= 72)) return 50;
    if (!proposal && c >= 74 && c <= 77) return 73;
    if (c == 166 || c == 169) return 165;
    if (c >= 242 && c <= 245) return 240;
    if (c == 285 || c == 287) return 289;
    if ((c >= 300 && c <= 303) || (c >= 320 && c <= 324) || (c >= 326 && c <= 333)) return 325;
    if (c >= 395 && c <= 990) return 400;
    return 391;
}

}  // namespace

std::int16_t RCJCode_KX(std::int16_t c) { return EstimateMap(c, false); }
std::int16_t RCJCode_JY(std::int16_t c) { return EstimateMap(c, true); }

// ---- conversion of a budget quota in a design estimate ---------------------------------

float TZDE_GSXS_Factor(FType type, const QString& strWBS, std::int32_t lngRCJCode) {
    const std::int32_t c = lngRCJCode % 1000;
    if (c == 392 || (c >= 395 && c <= 990)) return 1.05f;
    const bool route = Kinds::FileOf(Kinds::ToInt(type)).works == Kinds::Works::Route;
    float k = 1;
    if (c == 1 || c == 3) {
        k = 1.04f;
        if (route) {
            // the last test that holds sets k
            if (Under(strWBS, "1.1")) k = 1.02f;
            if (Under(strWBS, "1.3")) k = Under(strWBS, "1.3.20") ? 1.06f : 1.1f;
            if (Under(strWBS, "1.4")) k = 1.1f;
            if (Under(strWBS, "1.5")) k = 1.1f;
        } else {
            if (Under(strWBS, "1.1.10") || Under(strWBS, "1.1.20")) k = 1.02f;
            if (Under(strWBS, "1.1.80")) k = 1.06f;
            for (const char* x : {"1.1.90", "1.1.100", "1.1.110", "1.2", "1.3", "1.4"})
                if (Under(strWBS, x)) k = 1.1f;
        }
        return k;
    }
    if (route) {
        for (const char* x : {"1.3", "1.4", "1.5"})
            if (Under(strWBS, x)) k = 1.02f;
    } else {
        for (const char* x : {"1.1.80", "1.1.90", "1.1.100", "1.1.110", "1.2", "1.3", "1.4"})
            if (Under(strWBS, x)) k = 1.02f;
    }
    return k;
}

void TZDE_GSXS(clsFile_XX& file, TZDE_Run& run, std::int32_t lngDEID) {
    TZDE_Line* line = run.tzde->Line(lngDEID);
    if (!line) return;
    for (TZDE_Row& r : line->rows) {
        if (r.deleted) continue;
        const float k = TZDE_GSXS_Factor(static_cast<FType>(file.intFType), line->WBS, r.code);
        if (k != 1) r.tzde = Mul(r.tzde, static_cast<double>(k));
    }
}

// ---- the engine ------------------------------------------------------------------------

bool TZDE_Adjust(TZDE_Run& run, std::int32_t lngDEID) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    TZDE_Line* line = run.tzde->Line(lngDEID);
    if (!line) return true;  // no such line: nothing to adjust
    TZDE_Line& l = *line;
    const Kinds::ProjectKind& project = ProjectKind();
    const bool estimate = project.indexTables;
    // What the line's library kind adjusts.
    const Kinds::QuotaLibraryKind& kind = Kinds::LibraryOf(l.DEType);

    // Step 1: the line's library; a supplementary library that left the project
    // is replaced by the first one of its kind above 4.
    std::shared_ptr<clsFile_DE> lib;
    if (basMain::gclsProject) {
        clsFiles_DE& libs = basMain::gclsProject->mFiles_DE();
        lib = libs.Item(basPublic::File_Key(FType{l.DEType}, l.FID_DE));
        if (!lib && l.FID_DE > 4) {
            const std::int32_t other = libs.FirstFID(FType{l.DEType});
            if (other != 0) lib = libs.Item(basPublic::File_Key(FType{l.DEType}, other));
            if (lib) {
                l.FID_DE = other;
            } else {
                vb::MsgBox(
                    QStringLiteral("警告：该定额的定额库不在本系统中，不能正确进行辅助定额及配合比调整！") +
                        vb::vbCrLf + QStringLiteral("项目编码：") + l.WBS + QStringLiteral("  定额编号：") +
                        l.CodeText + vb::vbCrLf +
                        QStringLiteral("处理建议：如该定额涉及辅助定额或配合比调整，请重新导入定额库，并选择定额"),
                    vb::vbOKOnly);
            }
        }
    }
    auto libRows = [&](const TZNum& code) -> const TZDE_LibRows& {
        static const TZDE_LibRows none;
        if (!lib || !code) return none;
        return run.tzde->LibRows(*lib, static_cast<std::int32_t>(*code));
    };

    // Step 2: reset.
    for (TZDE_Row& r : l.rows) r.tzde = r.de;

    // Step 3: indicator deltas of a composite-index line (estimate projects).
    if (kind.indicatorAdjustment && lib) {
        vb::SetStatusText(QStringLiteral("调整指标"));
        if (!l.zb.empty() && estimate && db.tblTZFL && db.tblZBFL5 && db.tblDEZHStart) {
            db.tblTZFL->Seek(QStringLiteral("="), {l.FID, l.WBS});
            if (!db.tblTZFL->NoMatch()) {
                const platform::Variant cls = db.tblTZFL->Fields(QStringLiteral("LXClass")).Value();
                const platform::Variant lxdx = db.tblTZFL->Fields(QStringLiteral("LXDX")).Value();
                const platform::Variant dq = db.tblTZFL->Fields(QStringLiteral("DQNo")).Value();
                db.tblZBFL5->Seek(QStringLiteral("="), {cls.ToQVariant(), lxdx.ToQVariant(), dq.ToQVariant()});
                const bool standard = !db.tblZBFL5->NoMatch();
                db.tblDEZHStart->Seek(QStringLiteral("="), {cls.ToQVariant(), lxdx.ToQVariant()});
                if (!db.tblDEZHStart->NoMatch()) {
                    const std::int32_t start = db.tblDEZHStart->Fields(QStringLiteral("TZCode")).Value().ToInt();
                    for (const auto& [g, value] : l.zb) {
                        double standardQuantity = 0;
                        if (standard) {
                            const platform::Variant v = db.tblZBFL5->Fields(QStringLiteral("Value%1").arg(g)).Value();
                            standardQuantity = v.IsMissing() ? 0 : v.ToDouble();
                        }
                        // The delta is held as a Single; an empty quantity counts as 0.
                        const float delta = static_cast<float>(value.value_or(0.0) - standardQuantity);
                        for (const auto& [code, v] : libRows(TZNum(start + g)))
                            if (TZDE_Row* r = l.Find(code))
                                r->tzde = Add(r->tzde, v ? TZNum(*v * delta) : std::nullopt);
                    }
                }
            }
        }
    }

    // Step 4: auxiliary quotas.
    if (l.FZDECode && lib) {
        vb::SetStatusText(QStringLiteral("辅助定额"));
        auto apply = [&](const TZNum& code, double amount) {
            for (const auto& [c, v] : libRows(code))
                if (TZDE_Row* r = l.Find(l.Map(c))) r->tzde = Add(r->tzde, v ? TZNum(*v * amount) : std::nullopt);
        };
        apply(l.FZDECode, Amount(l.FZValue));
        if (l.FZ1DECode) {
            apply(l.FZ1DECode, Amount(l.FZ1Value));
            if (!l.FZ2DECode) {
                vb::MsgBox(QStringLiteral("项目编码：") + l.WBS + QStringLiteral("   定额编号：") +
                               QString::number(l.DECode) + vb::vbCrLf + QStringLiteral("错误：") +
                               QStringLiteral("辅助定额调整不正确，请进入调整，纠正后再计算！"),
                           vb::vbOKOnly);
                return false;
            }
            apply(l.FZ2DECode, Amount(l.FZValue) * Amount(l.FZ1Value));
        }
    }

    // Steps 5 and 6: mix substitution and central mixing (budget quotas).
    if (kind.mixSubstitution && lib) {
        float volume = 0;  // central-mixing volume
        float amount = 0;  // mix amount of the most recent changed row
        for (const TZDE_PBSJ& m : l.pbsj) {
            volume = static_cast<float>(m.DEPBValue.value_or(0.0));
            const bool valueChanged = m.TZPBValue && m.DEPBValue && *m.TZPBValue != *m.DEPBValue;
            const bool codeChanged = m.TZPBCode && m.DEPBCode && *m.TZPBCode != *m.DEPBCode;
            if (m.TZPBCode && (valueChanged || codeChanged)) {
                amount = static_cast<float>(m.DEPBValue.value_or(0.0));
                if (l.FZDECode) {
                    const TZNum codes[] = {l.FZDECode, l.FZ1DECode, l.FZ2DECode};
                    const double amounts[] = {Amount(l.FZValue), Amount(l.FZ1Value),
                                              Amount(l.FZValue) * Amount(l.FZ1Value)};
                    for (int i = 0; i < 3; ++i) {
                        if (!codes[i] || !m.DEPBCode) continue;
                        db.tblDEPB_SJ->Seek(QStringLiteral("="),
                                            {static_cast<qlonglong>(*codes[i]), static_cast<qlonglong>(*m.DEPBCode)});
                        if (db.tblDEPB_SJ->NoMatch()) continue;
                        const platform::Variant v = db.tblDEPB_SJ->Fields(QStringLiteral("Value")).Value();
                        amount = static_cast<float>(amount + (v.IsMissing() ? 0 : v.ToDouble()) * amounts[i]);
                    }
                }
                const bool work = m.DEPBWork && *m.DEPBWork == 1;
                auto rate = [&](std::int32_t code, const TZNum& v) -> TZNum {
                    if (!v) return std::nullopt;
                    return *v + (work && code >= 242 && code <= 245 ? 0.025 : 0);
                };
                // Take out the old mix; the 0.01 floor after each subtraction.
                for (const auto& [c, v] : libRows(m.DEPBCode)) {
                    const std::int32_t mapped = l.Map(c);
                    TZDE_Row* r = l.Find(mapped);
                    if (!r && mapped == 286) r = l.Find(285);
                    if (!r) continue;
                    const TZNum rt = rate(c, v);
                    r->tzde = rt && r->tzde ? TZNum(*r->tzde - static_cast<double>(amount) * *rt) : std::nullopt;
                    if (r->tzde && *r->tzde < 0.01) r->tzde = 0.0;
                }
                if (valueChanged) amount = static_cast<float>(amount + *m.TZPBValue - *m.DEPBValue);
                // Put in the new mix; no floor.
                for (const auto& [c, v] : libRows(m.TZPBCode)) {
                    std::int32_t mapped = l.Map(c);
                    TZDE_Row* r = l.Find(mapped);
                    if (!r && mapped == 286) {
                        mapped = 285;
                        r = l.Find(285);
                    }
                    if (!r) r = &l.Add(mapped, 0.0);
                    const TZNum rt = rate(c, v);
                    r->tzde = rt && r->tzde ? TZNum(*r->tzde + static_cast<double>(amount) * *rt) : std::nullopt;
                }
            }
            if (amount > volume) volume = amount;
        }
        if (l.Station && *l.Station == 1 && volume != 0) {
            l.PBValue = SingleText(volume);
            if (TZDE_Row* r = l.Find(1)) r->tzde = Add(r->tzde, TZNum(-static_cast<double>(volume) * 3.5 / 10));
            for (TZDE_Row& r : l.rows)
                if (!r.deleted && r.code >= 560 && r.code <= 573) {
                    r.tzde = 0.0;
                    break;
                }
        } else {
            l.PBValue = 0.0;
        }
    }

    // Step 7: stabilised-soil contents.
    if (kind.stabilisedSoil) {
        vb::SetStatusText(QStringLiteral("稳定土混合料配比"));
        bool any = false;
        for (const TZDE_PBHL& h : l.pbhl)
            if (h.TZPBValue && *h.TZPBValue != 0) any = true;
        if (any)
            for (const TZDE_PBHL& h : l.pbhl) {
                if (!h.TZPBValue) continue;
                TZDE_Row* r = l.Find(l.Map(h.CLCode));
                if (!r || !h.DEPBValue || *h.DEPBValue == 0) continue;
                r->tzde = r->tzde ? TZNum(*r->tzde * *h.TZPBValue / *h.DEPBValue) : std::nullopt;
            }
    }

    // Step 8: typed values.
    for (TZDE_Row& r : l.rows)
        if (r.tz) r.tzde = r.tz;

    // Step 9: tunnel work priced with a quota for open work.
    if (l.TZDN_DW && *l.TZDN_DW != 0) {
        vb::SetStatusText(QStringLiteral("洞内用洞外工程"));
        for (TZDE_Row& r : l.rows) {
            const std::int32_t m = r.code % 1000;
            if (m == 1 || (m >= 392 && m <= 998)) r.tzde = Mul(r.tzde, 1.26);
        }
    }

    // Step 10: crushed stone 320 to 323 becomes gravel 300 to 303.
    if (l.TZSS_LS && *l.TZSS_LS != 0) {
        vb::SetStatusText(QStringLiteral("碎石换砾石"));
        const std::size_t n = l.rows.size();
        for (std::size_t i = 0; i < n; ++i) {
            const std::int32_t code = l.rows[i].code;
            if (l.rows[i].deleted || code < 320 || code > 323) continue;
            const TZNum v = l.rows[i].tzde;
            if (TZDE_Row* target = l.Find(code - 20))
                target->tzde = Add(target->tzde, v);
            else
                l.Add(code - 20, v);
            l.rows[i].tzde = 0.0;
        }
    }

    // Step 11: labour, material and machine coefficients.
    const auto set = [](const TZNum& x) { return x && *x != 1; };
    if (set(l.XSRGValue) || set(l.XSCLValue) || set(l.XSJXValue)) {
        vb::SetStatusText(QStringLiteral("工料机乘系数"));
        for (TZDE_Row& r : l.rows) {
            const std::int32_t m = r.code % 1000;
            const TZNum& k = m < 10 ? l.XSRGValue : m <= 391 ? l.XSCLValue : m <= 998 ? l.XSJXValue : TZNum();
            if (k) r.tzde = Mul(r.tzde, *k);
        }
    }

    // Step 12: mixing and compaction.
    if (l.XSBHValue) {
        vb::SetStatusText(QStringLiteral("拌和、压实台班乘系数"));
        if (kind.mixing == Kinds::Mixing::IndexRows) {
            if (TZDE_Row* r = l.Find(1)) r->tzde = Add(r->tzde, TZNum(3.2));
            if (estimate && db.tblZBFL4) {
                db.tblZBFL4->Seek(QStringLiteral("="), {l.DECode});
                if (!db.tblZBFL4->NoMatch())
                    if (TZDE_Row* r = l.Find(400))
                        r->tzde = Add(r->tzde, [&]() -> TZNum {
                            const platform::Variant v = db.tblZBFL4->Fields(QStringLiteral("Value")).Value();
                            return v.IsMissing() ? TZNum() : TZNum(v.ToDouble());
                        }());
            }
        } else if (kind.mixing == Kinds::Mixing::MachineRows) {
            const double labour = project.mixingLabourDays;
            for (TZDE_Row& r : l.rows) {
                const std::int32_t m = r.code % 1000;
                if (m == 1) r.tzde = Add(r.tzde, TZNum(labour));
                if (m >= 443 && m <= 468) r.tzde = Mul(r.tzde, *l.XSBHValue);
            }
        }
    }
    return true;
}

// ---- aggregation -----------------------------------------------------------------------

bool TZDE_Combine(TZDE_Run& run, std::int32_t lngDEID) {
    TZDE_Line* line = run.tzde->Line(lngDEID);
    if (!line) return true;
    TZDE_Line& l = *line;
    const Kinds::Aggregation aggregation = ProjectKind().aggregation;
    // The rows by RCJCode; rows added in the pass come after them.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < l.rows.size(); ++i)
        if (!l.rows[i].deleted) order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return l.rows[a].code < l.rows[b].code; });
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::int32_t code = l.rows[order[k]].code;
        const auto c16 = static_cast<std::int16_t>(code);
        const std::int16_t a = aggregation == Kinds::Aggregation::GS   ? RCJCode_GS(c16)
                               : aggregation == Kinds::Aggregation::KX ? RCJCode_KX(c16)
                                                                       : RCJCode_JY(c16);
        double v = l.rows[order[k]].tzde.value_or(0.0);
        if (a == 391 || a == 400) {
            const auto price = run.tzde->prices.find(code);
            if (price == run.tzde->prices.end() || !price.value()) {
                vb::MsgBox(QStringLiteral("代号") + QString::number(code) +
                               QStringLiteral("工料机没有定额单价，不能进行定额综合计算！"),
                           vb::vbOKOnly);
                return false;
            }
            v = *price.value() * v;
        }
        if (a == 0) continue;
        l.rows[order[k]].tzde = 0.0;
        if (TZDE_Row* target = l.Find(a)) {
            target->tzde = Add(TZNum(v), target->tzde);
        } else {
            l.Add(a, v);
            order.push_back(l.rows.size() - 1);
        }
    }
    return true;
}

// ---- the adjusted consumption of a line ----------------------------------------------------

void TZDE_BatchBegin(clsFile_XX& file, TZDE_Run& run, const QString& strWBS, bool blnQuantities) {
    run.tzde = std::make_shared<TZDE_Batch>(*basMain::gclsDB_Tarvo, file.FID(), strWBS, 0);
    if (blnQuantities) run.tzde->quantitiesFID = file.FID();
}

bool TZDE_BatchEnd(TZDE_Run& run, bool blnWrite) {
    if (!run.tzde) return false;
    const auto batch = run.tzde;
    run.tzde.reset();
    if (!blnWrite) return false;
    batch->Flush();
    return batch->quantitiesDone;
}

bool TZDEValue(clsFile_XX& file, std::int32_t lngDEID, std::int16_t intDEType, TZDE_Run* batchRun) {
    TZDE_Run own;
    TZDE_Run& run = batchRun ? *batchRun : own;
    // One line on its own reads and writes its rows here; inside a batch the
    // batch holds them.
    const bool single = !run.tzde || !run.tzde->Line(lngDEID);
    const std::shared_ptr<TZDE_Batch> outer = single ? run.tzde : nullptr;
    if (single) run.tzde = std::make_shared<TZDE_Batch>(*basMain::gclsDB_Tarvo, file.FID(), QString(), lngDEID);
    struct Restore {
        TZDE_Run* self;
        std::shared_ptr<TZDE_Batch> outer;
        bool single;
        ~Restore() {
            if (single) self->tzde = outer;
        }
    } restore{&run, outer, single};
    TZDE_Batch& batch = *run.tzde;
    TZDE_Line* line = batch.Line(lngDEID);
    if (!line) return true;
    line->computed = true;
    const Kinds::ProjectKind& project = ProjectKind();

    bool ok = TZDE_Adjust(run, lngDEID);

    // Region and aggregation by project kind; the region and the escalation
    // factor are read once per run.
    if (!batch.kind.read) {
        batch.kind.read = true;
        if (project.indexTables && project.feeRateFile) {
            const auto rates = basMain::gclsProject
                                   ? basMain::gclsProject->mFiles_FL().Item(basPublic::File_Key(FType::FL, file.FID_FL()))
                                   : nullptr;
            if (!rates)
                batch.kind.noRates = true;
            else
                batch.kind.region = vb::CInt(platform::Variant(rates->Property_Get(QStringLiteral("工程所在地"))));
        } else if (project.indexTables) {
            batch.kind.region = vb::CInt(platform::Variant(file.Property_Get(QStringLiteral("工程所在地"))));
        }
        if (project.indexTables) {
            // f = (1 + rate %)^years as a float: 5 % over two years gives 1.1025.
            const double rate = file.Property_Get(QStringLiteral("年指标上涨率%"));
            const double years = file.Property_Get(QStringLiteral("编制年度"));
            batch.kind.escalation = SingleText(static_cast<float>(std::pow(1 + rate * 0.01, years)));
        }
    }
    if (batch.kind.noRates) {
        vb::MsgBox(QStringLiteral("请先建立并选择项目采用的综合费率文件！"), vb::vbOKOnly);
        if (single) LineFlush(file, batch);
        return false;
    }
    // A line of a finer library than the project's own is aggregated (library
    // kinds are numbered from the finest, budget 1, to the coarsest, composite
    // index 7); a budget quota in a design estimate is first converted.
    const bool combine =
        project.aggregation != Kinds::Aggregation::None && intDEType < Kinds::ToInt(project.ownLibrary);
    if (project.budgetQuotaFactors && intDEType == Kinds::ToInt(FType::YSDE)) TZDE_GSXS(file, run, lngDEID);
    auto scale = [&](std::int32_t code, double f) {
        if (TZDE_Row* r = line->Find(code)) r->tzde = Mul(r->tzde, f);
    };
    if (project.indexTables && batch.kind.region > 23 && batch.kind.region < 27) scale(400, SingleText(1.15f));
    if (combine && !TZDE_Combine(run, lngDEID)) ok = false;

    // Base price: rows whose three values are all 0 go, every TZDEValue is
    // rounded to 3 decimals, P = the sum of TZDEValue x base price over the rows
    // other than 999 that have a dictionary row, to whole yuan; the 999 row
    // takes P and DE999 = Value x P to 3 decimals. Nothing to price gives 0.
    for (TZDE_Row& r : line->rows) {
        if (r.deleted) continue;
        if (r.tzde && *r.tzde == 0 && r.tz && *r.tz == 0 && r.de && *r.de == 0) {
            r.deleted = true;
            continue;
        }
        r.tzde = Formatted(r.tzde, 3);
    }
    std::vector<const TZDE_Row*> priced;
    for (const TZDE_Row& r : line->rows)
        if (!r.deleted && r.code != 999 && batch.prices.contains(r.code)) priced.push_back(&r);
    std::sort(priced.begin(), priced.end(), [](const TZDE_Row* a, const TZDE_Row* b) { return a->code < b->code; });
    TZNum sum;
    for (const TZDE_Row* r : priced) {
        const TZNum price = batch.prices.value(r->code);
        if (r->tzde && price) sum = sum.value_or(0.0) + *r->tzde * *price;
    }
    const double unitPrice = sum ? *Formatted(sum, 0) : 0;
    if (TZDE_Row* r999 = line->Find(999)) r999->tzde = unitPrice;
    line->DE999 = line->Value ? Formatted(TZNum(*line->Value * unitPrice), 3) : TZNum(0.0);

    // Escalation of 391, then 392, then 400, after the base price.
    if (project.indexTables)
        for (const std::int32_t code : {391, 392, 400}) scale(code, batch.kind.escalation);
    if (single) LineFlush(file, batch);
    return ok;
}

// ---- the estimate fee row of an item ----------------------------------------------------------

void TZFL_Init(clsFile_XX& file, const QString& strWBS) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    const Kinds::ProjectKind& project = ProjectKind();
    std::shared_ptr<dao::Recordset> tblZBFL1;
    Skipping([&] { tblZBFL1 = db.Table_Get(QStringLiteral("ZBFL1")); });
    // The region: the cost file's own in a proposal estimate, else that of its
    // fee-rate file (0 when the file is missing), rounded to a whole number.
    std::int16_t intDQNo = 0;
    Skipping([&] {
        if (!project.feeRateFile) {
            intDQNo = vb::CInt(file.Property_Get(QStringLiteral("工程所在地")));
        } else {
            const auto rates = basMain::gclsProject
                                   ? basMain::gclsProject->mFiles_FL().Item(basPublic::File_Key(FType::FL, file.FID_FL()))
                                   : nullptr;
            if (rates) intDQNo = vb::CInt(rates->Property_Get(QStringLiteral("工程所在地")));
        }
    });
    auto& tbl = db.tblTZFL;
    // Outside estimate projects the fee rows are not open: nothing to make.
    if (!tbl) return;
    bool exists = false;
    Skipping([&] {
        tbl->Seek(QStringLiteral("="), {file.FID(), strWBS});
        exists = !tbl->NoMatch();
    });
    if (exists) return;
    // The key of ZBFL1: works type, class, new or rebuilt, terrain, mapped region.
    const bool route = Kinds::FileOf(file.intFType).works == Kinds::Works::Route;
    const std::int16_t intClass = route ? vb::CInt(file.Property_Get(QStringLiteral("公路等级"))) : 0;
    const std::int16_t intNewOld = route ? vb::CInt(file.Property_Get(QStringLiteral("新建/改建"))) : 0;
    const std::int16_t intLXDX =
        route ? static_cast<std::int16_t>(vb::CInt(file.Property_Get(QStringLiteral("地形"))) % 2) : 0;
    const std::int16_t intRegion = basPublic::DQ_Map(intDQNo);
    bool found = false;
    if (tblZBFL1)
        Skipping([&] {
            tblZBFL1->Seek(QStringLiteral("="),
                           {static_cast<int>(route ? 10 : 11), intClass, intNewOld, intLXDX, intRegion});
            found = !tblZBFL1->NoMatch();
        });
    if (!found)
        vb::MsgBox(QStringLiteral("找不到估算取费指标，工程选项表参数不匹配！（公路等级、新建/改建、地形）"),
                   vb::vbOKOnly);
    Skipping([&] { tbl->AddNew(); });
    Skipping([&] { tbl->Fields(QStringLiteral("FID")) = platform::Variant(file.FID()); });
    Skipping([&] { tbl->Fields(QStringLiteral("WBS")) = platform::Variant(strWBS); });
    Skipping([&] { tbl->Fields(QStringLiteral("GCType")) = platform::Variant(static_cast<std::int32_t>(file.intFType)); });
    if (found) {
        for (const char* column : {"LXClass", "NewOld", "LXDX", "DQNo", "FL0"})
            Skipping([&] { tbl->Fields(QLatin1String(column)) = tblZBFL1->Fields(QLatin1String(column)).Value(); });
        if (!project.feeRateFile)
            for (int i = 1; i <= 8; ++i)
                Skipping([&] {
                    const QString column = QStringLiteral("FL%1").arg(i);
                    tbl->Fields(column) = tblZBFL1->Fields(column).Value();
                });
    } else {
        if (route) {
            Skipping([&] {
                tbl->Fields(QStringLiteral("LXClass")) = platform::Variant(static_cast<std::int32_t>(intClass));
            });
            Skipping([&] {
                tbl->Fields(QStringLiteral("NewOld")) = platform::Variant(static_cast<std::int32_t>(intNewOld));
            });
            Skipping(
                [&] { tbl->Fields(QStringLiteral("LXDX")) = platform::Variant(static_cast<std::int32_t>(intLXDX)); });
        }
        Skipping(
            [&] { tbl->Fields(QStringLiteral("DQNo")) = platform::Variant(static_cast<std::int32_t>(intRegion)); });
    }
    Skipping([&] { tbl->Update(); });
    Skipping([&] { tbl->SetBookmark(tbl->LastModified()); });
}

}  // namespace adjust

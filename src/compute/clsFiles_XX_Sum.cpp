// The project summary: the driver over the cost files of the open project,
// kind by kind, and the project-level corrections of table 01-1. Each file's
// part is built by the report tables (reporttables/clsFile_XX_GY.h); its fee
// base is the computation's formula name (JSGet).

#include <QStringList>
#include <algorithm>
#include <exception>
#include <vector>

#include "compute/clsFile_XX_Comput.h"
#include "costfile/clsFile_XX.h"
#include "database/FileAge.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/basPublic_Lookups.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/vb/App.h"
#include "platform/vb/Arithmetic.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Strings.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "reporttables/clsDB_Tarvo_GY.h"
#include "reporttables/clsFile_XX_GY.h"

namespace {

using platform::Variant;

// The tables a run empties for the project, every kind at once, in this order.
const char* const kSummaryTables[] = {"GYBB01_1", "GYBB01_1H",    "GYBB01_1F", "List_01_1", "GYBB02_1",
                                      "GYBB02_1H", "GYBB02_1F",   "RCJList_02_1", "BD02_1",  "BD02_1H",
                                      "BD02_1F",  "BD02_2",       "BD02_2H",   "BD02_2F"};

// The closing message shows at most this many failed statements, then "……".
constexpr int kSumFailureLines = 20;

// The route and bridge kinds of the run: they get the fee, the numbers and
// the shares; the bid sections none.
std::vector<FType> SumWorksKinds(const Kinds::SummaryKind& rules) {
    // Keeps the order of rules.kinds, which both the numbering and the share passes follow.
    std::vector<FType> kinds;
    for (int i = 0; i < rules.kindCount; ++i)
        if (!Kinds::Of(rules.kinds[static_cast<size_t>(i)]).bidSection)
            kinds.push_back(rules.kinds[static_cast<size_t>(i)]);
    return kinds;
}

// A value written with FORMAT "0.00" and stored into a number column: two
// decimals, halves away from zero (12.345 gives 12.35).
Variant SumTwoDecimals(double value) { return Variant(vb::FormatRound(value, 2)); }

// Name for a failure line. If the table cannot be opened or has no row for the file, the file
// number in digits stands in, so the message still points at a file.
QString SumRegistryName(std::int32_t lngFID) {
    const auto tbl = basMain::gclsDB_Tarvo->Table_Get(QStringLiteral("FileName"));
    if (!tbl) return QString::number(lngFID);
    tbl->Seek(QStringLiteral("="), {lngFID});
    return tbl->NoMatch() ? QString::number(lngFID) : tbl->Fields(QStringLiteral("Name")).Value().ToString();
}

}  // namespace

// One run is one transaction: empty the tables, sum kind by kind with the fee correction right
// after, then work out the shares, then commit. The steps share state through members: Sum_FType
// fills sumFailures_, blnNoSumFile and dblBridgeArea, which later steps read. The inner block ends
// the transaction before the closing message waits for the user.
void clsFiles_XX::Sum() {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    clsProject& project = *basMain::gclsProject;
    vb::HourglassGuard busy;
    sumFailures_.clear();
    const Kinds::SummaryKind& rules = Kinds::SummaryOf(project.PType);
    {
        dao::Transaction trans(db.Database());
        try {
            for (const char* table : kSummaryTables) db.DeleteProjFrom(QString::fromLatin1(table), project.PID);
            // Goes before the kinds are summed, because Sum_FType writes the new positions into
            // SumFlag.
            db.Proj_File_ClearSumFlag(project.PID);
            // Stays true until some kind has a participant. The last kind reads it to decide
            // whether to show the "nothing to summarise" message.
            blnNoSumFile = true;
            for (int i = 0; i < rules.kindCount; ++i) {
                const FType kind = rules.kinds[static_cast<size_t>(i)];
                platform::Currency base;
                // Hands back the summed fee base of this kind, which the fee correction on the
                // next line needs.
                Sum_FType(kind, base);
                if (!Kinds::Of(kind).bidSection) GY01_1_JGComput(kind, base);
            }
            // Comes after the fee correction of the kinds, since shares and unit costs are taken
            // from the corrected JEValue amounts.
            for (const FType kind : SumWorksKinds(rules)) GY01_1_ZBComput(kind);
            // The summary now stands on each summed file's last computation.
            FileAge::Summed_Stamp(*db.Database(), project.PID);
            // The summary tables are the project's: every file's reports read them.
            for (std::int16_t i = 1; i <= FileCount(); ++i)
                if (const std::shared_ptr<clsFile_XX> file = Item(QString::number(i)))
                    file->Changes_Mark(clsFile_XX::Change::Reports);
            // Collected failures do not stop the commit; the rows that were written stay and the
            // failures are listed afterwards. An exception is what undoes the run.
            trans.Commit();
        } catch (const std::exception& e) {
            // Brings back the summary as it stood before the run. The collected failures are
            // dropped with it, as they describe rows that are now rolled back.
            trans.Rollback();
            sumFailures_.clear();
            vb::ShowError(e);
            return;
        }
    }
    if (sumFailures_.empty()) return;
    QStringList lines{QStringLiteral("汇总未完全完成，以下数据未能写入：")};
    // With 25 failures the message lists 20 and then "……"; with exactly 20 there is no "……".
    for (size_t i = 0; i < sumFailures_.size() && i < kSumFailureLines; ++i) lines << sumFailures_[i];
    if (sumFailures_.size() > kSumFailureLines) lines << QStringLiteral("……");
    sumFailures_.clear();
    vb::MsgBox(lines.join(vb::vbCrLf), vb::vbOKOnly);
}

// Sums one kind. The participants are sorted, each loaded file gets a running position n, its
// table parts are built under that position, and its fee base is added to curBase.
void clsFiles_XX::Sum_FType(FType type, platform::Currency& curBase) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    clsProject& project = *basMain::gclsProject;
    const Kinds::SummaryKind& rules = Kinds::SummaryOf(project.PType);
    const Kinds::FileKind& kind = Kinds::Of(type);
    // Set to zero first, so that the early returns for a kind without participants hand back a
    // zero base.
    curBase = platform::Currency{};

    // Participants by summary number; equal numbers by file number.
    struct Participant {
        // A double, so a file numbered 1.5 falls between 1 and 2.
        double number;
        std::int32_t fid;
    };
    std::vector<Participant> participants;
    for (auto rs = db.SumCount_Load(project.PID, type); !rs->IsEOF(); rs->MoveNext())
        participants.push_back(
            {rs->Fields(QStringLiteral("PValue")).Value().ToDouble(), rs->Fields(QStringLiteral("FID")).Value().ToInt()});
    // Files 7, 9 and 4 with the numbers 3, 1.5 and 1.5 come out as 4, 9, 7 and take the positions
    // 1, 2, 3.
    std::stable_sort(participants.begin(), participants.end(), [](const Participant& a, const Participant& b) {
        return a.number != b.number ? a.number < b.number : a.fid < b.fid;
    });

    if (participants.empty()) {
        // Only the last kind of the run goes on: it shows the message when no
        // kind had a participant, else it renumbers.
        if (rules.kinds[static_cast<size_t>(rules.kindCount - 1)] != kind.type) return;
        if (blnNoSumFile) {
            vb::MsgBox(QStringLiteral("无汇总项目,请在项目属性中设置汇总序号,0表示不参与汇总!"), vb::vbOKOnly);
            return;
        }
    } else {
        blnNoSumFile = false;
    }
    const bool deckArea = rules.deckArea && kind.works == Kinds::Works::Bridge;
    // Starts from zero so that areas do not pile up from run to run. The loop below adds width
    // times length per bridge, 12 by 100 adding 1200, and GY01_1_ZBComput divides by the sum.
    if (deckArea) dblBridgeArea = 0;

    // The fee option of the project picks the formula whose value serves as the fee base of the
    // files.
    const QString baseName = project.optJG == 2 ? QStringLiteral("建安费") : QStringLiteral("定额建安费");
    std::int16_t n = 0;
    for (const Participant& p : participants) {
        const auto file = Item(basPublic::File_Key(type, p.fid));
        if (!file) {
            // Not among the loaded files: not summed, SumFlag 0, named at the end.
            sumFailures_.push_back(SumRegistryName(p.fid) + QStringLiteral("：文件未载入"));
            continue;
        }
        vb::SetStatusText(QStringLiteral("汇总项目：") + file->Name);
        // Raised only for loaded files, so one that is not loaded leaves no gap: of three
        // participants with the second absent, the others get 1 and 2.
        ++n;
        reporttables::SumGYBB01_1(*file, n, sumFailures_);
        reporttables::SumGYBB02_1(*file, n, sumFailures_);
        if (kind.bidSection) {
            reporttables::SumBD02_1(*file, n, sumFailures_);
            reporttables::SumBD02_2(*file, n, sumFailures_);
        }

        const auto tblProjFile = db.Table_Get(QStringLiteral("Proj_File"));
        if (tblProjFile) {
            tblProjFile->Seek(QStringLiteral("="), {project.PID, file->FID()});
            if (!tblProjFile->NoMatch()) {
                tblProjFile->Edit();
                // Stores the same position that the table parts were built with.
                tblProjFile->Fields(QStringLiteral("SumFlag")) = Variant(n);
                tblProjFile->Update();
            }
        }

        const platform::Currency fileBase = compute::JSGet(*file, baseName);
        // A zero base is taken as a file without a cost computation. The return ends this kind,
        // not the run, and also passes over the renumbering below.
        if (fileBase.scaled == 0) {
            vb::MsgBox(QStringLiteral("错误：项目未进行造价计算。") + vb::vbCrLf + QStringLiteral("项目名称：") +
                           file->Name + vb::vbCrLf +
                           QStringLiteral("处理建议：请对所有参与汇总的项目进行造价计算后，再汇总！"),
                       vb::vbOKOnly);
            return;
        }
        // Adds the scaled integers, so the sum over many files gathers no floating-point error.
        curBase.scaled += fileBase.scaled;
        if (deckArea)
            dblBridgeArea += file->Property_Get(QStringLiteral("桥梁宽度(m)")) * file->Property_Get(QStringLiteral("桥长米"));
    }
    // Runs after a kind's files are in. Repeating it for a kind numbered before is harmless,
    // because the counters restart and give the same numbers.
    if (basMain::intSumClass >= 1)
        for (const FType k : SumWorksKinds(rules)) GY01_1_Number(k);
}

// Replaces the summed fees of the files in row 3.2.1 by one fee worked out on the summed base, and
// moves the other listed rows by the same difference. If 3.2.1 holds 120 and the new fee is 100,
// the difference is 20 and a row 3 of 500 becomes 480. A higher new fee makes the difference
// negative and raises the rows.
void clsFiles_XX::GY01_1_JGComput(FType type, platform::Currency curBase) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    clsProject& project = *basMain::gclsProject;
    const auto tbl = db.Table_Get(QStringLiteral("GYBB01_1"));
    // Throwing here makes Sum roll the whole run back.
    if (!tbl) throw platform::Error(3078, QStringLiteral("找不到输入表或查询“GYBB01_1”"));
    const int kind = Kinds::ToInt(type);
    tbl->Seek(QStringLiteral("="), {project.PID, kind, QStringLiteral("3.2.1")});
    if (tbl->NoMatch()) return;
    // With coefficient 1 and option 0 the summed fees of the files stand as they are.
    if (project.XS_JG == 1.0F && project.optJG == 0) return;
    // The new fee in double precision with the single-precision coefficient;
    // the difference to the summed fee at four decimals, halves to even.
    const double fee = basPublic::JG_Comput(curBase, project.FID_JG).ToDouble() * static_cast<double>(project.XS_JG);
    // Reads row 3.2.1, where the Seek above left the table, before the loop changes it. Rounding
    // once here makes all the rows move by exactly the same amount.
    const platform::Currency difference =
        platform::Currency::FromDouble(tbl->Fields(QStringLiteral("JEValue")).Value().ToDouble() - fee);
    for (const char* wbs : {"3.2.1", "3.2", "3", "4", "20", "22"}) {
        tbl->Seek(QStringLiteral("="), {project.PID, kind, QString::fromLatin1(wbs)});
        // A row absent from the summary is passed over and the others are still corrected.
        if (tbl->NoMatch()) continue;
        platform::Currency amount =
            platform::Currency::FromDouble(tbl->Fields(QStringLiteral("JEValue")).Value().ToDouble());
        amount.scaled -= difference.scaled;
        tbl->Edit();
        tbl->Fields(QStringLiteral("JEValue")) = Variant(amount.ToDouble());
        tbl->Update();
    }
}

// Relies on the row order of GY01_1_Load. Rows of the levels 2, 3, 4, 4, 3, 4 get: unchanged, 1,
// (1), (2), 2, (1).
void clsFiles_XX::GY01_1_Number(FType type) {
    const auto rs = reporttables::GY01_1_Load(*basMain::gclsDB_Tarvo, basMain::gclsProject->PID, type);
    int c = 0;
    int d = 0;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        vb::ProgressPoint();
        rs->Edit();
        const Variant cls = rs->Fields(QStringLiteral("Class")).Value();
        // A row without a class counts as level 0 and keeps its strMe.
        const int level = cls.IsMissing() ? 0 : cls.ToInt();
        if (level == 1) {
            rs->Fields(QStringLiteral("strMe")) = Variant(QString(""));
        } else if (level == 2) {
            // Restarts the level 3 count; the row's own strMe is left alone.
            c = 1;
        } else if (level == 3) {
            rs->Fields(QStringLiteral("strMe")) = Variant(QString::number(c));
            ++c;
            // The level 4 count starts again under the new level 3 row.
            d = 1;
        } else if (level == 4) {
            rs->Fields(QStringLiteral("strMe")) = Variant(QStringLiteral("(") + QString::number(d) + QLatin1Char(')'));
            ++d;
        }
        rs->Update();
    }
}

// Takes the total row first, then sets the unit cost rows '24' and '26' from it, and last fills
// the share and unit values row by row.
void clsFiles_XX::GY01_1_ZBComput(FType type) {
    clsProject& project = *basMain::gclsProject;
    const Kinds::SummaryKind& rules = Kinds::SummaryOf(project.PType);
    const auto rs = reporttables::GY01_1_Load(*basMain::gclsDB_Tarvo, project.PID, type);
    rs->FindFirst(QStringLiteral("WBS =  ") + dao::Quote(QString::fromUtf16(rules.totalRow)));
    if (rs->NoMatch()) return;
    const platform::Currency total =
        platform::Currency::FromDouble(rs->Fields(QStringLiteral("JEValue")).Value().ToDouble());
    const double dblTotal = total.ToDouble();
    // Writes to the row the recordset stands on, so call it only after a FindFirst that matched.
    auto setAmount = [&rs](double value) {
        rs->Edit();
        rs->Fields(QStringLiteral("JEValue")) = Variant(platform::Currency::FromDouble(value).ToDouble());
        rs->Update();
    };
    if (rules.perLength != Kinds::SummaryPerLength::None) {
        // '24': total per length (the total row's SLValue1 as a single), per
        // 10,000 and km in proposal estimates: 5,000,000 over 10 km gives 50.
        const auto length = static_cast<float>(rs->Fields(QStringLiteral("SLValue1")).Value().ToDouble());
        // Leaves the total row, so the total and the length had to be read before this.
        rs->FindFirst(QStringLiteral("WBS = '24'"));
        if (!rs->NoMatch() && length != 0.0F) {
            const double divisor = rules.perLength == Kinds::SummaryPerLength::Length10000
                                       ? static_cast<double>(length) * 10000
                                       : static_cast<double>(length);
            setAmount(dblTotal / divisor);
        }
    }
    // A total of 6,000,000 over a deck area of 1200 gives 5000. Without an area the row keeps its
    // amount.
    if (rules.deckArea && Kinds::Of(type).works == Kinds::Works::Bridge) {
        rs->FindFirst(QStringLiteral("WBS = '26'"));
        if (!rs->NoMatch() && dblBridgeArea != 0) setAmount(dblTotal / dblBridgeArea);
    }
    // The shares below divide by the total. With a zero total the rows keep their present values.
    if (total.scaled == 0) return;
    // Back to the first row after the searches. Rows '24' and '26' are now read with their new
    // amounts.
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        vb::ProgressPoint();
        const double je = rs->Fields(QStringLiteral("JEValue")).Value().ToDouble();
        const Variant bl = rs->Fields(QStringLiteral("BLValue")).Value();
        const double sl1 = rs->Fields(QStringLiteral("SLValue1")).Value().ToDouble();
        const double sl2 = rs->Fields(QStringLiteral("SLValue2")).Value().ToDouble();
        rs->Edit();
        // A share is refreshed only where the row already holds a nonzero one; empty and zero
        // shares stay so. An amount of 250 in a total of 1000 gives 25.00.
        if (!bl.IsMissing() && bl.ToDouble() != 0)
            rs->Fields(QStringLiteral("BLValue")) = SumTwoDecimals(je * 100 / dblTotal);
        // An amount of 1000 over a quantity of 3 gives 333.33; a zero quantity gives 0 instead of
        // a division by zero.
        rs->Fields(QStringLiteral("ZBValue1")) = sl1 == 0 ? Variant(0) : SumTwoDecimals(je / sl1);
        rs->Fields(QStringLiteral("ZBValue2")) = sl2 == 0 ? Variant(0) : SumTwoDecimals(je / sl2);
        rs->Update();
    }
}

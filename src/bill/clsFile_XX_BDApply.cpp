// The bill dialogs' runs as members of the cost file: the coefficient price
// adjustment and the apportioning of a bill row, each in one transaction whose
// commit tells the bill report.

#include <QStringList>

#include "bill/BillSeams.h"
#include "bill/clsDB_Tarvo_BD.h"
#include "bill/clsFile_XX_BD.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"

namespace {

// The coefficient as the value of the text its Single writes: 0.95 multiplies
// by 0.95, not by 0.949999988079071.
double XS_Value(float sngXS) { return vb::CStr(platform::Variant(sngXS)).toDouble(); }

bool ShareTicked(const platform::Variant& v) { return !v.IsMissing() && v.ToBool(); }

}  // namespace

namespace bill {

XSEnd XSComput(clsFile_XX& file, int range, std::int16_t intDo, float sngXS) {
    dao::Transaction trans(*basMain::gclsDB_Tarvo->Database());
    file.Changes_Mark(clsFile_XX::Change::BillRows);
    // The coefficient reaches the item sheets (table 08) too.
    file.Changes_Mark(clsFile_XX::Change::Reports);
    try {
        if (!XS_Adjust(file, range, intDo, sngXS)) return XSEnd::NoSelection;
        trans.Commit();
        return XSEnd::Done;
    } catch (const bill::CommandEnded&) {
        // The bill totals or the analysis have shown why. The bill report's
        // own rows were edited inside the run: it reads them as they stand
        // again, the amounts as they were.
        trans.Rollback();
        file.Changes_Mark(clsFile_XX::Change::BillRows);
        return XSEnd::Ended;
    } catch (...) {
        trans.Rollback();
        file.Changes_Mark(clsFile_XX::Change::BillRows);
        throw;
    }
}

bool XS_Adjust(clsFile_XX& file, int range, std::int16_t intDo, float sngXS) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    const std::int32_t lngFID = file.FID();
    bill::BillReport* report = bill::BillReport::Get();
    switch (range) {
        case 0:
            bill::List_XSComput(db, lngFID, sngXS, QStringLiteral("1"));
            bill::BD04_XSComput(db, intDo, lngFID, QStringLiteral("1"), true, sngXS);
            break;
        case 1: {
            // The chapter whose lngSort the navigator's entry carries; none
            // found: nothing is multiplied, the totals still run.
            const platform::Variant chapter = report ? report->ChapterItemData() : platform::Variant::Null();
            if (chapter.IsMissing() || !file.rsList) break;
            const auto rs = file.rsList->Clone();
            rs->FindFirst(QStringLiteral("lngSort = ") + QString::number(chapter.ToDouble(), 'g', 15));
            if (rs->NoMatch()) break;
            const QString strWBS = rs->Fields(QStringLiteral("WBS")).Value().ToString();
            bill::List_XSComput(db, lngFID, sngXS, strWBS);
            bill::BD04_XSComput(db, intDo, lngFID, strWBS, true, sngXS);
            break;
        }
        default: {
            const std::vector<QByteArray> selected = report ? report->SelectedBookmarks() : std::vector<QByteArray>();
            const auto rs = report ? report->Recordset() : nullptr;
            if (selected.empty() || !rs) return false;
            const double k = XS_Value(sngXS);
            for (const QByteArray& bookmark : selected) {
                rs->SetBookmark(bookmark);
                const platform::Variant notJoin = rs->Fields(QStringLiteral("isNotJoin")).Value();
                if (!notJoin.IsMissing() && notJoin.ToBool()) continue;
                const platform::Variant je = rs->Fields(QStringLiteral("JEValue")).Value();
                if (!je.IsMissing()) {
                    rs->Edit();
                    rs->Fields(QStringLiteral("JEValue")).SetValue(platform::Variant(je.ToDouble() * k));
                    rs->Update();
                }
                bill::BD04_XSComput(db, intDo, lngFID, rs->Fields(QStringLiteral("WBS")).Value().ToString(), false, sngXS);
            }
            break;
        }
    }
    Comput_BD(file);
    bill::BD04_TZComput(db, lngFID);
    bill::GY08_TZComput(db, lngFID);
    return true;
}

bool Share_Apply(clsFile_XX& file, const QString& strWBS, dao::Recordset& rsShare,
                             const std::vector<std::pair<QByteArray, bool>>& ticks, std::int16_t intShareMode) {
    if (!file.rsList) return false;
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    dao::Transaction trans(*db.Database());
    // Every candidate takes its tick: an unticked one loses an earlier tick.
    for (const auto& [bookmark, ticked] : ticks) {
        rsShare.SetBookmark(bookmark);
        if (ShareTicked(rsShare.Fields(QStringLiteral("isJoin_Share")).Value()) == ticked) continue;
        rsShare.Edit();
        rsShare.Fields(QStringLiteral("isJoin_Share")).SetValue(platform::Variant(ticked));
        rsShare.Update();
    }
    const auto source = file.rsList->Clone();
    source->FindFirst(QStringLiteral("WBS = ") + dao::Quote(strWBS));
    auto setShared = [&source](bool shared) {
        if (source->NoMatch()) return;
        source->Edit();
        source->Fields(QStringLiteral("Shared")).SetValue(platform::Variant(shared));
        source->Update();
    };
    setShared(true);
    // The receivers lie below the parent of the first candidate: the source's
    // parent, or "1" with 跨章分摊.
    QString strParent;
    if (!(rsShare.IsEOF() && rsShare.IsBOF())) {
        rsShare.MoveFirst();
        strParent = rsShare.Fields(QStringLiteral("Parent")).Value().ToString();
    }
    // Ticked rows that cannot keep a share are named before the share is
    // spread over the others.
    const QStringList leftOut = bill::List_ShareLeftOut(db, file.FID(), strWBS, strParent, intShareMode);
    if (!leftOut.isEmpty())
        vb::MsgBox(QStringLiteral("以下项目不参与分摊：\r\n") + leftOut.join(QStringLiteral("\r\n")),
                   vb::vbInformation);
    if (bill::List_Share(db, file.FID(), strWBS, strParent, intShareMode)) {
        // The rows named above take no share: they keep no receiver's tick
        // (a later 跨章分摊 or a reading of the ticks would count them).
        if (!leftOut.isEmpty())
            db.Database()->Execute(
                QStringLiteral("UPDATE List SET isJoin_Share = 0 WHERE FID = :FID AND isJoin_Share <> 0 AND WBS GLOB "
                               ":P AND INSTR(IFNULL(fmlShare, ''), :T) = 0"),
                {{QStringLiteral("FID"), file.FID()},
                 {QStringLiteral("P"), strParent + QStringLiteral(".*")},
                 {QStringLiteral("T"), QStringLiteral("{") + strWBS + QStringLiteral("}")}});
        // The bill's amounts change with the share: the bill report reads them again.
        file.Changes_Mark(clsFile_XX::Change::BillRows);
        // The source leaves the bill and the receivers take their shares at
        // once, so that no sheet prints a chapter whose total still holds the
        // source over items that no longer show it. A file not yet computed
        // has no amounts to spread: its computation runs the apportioning.
        if (Computed(file)) {
            ShareComput_Run(file);
            BD04_4_Make(file);
        }
        trans.Commit();
        return true;
    }
    // No receiver: the source is no source, the ticks stay.
    setShared(false);
    trans.Commit();
    vb::MsgBox(QStringLiteral(
        "无满足条件的分摊项，分摊不成功！\r\n处理建议：查看是否有满足条件的分摊项，并且已进行过造价计算"));
    return false;
}

}  // namespace bill

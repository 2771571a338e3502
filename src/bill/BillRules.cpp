// The bill's rules over the rows of a bid-section file (BillRules.h): one
// statement per rule, each finding the first row that breaks it.

#include <QRegularExpression>
#include <QSet>

#include "bill/BillRules.h"
#include "database/Kinds.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"

namespace {

// Rows with lines of their own: quota, quantity-times-price and formula lines.
const char kHasLines[] =
    "(EXISTS (SELECT 1 FROM SubList s WHERE s.FID = l.FID AND s.WBS = l.WBS) OR EXISTS (SELECT 1 FROM "
    "SubList_SLDJ q WHERE q.FID = l.FID AND q.WBS = l.WBS) OR EXISTS (SELECT 1 FROM SubList_Fml f WHERE f.FID = "
    "l.FID AND f.WBS = l.WBS))";
// The same without the formula lines.
const char kHasQuotaOrPriceLines[] =
    "(EXISTS (SELECT 1 FROM SubList s WHERE s.FID = l.FID AND s.WBS = l.WBS) OR EXISTS (SELECT 1 FROM "
    "SubList_SLDJ q WHERE q.FID = l.FID AND q.WBS = l.WBS))";
const char kTotalRow[] = "(l.Parent = '0' AND l.WBS NOT IN ('1', '15'))";
const char kHasChild[] = "EXISTS (SELECT 1 FROM List c WHERE c.FID = l.FID AND c.Parent = l.WBS)";

// "“888-1 新增项目”", or the system code when the row has no display number
// or name.
QString RowText(const QString& strMe, const QString& name, const QString& wbs) {
    QString t = (strMe.trimmed() + QLatin1Char(' ') + name.trimmed()).trimmed();
    if (t.isEmpty()) t = wbs;
    return QStringLiteral("“") + t + QStringLiteral("”");
}

QString Refusal(const QString& rule, const QString& row) {
    return QStringLiteral("清单规则：") + rule + QStringLiteral("！\r\n项目：") + row;
}

// The first row of the file that the condition selects, as its text; empty
// when none does. `extra` columns of the row come back in `more`.
bool FirstRow(dao::Database& db, std::int32_t lngFID, const QString& where, QString& row, QStringList* more = nullptr,
              const QString& extra = QString()) {
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT l.strMe, l.Name, l.WBS%1 FROM List l WHERE l.FID = :FID "
                                                    "AND %2 ORDER BY l.lngSort, l.WBS LIMIT 1")
                                         .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra, where),
                                     dao::dbOpenSnapshot, {{QStringLiteral("FID"), lngFID}});
    if (rs->IsEOF()) return false;
    row = RowText(rs->Fields(0).Value().ToString(), rs->Fields(1).Value().ToString(), rs->Fields(2).Value().ToString());
    if (more)
        for (int i = 3; i < rs->FieldCount(); ++i) *more << rs->Fields(i).Value().ToString();
    return true;
}

// Rule 7 over the chapters of the bill in display order.
QString ChapterCodes(dao::Database& db, std::int32_t lngFID) {
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT strMe, Name, WBS FROM List WHERE FID = :FID AND Parent = "
                                                    "'1' ORDER BY lngSort, WBS"),
                                     dao::dbOpenSnapshot, {{QStringLiteral("FID"), lngFID}});
    static const QRegularExpression named(QStringLiteral("^\\s*第\\s*([0-9]+)\\s*章"));
    QSet<QString> seen;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString code = rs->Fields(0).Value().ToString().trimmed();
        const QString name = rs->Fields(1).Value().ToString();
        if (code.isEmpty()) continue;
        const QRegularExpressionMatch m = named.match(name);
        const bool ok = !seen.contains(code) && (!m.hasMatch() || m.captured(1) == code);
        if (!ok)
            return Refusal(QStringLiteral("章的清单编码不符合编码规则（与章名“第…章”的章号相同，各章不同）"),
                           RowText(rs->Fields(0).Value().ToString(), name, rs->Fields(2).Value().ToString()));
        seen.insert(code);
    }
    return QString();
}

}  // namespace

namespace bill {

QString Rules_Broken(dao::Database& db, std::int32_t lngFID) {
    QString row;
    QStringList more;
    // 1. Only the bill and the day work hold rows below the top level.
    if (FirstRow(db, lngFID,
                 QStringLiteral("l.Parent <> '0' AND NOT (l.WBS GLOB '1.*' OR l.WBS GLOB '15.*')"),
                 row, &more,
                 QStringLiteral("(SELECT IFNULL(t.strMe, '') || ' ' || IFNULL(t.Name, '') FROM List t WHERE t.FID = "
                                "l.FID AND t.WBS = SUBSTR(l.WBS, 1, INSTR(l.WBS, '.') - 1))")))
        return Refusal(QStringLiteral("合计行不能有下级项目"),
                       row + QStringLiteral("（在“") + more.value(0).trimmed() + QStringLiteral("”下）"));
    // 2. A total row has no lines; 不可预见费 keeps its formula lines.
    if (FirstRow(db, lngFID,
                 QStringLiteral("%1 AND (%2 OR (l.WBS <> '18' AND %3))")
                     .arg(QLatin1String(kTotalRow), QLatin1String(kHasQuotaOrPriceLines), QLatin1String(kHasLines)),
                 row))
        return Refusal(QStringLiteral("合计行不能有定额、数量单价或计算式细目"), row);
    // 3. Nothing typed on a total row but 不可预见费's amount.
    if (FirstRow(db, lngFID,
                 QStringLiteral("%1 AND (IFNULL(l.SLValue1, 0) <> 0 OR IFNULL(l.SLValue2, 0) <> 0 OR IFNULL(l.DJ_In, "
                                "0) <> 0 OR (l.WBS <> '18' AND IFNULL(l.JE_In, 0) <> 0))")
                     .arg(QLatin1String(kTotalRow)),
                 row))
        return Refusal(QStringLiteral("合计行不能输入数量、单价或金额"), row);
    // 4. Lines or children, never both.
    if (FirstRow(db, lngFID, QStringLiteral("%1 AND %2").arg(QLatin1String(kHasChild), QLatin1String(kHasLines)), row))
        return Refusal(QStringLiteral("已有计算细目的项目不能有子项"), row);
    // 5. A chapter of the bill is its items' sum.
    if (FirstRow(db, lngFID, QStringLiteral("l.Parent = '1' AND (IFNULL(l.DJ_In, 0) <> 0 OR IFNULL(l.JE_In, 0) <> 0)"),
                 row))
        return Refusal(QStringLiteral("章不能输入单价或金额，章的金额为其清单项目之和"), row);
    // 6. A row with children is their sum.
    if (FirstRow(db, lngFID,
                 QStringLiteral("l.Parent <> '1' AND %1 AND (IFNULL(l.DJ_In, 0) <> 0 OR IFNULL(l.JE_In, 0) <> 0)")
                     .arg(QLatin1String(kHasChild)),
                 row))
        return Refusal(QStringLiteral("有子项的项目不能输入单价或金额，其金额为子项之和"), row);
    // 7. The chapters' codes.
    return ChapterCodes(db, lngFID);
}

void Rules_Check(dao::Database& db, std::int32_t lngFID) {
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT FType FROM FileName WHERE FID = :FID"), dao::dbOpenSnapshot,
                                     {{QStringLiteral("FID"), lngFID}});
    if (rs->IsEOF()) return;
    const Kinds::FileKind* kind = Kinds::FindFile(static_cast<std::int16_t>(rs->Fields(0).Value().ToInt()));
    if (!kind || !kind->bidSection) return;
    if (const QString broken = Rules_Broken(db, lngFID); !broken.isEmpty()) throw platform::Error(0, broken);
}

}  // namespace bill

#pragma once

// The two build-ups of a material that share one shape: the sources priced by
// quotas (CLYJ_List, CLYJ_SubList, CLYJ_Value, CLYJ_GYBB02) and the freight legs
// whose self-operated leg is priced by transport quotas (CLYF_*, whose quota and
// consumption keys carry ToolNo, always 0, right after Where).

#include <QString>

namespace djbuildup {

struct Twin {
    const char* prefix;  // "CLYJ" or "CLYF"
    bool tool;           // the keys carry ToolNo

    QString Table(const char* suffix) const { return QLatin1String(prefix) + QLatin1Char('_') + QLatin1String(suffix); }
    QString List() const { return Table("List"); }
    QString SubList() const { return Table("SubList"); }
    QString Value() const { return Table("Value"); }
    QString GYBB02() const { return Table("GYBB02"); }
    // " AND a.ToolNo = b.ToolNo" for the freight twin, "" for the sources.
    QString ToolJoin(const QString& a, const QString& b) const {
        return tool ? QStringLiteral(" AND %1.ToolNo = %2.ToolNo").arg(a, b) : QString();
    }
    // The columns of a quota's key after FID, each prefixed with a ("a.Code, a.[Where], a.DECode").
    QString QuotaColumns(const QString& a) const {
        return QStringLiteral("%1.Code, %1.[Where], ").arg(a) +
               (tool ? QStringLiteral("%1.ToolNo, ").arg(a) : QString()) + QStringLiteral("%1.DECode").arg(a);
    }
    // The join of a quota's rows on (FID, Code, Where[, ToolNo], DECode).
    QString QuotaJoin(const QString& a, const QString& b) const {
        return QStringLiteral("%1.FID = %2.FID AND %1.Code = %2.Code AND %1.[Where] = %2.[Where]").arg(a, b) +
               ToolJoin(a, b) + QStringLiteral(" AND %1.DECode = %2.DECode").arg(a, b);
    }
};

inline constexpr Twin kYJ{"CLYJ", false};
inline constexpr Twin kYF{"CLYF", true};

}  // namespace djbuildup

/*
 * Finds a free project name by gathering the case-folded names of the user's projects of one kind
 * into a set, then counting up a suffix until the set holds no match.
 */
#include "database/ProjectName.h"

#include <QSet>

#include "database/clsDB_Tarvo.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/MsgBox.h"

namespace ProjectName {

QString Free(clsDB_Tarvo& db, std::int16_t intPType, const QString& strName) {
    if (strName.isEmpty()) return strName;
    const QString user = db.LoggedInUserName ? db.LoggedInUserName() : QString();
    QSet<QString> taken;
    auto rs = db.Projects_Load(clsDB_Tarvo::Projects_Filter(user, intPType));
    for (; !rs->IsEOF(); rs->MoveNext())
        taken.insert(rs->Fields(QStringLiteral("Name")).Value().ToString().toCaseFolded());
    QString name = strName;
    // The suffix goes on strName each time, not on the last try, so a third "A" becomes "A(3)" and
    // not "A(2)(3)".
    for (int n = 2; taken.contains(name.toCaseFolded()); ++n) name = strName + QStringLiteral("(%1)").arg(n);
    return name;
}

QString Renamed(const QString& strName, const QString& freeName) {
    return QStringLiteral("已有名为“") + strName + QStringLiteral("”的建设项目，导入的建设项目已命名为“") + freeName +
           QStringLiteral("”。");
}

void Renamed_Tell(const QString& strName, const QString& freeName) {
    if (freeName != strName) vb::MsgBox(Renamed(strName, freeName), vb::vbOKOnly + vb::vbInformation);
}

}  // namespace ProjectName

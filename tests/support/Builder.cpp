/*
 * Writes test rows straight into a database through INSERT statements built from the arguments.
 * Each statement goes through Exec, and where the database numbers the new row, that number is
 * read back as the highest key in the table. Callers pass the number on to later calls, so a file
 * is created before its links, properties and items, and a quota line before its consumption rows.
 */
#include "support/Builder.h"

#include "platform/dao/Database.h"
#include "platform/dao/SqlText.h"
#include "project/basPublic.h"

namespace testsupport {

// The result carries its own quotes, so the placeholders it fills stand bare in the statements.
QString SqlText(const QString& text) { return text.isNull() ? QStringLiteral("NULL") : dao::Quote(text); }

void Builder::Exec(const QString& sql) { db_.Execute(sql); }

std::int32_t Builder::Project(int pType, const QString& name, const QString& fileNo, const QString& user) {
    // The kind fills %1, then the three texts fill %2 to %4 in one pass, so a percent sign inside
    // one text is not taken as a placeholder for the next.
    Exec(QStringLiteral("INSERT INTO Project (PType, FileNo, Name, UserName) VALUES (%1, %2, %3, %4)")
             .arg(pType)
             .arg(SqlText(fileNo), SqlText(name), SqlText(user)));
    // The maximum is the new PID as long as keys grow with each insert and no other writer adds a
    // project in between.
    return q_.Scalar(QStringLiteral("SELECT MAX(PID) FROM Project")).ToInt();
}

std::int32_t Builder::File(int fType, const QString& name, const QString& user, std::int32_t fid) {
    // A number chosen by the caller is returned as given, because it may lie below the maximum:
    // with files 1 and 9 present, adding 5 returns 5, where MAX(FID) would give 9.
    if (fid) {
        Exec(QStringLiteral("INSERT INTO FileName (FID, FType, Name, UserName) VALUES (%1, %2, %3, %4)")
                 .arg(fid)
                 .arg(fType)
                 .arg(SqlText(name), SqlText(user)));
        return fid;
    }
    Exec(QStringLiteral("INSERT INTO FileName (FType, Name, UserName) VALUES (%1, %2, %3)")
             .arg(fType)
             .arg(SqlText(name), SqlText(user)));
    return q_.Scalar(QStringLiteral("SELECT MAX(FID) FROM FileName")).ToInt();
}

void Builder::Link(std::int32_t pid, std::int32_t fid, int fType) {
    Exec(QStringLiteral("INSERT INTO Proj_File (PID, FID, FType) VALUES (%1, %2, %3)").arg(pid).arg(fid).arg(fType));
}

void Builder::Property(std::int32_t fid, int row, double value) {
    // Deleting first keeps one row per file and Row number, and lets the call also create a row
    // the file did not have.
    Exec(QStringLiteral("DELETE FROM Propertys WHERE FID = %1 AND Row = %2").arg(fid).arg(row));
    Exec(QStringLiteral("INSERT INTO Propertys (FID, Row, PValue) VALUES (%1, %2, %3)").arg(fid).arg(row).arg(value));
}

void Builder::TemplateProperties(std::int32_t fid, int tableNo) {
    // Nothing is deleted here, so call it before Property: the copied rows would otherwise come on
    // top of a value already set.
    Exec(QStringLiteral("INSERT INTO Propertys (FID, Row, PValue) SELECT %1, Row, PValue FROM ParamXM WHERE "
                        "TableNo = %2")
             .arg(fid)
             .arg(tableNo));
}

void Builder::Item(std::int32_t fid, const QString& wbs, double je, const QString& name) {
    // %5 appears twice and both places take the same WBS_Me value, bare for intMe and quoted for
    // strMe: "10102" gives 2 and '2'.
    Exec(QStringLiteral("INSERT INTO List (FID, WBS, Parent, Class, intMe, strMe, Name, JEValue) "
                        "VALUES (%1, %2, %3, %4, %5, '%5', %6, %7)")
             .arg(fid)
             .arg(dao::Quote(wbs), dao::Quote(basPublic::WBS_Parent(wbs)))
             .arg(basPublic::WBS_Class(wbs))
             .arg(basPublic::WBS_Me(wbs))
             .arg(dao::Quote(name.isNull() ? QStringLiteral("n") + wbs : name))
             .arg(je));
}

std::int32_t Builder::QuotaLine(std::int32_t fid, const QString& wbs, int deCount, int deCode, int fidDE) {
    Exec(QStringLiteral("INSERT INTO SubList (FID, WBS, DECount, DECode, FID_DE, DEType, RGValue, CLValue, JXValue, "
                        "JAValue) VALUES (%1, %2, %3, %4, %5, 1, 1, 2, 3, 4)")
             .arg(fid)
             .arg(dao::Quote(wbs))
             .arg(deCount)
             .arg(deCode)
             .arg(fidDE));
    return q_.Scalar(QStringLiteral("SELECT MAX(DEID) FROM SubList")).ToInt();
}

void Builder::Consumption(std::int32_t fid, std::int32_t deid, int rcjCode, double deValue,
                          const platform::Variant& tzValue, double slValue, double jeValue) {
    // A missing tzValue becomes NULL, which keeps "not adjusted" apart from an adjustment to 0. A
    // given one is written with 17 significant digits, enough to read back the same double.
    Exec(QStringLiteral("INSERT INTO Value (FID, DEID, RCJCode, DEValue, TZValue, SLValue, JEValue) "
                        "VALUES (%1, %2, %3, %4, %5, %6, %7)")
             .arg(fid)
             .arg(deid)
             .arg(rcjCode)
             .arg(deValue)
             .arg(tzValue.IsMissing() ? QStringLiteral("NULL") : QString::number(tzValue.ToDouble(), 'g', 17))
             .arg(slValue)
             .arg(jeValue));
}

void Builder::QuantityPrice(std::int32_t fid, const QString& wbs, int itemCount, double sl, double dj) {
    Exec(QStringLiteral("INSERT INTO SubList_SLDJ (FID, WBS, ItemCount, SLValue, DJValue, JEValue) "
                        "VALUES (%1, %2, %3, %4, %5, 0)")
             .arg(fid)
             .arg(dao::Quote(wbs))
             .arg(itemCount)
             .arg(sl)
             .arg(dj));
}

std::int32_t Builder::Formula(std::int32_t fid, const QString& wbs, int itemCount, const QString& formula, double je,
                              const QString& name) {
    Exec(QStringLiteral("INSERT INTO SubList_Fml (FID, WBS, ItemCount, Name, ComputFml, JEValue) "
                        "VALUES (%1, %2, %3, %4, %5, %6)")
             .arg(fid)
             .arg(dao::Quote(wbs))
             .arg(itemCount)
             .arg(SqlText(name), dao::Quote(formula))
             .arg(je));
    return q_.Scalar(QStringLiteral("SELECT MAX(ItemID) FROM SubList_Fml")).ToInt();
}

}  // namespace testsupport

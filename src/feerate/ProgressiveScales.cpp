/*
 * Reads, checks, creates and imports progressive scales, each kept as one FileName row plus its
 * Value_JGDE rows under the same FID. Scale_Import lets StandardText::Import store the rows that
 * Format_JGDE describes, reads them back through Scale_Bands and passes them to Bands_Check,
 * deleting the scale again when a fault comes back. Scale_New stores a starting scale that already
 * passes that check. Scale_UsedBy only reads, and looks through the files before the projects.
 */
#include "feerate/ProgressiveScales.h"

#include "database/Kinds.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"

namespace feerate {

namespace {

using platform::Variant;

constexpr std::int16_t kScaleKind = Kinds::ToInt(FType::JGDE);

// Fifteen significant digits hide binary noise: 0.1 + 0.2 shows as 0.3, and 500 shows without
// trailing zeros.
QString Figure(double value) { return QString::number(value, 'g', 15); }

// The kind-17 property rows of a file kind's template (ParamXM.TableNo).
bool ScaleRow(dao::Database& db, const QString& tableCondition, int row) {
    // tableCondition goes into the SQL as it stands, so it must be a complete condition such as
    // "TableNo = 3" or "1 = 1".
    auto rs = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ParamXM WHERE %1 AND Row = %2 AND Type = %3")
                                   .arg(tableCondition)
                                   .arg(row)
                                   .arg(kScaleKind),
                               dao::dbOpenSnapshot);
    return rs->Fields(0).Value().ToInt() > 0;
}

}  // namespace

QString Bands_Check(const std::vector<basPublic::JGBand>& bands) {
    // Must come first: front() below is undefined on an empty list.
    if (bands.empty()) return QStringLiteral("累进办法至少要有一档费率。");
    if (bands.front().Start != 0) return QStringLiteral("第 1 档的起点必须是 0 万元。");
    for (size_t i = 0; i < bands.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        // Written as "not greater" so that equal starts fail as well as falling ones: starts 0,
        // 500, 500 stop at n = 3, naming band 2 as the one before.
        if (i > 0 && !(bands[i].Start > bands[i - 1].Start))
            return QStringLiteral("第 %1 档的起点 %2 万元必须大于第 %3 档的起点 %4 万元。")
                .arg(n)
                .arg(Figure(bands[i].Start))
                .arg(n - 1)
                .arg(Figure(bands[i - 1].Start));
        // Tested after the start of the same band, so a band with both faults reports its start.
        if (bands[i].FLValue < 0) return QStringLiteral("第 %1 档的费率不能小于 0。").arg(n);
    }
    return QString();
}

std::vector<basPublic::JGBand> Scale_Bands(dao::Database& db, std::int32_t fid) {
    std::vector<basPublic::JGBand> bands;
    // The sort decides which faults Bands_Check can still find in stored bands: a negative start
    // comes first and fails the test for 0, and equal starts end up side by side. A scale without
    // rows gives an empty list, which that check refuses.
    auto rs = db.OpenRecordset(
        QStringLiteral("SELECT Start, FLValue FROM Value_JGDE WHERE FID = %1 ORDER BY Start").arg(fid),
        dao::dbOpenSnapshot);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        basPublic::JGBand band;
        band.Start = rs->Fields(0).Value().ToDouble();
        band.FLValue = static_cast<float>(rs->Fields(1).Value().ToDouble());
        bands.push_back(band);
    }
    return bands;
}

QString Scale_UsedBy(dao::Database& db, std::int32_t fid) {
    // PValue = fid is only a first sieve, since a property of another kind may hold the same
    // number; ScaleRow confirms each hit by its row in the template. The left joins keep files
    // that belong to no project, with a null PType.
    auto rs = db.OpenRecordset(
        QStringLiteral("SELECT p.Row, f.FType, f.Name, pr.PType FROM Propertys p INNER JOIN FileName f ON f.FID = p.FID "
                       "LEFT JOIN Proj_File pf ON pf.FID = p.FID LEFT JOIN Project pr ON pr.PID = pf.PID "
                       "WHERE p.PValue = %1 ORDER BY p.FID")
            .arg(fid),
        dao::dbOpenSnapshot);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int row = rs->Fields(0).Value().ToInt();
        const auto fType = static_cast<FType>(rs->Fields(1).Value().ToInt());
        const Variant pType = rs->Fields(3).Value();
        QString tables;
        if (pType.IsNull()) {
            tables = QStringLiteral("1 = 1");
        } else {
            const std::int16_t table = basPublic::File_TableNo(fType, static_cast<std::int16_t>(pType.ToInt()));
            if (table == 0) continue;  // no cost file: its properties name no scale
            tables = QStringLiteral("TableNo = %1").arg(table);
        }
        if (ScaleRow(db, tables, row))
            return QStringLiteral("文件“%1”").arg(rs->Fields(2).Value().ToString());
    }
    // Reached only when no file row was confirmed, so a scale used by both a file and a project is
    // reported with the file.
    auto projects = db.OpenRecordset(
        QStringLiteral("SELECT Name FROM Project WHERE FID_JG = %1 ORDER BY PID").arg(fid), dao::dbOpenSnapshot);
    if (!projects->IsEOF()) return QStringLiteral("建设项目“%1”").arg(projects->Fields(0).Value().ToString());
    return QString();
}

std::int32_t Scale_New(dao::Database& db) {
    const QString base = QStringLiteral("新建累进办法");
    QString name = base;
    // Takes the first free number, counting only names of this file type: with the plain name and
    // the one ending in 3 present, the new scale ends in 2.
    for (int n = 2;; ++n) {
        auto same = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM FileName WHERE FType = %1 AND Name = %2")
                                         .arg(kScaleKind)
                                         .arg(dao::Quote(name)),
                                     dao::dbOpenSnapshot);
        if (same->Fields(0).Value().ToInt() == 0) break;
        name = base + QString::number(n);
    }
    // The registry row and its first band belong together, because a scale without bands fails
    // Bands_Check.
    dao::Transaction transaction(db);
    auto registry = db.OpenRecordset(QStringLiteral("SELECT * FROM FileName WHERE FID = 0"), dao::dbOpenDynaset);
    registry->AddNew();
    registry->Fields(QStringLiteral("FType")).SetValue(Variant(kScaleKind));
    registry->Fields(QStringLiteral("Name")).SetValue(Variant(name));
    registry->Update();
    // After Update the new row is not the current one; the move to LastModified is needed before
    // its FID, which this code never sets itself, can be read.
    registry->SetBookmark(registry->LastModified());
    const std::int32_t fid = registry->Fields(QStringLiteral("FID")).Value().ToInt();
    db.Execute(QStringLiteral("INSERT INTO Value_JGDE (FID, Start, FLValue) VALUES (%1, 0, 0)").arg(fid));
    transaction.Commit();
    return fid;
}

const StandardText::Format& Format_JGDE() {
    static const StandardText::Format format = [] {
        StandardText::Format f;
        f.fType = kScaleKind;
        f.table = QStringLiteral("Value_JGDE");
        f.fields = {QStringLiteral("Start"), QStringLiteral("FLValue")};
        f.order = QStringLiteral("Start");
        f.rule = StandardText::PieceRule::AsRead;
        return f;
    }();
    return format;
}

std::int32_t Scale_Import(dao::Database& db, const QString& path, const QString& name) {
    const std::int32_t fid = StandardText::Import(db, Format_JGDE(), path, name);
    const QString fault = Bands_Check(Scale_Bands(db, fid));
    // The rows are already stored at this point, so a refusal has to remove them. A file whose
    // lowest start is 100 is imported, read back, found not to start at 0 and deleted from both
    // tables before the error is thrown.
    if (fault.isEmpty()) return fid;
    dao::Transaction transaction(db);
    db.Execute(QStringLiteral("DELETE FROM Value_JGDE WHERE FID = %1").arg(fid));
    db.Execute(QStringLiteral("DELETE FROM FileName WHERE FID = %1").arg(fid));
    transaction.Commit();
    throw platform::Error(StandardText::kErrNoData + 1, path + QLatin1Char('\n') + fault);
}

}  // namespace feerate

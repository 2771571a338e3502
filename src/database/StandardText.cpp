#include "database/StandardText.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "database/FieldRanges.h"
#include "database/basPublic_Codes.h"
#include "platform/FieldRange.h"
#include "platform/Errors.h"
#include "platform/Variant.h"
#include "platform/dao/Dao.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Errors.h"
#include "platform/vb/TextFile.h"

namespace StandardText {

namespace {

using platform::Variant;

QString FieldList(const Format& format) {
    QStringList names;
    for (const QString& field : format.fields) names << QLatin1Char('[') + field + QLatin1Char(']');
    return names.join(QStringLiteral(", "));
}

QString Piece(const Variant& value) {
    if (value.IsNull()) return QString();
    if (value.IsString()) return vb::QuoteField(*value.Get<QString>());
    return vb::CStr(value);
}

// The error raised for a failure reading source: its number kept, the place
// put before its description.
platform::Error At(const QString& source, int line, const platform::Error& e) {
    QString place = source;
    if (line > 0)
        place += QStringLiteral("\n第 %1 行：").arg(line);
    else
        place += QLatin1Char('\n');
    return platform::Error(e.Number(), place + e.Description());
}

// A line of text another program may have spoilt: a byte that did not decode,
// or a NUL, which no standard holds.
platform::Error Undecodable() {
    return platform::Error(vb::kErrInvalidCall, QStringLiteral("含有无法识别的字符,请另存为GBK或UTF-8编码的文本!"));
}

bool IsNumberColumn(dao::DataType type) {
    switch (type) {
        case dao::dbBoolean:
        case dao::dbInteger:
        case dao::dbLong:
        case dao::dbCurrency:
        case dao::dbSingle:
        case dao::dbDouble: return true;
        default: return false;
    }
}

// The range a number piece of column field of table is held to: the
// column's row of the one table of field ranges where it has one ("费率" of
// Value_FLDE.Value3: 0 to 10000), else a whole number of the column's width
// for a code or a count (a 16-bit code 0 to 32767 either way), else the
// money range either way.
platform::FieldRange PieceRange(const QString& key, dao::DataType type) {
    if (const fieldranges::Row* row = fieldranges::Find(fieldranges::Place::Column, key)) return row->range;
    using platform::FieldKind;
    if (type == dao::dbInteger) return {FieldKind::WholeNumber, -32768, 32767, true};
    if (type == dao::dbLong) return {FieldKind::WholeNumber, -2147483648.0, 2147483647.0, true};
    return platform::KindRange(FieldKind::Amount);
}

// A number column of a standard's text: the name its refusals give and its
// range, found once per import.
struct PieceField {
    QString name;
    platform::FieldRange range;
};

PieceField PieceFieldOf(const QString& table, const QString& field, dao::DataType type) {
    const QString key = table + QLatin1Char('.') + field;
    const fieldranges::Row* row = fieldranges::Find(fieldranges::Place::Column, key);
    return {row ? QString::fromUtf16(row->name) : field, PieceRange(key, type)};
}

// The check of a number piece, the piece named by its place and its field:
// "第 5 个数据：“费率”的值“-1”超出允许的范围（0～10000）。", "第 1 个数据：“JXCode”的值“1003.5”不是整数。"
void PieceCheck(const PieceField& field, int place, const QString& text) {
    const platform::FieldVerdict verdict = platform::CheckText(field.name, field.range, text);
    if (!verdict.Ok())
        throw platform::Error(vb::kErrInvalidCall, QStringLiteral("第 %1 个数据：").arg(place) + verdict.message);
}

}  // namespace

QStringList Lines(dao::Database& db, const Format& format, std::int32_t fid) {
    const QString sql = QStringLiteral("SELECT %1 FROM [%2] WHERE FID = %3 ORDER BY %4")
                            .arg(FieldList(format), format.table)
                            .arg(fid)
                            .arg(format.order);
    auto rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
    QStringList lines;
    const int n = static_cast<int>(format.fields.size());
    while (!rs->IsEOF()) {
        QStringList pieces;
        pieces.reserve(n);
        for (int i = 0; i < n; ++i) pieces << Piece(rs->Fields(i).Value());
        lines << pieces.join(QLatin1Char(','));
        rs->MoveNext();
    }
    return lines;
}

void Export(dao::Database& db, const Format& format, std::int32_t fid, const QString& path) {
    // WriteTextLines encodes every line before it opens the file.
    vb::WriteTextLines(path, Lines(db, format, fid));
}

std::int32_t ImportLines(dao::Database& db, const Format& format, const QStringList& lines, const QString& name,
                         const QString& source) {
    // A text without one line of data makes no standard.
    if (std::all_of(lines.begin(), lines.end(), [](const QString& line) { return line.trimmed().isEmpty(); }))
        throw platform::Error(kErrNoData, QStringLiteral("文件中没有数据：") + source);
    // The key columns of a standard's rows besides FID (the export order):
    // their pieces are always stored as read, so that a key that is no number
    // refuses the file instead of taking the column's default.
    QStringList keys;
    for (const QString& key : format.order.split(QLatin1Char(','))) keys << key.trimmed();
    dao::Transaction transaction(db);
    std::int32_t fid = 0;
    try {
        auto registry = db.OpenRecordset(QStringLiteral("SELECT * FROM FileName WHERE FID = 0"), dao::dbOpenDynaset);
        registry->AddNew();
        registry->Fields(QStringLiteral("FType")).SetValue(Variant(format.fType));
        registry->Fields(QStringLiteral("Name")).SetValue(Variant(name));
        registry->Update();
        registry->SetBookmark(registry->LastModified());
        fid = registry->Fields(QStringLiteral("FID")).Value().ToInt();
    } catch (const platform::Error& e) {
        throw At(source, 0, e);
    }

    const QString sql =
        QStringLiteral("SELECT FID, %1 FROM [%2] WHERE FID = %3").arg(FieldList(format), format.table).arg(fid);
    auto rows = db.OpenRecordset(sql, dao::dbOpenDynaset);
    const int n = static_cast<int>(format.fields.size());
    const Variant fidValue(fid);
    std::vector<std::optional<PieceField>> numberFields(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const dao::DataType type = rows->Fields(i + 1).Type();
        if (IsNumberColumn(type) && type != dao::dbBoolean)
            numberFields[static_cast<std::size_t>(i)] = PieceFieldOf(format.table, format.fields[i], type);
    }
    int lineNo = 0;
    try {
        for (const QString& line : lines) {
            ++lineNo;
            if (line.contains(QChar(0))) throw Undecodable();
            const QStringList pieces = vb::SplitQuotedFields(line, n);
            rows->AddNew();
            rows->Fields(0).SetValue(fidValue);
            for (int i = 0; i < n; ++i) {
                const Variant piece(pieces[i]);
                dao::Field& field = rows->Fields(i + 1);
                // A number is a plain decimal as the bill and text imports read
                // it: "NaN", "0x10" or "1e5" is no number, and refuses the file
                // rather than being stored as something else.
                if (IsNumberColumn(field.Type()) && !pieces[i].trimmed().isEmpty() && !vb::IsNumeric(piece))
                    throw platform::Error(vb::kErrInvalidCall,
                                          QStringLiteral("第 %1 个数据“%2”不是数字").arg(i + 1).arg(pieces[i]));
                // A number is held to its field's range before it is stored: a
                // code with a fraction (1003.5 would be stored as another
                // machine's 1004) or 1e308 written out in full refuses the file.
                if (const auto& number = numberFields[static_cast<std::size_t>(i)];
                    number && !pieces[i].trimmed().isEmpty())
                    PieceCheck(*number, i + 1, pieces[i]);
                if (format.rule == PieceRule::NumberOrDefault &&
                    !keys.contains(format.fields[i], Qt::CaseInsensitive) && !vb::IsNumeric(piece) &&
                    vb::IsNumeric(field.Value()))
                    continue;  // the row keeps its default
                field.SetValue(piece);
            }
            rows->Update();
        }
    } catch (const platform::Error& e) {
        if (rows->EditMode() != dao::dbEditNone) rows->CancelUpdate();
        throw At(source, lineNo, e);
    }
    transaction.Commit();
    return fid;
}

std::int32_t Import(dao::Database& db, const Format& format, const QString& path, const QString& name) {
    QByteArray bytes;
    try {
        bytes = vb::ReadFileBytes(path);
    } catch (const platform::Error& e) {
        throw At(path, 0, e);
    }
    // Every byte must decode, as in the imports of bills and project texts.
    QString text;
    int badLine = 0;
    if (!vb::DecodeImportText(bytes, &text, &badLine)) throw At(path, badLine, Undecodable());
    return ImportLines(db, format, vb::SplitLines(text), name, path);
}

QStringList DialogFiles(const QString& result) {
    QStringList files;
    if (result.isEmpty()) return files;
    const QString folder = basPublic::Path_Dir(result);
    QString names = basPublic::Path_File(result);
    while (!names.isEmpty()) {
        const QString name = basPublic::Str_Pop(names, QString(QChar(0)));
        if (!name.isEmpty()) files << folder + name;
    }
    return files;
}

QString StandardName(const QString& path) { return basPublic::File_Title(basPublic::Path_File(path)); }

}  // namespace StandardText

#include "bill/ListCSV.h"

#include <limits>

#include "database/FieldRanges.h"
#include "database/basPublic_Codes.h"
#include "platform/Errors.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"
#include "platform/vb/TextFile.h"

namespace bill {

namespace {

const QChar kQuote(u'"');

// The limits of the 16-bit counters of a bill text.
const char kTooManyChapters[] = "错误:清单数据超出上限,清单最多32767章!";
const char kTooManyItems[] = "错误:清单数据超出上限,一章最多32767个项目!";

bool IsSeparator(QChar c) { return c == QLatin1Char(',') || c == QChar(0xFF0C); }

// A segment of a code from the fifth field: digits without a leading zero,
// 1 to 32767.
bool CodeSegment(const QString& s) {
    if (s.isEmpty() || s.size() > 5 || s[0] == QLatin1Char('0')) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return s.toInt() <= 32767;
}

// A code the fifth field may give: two or more segments, under "1" or under a
// code of two or more segments.
bool BillCode(const QString& code) {
    const QStringList segments = code.split(QLatin1Char('.'));
    if (segments.size() < 2) return false;
    for (const QString& s : segments)
        if (!CodeSegment(s)) return false;
    return segments.size() > 2 || segments[0] == QLatin1String("1");
}

// A chapter's code: "1." and one segment.
bool ChapterCode(const QString& code) {
    return code.startsWith(QLatin1String("1.")) && CodeSegment(code.mid(2));
}

QString Numbered(const char* message, const QString& strMe) {
    return QString::fromUtf8(message) + QStringLiteral("\r\n项目编号:") + strMe;
}

// A text field as written: between quotes, '"' doubled, when it holds a
// separator or begins with a quote.
QString TextField(const QString& text, bool* quoted) {
    if (!text.startsWith(kQuote) && !text.contains(QLatin1Char(',')) && !text.contains(QChar(0xFF0C))) return text;
    *quoted = true;
    QString inner = text;
    inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return kQuote + inner + kQuote;
}

}  // namespace

QStringList ListCSV_Fields(const QString& line) {
    QStringList fields;
    const qsizetype n = line.size();
    qsizetype i = 0;
    for (;;) {
        if (i < n && line[i] == kQuote) {
            QString text;
            qsizetype j = i + 1;
            qsizetype closing = -1;
            while (j < n) {
                if (line[j] == kQuote) {
                    if (j + 1 < n && line[j + 1] == kQuote) {
                        text += kQuote;
                        j += 2;
                        continue;
                    }
                    closing = j;
                    break;
                }
                text += line[j++];
            }
            if (closing >= 0 && (closing + 1 == n || IsSeparator(line[closing + 1]))) {
                fields << text;
                if (closing + 1 == n) break;
                i = closing + 2;
                continue;
            }
        }
        qsizetype j = i;
        while (j < n && !IsSeparator(line[j])) ++j;
        fields << line.mid(i, j - i);
        if (j >= n) break;
        i = j + 1;
    }
    return fields;
}

QString ListCSV_BadQuantity(const ListCSV_Row& row) {
    if (!row.quantityRefusal.isEmpty()) return row.quantityRefusal + QStringLiteral("\r\n项目编号:") + row.strMe;
    return Numbered("错误:工程量含有非数字字符!", row.strMe);
}

ListCSV_Read_Result ListCSV_Read(const QString& text, const QSet<QString>& fileCodes) {
    ListCSV_Read_Result result;
    QSet<QString> made;
    std::int32_t c = 0, t = 0;
    auto refuse = [&](const QString& message, const ListCSV_Row& row) {
        result.refusal = message;
        result.refused = row;
    };
    int lineNumber = 0;
    // A counter past its limit names the limit and the line that would need it.
    const auto overLimit = [&](const char* message) {
        return QString::fromUtf8(message) + QStringLiteral("\r\n行号:") + QString::number(lineNumber);
    };
    const QStringList lines = vb::SplitLines(text);
    // Every line of a whole file ends with its line end (the export and the
    // shipped template end each line with CR LF): a last line without one is
    // the end of a file cut short.
    const bool lastLineEnded = text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'));
    for (const QString& line : lines) {
        ++lineNumber;
        QStringList fields = ListCSV_Fields(line);
        ListCSV_Row row;
        row.strMe = fields[0];
        if (lineNumber == lines.size() && !lastLineEnded) {
            refuse(QStringLiteral("错误:清单文件不完整,最后一行没有换行符,文件可能被截断!\r\n"
                                  "处理建议：请重新导出清单文件；若文件完整，在最后一行末尾回车后再导入。"),
                   row);
            break;
        }
        // An item line holds its number, name, unit and quantity.
        if (!vb::Trim(fields[0]).isEmpty() && fields.size() < 4) {
            refuse(QStringLiteral("错误:清单文件不完整,项目行只有%1列,少于4列(编号、名称、单位、工程量)!")
                       .arg(fields.size()),
                   row);
            break;
        }
        while (fields.size() < 5) fields << QString();
        // A chapter line: no item number, or a code of one segment under the
        // bill ("1.3"), whatever number the chapter shows ("300").
        const QString code = vb::Trim(fields[4]);
        row.chapter = vb::Trim(fields[0]).isEmpty() || ChapterCode(code);
        if (!row.chapter && c == 0) {
            refuse(QStringLiteral("错误:清单数据格式错误,每章第一行必须是章名,章名前必须空一列!"), row);
            break;
        }
        if (row.chapter) {
            if (c == 32767) {
                refuse(overLimit(kTooManyChapters), row);
                break;
            }
            row.intMe = static_cast<std::int16_t>(++c);
            row.Parent = QStringLiteral("1");
            t = 0;
        } else {
            if (t == 32767) {
                refuse(overLimit(kTooManyItems), row);
                break;
            }
            row.intMe = static_cast<std::int16_t>(++t);
            row.Parent = QStringLiteral("1.") + QString::number(c);
        }
        row.Name = fields[1];
        row.Unit = fields[2];
        if (!vb::Trim(fields[3]).isEmpty()) {
            const platform::Variant quantity(fields[3]);
            if (vb::IsNumeric(quantity)) {
                // A number no quantity can be (past the range; one of 401
                // digits that no double holds) is named with its line and left
                // out, as a text is.
                double value = std::numeric_limits<double>::infinity();
                try {
                    value = vb::CDbl(quantity);
                } catch (const platform::Error&) {
                    // no double holds it: past every range
                }
                const platform::FieldVerdict verdict = fieldranges::CheckNumber(
                    fieldranges::Place::Column, u"List.SLValue1", value, vb::Trim(fields[3]));
                if (verdict.Ok())
                    row.SLValue1 = platform::Variant(value);
                else
                    row.quantityRefusal = verdict.message;
            } else {
                row.badQuantity = true;
            }
        }
        if (!code.isEmpty()) {
            if (!BillCode(code)) {
                refuse(Numbered("错误:清单数据格式错误,有多余列数据!", row.strMe), row);
                break;
            }
            row.WBS = code;
            row.Parent = basPublic::WBS_Parent(code);
            row.intMe = basPublic::WBS_Me(code);
        } else {
            row.WBS = basPublic::WBS_Make(row.Parent, QString::number(row.intMe));
        }
        if (!fileCodes.contains(row.Parent) && !made.contains(row.Parent)) {
            refuse(Numbered("错误:清单数据格式错误,找不到上级项目!", row.strMe), row);
            break;
        }
        if (fileCodes.contains(row.WBS) || made.contains(row.WBS)) {
            refuse(Numbered("错误:清单数据格式错误,系统编码重复!", row.strMe), row);
            break;
        }
        made.insert(row.WBS);
        result.rows.push_back(row);
    }
    return result;
}

bool ListCSV_Line(const platform::Variant& strMe, const platform::Variant& Name, const platform::Variant& Unit,
                  const platform::Variant& SLValue1, const QString& WBS, QString* line, bool* quoted) {
    *quoted = false;
    QStringList fields;
    for (const platform::Variant* v : {&strMe, &Name, &Unit}) {
        const QString text = v->IsNull() ? QString() : v->ToString();
        if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))) return false;
        fields << TextField(text, quoted);
    }
    fields << (SLValue1.IsNull() ? QString() : vb::CStr(platform::Variant(SLValue1.ToDouble())));
    fields << WBS;
    const QString text = fields.join(QLatin1Char(','));
    if (!vb::EncodeGbk(text, nullptr)) return false;
    *line = text;
    return true;
}

}  // namespace bill

/*
 * Converts item codes, paths, quota numbers, kinds, margins and fees from one form into another
 * without keeping any state between calls. The quota functions are table-driven: they walk
 * Kinds::FileKinds() and take a library's mark, code length and part widths from it, DE_Text to
 * split a stored code for display and DE_Code to build one from typed text. File and project kinds
 * are looked up in the same tables, and an unknown kind leads to a fallback value rather than an
 * error.
 */
#include "database/basPublic_Codes.h"

#include <QChar>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "database/Kinds.h"
#include "platform/Errors.h"
#include "platform/vb/Conversions.h"

namespace basPublic {

namespace {

bool IsFolderSeparator(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }

// Gives -1 when the text holds neither separator; Path_File relies on that, as -1 + 1 makes it
// take the text from position 0, which is all of it.
int LastFolderSeparator(const QString& s) {
    return std::max(s.lastIndexOf(QLatin1Char('\\')), s.lastIndexOf(QLatin1Char('/')));
}

// Index of a project kind in the per-project-kind values, -1 for any other kind.
int ProjectColumn(std::int16_t intPType) {
    const Kinds::ProjectKind* project = Kinds::FindProject(intPType);
    return project ? project->column : -1;
}

// The numeral of n stands at position n - 1, so 十 at position 9 serves both as ten and as the lead
// of the teens.
const QString kDigitsCN = QStringLiteral("一二三四五六七八九十");

// What joins the parts of a quota number as the sheets print it.
bool IsQuotaPartSeparator(QChar c) {
    // The two code points are the full-width tilde and hyphen. DE_Text joins parts with the
    // full-width tilde, so the form it prints is also accepted when typed.
    return c == QLatin1Char('-') || c == QLatin1Char('~') || c == QChar(0xFF5E) || c == QChar(0xFF0D);
}

// ASCII digits only. QChar::isDigit would also accept full-width and other scripts' digits, which
// would then end up inside a stored code.
bool IsQuotaDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

// ---- Item codes ---------------------------------------------------------------

QString WBS_Make(const QString& strParent, const QString& strMe) {
    if (strParent == QLatin1String("0")) return strMe;
    return strParent + QLatin1Char('.') + strMe;
}

QString WBS_Parent(const QString& strWBS) {
    const int point = strWBS.lastIndexOf(QLatin1Char('.'));
    if (point < 0) return QStringLiteral("0");
    return strWBS.left(point);
}

std::int16_t WBS_Me(const QString& strWBS) {
    // Without a point this is -1, and mid(0) below takes the whole code: "7" gives 7.
    const int point = strWBS.lastIndexOf(QLatin1Char('.'));
    return vb::CInt(strWBS.mid(point + 1));
}

std::int16_t WBS_Class(const QString& strWBS) { return static_cast<std::int16_t>(strWBS.count(QLatin1Char('.')) + 1); }

QString Key_Dot(const QString& strKey) {
    QString result = strKey;
    // Only the first underscore changes: "2_1_3" gives "2.1_3".
    const int underscore = result.indexOf(QLatin1Char('_'));
    if (underscore >= 0) result[underscore] = QLatin1Char('.');
    return result;
}

// ---- Paths and text ---------------------------------------------------------

QString Path_Dir(const QString& strPath) {
    const int nul = strPath.indexOf(QChar(0));
    if (nul >= 0) {
        QString folder = strPath.left(nul);
        if (folder.isEmpty() || !IsFolderSeparator(folder.back())) {
            // The folder of a multiple selection comes without its final separator;
            // it gets the kind of separator that the folder itself uses.
            const bool slashes = folder.contains(QLatin1Char('/')) && !folder.contains(QLatin1Char('\\'));
            folder += slashes ? QLatin1Char('/') : QLatin1Char('\\');
        }
        return folder;
    }
    const int last = LastFolderSeparator(strPath);
    if (last < 0) return QString();
    return strPath.left(last + 1);
}

QString Path_File(const QString& strPath) {
    const int nul = strPath.indexOf(QChar(0));
    if (nul >= 0) return strPath.mid(nul + 1);
    return strPath.mid(LastFolderSeparator(strPath) + 1);
}

QString File_Title(const QString& strFileName) {
    const int point = strFileName.lastIndexOf(QLatin1Char('.'));
    if (point < 0) return strFileName;
    return strFileName.left(point);
}

bool File_NameValid(const QString& strName, const QString& strExt) {
    if (strName.trimmed().isEmpty() || strName == QStringLiteral(".") || strName == QStringLiteral("..")) return false;
    for (const QChar c : strName)
        if (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c)) return false;
    // The limit counts bytes, not characters: 83 Chinese characters and ".TVP" are 249 + 4 = 253
    // bytes and pass, 84 are 256 and do not.
    return (strName + strExt).toUtf8().size() <= 255;
}

QString Str_Pop(QString& strText, const QString& strSep) {
    // An empty separator counts as not found. indexOf would find it at 0, the head would be empty
    // and strText unchanged, so a caller popping until the text is empty would never finish.
    const int at = strSep.isEmpty() ? -1 : strText.indexOf(strSep);
    if (at < 0) {
        QString whole = strText;
        strText.clear();
        return whole;
    }
    QString head = strText.left(at);
    strText = strText.mid(at + strSep.size());
    return head;
}

void Str_Replace(QString& strText, const QString& strFind, const QString& strReplace) {
    if (strFind.isEmpty()) return;
    const bool comma = strFind == QLatin1String(",");
    // Trace of "12,5 a,b" with "," and " ": the comma at 2 follows "12" and is replaced, and the
    // search resumes at 3; the comma at 6 follows "a", stays, and the search goes on at 7.
    int pos = strText.indexOf(strFind);  // 0-based position of the occurrence
    while (pos >= 0) {
        bool replace = true;
        if (comma) {
            // The token before the comma starts after the nearest blank or comma
            // before it, looking back no further than the second character.
            int start = 0;
            for (int k = pos - 1; k >= 1; --k) {
                if (strText[k] == QLatin1Char(' ') || strText[k] == QLatin1Char(',')) {
                    start = k + 1;
                    break;
                }
            }
            // A comma that fails this test stays in the text, so the next search has to start one
            // past it or it would find the same comma again.
            replace = vb::IsNumeric(strText.mid(start, pos - start));
        }
        int resume = pos + 1;
        if (replace) {
            strText = strText.left(pos) + strReplace + strText.mid(pos + strFind.size());
            // Resume after the inserted text, so that a replacement that contains
            // the find text is not searched again.
            resume = pos + static_cast<int>(strReplace.size());
        }
        pos = strText.indexOf(strFind, resume);
    }
}

QString Num_CN(int intNum) {
    if (intNum <= 0) return QString();
    if (intNum <= 10) return kDigitsCN.mid(intNum - 1, 1);
    if (intNum < 20) return kDigitsCN.mid(9, 1) + kDigitsCN.mid(intNum % 10 - 1, 1);
    // The tens digit comes first, then the rest is raised by 10 so that it brings its own 十: 35
    // gives Num_CN(3) + Num_CN(15), 三 and 十五; 20 gives Num_CN(2) + Num_CN(10), 二十.
    return Num_CN(intNum / 10) + Num_CN(intNum % 10 + 10);
}

// ---- Code tables ----------------------------------------------------------------

QString File_Ext(FType type) {
    const Kinds::FileKind* kind = Kinds::FindFile(Kinds::ToInt(type));
    return kind ? QString::fromUtf16(kind->ext) : QString();
}

QString File_Key(FType type, std::int32_t lngFID) {
    const Kinds::FileKind* kind = Kinds::FindFile(Kinds::ToInt(type));
    const QString root = kind ? QString::fromUtf16(kind->rootKey) : QString();
    // File number 0 stands for the root node itself, so no number is appended.
    if (lngFID == 0) return root;
    return root + QString::number(lngFID);
}

// Every root key is three characters long.
std::int32_t File_KeyFID(const QString& strKey) { return vb::CLng(strKey.mid(3)); }

QString File_KeyRoot(const QString& strKey) {
    // The length test comes first because a bare root key is not a file's key. The text after the
    // root is not examined here; File_KeyFID converts it.
    if (strKey.size() <= 3 || !Kinds::FindRoot(QStringView(strKey).left(3))) return QString();
    return strKey.left(3);
}

QString DEID_FileKey(std::int32_t lngDECode) {
    // Both ends of a band belong to it, and the first library whose band holds the code decides.
    for (const Kinds::FileKind& kind : Kinds::FileKinds()) {
        const Kinds::QuotaLibraryKind* library = kind.library;
        if (library && lngDECode >= library->firstCode && lngDECode <= library->lastCode)
            return File_Key(kind.type, library->systemFID);
    }
    return QString();
}

QString DE_Text(std::int32_t lngFID_DE, const QString& strDECode, std::int16_t intPType) {
    // The library kind is told by the length of the code; its mark goes before
    // the number unless it is the project kind's own library.
    const Kinds::ProjectKind* project = Kinds::FindProject(intPType);
    // The supplement sign goes in first because the library mark is put before it later: mark, 补,
    // number, as in "预补1～10～1".
    QString text = lngFID_DE > 10 ? QStringLiteral("补") : QString();
    for (const Kinds::FileKind& kind : Kinds::FileKinds()) {
        const Kinds::QuotaLibraryKind* library = kind.library;
        // The first library with this code length is taken, so code lengths must differ between
        // libraries for the kind to be told apart. If none matches, the result is the supplement
        // sign alone or empty.
        if (!library || strDECode.size() != library->codeLength) continue;
        if (!project || project->ownLibrary != kind.type) text = QString::fromUtf16(library->mark) + text;
        int at = 0;
        // A width of 0 ends the list of parts. CLng drops the padding: widths 1, 3, 3 cut
        // "1010001" into "1", "010", "001", shown as 1～10～1.
        for (size_t i = 0; i < library->parts.size() && library->parts[i] > 0; ++i) {
            if (i > 0) text += QStringLiteral("～");
            text += QString::number(vb::CLng(strDECode.mid(at, library->parts[i])));
            at += library->parts[i];
        }
        break;
    }
    return text;
}

QString DE_Code(const QString& strText, std::int16_t intPType) {
    QString text = strText.trimmed();
    const auto allDigits = [](QStringView part) {
        return !part.isEmpty() && std::all_of(part.begin(), part.end(), IsQuotaDigit);
    };
    // Digits alone are returned before a library is chosen, so neither their number nor their
    // range is checked against one.
    if (allDigits(text)) return text;
    // The library: the one whose mark leads, else the project kind's own.
    const Kinds::ProjectKind* project = Kinds::FindProject(intPType);
    const Kinds::QuotaLibraryKind* library = nullptr;
    for (const Kinds::FileKind& kind : Kinds::FileKinds()) {
        if (!kind.library) continue;
        const QString mark = QString::fromUtf16(kind.library->mark);
        if (!mark.isEmpty() && text.startsWith(mark)) {
            library = kind.library;
            text = text.mid(mark.size());
            break;
        }
        // The project's own library is only provisional: the loop runs on, because a mark found at
        // a later kind must still win over it.
        if (!library && project && project->ownLibrary == kind.type) library = kind.library;
    }
    if (!library) return QString();
    QStringList parts;
    QString part;
    for (QChar c : text) {
        if (IsQuotaPartSeparator(c)) {
            parts << part;
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part has no separator after it. Text that ends in one therefore adds an empty part
    // here, which is refused below.
    parts << part;
    QString code;
    for (size_t i = 0; i < library->parts.size(); ++i) {
        const int width = library->parts[i];
        if (width == 0) break;
        if (static_cast<int>(i) >= parts.size()) return QString();
        const QString& p = parts[static_cast<int>(i)];
        // A part longer than its width must be refused, since rightJustified does not shorten it
        // and the digits after it would shift. With widths 1, 3, 3 the text "1-1000-1" fails at
        // "1000", while "1-10-1" becomes "1" + "010" + "001".
        if (!allDigits(p) || p.size() > width) return QString();
        code += p.rightJustified(width, QLatin1Char('0'));
    }
    const int used = static_cast<int>(std::count_if(library->parts.begin(), library->parts.end(),
                                                    [](int width) { return width > 0; }));
    // The loop above refuses too few parts; this refuses too many, such as a fourth part for a
    // library that uses three.
    if (parts.size() != used) return QString();
    return code;
}

bool DE_CodeBegun(const QString& strText) {
    // Only a leading mark is removed, and neither widths nor the number of parts are tested, as
    // the text may be unfinished. Empty text passes because all_of holds for an empty range.
    QStringView text(strText);
    for (const Kinds::FileKind& kind : Kinds::FileKinds()) {
        const QString mark = kind.library ? QString::fromUtf16(kind.library->mark) : QString();
        if (!mark.isEmpty() && text.startsWith(mark)) {
            text = text.mid(mark.size());
            break;
        }
    }
    return std::all_of(text.begin(), text.end(), [](QChar c) { return IsQuotaDigit(c) || IsQuotaPartSeparator(c); });
}

std::int16_t File_TableNo(FType type, std::int16_t intPType) {
    const Kinds::FileKind* kind = Kinds::FindFile(Kinds::ToInt(type));
    if (!kind) return 0;
    const int column = ProjectColumn(intPType);
    // Without a known project kind there is no column to index with, so the kind's separate value
    // for that case is used.
    return column < 0 ? kind->tableNoNoProject : kind->tableNo[column];
}

std::int16_t XM_ChapterCount(std::int16_t intPType, FType type) {
    const int column = ProjectColumn(intPType);
    if (column < 0) return 0;
    const Kinds::FileKind* kind = Kinds::FindFile(Kinds::ToInt(type));
    // An unknown file kind is a regular case here: it takes the count shared by the other kinds.
    // XM_SumStart gives 0 for it instead.
    return kind ? kind->chapterCount[column] : Kinds::kOtherChapterCount[column];
}

std::int16_t XM_SumStart(std::int16_t intPType, FType type) {
    const int column = ProjectColumn(intPType);
    const Kinds::FileKind* kind = Kinds::FindFile(Kinds::ToInt(type));
    if (column < 0 || !kind) return 0;
    return kind->sumStart[column];
}

std::int16_t DQ_Map(std::int16_t intDQNo) {
    switch (intDQNo) {
        case 27:
        case 28: return 2;
        case 29: return 6;
        case 30: return 11;
        case 31:
        case 32:
        case 33: return 15;
        case 34: return 19;
        // Regions without an entry above stand for themselves.
        default: return intDQNo;
    }
}

// ---- Page margins -----------------------------------------------------------------

std::int32_t Margin_Twips(float sngCentimetres) {
    // Single-precision product, as the setting is a Single; nearbyint rounds halves to even.
    const float twips = sngCentimetres * 567.0f;
    // 1.5 cm gives 850.5 and so 850, where adding a half and truncating would give 851. This holds
    // under the default floating-point rounding mode, which nearbyint follows.
    return static_cast<std::int32_t>(std::nearbyint(twips));
}

// ---- Progressive fee --------------------------------------------------------------

platform::Currency JG_Comput(platform::Currency curBase, const std::vector<JGBand>& bands) {
    platform::Currency total;
    if (bands.empty()) return total;
    for (size_t i = 0; i < bands.size(); ++i) {
        const double rate = bands[i].FLValue;  // percent, a Single widened
        // Start is in units of 10,000 yuan, so a Start of 100 becomes a bound of 1,000,000 yuan.
        const platform::Currency lower = platform::Currency::FromDouble(bands[i].Start * 10000.0);
        const bool last = i + 1 == bands.size();
        const platform::Currency upper =
            last ? platform::Currency{} : platform::Currency::FromDouble(bands[i + 1].Start * 10000.0);
        // A base exactly on a bound does not stop here: the band below is added whole and the next
        // one contributes 0, so the fee has no jump at the bound.
        if (last || upper.scaled > curBase.scaled) {
            // The band that holds the base (or the open last band): only its part up to the base.
            const double part = platform::Currency{curBase.scaled - lower.scaled}.ToDouble() * rate / 100.0;
            total.scaled += platform::Currency::FromDouble(part).scaled;
            break;
        }
        const double whole = rate * platform::Currency{upper.scaled - lower.scaled}.ToDouble() / 100.0;
        // Each band's amount becomes Currency before it is added, so rounding happens band by
        // band; summing in double and converting once could give a different last digit.
        total.scaled += platform::Currency::FromDouble(whole).scaled;
    }
    return total;
}

}  // namespace basPublic

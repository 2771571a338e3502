#include "database/basPublic_Codes.h"

#include <QChar>
#include <cmath>

#include "platform/Errors.h"
#include "platform/vb/Conversions.h"

namespace basPublic {

namespace {

bool IsFolderSeparator(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }

int LastFolderSeparator(const QString& s) {
    return std::max(s.lastIndexOf(QLatin1Char('\\')), s.lastIndexOf(QLatin1Char('/')));
}

// Index of a project kind in the four-column tables (0, 2, 4, 6), -1 for any other kind.
int ProjectColumn(std::int16_t intPType) {
    switch (intPType) {
        case 0: return 0;
        case 2: return 1;
        case 4: return 2;
        case 6: return 3;
        default: return -1;
    }
}

const QString kDigitsCN = QStringLiteral("一二三四五六七八九十");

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
    const int point = strWBS.lastIndexOf(QLatin1Char('.'));
    return vb::CInt(strWBS.mid(point + 1));
}

std::int16_t WBS_Class(const QString& strWBS) { return static_cast<std::int16_t>(strWBS.count(QLatin1Char('.')) + 1); }

QString Key_Dot(const QString& strKey) {
    QString result = strKey;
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

QString Str_Pop(QString& strText, const QString& strSep) {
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
    return Num_CN(intNum / 10) + Num_CN(intNum % 10 + 10);
}

// ---- Code tables ----------------------------------------------------------------

QString File_Ext(std::int16_t intFType) {
    switch (intFType) {
        case 10: return QStringLiteral(".LX");
        case 11: return QStringLiteral(".DQ");
        case 12: return QStringLiteral(".LXB");
        case 13: return QStringLiteral(".DQB");
        case 8: return QStringLiteral(".DJ");
        case 9: return QStringLiteral(".FL");
        case 1:
        case 3:
        case 5:
        case 7: return QStringLiteral(".DE") + QString::number(intFType);
        default: return QString();
    }
}

namespace {
// Every root key is three characters long; File_KeyFID relies on it.
QString RootKey(std::int16_t intFType) {
    switch (intFType) {
        case 10: return QStringLiteral("R路线");
        case 11: return QStringLiteral("R桥梁");
        case 12: return QStringLiteral("R路标");
        case 13: return QStringLiteral("R桥标");
        case 9: return QStringLiteral("R费率");
        case 8: return QStringLiteral("R单价");
        case 1:
        case 3:
        case 5:
        case 7: return QStringLiteral("R定额");
        default: return QString();
    }
}
}  // namespace

QString File_Key(std::int16_t intFType, std::int32_t lngFID) {
    const QString root = RootKey(intFType);
    if (lngFID == 0) return root;
    return root + QString::number(lngFID);
}

std::int32_t File_KeyFID(const QString& strKey) { return vb::CLng(strKey.mid(3)); }

QString DEID_FileKey(std::int32_t lngDECode) {
    if (lngDECode >= 1001 && lngDECode <= 10000) return QStringLiteral("R定额4");
    if (lngDECode >= 10001 && lngDECode <= 100000) return QStringLiteral("R定额3");
    if (lngDECode >= 100001 && lngDECode <= 1000000) return QStringLiteral("R定额2");
    if (lngDECode >= 1000001 && lngDECode <= 10000000) return QStringLiteral("R定额1");
    return QString();
}

QString DE_Text(std::int32_t lngFID_DE, const QString& strDECode, std::int16_t intPType) {
    // Library kinds by code length: kind character, the project kind whose own
    // library it is, and the lengths of the segments.
    struct Cut {
        int length;
        const char16_t* kind;
        std::int16_t ownPType;
        std::vector<int> segments;
    };
    static const std::vector<Cut> cuts = {
        {7, u"预", 0, {1, 3, 3}},
        {6, u"概", 2, {1, 2, 3}},
        {5, u"分", 4, {1, 2, 2}},
        {4, u"综", 6, {1, 3}},
    };
    QString text = lngFID_DE > 10 ? QStringLiteral("补") : QString();
    for (const Cut& cut : cuts) {
        if (strDECode.size() != cut.length) continue;
        if (intPType != cut.ownPType) text = QString::fromUtf16(cut.kind) + text;
        int at = 0;
        for (size_t i = 0; i < cut.segments.size(); ++i) {
            if (i > 0) text += QStringLiteral("～");
            text += QString::number(vb::CLng(strDECode.mid(at, cut.segments[i])));
            at += cut.segments[i];
        }
        break;
    }
    return text;
}

std::int16_t File_TableNo(std::int16_t intFType, std::int16_t intPType) {
    const int column = ProjectColumn(intPType);
    switch (intFType) {
        case 10: return column < 0 ? 0 : static_cast<std::int16_t>(1 + 2 * column);
        case 11: return column < 0 ? 0 : static_cast<std::int16_t>(2 + 2 * column);
        case 12: return 11;
        case 13: return 12;
        case 8: return 10;
        default: return 0;
    }
}

std::int16_t XM_ChapterCount(std::int16_t intPType, std::int16_t intFType) {
    static const std::int16_t route[] = {8, 8, 5, 4};
    static const std::int16_t other[] = {7, 7, 2, 2};
    const int column = ProjectColumn(intPType);
    if (column < 0) return 0;
    return intFType == 10 ? route[column] : other[column];
}

std::int16_t XM_SumStart(std::int16_t intPType, std::int16_t intFType) {
    static const std::int16_t route[] = {9, 9, 6, 5};
    static const std::int16_t bridge[] = {8, 8, 3, 3};
    const int column = ProjectColumn(intPType);
    if (column < 0) return 0;
    if (intFType == 10) return route[column];
    if (intFType == 11) return bridge[column];
    return 0;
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
        default: return intDQNo;
    }
}

// ---- Page margins -----------------------------------------------------------------

std::int32_t Margin_Twips(float sngCentimetres) {
    // Single-precision product, as the setting is a Single; nearbyint rounds halves to even.
    const float twips = sngCentimetres * 567.0f;
    return static_cast<std::int32_t>(std::nearbyint(twips));
}

// ---- Progressive fee --------------------------------------------------------------

platform::Currency JG_Comput(platform::Currency curBase, const std::vector<JGBand>& bands) {
    platform::Currency total;
    if (bands.empty()) return total;
    for (size_t i = 0; i < bands.size(); ++i) {
        const double rate = bands[i].FLValue;  // percent, a Single widened
        const platform::Currency lower = platform::Currency::FromDouble(bands[i].Start * 10000.0);
        const bool last = i + 1 == bands.size();
        const platform::Currency upper =
            last ? platform::Currency{} : platform::Currency::FromDouble(bands[i + 1].Start * 10000.0);
        if (last || upper.scaled > curBase.scaled) {
            // The band that holds the base (or the open last band): only its part up to the base.
            const double part = platform::Currency{curBase.scaled - lower.scaled}.ToDouble() * rate / 100.0;
            total.scaled += platform::Currency::FromDouble(part).scaled;
            break;
        }
        const double whole = rate * platform::Currency{upper.scaled - lower.scaled}.ToDouble() / 100.0;
        total.scaled += platform::Currency::FromDouble(whole).scaled;
    }
    return total;
}

}  // namespace basPublic

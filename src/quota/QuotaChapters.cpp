/*
 * Turns a quota library's section list into tree nodes and works out the codes of new sections and
 * quotas. The numbering functions take their factors and limits from the library kind's record in
 * Kinds. ChapterTree_Nodes and DECode_Reserve share the caller's recordset: the first moves its
 * current row and the second reads and writes that row, so the wanted section must be made current
 * again before a code is reserved.
 */
#include "quota/QuotaChapters.h"

#include <QHash>
#include <algorithm>

#include "database/Kinds.h"
#include "platform/dao/Dao.h"
#include "platform/vb/MsgBox.h"
#include "quota/clsFile_DE.h"

namespace quota {

namespace {
// Null reads as 0, so a row with a null Parent becomes a chapter.
std::int32_t Int32(dao::Recordset& rs, const QString& field) {
    const platform::Variant v = rs.Fields(field).Value();
    return v.IsNull() ? 0 : v.ToInt();
}
}  // namespace

std::vector<ChapterNode> ChapterTree_Nodes(dao::Recordset& rsList) {
    std::vector<ChapterNode> nodes;
    if (rsList.RecordCount() == 0) return nodes;
    nodes.reserve(static_cast<size_t>(rsList.RecordCount()));
    QHash<std::int32_t, QString> keyOfCode;
    for (rsList.MoveFirst(); !rsList.IsEOF(); rsList.MoveNext()) {
        ChapterNode node;
        node.key = dao::BookmarkToText(rsList.Bookmark());
        node.code = Int32(rsList, QStringLiteral("Code"));
        const std::int32_t parent = Int32(rsList, QStringLiteral("Parent"));
        // Only rows already read are in the hash; a parent listed after its child yields an empty
        // key, and the child lands under the root.
        if (parent != 0) node.parentKey = keyOfCode.value(parent);
        node.text = rsList.Fields(QStringLiteral("SerialNo")).Value().ToString() + QStringLiteral(".") +
                    rsList.Fields(QStringLiteral("Name")).Value().ToString();
        keyOfCode.insert(node.code, node.key);
        nodes.push_back(std::move(node));
    }
    return nodes;
}

QString ChapterName_FromLabel(const QString& label) {
    const qsizetype dot = label.indexOf(QLatin1Char('.'));
    return dot < 0 ? label : label.mid(dot + 1);
}

std::int32_t Section_Code(FType type, std::int32_t lngChapter, std::int32_t intSerial) {
    const Kinds::QuotaLibraryKind& kind = Kinds::LibraryOf(Kinds::ToInt(type));
    // Without the limit, serial 101 of estimate chapter 4 would give 501, a section code of
    // chapter 5.
    if (kind.newSectionFactor == 0 || intSerial > kind.newSectionLastSerial) return 0;
    return lngChapter * kind.newSectionFactor + intSerial;
}

bool DECode_UsesLastSibling(FType type, std::int32_t lngCode) {
    const Kinds::QuotaLibraryKind& kind = Kinds::LibraryOf(Kinds::ToInt(type));
    return kind.lastSectionCode != 0 && lngCode > kind.lastSectionCode;
}

std::int32_t DECode_Reserve(clsFile_DE& library, dao::Recordset& rsList) {
    const std::int32_t first = Int32(rsList, QStringLiteral("First"));
    const std::int32_t count = Int32(rsList, QStringLiteral("Count"));
    std::int32_t code = first + count;
    while (library.IsExist(code)) ++code;
    // The quota codes of a section: its code times the section factor and up
    // (a budget section 1010 holds 1010001 to 1010999).
    const Kinds::QuotaLibraryKind* kind = Kinds::FindLibrary(library.intFType);
    const std::int32_t band = kind ? kind->sectionFactor : 1000;
    // Integer division drops the serial: after 1010999 comes 1011000, whose quotient 1011 differs
    // from 1010.
    if (code / band != first / band) {
        vb::MsgBox(QStringLiteral("本节的定额编号已用完，不能再增加定额！"));
        return 0;
    }
    // The new code itself is outside the counted range, hence the 1 added to N below. The larger
    // value wins, so gaps left in the range never lower Count.
    const auto taken = library.Database()->OpenRecordset(
        QStringLiteral("SELECT COUNT(*) AS N FROM SubList WHERE Code >= %1 AND Code < %2").arg(first).arg(code),
        dao::dbOpenSnapshot);
    const std::int32_t inRange = taken->Fields(QStringLiteral("N")).Value().ToInt();
    rsList.Edit();
    rsList.Fields(QStringLiteral("Count")) = platform::Variant(std::max(count + 1, inRange + 1));
    rsList.Update();
    return code;
}

}  // namespace quota

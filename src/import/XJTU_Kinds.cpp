/*
 * Holds the import's rules in constant tables and finds a row by linear search; the pointers and
 * references returned point into those tables, so they stay valid and callers don't own them.
 */
#include "import/XJTU_Kinds.h"

namespace xjtu {

namespace {

const HeaderKind kXjtuHeaderKinds[] = {
    {0, FType::LX, true, false},
    {1, FType::DQ, false, true},
    {2, FType::LXB, false, false},
    {3, FType::LXB, false, false},
};

// Values bind to the struct's fields by position: here yhChapter 6, yhNumber 120, then djChapter
// 6, djMu 60, djJie 10. Reordering the fields in the header would shift them.
const FileKindRules kXjtuRoute{FType::LX, 3, 6, 120, 6, 60, 10, Item23::LengthTimesDJ, true, false};
const FileKindRules kXjtuOtherRules[] = {
    {FType::DQ, 5, 1, 200, 1, 180, 10, Item23::Formula, false, true},
    {FType::LXB, 3, 1, 200, 1, 180, 10, Item23::OneTimesDJ, false, false},
    {FType::DQB, 3, 1, 200, 1, 180, 10, Item23::OneTimesDJ, false, false},
};

const ProjectKindRules kXjtuProjectRules[] = {
    {PType::YS, true, true, false},
    {PType::GS, true, true, false},
    {PType::KXGS, true, false, false},
    {PType::JYGS, false, false, true},
};

}  // namespace

const HeaderKind* HeaderKindOf(std::int16_t intFileKind) {
    for (const HeaderKind& k : kXjtuHeaderKinds)
        if (k.intFileKind == intFileKind) return &k;
    return nullptr;
}

std::int16_t ProjectKindOfLine(const QString& line) {
    if (line == QStringLiteral("预")) return Kinds::ToInt(PType::YS);
    if (line == QStringLiteral("概")) return Kinds::ToInt(PType::GS);
    if (line == QStringLiteral("估")) return Kinds::ToInt(PType::KXGS);
    return Kinds::ToInt(PType::JYGS);
}

const FileKindRules& RulesOf(FType type) {
    if (type == kXjtuRoute.type) return kXjtuRoute;
    for (const FileKindRules& r : kXjtuOtherRules)
        if (type == r.type) return r;
    // Index 1 is the LXB row, so a row inserted before it would change this fallback.
    return kXjtuOtherRules[1];
}

const ProjectKindRules& ProjectRulesOf(std::int16_t intPType) {
    for (const ProjectKindRules& r : kXjtuProjectRules)
        if (Kinds::ToPType(intPType) == r.type) return r;
    // A kind without a row gets the YS rules, whereas ProjectKindOfLine turns unknown text into
    // JYGS.
    return kXjtuProjectRules[0];
}

}  // namespace xjtu

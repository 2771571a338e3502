#include "import/XJTU_Kinds.h"

namespace xjtu {

namespace {

const HeaderKind kHeaderKinds[] = {
    {0, FType::LX, true, false},
    {1, FType::DQ, false, true},
    {2, FType::LXB, false, false},
    {3, FType::LXB, false, false},
};

const FileKindRules kRoute{FType::LX, 3, 6, 120, 6, 60, 10, Item23::LengthTimesDJ, true, false};
const FileKindRules kOtherRules[] = {
    {FType::DQ, 5, 1, 200, 1, 180, 10, Item23::Formula, false, true},
    {FType::LXB, 3, 1, 200, 1, 180, 10, Item23::OneTimesDJ, false, false},
    {FType::DQB, 3, 1, 200, 1, 180, 10, Item23::OneTimesDJ, false, false},
};

const ProjectKindRules kProjectRules[] = {
    {PType::YS, true, true, false},
    {PType::GS, true, true, false},
    {PType::KXGS, true, false, false},
    {PType::JYGS, false, false, true},
};

}  // namespace

const HeaderKind* HeaderKindOf(std::int16_t intFileKind) {
    for (const HeaderKind& k : kHeaderKinds)
        if (k.intFileKind == intFileKind) return &k;
    return nullptr;
}

std::int16_t ProjectKindOfLine(const QString& line) {
    if (line == QStringLiteral("预")) return Kinds::ToInt(PType::YS);
    if (line == QStringLiteral("概")) return Kinds::ToInt(PType::GS);
    if (line == QStringLiteral("估")) return Kinds::ToInt(PType::KXGS);
    return Kinds::ToInt(PType::JYGS);
}

const FileKindRules& RulesOf(std::int16_t intFType) {
    if (Kinds::ToFType(intFType) == kRoute.type) return kRoute;
    for (const FileKindRules& r : kOtherRules)
        if (Kinds::ToFType(intFType) == r.type) return r;
    return kOtherRules[1];
}

const ProjectKindRules& ProjectRulesOf(std::int16_t intPType) {
    for (const ProjectKindRules& r : kProjectRules)
        if (Kinds::ToPType(intPType) == r.type) return r;
    return kProjectRules[0];
}

}  // namespace xjtu

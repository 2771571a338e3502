/*
 * Answers the version-5 import's questions about file, project, library and quota line kinds from
 * constant tables. The finders in the unnamed namespace return null for an unknown key, and the
 * public functions turn that into an empty optional, span or string, false, or a documented
 * default. The spans and pointers handed out refer to static tables, so callers may keep them but
 * do not own them.
 */
#include "import/Tarvo5Kinds.h"

#include <array>

namespace Tarvo5Kinds {

namespace {

struct TargetRow {
    std::int32_t fdFileType;
    FType target;
};
// Kinds 2 and 3 share one target. No row gives DQB, although kFileRows below has rows for it.
constexpr TargetRow kTargets[] = {
    {0, FType::LX},
    {1, FType::DQ},
    {2, FType::LXB},
    {3, FType::LXB},
};

// The parameter rows of route files.
constexpr ParamRow kRouteRows[] = {
    {0, u"技术装备费率"}, {1, u"计划利润率"}, {2, u"税金综合税率"}, {3, u"路线公里长"},
    {4, u"公路等级"},     {5, u"新建/改建"},  {6, u"地形"},
};
// RowNo 7 to 10 are left out because they hold linked files here: 7 the unit price, 8 the fee
// rate, 9 and 10 the libraries of kinds 3 and 5.
constexpr ParamRow kRouteRowsFeasibility[] = {
    {0, u"技术装备费率"}, {1, u"计划利润率"}, {2, u"税金综合税率"}, {3, u"路线公里长"},
    {4, u"公路等级"},     {5, u"新建/改建"},  {6, u"地形"},         {11, u"编制年度"},
};
// One combined rate and the location take the place of three rates, so the route length moves from
// RowNo 3 to 2 and the rows after it move up too. RowNo 6 to 8 hold linked files.
constexpr ParamRow kRouteRowsProposal[] = {
    {0, u"综合利税率"}, {1, u"工程所在地"}, {2, u"路线公里长"}, {3, u"公路等级"},
    {4, u"新建/改建"},  {5, u"地形"},       {9, u"编制年度"},
};
// The parameter rows of bridge files.
constexpr ParamRow kBridgeRows[] = {
    {0, u"技术装备费率"}, {1, u"计划利润率"}, {2, u"税金综合税率"}, {3, u"引道公里长"},  {4, u"引道公路等级"},
    {5, u"新建/改建"},    {6, u"大桥等级"},   {7, u"桥长米"},       {8, u"桥梁宽度(m)"},
};
// RowNo 9 to 12 hold linked files, which is why the last row jumps from 8 to 13.
constexpr ParamRow kBridgeRowsFeasibility[] = {
    {0, u"技术装备费率"}, {1, u"计划利润率"}, {2, u"税金综合税率"}, {3, u"引道公里长"},  {4, u"引道公路等级"},
    {5, u"新建/改建"},    {6, u"大桥等级"},   {7, u"桥长米"},       {8, u"桥梁宽度(m)"}, {13, u"编制年度"},
};
// The same shift as for routes; here RowNo 8 to 10 hold the linked files.
constexpr ParamRow kBridgeRowsProposal[] = {
    {0, u"综合利税率"}, {1, u"工程所在地"}, {2, u"引道公里长"},   {3, u"引道公路等级"}, {4, u"新建/改建"},
    {5, u"大桥等级"},   {6, u"桥长米"},     {7, u"桥梁宽度(m)"}, {11, u"编制年度"},
};

// Per project kind in stored order (0, 2, 4, 6): the parameter rows and the
// linked-file rows (unit price, fee rate, libraries 1, 3, 5, 7).
struct ProjectRows {
    std::int16_t pType;
    std::span<const ParamRow> params;
    LinkedRows linked;
};
struct FileRows {
    std::array<FType, 2> files;
    std::array<ProjectRows, 4> projects;
};
// Example: a route file in a project of kind 2 has its unit price file in RowNo 7, its fee-rate
// file in 8, and libraries of kinds 1 and 3 in 9 and 10. A RowNo must not appear both here and in
// the parameter rows of the same entry. Kind 0 has to stay first, since ParamRows falls back on
// projects[0].
const FileRows kFileRows[] = {
    {{FType::LX, FType::LXB},
     {{{0, kRouteRows, {7, 8, {9, -1, -1, -1}}},
       {2, kRouteRows, {7, 8, {9, 10, -1, -1}}},
       {4, kRouteRowsFeasibility, {7, 8, {-1, 9, 10, -1}}},
       {6, kRouteRowsProposal, {6, -1, {-1, -1, 7, 8}}}}}},
    {{FType::DQ, FType::DQB},
     {{{0, kBridgeRows, {9, 10, {11, -1, -1, -1}}},
       {2, kBridgeRows, {9, 10, {11, 12, -1, -1}}},
       {4, kBridgeRowsFeasibility, {9, 10, {-1, 11, 12, -1}}},
       {6, kBridgeRowsProposal, {8, -1, {-1, -1, 9, 10}}}}}},
};

const FileRows* RowsOfFile(FType file) {
    for (const FileRows& r : kFileRows)
        if (r.files[0] == file || r.files[1] == file) return &r;
    return nullptr;
}

const ProjectRows* RowsOfProject(const FileRows& rows, std::int16_t intPType) {
    for (const ProjectRows& p : rows.projects)
        if (p.pType == intPType) return &p;
    return nullptr;
}

// Example for kind 5: section 123 has its quotas from 123 x 100 = 12300 up to 12400, above the
// bound of 10000 that parts sections from quotas.
constexpr LibraryKind kLibraryKinds[] = {
    {1, "XMDE_YS", "DEYS", 1000000, 1000, 1},
    {3, "XMDE_GS", "DEGS", 100000, 1000, 2},
    {5, "XMDE_FX", "DEFX", 10000, 100, 3},
    {7, "XMDE_ZH", "DEZH", 1000, 1000, 4},
};

struct QuotaLineRow {
    std::int32_t deType5;
    QuotaLineKind kind;
};
// The kinds repeat after four: 2 and 6 both give DEType 5, and only 6 is supplementary.
constexpr QuotaLineRow kQuotaLines[] = {
    {0, {1, false}}, {1, {3, false}}, {2, {5, false}}, {3, {7, false}},
    {4, {1, true}},  {5, {3, true}},  {6, {5, true}},  {7, {7, true}},
};

struct ReserveRow {
    std::int16_t pType;
    bool maintenanceMonths;
    const char16_t* withYB0;
    const char16_t* withoutYB0;
};
// The option changes the base for kind 0 and the percentage for kind 2 (5 % with it, 4 % without);
// for kinds 4 and 6 both texts are the same, so it has no effect.
constexpr ReserveRow kProjectRows[] = {
    {0, true, u"({4}-{3.7}-{3.8}-{3.9})*3%", u"({直接工程费}+{间接费})*3%"},
    {2, true, u"({4}-{3.7}-{3.8}-{3.9})*5%", u"({4}-{3.7}-{3.8}-{3.9})*4%"},
    {4, false, u"({4}-{3.7}-{3.8}-{3.9})*9%", u"({4}-{3.7}-{3.8}-{3.9})*9%"},
    {6, false, u"({4}-{3.7}-{3.8}-{3.9})*11%", u"({4}-{3.7}-{3.8}-{3.9})*11%"},
};

const ReserveRow* ProjectRowOf(std::int16_t intPType) {
    for (const ReserveRow& r : kProjectRows)
        if (r.pType == intPType) return &r;
    return nullptr;
}

}  // namespace

std::optional<FType> TargetOf(std::int32_t intFDFileType) {
    for (const TargetRow& r : kTargets)
        if (r.fdFileType == intFDFileType) return r.target;
    return std::nullopt;
}

std::span<const ParamRow> ParamRows(FType file, std::int16_t intPType) {
    const FileRows* rows = RowsOfFile(file);
    if (!rows) return {};
    const ProjectRows* project = RowsOfProject(*rows, intPType);
    return project ? project->params : rows->projects[0].params;
}

LinkedRows LinkedRowsOf(FType file, std::int16_t intPType) {
    const FileRows* rows = RowsOfFile(file);
    if (!rows) return {};
    const ProjectRows* project = RowsOfProject(*rows, intPType);
    // Unlike ParamRows, this does not fall back on kind 0: an unknown project kind gets -1
    // throughout, so no parameter is mistaken for a file number.
    return project ? project->linked : LinkedRows{};
}

bool WritesMaintenanceMonths(std::int16_t intPType) {
    const ReserveRow* r = ProjectRowOf(intPType);
    return r && r->maintenanceMonths;
}

const LibraryKind* FindLibraryKind(std::int32_t kind) {
    for (const LibraryKind& k : kLibraryKinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

std::span<const LibraryKind> LibraryKinds() { return kLibraryKinds; }

std::optional<QuotaLineKind> QuotaLineKindOf(std::int32_t intDEType5) {
    for (const QuotaLineRow& r : kQuotaLines)
        if (r.deType5 == intDEType5) return r.kind;
    return std::nullopt;
}

QString ReserveFormula(std::int16_t intPType, bool blnOptYB0) {
    const ReserveRow* r = ProjectRowOf(intPType);
    if (!r) return QString();
    return QString::fromUtf16(blnOptYB0 ? r->withYB0 : r->withoutYB0);
}

}  // namespace Tarvo5Kinds

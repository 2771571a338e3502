#include "database/Kinds.h"

namespace Kinds {

namespace {

constexpr ByProject<bool> kEveryProject{true, true, true, true};
constexpr ByProject<bool> kNoProject{false, false, false, false};
constexpr ByProject<std::int16_t> Same(std::int16_t n) { return {n, n, n, n}; }
constexpr ByProject<std::int16_t> kOtherChapters = kOtherChapterCount;

// clang-format off
// The chapters of each library kind.
constexpr LibraryChapter kYSDEChapters[] = {
    {1, u"第一章 路基工程"}, {2, u"第二章 路面工程"},           {3, u"第三章 隧道工程"}, {4, u"第四章 桥涵工程"},
    {5, u"第五章 交通工程及沿线设施"}, {6, u"第六章 临时工程"}, {7, u"第七章 材料采集及加工"}, {8, u"第八章 材料运输"}};
constexpr LibraryChapter kGSDEChapters[] = {
    {1, u"第一章 路基工程"}, {2, u"第二章 路面工程"}, {3, u"第三章 隧道工程"}, {4, u"第四章 桥涵工程"},
    {5, u"第五章 其他工程"}};
constexpr LibraryChapter kFXZBChapters[] = {
    {1, u"第一章 路基工程"}, {2, u"第二章 路面工程"}, {3, u"第三章 桥梁涵洞工程"}};
constexpr LibraryChapter kZHZBChapters[] = {{1, u"第一章 分地区路线综合指标"}, {2, u"第二章 路线综合指标"}};

// name         code  parts      mark   system FID, code band    section
//   indicators  mixes  stabilised soil  tunnel and gravel  mixing setting
//   chapters  chapters hold quotas  new section factor, last serial  last section code
constexpr QuotaLibraryKind kYSDE{u"预算定额", 7, {1, 3, 3}, u"预", 1, 1000001, 10000000, 4, 1000,
    false,      true,  true,            true,              Mixing::MachineRows,
    kYSDEChapters, false,            1000, 999,                        10000};
constexpr QuotaLibraryKind kGSDE{u"概算定额", 6, {1, 2, 3}, u"概", 2, 100001, 1000000, 3, 1000,
    false,      false, true,            true,              Mixing::MachineRows,
    kGSDEChapters, false,            100,  99,                         1000};
constexpr QuotaLibraryKind kFXZB{u"分项指标", 5, {1, 2, 2}, u"分", 3, 10001, 100000, 3, 100,
    false,      false, false,           false,             Mixing::IndexRows,
    kFXZBChapters, false,            100,  99,                         1000};
constexpr QuotaLibraryKind kZHZB{u"综合指标", 4, {1, 3, 0}, u"综", 4, 1001, 10000, 1, 1000,
    true,       false, false,           false,             Mixing::None,
    kZHZBChapters, true,             0,    0,                          0};
// The library of no kind (LibraryOf of a number that is no library kind).
constexpr QuotaLibraryKind kNoLibrary{u"", 0, {0, 0, 0}, u"", 0, 0, 0, 0, 0, false, false, false, false, Mixing::None,
                                      {}, false, 0, 0, 0};
// clang-format on

// clang-format off
// A quota library: the shared root, extension ".DE" and the kind digit, no template table.
constexpr FileKind Library(FType type, const char16_t* ext, const QuotaLibraryKind* library) {
    return {type, FileGroup::DE, u"R定额", u"定额", kEveryProject, ext,
            Same(0), 0, -1, false, type, kOtherChapters, Same(0), type, u"", u"", -1, library, library->name,
            Works::None, u"", u"", u""};
}

// A custom standard: registered files that no project links.
constexpr FileKind Standard(FType type) {
    return {type, FileGroup::None, u"", u"", kNoProject, u"",
            Same(0), 0, -1, false, type, kOtherChapters, Same(0), type, u"", u"", -1, nullptr, u"",
            Works::None, u"", u"", u""};
}

// The row of no kind (FileOf of a number that is no kind).
constexpr FileKind kNoFileKind{FType{}, FileGroup::None, u"", u"", kNoProject, u"",
                               Same(0), 0, -1, false, FType{}, kOtherChapters, Same(0), FType{}, u"", u"", -1,
                               nullptr, u"", Works::None, u"", u"", u""};

constexpr FileKind kFileKinds[] = {
    // type      group           root key  caption       shown in projects          ext
    //   template table by project, none   share row  bid    item list   chapters          summary start
    //   season rates  length unit, property    quota selection  library  transfer name
    //   works         maintenance item  total length unit, property
    {FType::LX,  FileGroup::XX, u"R路线", u"路线",       kEveryProject,              u".LX",
        {1, 3, 5, 7},     0,               -1,        false, FType::LX,  {8, 8, 5, 4},     {9, 9, 6, 5},
        FType::LX,    u"公路公里", u"路线公里长", 3,  nullptr, u"路线",
        Works::Route,  u"1.6.120", u"公路公里", u"路线公里长"},
    {FType::DQ,  FileGroup::XX, u"R桥梁", u"独立桥梁",   kEveryProject,              u".DQ",
        {2, 4, 6, 8},     0,               -1,        false, FType::DQ,  kOtherChapters,   {8, 8, 3, 3},
        FType::DQ,    u"桥长米",   u"桥长米",     3,  nullptr, u"独立桥梁",
        Works::Bridge, u"1.1.200", u"桥长米",   u"桥长米"},
    {FType::LXB, FileGroup::XX, u"R路标", u"路线标",     {true, false, false, false}, u".LXB",
        Same(11),         11,              -1,        true,  FType::LXB, kOtherChapters,   Same(0),
        FType::LX,    u"",         u"",           3,  nullptr, u"路线标",
        Works::None,   u"",        u"公路公里", u"路线公里长"},
    {FType::DQB, FileGroup::XX, u"R桥标", u"独立桥梁标", {true, false, false, false}, u".DQB",
        Same(12),         12,              -1,        true,  FType::LXB, kOtherChapters,   Same(0),
        FType::DQ,    u"",         u"",           3,  nullptr, u"独立桥梁标",
        Works::None,   u"",        u"桥长米",   u"桥长米"},
    {FType::DJ,  FileGroup::DJ, u"R单价", u"单价",       kEveryProject,              u".DJ",
        Same(10),         10,              6,         false, FType::DJ,  kOtherChapters,   Same(0),
        FType::DJ,    u"",         u"",           0,  nullptr, u"单价文件",
        Works::None,   u"",        u"",         u""},
    {FType::FL,  FileGroup::FL, u"R费率", u"费率",       {true, true, true, false},  u".FL",
        Same(0),          0,               17,        false, FType::FL,  kOtherChapters,   Same(0),
        FType::FL,    u"",         u"",           0,  nullptr, u"费率文件",
        Works::None,   u"",        u"",         u""},
    Library(FType::YSDE, u".DE1", &kYSDE),
    Library(FType::GSDE, u".DE3", &kGSDE),
    Library(FType::FXZB, u".DE5", &kFXZB),
    Library(FType::ZHZB, u".DE7", &kZHZB),
    Standard(FType::JGDE),
    Standard(FType::SJDE),
    Standard(FType::FLDE),
    Standard(FType::CLGY),
};

constexpr ProjectKind kProjectKinds[] = {
    // type       column name        caption        own library  standard libraries (FID, kind)
    //   initial items of a new cost file       index tables  indicator rows  export folder
    //   fee-rate file  combined profit and tax  auxiliary production  extra labour  maintenance days
    //   file total                        mixing labour  aggregation        budget quota factors
    //   report list of route and bridge files, of bid-section files
    // Standard libraries: budget projects the two budget libraries, design estimates the budget and
    // estimate library, feasibility estimates the estimate and sub-item index library, proposal
    // estimates the sub-item and composite index library.
    {PType::YS,   0, u"预算",     u"预算/标底",  FType::YSDE, {{{1, FType::YSDE}, {10, FType::YSDE}}},
        NewFileItems::TopLevelAndSummary,   false,        false, u"预算项目",
        true,          false,                   true,                 true,         true,
        FileTotal::Row20LessRow21,        3,             Aggregation::None, false,
        ReportList::A, ReportList::B},
    {PType::GS,   1, u"概算",     u"概算",       FType::GSDE, {{{1, FType::YSDE}, {2, FType::GSDE}}},
        NewFileItems::PartOneToSecondLevel, false,        false, u"概算项目",
        true,          false,                   true,                 true,         true,
        FileTotal::Row20LessRow21,        3.2,           Aggregation::GS,   true,
        ReportList::C, ReportList::C},
    {PType::KXGS, 2, u"可行估算", u"可行估算",   FType::FXZB, {{{2, FType::GSDE}, {3, FType::FXZB}}},
        NewFileItems::PartOneToSecondLevel, true,         false, u"可行项目",
        true,          false,                   false,                true,         false,
        FileTotal::PerLength,             3.2,           Aggregation::KX,   false,
        ReportList::D, ReportList::D},
    {PType::JYGS, 3, u"建议估算", u"建议估算",   FType::ZHZB, {{{3, FType::FXZB}, {4, FType::ZHZB}}},
        NewFileItems::PartOneToSecondLevel, true,         true,  u"建议项目",
        false,         true,                    false,                false,        false,
        FileTotal::PerLengthIn10000,      3.2,           Aggregation::JY,   false,
        ReportList::E, ReportList::E},
};
// clang-format on

// clang-format off
constexpr ReportKind kReportKinds[] = {
    // type       sheet columns  other works  site and indirect  composite  other costs with part 2
    {PType::YS,   0,             false,       true,              false,     false},
    {PType::GS,   0,             false,       true,              false,     false},
    {PType::KXGS, 0,             true,        true,              false,     false},
    {PType::JYGS, 4,             true,        false,             true,      true},
};
// clang-format on

// clang-format off
// Budget projects add up the bid sections too; the estimates route and bridge
// files only. Feasibility estimates give '24' per km and '26' per m2 of deck,
// proposal estimates '24' in 10,000 per km.
constexpr SummaryKind kSummaryKinds[] = {
    // type      kinds a run adds up                                  count  total  '24'                           '26'
    {PType::YS,   {FType::LX, FType::DQ, FType::LXB, FType::DQB},    4,     u"22", SummaryPerLength::None,        false},
    {PType::GS,   {FType::LX, FType::DQ, FType::LX, FType::LX},      2,     u"22", SummaryPerLength::None,        false},
    {PType::KXGS, {FType::LX, FType::DQ, FType::LX, FType::LX},      2,     u"20", SummaryPerLength::Length,      true},
    {PType::JYGS, {FType::LX, FType::DQ, FType::LX, FType::LX},      2,     u"20", SummaryPerLength::Length10000, false},
};
// clang-format on

}  // namespace

std::span<const FileKind> FileKinds() { return kFileKinds; }
std::span<const ProjectKind> ProjectKinds() { return kProjectKinds; }

const FileKind* FindFile(std::int16_t intFType) {
    for (const FileKind& k : kFileKinds)
        if (ToInt(k.type) == intFType) return &k;
    return nullptr;
}

const ProjectKind* FindProject(std::int16_t intPType) {
    for (const ProjectKind& k : kProjectKinds)
        if (ToInt(k.type) == intPType) return &k;
    return nullptr;
}

std::vector<const FileKind*> Roots() {
    std::vector<const FileKind*> roots;
    for (const FileKind& k : kFileKinds)
        if (FindRoot(k.rootKey) == &k) roots.push_back(&k);
    return roots;
}

const FileKind* FindRoot(QStringView rootKey) {
    if (rootKey.isEmpty()) return nullptr;
    for (const FileKind& k : kFileKinds)
        if (rootKey == QStringView(k.rootKey)) return &k;
    return nullptr;
}

bool RootShown(const FileKind& kind, std::int16_t intPType) {
    if (const ProjectKind* project = FindProject(intPType)) return kind.inProject[project->column];
    return !kind.bidSection;
}

const FileKind& Of(FType type) { return *FindFile(ToInt(type)); }
const ProjectKind& Of(PType type) { return *FindProject(ToInt(type)); }

const FileKind& FileOf(std::int16_t intFType) {
    const FileKind* k = FindFile(intFType);
    return k ? *k : kNoFileKind;
}

const ReportKind& ReportOf(std::int16_t intPType) {
    for (const ReportKind& k : kReportKinds)
        if (ToInt(k.type) == intPType) return k;
    return kReportKinds[0];
}

const ProjectKind& ProjectOf(std::int16_t intPType) {
    const ProjectKind* k = FindProject(intPType);
    return k ? *k : Of(PType::YS);
}

const SummaryKind& SummaryOf(std::int16_t intPType) {
    for (const SummaryKind& k : kSummaryKinds)
        if (ToInt(k.type) == intPType) return k;
    return kSummaryKinds[0];
}

const QuotaLibraryKind* FindLibrary(std::int16_t intFType) {
    const FileKind* k = FindFile(intFType);
    return k ? k->library : nullptr;
}

const QuotaLibraryKind& LibraryOf(std::int16_t intFType) {
    const QuotaLibraryKind* library = FindLibrary(intFType);
    return library ? *library : kNoLibrary;
}

std::optional<FType> ToFType(std::int16_t intFType) {
    if (const FileKind* k = FindFile(intFType)) return k->type;
    return std::nullopt;
}

std::optional<PType> ToPType(std::int16_t intPType) {
    if (const ProjectKind* k = FindProject(intPType)) return k->type;
    return std::nullopt;
}

}  // namespace Kinds

#pragma once

// File and project kinds. Files and projects store their kind as a 16-bit
// number (FileName.FType, Proj_File.FType, Project.PType); the enums carry those
// numbers, and each kind has one descriptor row here with what the core does
// differently for it: the project-tree root, the transfer extension, the
// property template table, the project collection that holds it, and the few
// other differences the data access makes by kind. Code that behaves by kind
// reads a field of the row instead of comparing the stored number; a new kind
// is a new row. What the windows show per kind (panes, menus) is in the GUI's
// own table keyed by the same enums.
//
// Worked example: a route file (FType 10) of a design-estimate project (PType
// 2) hangs under the tree root "R路线" (caption 路线), is exported as
// <name>.LX, takes its property rows from template table 3 and is a member of
// the project's cost-file collection.

#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// File kinds, with their stored numbers.
enum class FType : std::int16_t {
    YSDE = 1,   // budget quota library (预算定额)
    GSDE = 3,   // estimate quota library (概算定额)
    FXZB = 5,   // sub-item index library (分项指标)
    ZHZB = 7,   // composite index library (综合指标)
    DJ = 8,     // unit-price file
    FL = 9,     // fee-rate file
    LX = 10,    // route
    DQ = 11,    // independent bridge
    LXB = 12,   // route bid section
    DQB = 13,   // bridge bid section
    JGDE = 17,  // progressive management-fee scale (custom standard)
    SJDE = 18,  // road-maintenance fee and vehicle tax standard (custom standard)
    FLDE = 19,  // fee-rate standard (custom standard)
    CLGY = 20,  // material supply prices (custom standard)
};

// Project kinds, with their stored numbers.
enum class PType : std::int16_t {
    YS = 0,    // budget (预算)
    GS = 2,    // design estimate (概算)
    KXGS = 4,  // feasibility estimate (可行估算)
    JYGS = 6,  // proposal estimate (建议估算)
};

namespace Kinds {

// The collection of the open project that holds files of a kind: the cost files
// (clsFiles_XX), unit-price files (clsFiles_DJ), fee-rate files (clsFiles_FL) or
// quota libraries (clsFiles_DE); None for the custom standards, which no project
// links.
enum class FileGroup { None, XX, DJ, FL, DE };

// One value per project kind, in the order budget, design estimate,
// feasibility estimate, proposal estimate (ProjectKind::column).
template <class T>
using ByProject = std::array<T, 4>;

// Chapters under part "1" of the standard item lists of every file kind but the
// route's, by project kind; also the count while no cost file is selected.
constexpr ByProject<std::int16_t> kOtherChapterCount{7, 7, 2, 2};

// How the mixing and compaction setting of a quota line (XSBHValue) adjusts it.
enum class Mixing {
    None,
    // Machine rows 443 to 468 times the setting, and the project kind's mixing
    // labour days (ProjectKind::mixingLabourDays) added to the labour row (the
    // dialog's frame "拌和、压实机械台班").
    MachineRows,
    // 3.2 labour days added to the labour row and, in a project with the index
    // tables, the ZBFL4 value of the quota added to row 400 (the dialog's check
    // box "压实超厚机械费加倍", which sets 2).
    IndexRows,
};

// A chapter of the libraries of a kind: its code and name (1, "第一章 路基工程").
struct LibraryChapter {
    int code;
    const char16_t* name;
};

// What a quota library kind adds to its file kind.
struct QuotaLibraryKind {
    const char16_t* name;      // the kind's name in the file dialogs ("预算定额")
    int codeLength;            // digits of its quota codes (7)
    std::array<int, 3> parts;  // digits of each part of the display number, 0 ends (1, 3, 3: "1～10～1")
    const char16_t* mark;      // put before the display number in a project of another kind ("预")
    std::int32_t systemFID;    // the library shipped with the system (1)
    std::int32_t firstCode;    // band of quota codes that the system library holds,
    std::int32_t lastCode;     //   inclusive (1,000,001..10,000,000)
    // A quota's section is the List row whose Code is the first sectionLength
    // characters of the quota code's text (1010001 -> section 1010); a section's
    // first quota is its code times sectionFactor plus 1 (1010 -> 1010001).
    int sectionLength;
    std::int32_t sectionFactor;
    // The adjustment of a quota line of the library (adjust::TZDE_Adjust
    // and the adjustment dialog frmDETZ):
    // indicator quantities (TZZB) against the standard ones of ZBFL5 in a project
    // with the index tables, in place of auxiliary quotas (the dialog shows the
    // indicator page, not the auxiliary-quota page);
    bool indicatorAdjustment;
    // mortar and concrete mixes that can be changed (TZPB_SJ) and central mixing;
    bool mixSubstitution;
    // contents of stabilised-soil mixes (TZPB_HL);
    bool stabilisedSoil;
    // the options tunnel work with a quota for open work (TZDN_DW) and crushed
    // stone as gravel (TZSS_LS), which the dialog enables;
    bool tunnelAndGravel;
    // and the mixing and compaction setting.
    Mixing mixing;
    // The chapters of the kind's libraries: the rows of its template's section
    // list, in order (the chapters of the library shipped with the system).
    std::span<const LibraryChapter> chapters;
    // The chapters hold the quotas themselves and there are no sections
    // (composite index): a template chapter's first quota (List.First) is its
    // code times sectionFactor plus 1 (chapter 2 -> 2001) instead of 0, and the
    // library window adds neither a section nor an item under a chapter.
    bool chaptersHoldQuotas;
    // The code of a new section of a chapter: chapter times newSectionFactor
    // plus the section's serial, for serials up to newSectionLastSerial
    // (budget: 1000 and 999, chapter 4 serial 12 -> 4012; estimate and
    // sub-item index: 100 and 99, chapter 4 serial 12 -> 412); factor 0 where
    // the kind has no sections. The estimate's sections count by 100 although
    // its quotas count by 1000 within a section (sectionFactor).
    std::int32_t newSectionFactor;
    std::int32_t newSectionLastSerial;
    // Section codes go up to this value; a node with a higher code lies below
    // the sections, and a new quota of it counts in the node's last sibling
    // (budget 10000, estimate and sub-item index 1000); 0 where no node does.
    std::int32_t lastSectionCode;
};

// The works a route or bridge file prices, for the rules that differ between
// the two: maintenance before handover and temporary facilities, the furniture
// fee, the greening subsidy, the key of the estimate fee rates (ZBFL1), the
// conversion factors of a budget quota in a design estimate, and the indicator
// per square metre of deck.
enum class Works { None, Route, Bridge };

struct FileKind {
    FType type;
    FileGroup group;
    // Key of the project-tree root under which its files hang, three characters
    // ("R路线"; a file's key is the root key and its FID, "R路线12"), and the
    // root's caption ("路线"); both empty for kinds without a root. The quota
    // library kinds share one root.
    const char16_t* rootKey;
    const char16_t* rootText;
    // Whether the root shows in a project of each kind (the bid-section roots in
    // budget projects only, the fee-rate root not in proposal projects).
    ByProject<bool> inProject;
    // Extension of the single-file transfer database with its point (".LX"); empty when none.
    const char16_t* ext;
    // Property template table (ParamXM.TableNo) in a project of each kind, and
    // when the project kind is none of the four (no project open).
    ByProject<std::int16_t> tableNo;
    std::int16_t tableNoNoProject;
    // Property row that tells whether a unit-price or fee-rate file is shared
    // (0 shared: listed for sharing, never deleted with a project); -1 when the
    // kind cannot be shared.
    std::int16_t shareRow;
    // A bid-section file: a new one of a budget project starts from the top-level
    // items only, and its item grid offers the units of every file kind. Its
    // item tree shows strMe below the top level; its bill tools are its own
    // (level changes, the refusal of top-level rows in the grid, the
    // renumbering of later siblings after a grid deletion); and the three
    // summary rows under "1" (sumStart, 0 here) are summary items only when
    // they have children, as any other item.
    bool bidSection;
    // The file kind whose standard item list (List_XM) a new file starts from
    // (bridge bid sections take the route bid-section list).
    FType itemTemplate;
    // Standard item list positions of a cost file of this kind by project kind:
    // the number of chapters under part "1", and the own number of the first of
    // the three summary rows under "1" (0 for kinds without them).
    ByProject<std::int16_t> chapterCount;
    ByProject<std::int16_t> sumStart;
    // The kind under which DEZG holds the file's extra-labour rates of the rainy
    // and winter seasons (a bid section takes the rates of its route or bridge kind).
    FType seasonKind;
    // The file's own length: items of unit lengthUnit take the property
    // lengthProperty as their quantity (route files "公路公里" from "路线公里长",
    // bridge files "桥长米" from "桥长米"); both empty for kinds without one.
    const char16_t* lengthUnit;
    const char16_t* lengthProperty;
    // Where a quota selected from a library goes while a file of this kind is
    // open in the panes (basMain::intDESelectTo): 3 into the cost file's current
    // item, 0 nowhere; -1 when opening a file of the kind leaves it as it is
    // (the quota libraries, and kinds that never open in the panes).
    std::int16_t deSelectTo;
    // The quota library part; null for every other kind. A library's file
    // opens over the project tree: a click on it only selects it, a double
    // click opens it, and it never becomes the tree's current node.
    const QuotaLibraryKind* library;
    // The kind's name in the transfer dialogs and messages ("路线", "单价文件",
    // "预算定额"): the single-file import filter is name & "（*" & ext & "）", the
    // export filter name & "(" & ext & ")"; empty for kinds that do not travel.
    const char16_t* transferName;
    // The works of a route or bridge file; None for every other kind, the bid
    // sections included (a whole route or bridge file is a cost file of a kind
    // with works).
    Works works;
    // The item priced as maintenance before handover, at the labour days of the
    // analysis ("1.6.120" of a route, "1.1.200" of a bridge); empty when none.
    const char16_t* maintenanceItem;
    // The length by which the computation divides the file's total (the total
    // row of table 03, the indicator rows): its unit and the property that holds
    // it, route kinds "公路公里" from "路线公里长", bridge kinds "桥长米" from
    // "桥长米" (bid sections as their route or bridge kind); empty for the others.
    const char16_t* totalLengthUnit;
    const char16_t* totalLengthProperty;
};

// The standard quota library a new project links, (FID, FType) of the Proj_File row.
struct LibraryLink {
    std::int32_t FID;
    FType type;
};

// The initial item list of a new cost file (List_Init), by project kind.
enum class NewFileItems {
    // Budget: the top-level items 1, 2, 3, 4, 20 and 22 and the items under "1"
    // from the first summary row on; bid-section files the top-level items only.
    TopLevelAndSummary,
    // Every item of the template except those below the second level of part "1".
    PartOneToSecondLevel,
};

// The file total T of a route or bridge file and the item rows that take it
// (with L the file's length, FileKind::totalLengthProperty).
enum class FileTotal {
    // T = row 20 less row 21, written into row 22.
    Row20LessRow21,
    // T = row 20; row 24 = T / L, and for a bridge row 26 = T / (width x L),
    // per square metre of deck.
    PerLength,
    // T = row 20; row 24 = T / (L x 10000), in units of 10,000 per km.
    PerLengthIn10000,
};

// The codes into which the rows of a quota line from a finer library than the
// project's own are aggregated (adjust::TZDE_Combine): the design
// estimate's (RCJCode_GS), the feasibility estimate's (RCJCode_KX) or the
// proposal estimate's (RCJCode_JY); None where no line is aggregated.
enum class Aggregation { None, GS, KX, JY };

// The standard report lists of the item list window's tab "报表" (the report
// catalogue holds their keys and captions); None gives an empty list.
enum class ReportList { None, A, B, C, D, E };

struct ProjectKind {
    PType type;
    int column;               // index into ByProject values (0..3)
    const char16_t* name;     // short name, the key of its tab in the open-project dialog ("预算")
    const char16_t* caption;  // caption of that tab ("预算/标底")
    // The library kind whose quotas are the project kind's own: their display
    // numbers carry no kind mark; also the kind a new library of the project
    // is saved as by default.
    FType ownLibrary;
    // The two standard libraries linked to a new project, in link order.
    std::array<LibraryLink, 2> libraries;
    NewFileItems newFileItems;
    // Opening the project opens the adjustment tables of the index libraries
    // (TZFL, ZBFL4, ZBFL5, DEZHStart); the items' fee parameters (TZFL) travel
    // with an exported cost file.
    bool indexTables;
    // The indicator values of quota lines (TZZB) travel with an exported cost file.
    bool indicatorRows;
    // The folder under the program folder into which its projects and files are
    // exported, one subfolder per project ("预算项目\国道改建"), and where the
    // file import dialog starts.
    const char16_t* exportFolder;

    // What the computation of a cost file does by project kind.
    // Its cost files take their fee classes and region from a fee-rate file
    // (property 综合费率文件), without which the analysis refuses to run.
    // Proposal estimates have none (the fee-rate root does not show in them):
    // the fee rates (FL1 to FL8) and the region come with each item's estimate
    // fee row (TZFL), and parts 2 and 3 are priced from those rows.
    bool feeRateFile;
    // One combined profit-and-tax rate (property 综合利税率) charged as ZBValue,
    // in place of the equipment fee, profit and tax at their own rates
    // (技术装备费率, 计划利润率, 税金综合税率).
    bool combinedProfitAndTax;
    // The analysis adds the labour, materials and machines of auxiliary production.
    bool auxiliaryProduction;
    // The analysis adds the extra labour days of the rainy and winter seasons,
    // of night work and of temporary facilities to the labour row (SLValue_QT).
    bool extraLabourDays;
    // Maintenance before handover counts in labour days when the file has its
    // maintenance item: the road's length (a bridge's approach road) x months
    // (平均养护月数) x 60 above road class 3, else x 30; 0 otherwise.
    bool maintenanceDays;
    // The file total and the rows that take it.
    FileTotal fileTotal;
    // Labour days added to the labour row of a line with a mixing and compaction
    // setting (Mixing::MachineRows).
    double mixingLabourDays;
    // The codes into which a line of a finer library is aggregated.
    Aggregation aggregation;
    // A budget quota (library kind YSDE) is converted by the factors of its item
    // (adjust::TZDE_GSXS) before it is aggregated.
    bool budgetQuotaFactors;

    // The report list of a route or bridge file, and of a bid-section file
    // (FileKind::bidSection): budgets list the bill reports for bid sections,
    // the estimates list their own tables for every file.
    ReportList reportList;
    ReportList bidReportList;
};

// What the report work tables of a cost file hold by project kind.
struct ReportKind {
    PType type;
    // Quota columns a page of the item estimate sheets: 0 follows the page
    // layout (6 - PaperSize: 5 on A3, 4 on A4), otherwise this many on either.
    int sheetColumns;
    // The sheets' other works rate and amount (FL0_n from the item's TZFL row, QTGCn).
    bool sheetOtherWorks;
    // The sheets' site overhead and indirect cost with their rates (XCFLn,
    // XCValuen, JJFLn, JJValuen).
    bool sheetSiteAndIndirect;
    // The sheets' other direct cost rate ZJFLn is FL1 of the item's TZFL row
    // (the composite fee rate) instead of the fee-rate file's ZJFL.
    bool sheetComposite;
    // Table 06 holds part 2 with the other costs (only the rows "4", "20",
    // "22", "24" stay out) and shows on its fee items how the estimate fee
    // rates reached their amounts.
    bool otherCostsWithPart2;
};
// What the project summary (clsFiles_XX::Sum) does by project kind.
// The amount per length of row '24' of table 01-1: none, the total over the
// length, or over the length times 10,000 (in units of 10,000 per km).
enum class SummaryPerLength { None, Length, Length10000 };
struct SummaryKind {
    PType type;
    // The cost-file kinds a run adds up, in the order of the run (the first
    // kindCount places). The last one closes the run: its pass shows the
    // message of no participants when no kind had one. The kinds that are no
    // bid section (FileKind::bidSection) also get the project-level fee, the
    // renumbering and the shares; a bid section's part 1 enters only down to
    // class 2, a route's or bridge's down to the setting intSumClass.
    std::array<FType, 4> kinds;
    int kindCount;
    // The total row of table 01-1 ("22", or "20" where the file total is row 20).
    const char16_t* totalRow;
    SummaryPerLength perLength;
    // Row '26' of the bridge kind (Works::Bridge): the total over the summed
    // bridges' deck area (Σ width x length).
    bool deckArea;
};
// The summary row of a stored project kind (the budget's for a number that is no kind).
const SummaryKind& SummaryOf(std::int16_t intPType);

// Every file kind, in the order of the project-tree roots (route, bridge, route
// bid section, bridge bid section, unit price, fee rate, quota libraries), the
// custom standards last.
std::span<const FileKind> FileKinds();
// Every project kind, in stored-number order.
std::span<const ProjectKind> ProjectKinds();

// The report row of a stored project kind; a number that is no project kind
// gives the budget's row, as ProjectOf does.
const ReportKind& ReportOf(std::int16_t intPType);

// The row of a stored kind number; null for a number that is no kind.
const FileKind* FindFile(std::int16_t intFType);
const ProjectKind* FindProject(std::int16_t intPType);
// The row of a kind.
const FileKind& Of(FType type);
const ProjectKind& Of(PType type);
// The row of a stored kind number for code that behaves by kind. A number that
// is no file kind gives the row of no kind: no group, no root, no works, every
// flag false and every text empty, so that nothing kind-specific happens for
// it. A number that is no project kind gives the budget row: a file computed
// while no project is open runs as a budget's.
const FileKind& FileOf(std::int16_t intFType);
const ProjectKind& ProjectOf(std::int16_t intPType);
// The library part of a stored library kind (SubList.DEType, clsFile_DE's
// intFType). For a number that is no library kind FindLibrary gives null and
// LibraryOf the library of no kind: no adjustment of a kind, no parts, empty texts.
const QuotaLibraryKind* FindLibrary(std::int16_t intFType);
const QuotaLibraryKind& LibraryOf(std::int16_t intFType);

// The kinds that open a root of the project tree, in the order of the roots:
// the first kind of each root key (the budget library for "R定额").
std::vector<const FileKind*> Roots();
// The kind of a root key ("R路标" gives the route bid section; "R定额" the
// budget library, the first of the four that share it); null for "" and for a
// key that is no root.
const FileKind* FindRoot(QStringView rootKey);
// Whether the kind's root shows in a project of the stored kind intPType (the
// root's inProject value); a project of no known kind shows every root but the
// bid sections'.
bool RootShown(const FileKind& kind, std::int16_t intPType);

// Conversions from and to the stored numbers; no value for a number that is no kind.
std::optional<FType> ToFType(std::int16_t intFType);
std::optional<PType> ToPType(std::int16_t intPType);
constexpr std::int16_t ToInt(FType type) { return static_cast<std::int16_t>(type); }
constexpr std::int16_t ToInt(PType type) { return static_cast<std::int16_t>(type); }

}  // namespace Kinds

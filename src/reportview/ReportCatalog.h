#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "database/Kinds.h"
#include "platform/StorageGrid.h"
#include "platform/vb/Screen.h"

class clsDB_Tarvo;
class clsFile_XX;
class clsGY01_1;
class clsGY02_1;
class clsGY02;
class clsGY03;
class clsGY08;
class clsBD04_3;
namespace dao {
class Recordset;
}
namespace report {
struct DesignerContext;
}

// The standard reports a route, bridge or bid-section file offers: 38 fixed
// keys ("FB01", "GY03", "BD04_3_hn" ...), each listed with a caption per list,
// and one row per key that says everything the program does with it: how the
// screen shows it and fills it, what the navigator lists and what a pick
// loads, whether the quota box shows, and which designer prints it on which
// paper. The report list, the report window, the navigator, the report factory
// and the bill tools read the row; no other code compares a report key. The
// catalogue is part of the program, not rows of the database.
namespace ReportCatalog {

struct Entry {
    QString key;
    QString caption;  // the table number in 【】, then the title
};

// The entries of a list, in list order (empty for ReportList::None).
std::vector<Entry> List(Kinds::ReportList list);
// The list a file shows: the project kind's list for route and bridge files,
// its bid-section list for bid-section files; empty for a project kind that
// has none (or no kind at all). A budget's route file gets 17 entries (List A),
// its bid-section file 32 (List B); a design estimate's bid-section file gets
// List C, the estimate's own 17 entries.
std::vector<Entry> ListFor(std::int16_t intPType, FType type);
// The key's caption in that list ("【05】设备工具器具购置费计算表" for GY05 of
// a budget's route file); empty when the list lacks the key.
QString Caption(std::int16_t intPType, FType type, const QString& key);

// How a key shows on screen.
enum class View {
    Bound,    // the bound grid under a named layout of "Report.grx"
    Storage,  // the storage grid, filled by a formatter class
    Preview,  // the bound grid is prepared and hidden; the print preview opens
};

// What the navigator combo lists for a key; a pick loads that part.
enum class Navigator {
    None,
    Items,          // the items of table 03 (GYBB03): CodeText & " " & Name, FXCount
    AnalysedItems,  // the analysed items (BD04_4H): CodeText & " " & Name, FXCount
    Chapters,       // the bill's chapters (items under "1"): Name, lngSort
    KeyMaterials,   // the catalogue's key resources: Code & " " & Name, Code
    ComparedFiles,  // the other cost files of the project of the file's kind: Name, FID
};

// The computed (unbound) columns of a bound layout (frmReport::UnboundValue).
enum class Computed {
    None,
    GY01,    // quantities and indicators as "a/b"; the amount headed by the project kind
    GY09,    // the loss rate of the transport stages
    BD01_1,  // the chapter of a provisional sum
    BD04,    // code, base price and the shares of the analysis
};

// What a screen fill reads: the data-access object, the selected cost file
// and its number, the value of the quota box "显示定额", the rows of the item
// list window (table 01 shows them) and the report window's font (the item
// sheets count their blanks in it).
struct ScreenContext {
    clsDB_Tarvo* db = nullptr;
    std::shared_ptr<clsFile_XX> file;
    std::int32_t fid = 0;
    int chkDEShow = 0;
    std::function<std::shared_ptr<dao::Recordset>()> itemRows;
    vb::FontSpec font;
};

// The part a navigator entry names: its item data n and, for an item or a
// chapter, the row's FID and WBS.
struct Part {
    std::int32_t n = 0;
    std::int32_t fid = 0;
    QString wbs;
};

// The formatter of the storage report shown: at most one is set, by the
// dispatch that shows its key, until the next dispatch. The navigator draws
// the item sheets through gclsGY08 and gclsBD04_3, the quota box redraws
// table 03 through gclsGY03.
struct Formatters {
    std::shared_ptr<clsGY01_1> gclsGY01_1;
    std::shared_ptr<clsGY02_1> gclsGY02_1;
    std::shared_ptr<clsGY02> gclsGY02;
    std::shared_ptr<clsGY03> gclsGY03;
    std::shared_ptr<clsGY08> gclsGY08;
    std::shared_ptr<clsBD04_3> gclsBD04_3;
    void Release();
};

// The bound rows of a key (or of the part a navigator entry names); errors
// reach the caller, which leaves the grid without rows.
using Load = std::shared_ptr<dao::Recordset> (*)(const ScreenContext& c);
using LoadPart = std::shared_ptr<dao::Recordset> (*)(const ScreenContext& c, const Part& part);
// A storage fill: a new formatter into its variable, and what it draws.
using Format = void (*)(Formatters& f, basPublic::StorageGrid& grid, const ScreenContext& c);
// An item sheet of the part; a null part (the row vanished between the fill
// of the combo and the pick) leaves the grid empty.
using FormatPart = void (*)(Formatters& f, basPublic::StorageGrid& grid, const ScreenContext& c, const Part* part);

// The printed report by paper: a3 on any paper but A4 (code 9), a4 on A4;
// regional on any paper while the option "标表4-5、4-6采用江西格式" is ticked.
// Both null: no printed form.
struct Print {
    const char* a3 = nullptr;
    const char* a4 = nullptr;
    const char* regional = nullptr;
};

// One report key.
struct Row {
    const char* key = nullptr;
    View view = View::Bound;
    const char* layout = "";  // the layout of "Report.grx" (bound and preview keys)
    Navigator navigator = Navigator::None;
    bool quotaBox = false;    // shows "显示定额": a tick loads or draws again
    bool billReport = false;  // the bill the bill tools edit: share menu, page numbers, coefficients
    bool rawData = false;     // the raw-data appendix: the batch print prints the file's sheet first
    Computed computed = Computed::None;
    Load load = nullptr;              // bound rows at the dispatch (and at a tick of the quota box)
    LoadPart loadPart = nullptr;      // bound rows of a navigator pick
    Format format = nullptr;          // storage fill at the dispatch
    FormatPart formatPart = nullptr;  // storage sheet of a navigator pick
    Format redraw = nullptr;          // storage rows again at a tick of the quota box
    Print print;
    // Refills a work table the printed report reads before it is made (the
    // comparison's GYBB01_2 for the compared file of the context).
    void (*printPrepare)(clsDB_Tarvo& db, std::int32_t fid, std::int32_t compareFID) = nullptr;
    // The note the printed report carries under its title when its figures
    // are older than what they stand on or missing for a computation not run
    // (reportview/SheetAge.h); empty when there is nothing to say. Every sheet
    // of figures derived by another command than the file's computation has
    // one: the project summaries and the unit-price file's tables. Table 03
    // says also where its 合计 and its direct cost read otherwise than table
    // 01 and its labour, material and machine columns. Several notes stand a
    // line each ("\n" between them).
    QString (*note)(clsDB_Tarvo& db, const report::DesignerContext& c) = nullptr;
};

// The row of a key (letter case included); nullptr for a key the catalogue
// does not hold ("gy03", "KX03", "").
const Row* Find(const QString& key);
// Every row (38), in catalogue order.
const std::vector<Row>& Rows();

View ViewOf(const QString& key);
bool IsStorage(const QString& key);
// The layout a bound or preview key loads: "BD03_1" for BD03_2 and BD03_3,
// "BD04" for BD04_1 and BD04_2, the key itself otherwise.
QString LayoutName(const QString& key);
// The 22 layouts "Report.grx" holds.
const QStringList& LayoutNames();
// Every key of the catalogue (38).
const QStringList& Keys();
// Whether the key is the bill report the bill tools edit ("BD02").
bool IsBillReport(const QString& key);

// The part of a navigator entry of item data n: Items and AnalysedItems find
// the item row whose FXCount is n, Chapters the file's item row whose lngSort
// is n (its FID and WBS); KeyMaterials and ComparedFiles need no row. False
// when no row matches.
bool FindPart(Navigator navigator, const ScreenContext& c, std::int32_t n, Part& part);

}  // namespace ReportCatalog

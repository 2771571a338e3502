#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "database/Kinds.h"

// The standard reports a route, bridge or bid-section file offers: 38 fixed
// keys ("FB01", "GY03", "BD04_3_hn" ...), each listed with a caption per list,
// and how each key shows on screen. The catalogue is part of the program, not
// rows of the database.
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
std::vector<Entry> ListFor(std::int16_t intPType, std::int16_t intFType);

// How a key shows on screen.
enum class View {
    Bound,    // the bound grid under a named layout of "Report.grx"
    Storage,  // the storage grid, filled by a formatter class
    Preview,  // the bound grid is prepared and hidden; the print preview opens
};
View ViewOf(const QString& key);
bool IsStorage(const QString& key);
// The layout a bound or preview key loads: "BD03_1" for BD03_2 and BD03_3,
// "BD04" for BD04_1 and BD04_2, the key itself otherwise.
QString LayoutName(const QString& key);
// The 22 layouts "Report.grx" holds.
const QStringList& LayoutNames();
// Every key of the catalogue (38).
const QStringList& Keys();

}  // namespace ReportCatalog

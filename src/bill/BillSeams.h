#pragma once

// The call of the bill's windows that goes up a floor: the bill report shown
// in the report window. The start-up function installs it (tests install their
// own or none); while it is empty the step that needs it does nothing. The
// report window follows the cost file's BillRowsChanged notice by itself.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "platform/Variant.h"

namespace dao {
class Recordset;
}

namespace bill {

// The bill report of the report window as the bill tools use it: whether the
// report shown is the bill, its rows (the chosen chapter of the item list, in lngSort
// order) and the grid over them.
class BillReport {
public:
    virtual ~BillReport() = default;
    // Installs the report window's face (nullptr: none); the caller keeps it.
    static void Install(BillReport* report);
    // The installed face, or nullptr.
    static BillReport* Get();
    // Parent and WBS of the installed report's current row; false when none is
    // installed, it shows no rows or none is current.
    static bool CurrentRow(QString& strParent, QString& strWBS);

    // Whether the report shown is the bill the bill tools edit (the report
    // catalogue's bill report, 【标表2】); false when none is shown.
    virtual bool ShowsBill() = 0;
    // The report's recordset (its current row is the grid's), for reading and
    // edits; nullptr when none is open.
    virtual std::shared_ptr<dao::Recordset> Recordset() = 0;
    // The bookmarks of the rows selected in the grid, in grid order.
    virtual std::vector<QByteArray> SelectedBookmarks() = 0;
    // The item data of the chapter chosen in the navigator (its lngSort).
    virtual platform::Variant ChapterItemData() = 0;
};

// Ends a command whose message the bill members have shown already: the
// command's transaction is rolled back and nothing more is shown.
class CommandEnded : public std::exception {
public:
    const char* what() const noexcept override { return "command ended"; }
};

}  // namespace bill

/*
 * Works through the names in order, one column for each, repeats included; they are read as
 * Latin-1, so they must keep to that character set.
 */
#include "platform/grid/HiddenColumns.h"

#include "platform/grid/DataGrid.h"
#include "platform/grid/GridColumn.h"

namespace grid {

void AddHiddenColumns(DataGrid& grid, std::initializer_list<const char*> fields) {
    for (const char* field : fields) {
        GridColumn& column = grid.AddColumn();
        column.SetCaption(QString::fromLatin1(field));
        column.SetDataField(QString::fromLatin1(field));
        column.SetVisible(false);
    }
}

}  // namespace grid

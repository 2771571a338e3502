#pragma once

#include <QString>
#include <cstdint>

#include "itemlist/ItemListView.h"

namespace dao {
class Recordset;
}
namespace grid {
class TreeView;
}

// What the main window's commands ask of the item list window of the open
// route, bridge or bid-section file (top-left pane). The window implements it
// and installs itself while it exists; without one, the commands that need it
// do nothing. Tests install a recording stand-in. The members that code below
// the window calls too (AddNode, aDeepSeach, RecordUpdate, datList_Requery)
// are those of the core port ItemListView, which Install installs as well.
class ItemListWindow : public ItemListView {
public:
    // Installs the window (nullptr: none) here and as the core port
    // ItemListView; the caller keeps ownership.
    static void Install(ItemListWindow* window);
    // The installed window, or nullptr.
    static ItemListWindow* Get();

    // The item rows of the file shown (current row = the selected item) and
    // the item tree (node key = the row's bookmark as text).
    virtual dao::Recordset* rsList() = 0;
    virtual grid::TreeView& treList_XM() = 0;
    // The standard-item picker; a non-standard item at intNewMode (0 child,
    // 1 before, 2 after the current item); the route-length quantities.
    virtual void XMSelect() = 0;
    virtual void Data_New(std::int16_t intNewMode) = 0;
    virtual void SetSLValue1() = 0;
    // The bill commands of a bid-section file.
    virtual void ListInput() = 0;
    virtual void ListOutput() = 0;
    virtual void ClassUp() = 0;
    virtual void ClassDown() = 0;
    // The key of the selected entry of the report list lvList_XM ("BD02"), ""
    // when none is selected.
    virtual QString lvList_XM_SelectedKey() = 0;
    // Marks a file whose items were copied in from elsewhere: the next time the
    // window builds that file's tree it renumbers it (aDeepSeach) and clears the mark.
    virtual void Renumber_Request(std::int32_t lngFID) = 0;
};

// The target of an item copy or move, chosen in the dialog "复制或移动项目到":
// the caption names the item and the command; blnFileChoice false keeps the
// file choice disabled (a move stays in the file shown). Returns the target
// code strWBS_EditTo ("" when cancelled or refused) and lngFID_EditTo (0 the
// file shown, else the chosen file's number). The dialog frees the target
// code before it returns (the item there and its later siblings move down).
class ItemTargetChooser {
public:
    virtual ~ItemTargetChooser() = default;
    static void Install(ItemTargetChooser* chooser);
    static ItemTargetChooser* Get();

    struct Target {
        QString strWBS_EditTo;
        std::int32_t lngFID_EditTo = 0;
    };
    virtual Target Choose(const QString& strCaption, bool blnFileChoice) = 0;
};

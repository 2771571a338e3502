#pragma once

#include <memory>

// The item list window of a cost file (top-left pane) as windows of lower
// floors reach it: the quota library windows (frmSubList_DE, frmFXDESelect).
// The item list window installs it; until one is installed the library
// windows take the item as one that takes calculation rows.
class ItemListPort {
public:
    virtual ~ItemListPort() = default;
    // Whether the top-left pane holds the item list window.
    virtual bool InLeftTop() const = 0;
    // Whether the item selected in its tree takes no calculation rows
    // (frmList_XM.isSum: summary items and items with children).
    virtual bool SelectedIsSum() const = 0;
    // Gives the focus to the sub-item window (frmSubList_XM).
    virtual void FocusSubList() = 0;
};

// Installs the port (nullptr: none) and returns the one installed before.
std::shared_ptr<ItemListPort> ItemListPort_Set(std::shared_ptr<ItemListPort> port);
// The installed port, or nullptr.
ItemListPort* ItemListPort_Get();

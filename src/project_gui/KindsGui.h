#pragma once

#include <QString>
#include <array>
#include <span>

#include "database/Kinds.h"
#include "project/KindPanes.h"

// What the windows do differently for each file kind: the menus that an open
// file of the kind shows, the menu hidden when its root is left without files,
// the command that makes a new file under its root, its tab in the dialog of
// shared files, and the pane windows of its group (named in KindsGui.cpp for the
// unit-price, fee-rate and quota library groups; the item list, a floor above,
// registers its windows at start-up, see project/KindPanes.h). One row per kind that
// has a root of the project tree, in the order of the roots; keyed by the same
// FType as the core table (database/Kinds.h).
//
// Worked example: a route bid-section file (FType 12) opens in the item list
// (top-left) with the item sub-list hidden in the bottom pane, shows the menus
// mnuList_XM and mnuList_BD, and mnuNewLXB makes a new one.
namespace KindsGui {

struct FileKindGui {
    FType type;
    // The menus shown while a file of the kind is open in the panes (and when
    // the tree comes back from a quota library with such a file selected); null
    // past the last.
    std::array<const char*, 2> fileMenus;
    // The menu of the kind's windows, hidden when a deletion leaves the kind's
    // root without files and the root selected; null for none.
    const char* listMenu;
    // The main window's command that makes a new file under the kind's root
    // (the toolbar's 新建 runs it for the selected root).
    const char* newCommand;
    // The kind's tab in the dialog of shared files ("单价文件"); null for kinds
    // that cannot be shared.
    const char16_t* shareTab;
    // The freedesktop icon name of the picture its files show in the project
    // tree ("x-office-document").
    const char* picture;
};

// Every row, in the order of the roots (route, bridge, route bid section,
// bridge bid section, unit price, fee rate, the four quota library kinds).
std::span<const FileKindGui> FileKinds();
// The row of a kind; null for a kind without a root (the custom standards).
const FileKindGui* Find(FType type);
// The row of the kind of a root key ("R单价"); null for a key that is no root.
const FileKindGui* FindRoot(const QString& rootKey);
// The distinct menus that any kind's open file shows, in table order
// (mnuList_XM, mnuList_BD, mnuList_DJ).
std::span<const char* const> FileMenus();

// The table of the groups' pane windows, in which the item list registers its own.
KindPanes& Panes();
// The pane windows registered for a group (empty windows when none).
const KindPanes::Windows& PanesOf(Kinds::FileGroup group);

}  // namespace KindsGui

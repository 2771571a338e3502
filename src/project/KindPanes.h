#pragma once

#include "database/Kinds.h"

class QObject;

// Where the window code of a subsystem above the project tree registers the
// pane windows that show a file of its kind group: the item list and its
// sub-list for the cost files. The windows of the groups below (unit-price
// list, fee-rate list and sub-list, the quota library's chapter tree and quota
// list) are named in the table itself (project/KindsGui.cpp). The start-up
// hook function hands the table to the registration function; the project tree
// puts the registered windows into the panes when a file of the group is
// opened.
//
//   void ItemListPanes_Register(KindPanes& panes) {
//       KindPanes::Windows windows;
//       windows.leftTop = KindPanes::Window::Of<frmList_XM>();
//       panes.Panes_Set(Kinds::FileGroup::XX, windows);
//   }
class KindPanes {
public:
    // A pane window reached through its single-instance accessors: instance()
    // creates it on first use, exists() tells whether it exists.
    struct Window {
        QObject* (*instance)() = nullptr;
        bool (*exists)() = nullptr;

        explicit operator bool() const { return instance != nullptr; }
        // The window of a class with Instance() and Exists() (SingleInstance).
        template <class Form>
        static Window Of() {
            return {[]() -> QObject* { return &Form::Instance(); }, [] { return Form::Exists(); }};
        }
    };

    // The windows of a group, each in the pane it takes; an empty one leaves
    // its pane as it is.
    struct Windows {
        Window leftTop;
        Window rightTop;
        Window bottom;
        // The bottom window takes its pane hidden (the item sub-list shows when
        // an item is chosen).
        bool bottomHidden = false;
        // The top-left window keeps working while a quota library covers the
        // project tree (the item list's tab strip selects quotas into it);
        // another top-left window is disabled meanwhile.
        bool leftTopWorksUnderLibrary = false;
        // Runs once the windows stand in their panes (the unit-price list opens
        // on its materials tab, which puts the material pane into the bottom pane).
        void (*shown)() = nullptr;
        // Runs after shown when the file node opened before hung under another
        // root (another file kind): the item list selects its selected tab
        // again, which lays it out for the new kind.
        void (*reselected)() = nullptr;
        // Runs when a quota library covers the project tree while this group's
        // top-left window works under it (the item list disables its tab strip
        // alone).
        void (*savedUnderLibrary)() = nullptr;
        // Runs when the project's panes come back (RestorForm) with the bottom
        // window that was saved (the material pane hides its quota grid while it
        // shows "单价计算").
        void (*restored)(QObject* bottom) = nullptr;
    };

    virtual ~KindPanes() = default;
    // Registers the windows of a group; registering the group again replaces them.
    virtual void Panes_Set(Kinds::FileGroup group, const Windows& windows) = 0;
};

#pragma once

// The one face of the item list window for calls that go up into it from code
// below the window (the shell's computation commands, the quota library
// windows), as ProjectView is the project's face for its windows. The window
// installs itself while it exists; without a window (core tests, no file
// shown) Get() is null. Rows that core code changes behind the window reach it
// through the file's change notices (clsFile_XX::ItemsChanged,
// FeeRateFileChanged, NoteLineAdded, Imported), not through this face. Later
// needs of the same kind are added here, never in a second port.
class ItemListView {
public:
    virtual ~ItemListView() = default;

    // Installs the window (nullptr: none); the caller keeps ownership.
    static void Install(ItemListView* view);
    // The installed window, or nullptr.
    static ItemListView* Get();

    // Writes lngSort 1..n in tree pre-order and Class = depth into every item.
    virtual void aDeepSeach() = 0;
    // Before a command computes the file: the pending cell edits of the item
    // grid and of the sub-item pane's grid are stored (a value typed and not
    // yet confirmed is what is computed), then the item rows are read again
    // and the tree rebuilt. A view without grids does nothing.
    virtual void Edits_Commit() {}
    // Requeries the rows of the item grid (datList).
    virtual void datList_Requery() = 0;

    // What the quota library windows ask ("选入" and the template dialog). A
    // view that answers none of them (a core test's recording view) stands
    // outside the top-left pane, so the library takes every item as one that
    // takes calculation rows.
    // Whether the top-left pane holds the item list window.
    virtual bool InLeftTop() const { return false; }
    // Whether the item selected in its tree takes no calculation rows (isSum:
    // summary items and items with children).
    virtual bool SelectedIsSum() const { return false; }
    // Gives the focus to the sub-item window (frmSubList_XM).
    virtual void FocusSubList() {}
};

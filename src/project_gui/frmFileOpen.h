#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>
#include "platform/gui/SingleInstance.h"

class QPushButton;

namespace dao {
class Recordset;
}

namespace grid {
class DataControl;
class DataGrid;
class TabStrip;
}  // namespace grid

// The project manager "建设项目": the logged-in user's projects, one project kind
// per tab ("预算/标底" 0, "概算" 2, "可行估算" 4, "建议估算" 6), edited in place in
// the grid; "打开" opens the current project, "新建" adds a project of the tab's
// kind, "删除" deletes the selected projects with their member files. Modeless,
// one instance reached through Instance(); opening a project unloads it.
class frmFileOpen : public QDialog, public SingleInstance<frmFileOpen> {
    Q_OBJECT
public:
    // Lets go of its controls' focus handlers first: they reach into the
    // window, and Qt moves the focus while the window's bases are destroyed.
    ~frmFileOpen() override;
    // Instance() creates and loads the window, Exists(), Unload() (SingleInstance).
    static constexpr bool kLoadOnFirstUse = true;

    // Creates a project of the selected tab's kind with the links to the
    // standard quota libraries of that kind; also the button "新建".
    Q_INVOKABLE void Data_New();

    // Handlers.
    void tbFileOpen_Click();
    void btnOpen_Click();
    void btnNew_Click() { Data_New(); }
    void btnDelete_Click();
    void tdbgFileOpen_DblClick();
    // Enter on a row of the list (no cell being edited) opens it as "打开" does;
    // Escape closes the window when the row has nothing to undo, and keeps
    // what was typed into a project without a stored number or name; the
    // buttons take Alt+O, Alt+N and Alt+D.
    void tdbgFileOpen_KeyDown(int& keyCode, int shift);
    // A project's name becomes the name of its export folder and file: a name
    // that cannot be one is refused as it is typed.
    void tdbgFileOpen_BeforeColUpdate(int col, bool& cancel);
    // Lays the controls out for the window's outer size (twips).
    void Form_Resize();
    // Lists the selected tab's projects again (a project opened elsewhere, an
    // import's new project among them); an edit pending in the list is written
    // first.
    void Projects_Requery();

    grid::TabStrip* tbFileOpen = nullptr;
    grid::DataGrid* tdbgFileOpen = nullptr;
    grid::DataControl* datFileOpen = nullptr;
    QPushButton* btnOpen = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnDelete = nullptr;

    // The project list of the selected tab (bound to the grid).
    std::shared_ptr<dao::Recordset> rsFileOpen;

    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Shown again (closed with its close box, it was only hidden): the list is
    // read anew. Shown, the list has the keys.
    void showEvent(QShowEvent* event) override;

private:
    friend class SingleInstance<frmFileOpen>;
    frmFileOpen();
    void Form_Load();
    void Buttons_Enable();
    // The current row is a project still without its number or name as stored
    // (one just made by "新建"): what is typed into it is all it will have.
    bool CurrentRowUnnamed() const;
    // Deletes the project's member files, one transaction per file; false when a
    // file could not be deleted (reported), so that the project row stays.
    bool ProjectFiles_Delete(std::int32_t lngPID);
};

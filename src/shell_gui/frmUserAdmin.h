#pragma once

#include <QDialog>

namespace grid {
class DataControl;
class DataGrid;
}  // namespace grid
class QPushButton;

// The user administration window "用户管理" (the administrator's only): the
// users in a grid bound to the user object's table (user name and description),
// with the buttons to add and delete a user and to change a user's password.
// User names cannot be edited in the grid; descriptions are edited in place.
class frmUserAdmin : public QDialog {
    Q_OBJECT
public:
    explicit frmUserAdmin(QWidget* parent = nullptr);

    grid::DataGrid* tdbgUserAdmin = nullptr;
    grid::DataControl* datUserAdmin = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDel = nullptr;
    QPushButton* btnNewPsw = nullptr;
    QPushButton* btnExit = nullptr;

    void btnAdd_Click();
    void btnDel_Click();
    void btnNewPsw_Click();
    void btnExit_Click();
    // Escape (in the grid once nothing is left to undo) and the close box
    // leave as 退出 does.
    void reject() override;

private:
    // Writes a description being edited; false (after the message) when the
    // write is refused and the window stays.
    bool Pending_Write();
    // The user name of the grid's current row ("" without one).
    QString Current_UserName() const;
    void Grid_Refresh();
};

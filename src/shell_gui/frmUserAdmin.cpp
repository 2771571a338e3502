/*
 * Lets user records be viewed and maintained in a grid over the user object's own recordset,
 * tblUser. Adding, deleting and changing a password are handed to basMain::User(); after the first
 * two the data control is refreshed so that the grid shows the changed rows. Both ways out,
 * btnExit_Click and reject, pass through Pending_Write, and a refused write keeps the window open.
 */
#include "shell_gui/frmUserAdmin.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Errors.h"
#include "platform/dao/Recordset.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridEscapeKey.h"
#include "platform/vb/MsgBox.h"
#include "shell/basMain.h"
#include "shell/clsUser.h"
#include "shell_gui/basMainGui.h"

namespace {

// Must match the place of UserName in the constructor's columns array, since the edit lock and
// Current_UserName both go by it.
constexpr int kColUserName = 0;

}  // namespace

frmUserAdmin::frmUserAdmin(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmUserAdmin"));
    setWindowTitle(QStringLiteral("用户管理"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    datUserAdmin = new grid::DataControl(this);
    tdbgUserAdmin = new grid::DataGrid(this);
    tdbgUserAdmin->setObjectName(QStringLiteral("tdbgUserAdmin"));
    const grid::ColumnDesc columns[] = {{u"用户名", "UserName", 1200}, {u"描述", "Note", 1200}};
    grid::AddColumns(*tdbgUserAdmin, columns);
    // Setting cancel stops the edit before it starts; for the description, column 1, the handler
    // returns at once and the edit goes on.
    tdbgUserAdmin->on.BeforeColEdit = [](int col, int, bool& cancel) {
        if (col != kColUserName) return;
        vb::MsgBox(QStringLiteral("用户名不能修改！"));
        cancel = true;
    };
    // Escape with no typing in a cell to undo leaves as the close box does,
    // writing a description confirmed by Enter.
    basPublic::Grid_EscapeKey(*tdbgUserAdmin, [this] { reject(); }, basPublic::EscapeRow::Kept);

    btnAdd = new QPushButton(QStringLiteral("添加用户"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnDel = new QPushButton(QStringLiteral("删除用户"), this);
    btnDel->setObjectName(QStringLiteral("btnDel"));
    btnNewPsw = new QPushButton(QStringLiteral("更改密码"), this);
    btnNewPsw->setObjectName(QStringLiteral("btnNewPsw"));
    btnExit = new QPushButton(QStringLiteral("退出"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    connect(btnAdd, &QPushButton::clicked, this, &frmUserAdmin::btnAdd_Click);
    connect(btnDel, &QPushButton::clicked, this, &frmUserAdmin::btnDel_Click);
    connect(btnNewPsw, &QPushButton::clicked, this, &frmUserAdmin::btnNewPsw_Click);
    connect(btnExit, &QPushButton::clicked, this, &frmUserAdmin::btnExit_Click);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {btnAdd, btnDel, btnNewPsw}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnExit);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(tdbgUserAdmin, 1);
    layout->addLayout(buttons);
    resize(basMain::Twips_ToPixels(6000), basMain::Twips_ToPixels(3600));

    datUserAdmin->SetRecordset(basMain::User().tblUser);
    tdbgUserAdmin->SetDataSource(datUserAdmin);
    Grid_Refresh();
    basMain::Form_Center(this);
}

QString frmUserAdmin::Current_UserName() const {
    const int row = tdbgUserAdmin->Row();
    // In an empty grid RowCount is 0, so whatever Row gives fails one of the two tests and the
    // empty name comes back, which callers take as nothing selected.
    if (row < 0 || row >= tdbgUserAdmin->RowCount()) return QString();
    return tdbgUserAdmin->CellValue(row, kColUserName).ToString();
}

// The table's rows again, after a user was added or deleted.
void frmUserAdmin::Grid_Refresh() { datUserAdmin->Refresh(); }

void frmUserAdmin::btnAdd_Click() {
    basMain::User().AddUser();
    Grid_Refresh();
}

void frmUserAdmin::btnDel_Click() {
    const QString name = Current_UserName();
    if (name.isEmpty()) return;
    if (!vb::AskDestructive(QStringLiteral("您正删除用户:") + name + QStringLiteral("，是否继续？"))) return;
    basMain::User().DelUser(name);
    Grid_Refresh();
}

void frmUserAdmin::btnNewPsw_Click() {
    const QString name = Current_UserName();
    if (name.isEmpty()) return;
    // No refresh follows, because the grid has no password column.
    basMain::User().NewPsw(name);
}

// A description being edited is written before the window goes.
bool frmUserAdmin::Pending_Write() {
    try {
        // Only platform::Error is turned into a message and a stay; other exceptions pass on to
        // the caller.
        tdbgUserAdmin->Update();
    } catch (const platform::Error& e) {
        vb::MsgBox(e.Description());
        return false;
    }
    return true;
}

void frmUserAdmin::btnExit_Click() {
    // accept() does not go through reject(), so the write has to be asked for here as well.
    if (Pending_Write()) accept();
}

void frmUserAdmin::reject() {
    // QDialog's close event calls reject() and is ignored if the dialog is still visible
    // afterwards, so a refused write also holds against the close box.
    if (Pending_Write()) QDialog::reject();
}

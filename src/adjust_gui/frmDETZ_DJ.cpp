// The quota adjustment dialog's page "改预算单价": the item's unit-price file
// and its own prices.

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "adjust/LineEdits.h"
#include "adjust_gui/frmDETZ.h"
#include "adjust_gui/frmDETZ_Helpers.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/grid/Controls.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_DJ.h"
#include "project/clsProject.h"
#include "unitprice/clsDB_Tarvo_DJ.h"
#include "unitprice/clsFile_DJ.h"

using detz::F;
using detz::HasRow;
using detz::NewButton;
using detz::NewGrid;

// ---- page 4: unit prices ---------------------------------------------------------------

QWidget* frmDETZ::BuildPageDJ() {
    // Builds the page's controls and wires them; no recordset is bound here. The grids stay
    // without rows until cbFileName_DJ_Click gives the two data controls their recordsets.
    auto* page = new QWidget(this);
    cbFileName_DJ = new grid::ComboBox(page);
    cbFileName_DJ->setObjectName(QStringLiteral("cbFileName_DJ"));
    cbFileName_DJ->setEditable(false);
    cbFileName_DJ->on.Click = [this] { cbFileName_DJ_Click(); };
    auto* note = new QLabel(QStringLiteral("注意：调整后单价将影响本分项所有工程"), page);
    auto* frame = new QGroupBox(QStringLiteral("个别调整"), page);
    frame->setObjectName(QStringLiteral("fraTemp(7)"));
    // Both data controls belong to the dialog, not to the page widget, because the click handlers
    // reach them as members.
    datList_DJ = new grid::DataControl(this);
    datTZDJ = new grid::DataControl(this);
    tdbgList_DJ = NewGrid(frame, "tdbgList_DJ", QStringLiteral("当前预算单价表"));
    static const grid::ColumnDesc prices[] = {
        {u"代号", "Code", 700}, {u"名称", "Name", 1800}, {u"单价", "List_DJ.Value", 1000}};
    grid::AddColumns(*tdbgList_DJ, prices);
    tdbgList_DJ->SetAllowUpdate(false);
    tdbgList_DJ->SetDataSource(datList_DJ);
    tdbgTZDJ = NewGrid(frame, "tdbgTZDJ", QStringLiteral("调整结果"));
    static const grid::ColumnDesc own[] = {{u"代号", "RCJCode", 700}, {u"单价", "Value", 1000, "0.00"}};
    grid::AddColumns(*tdbgTZDJ, own);
    // Only the price may be typed. The code identifies the row, and btnDJAdd_Click finds a row
    // again by it.
    tdbgTZDJ->Columns(0)->SetLocked(true);
    tdbgTZDJ->SetAllowUpdate(true);
    tdbgTZDJ->SetDataSource(datTZDJ);
    btnDJAdd = NewButton(frame, "btnDJAdd", QStringLiteral("调整 》"));
    btnDJDel = NewButton(frame, "btnDJDel", QStringLiteral("《 恢复"));
    connect(btnDJAdd, &QPushButton::clicked, this, [this] { btnDJAdd_Click(); });
    connect(btnDJDel, &QPushButton::clicked, this, [this] { btnDJDel_Click(); });
    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnDJAdd);
    buttons->addWidget(btnDJDel);
    buttons->addStretch(1);
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->addWidget(tdbgList_DJ, 3);
    frameLayout->addLayout(buttons);
    frameLayout->addWidget(tdbgTZDJ, 2);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("改用单价文件："), page));
    top->addWidget(cbFileName_DJ, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(note);
    layout->addWidget(frame, 1);
    return page;
}

// Refills the file list for the current line and picks the file its item uses. The list is cleared
// before the checks, so without a file, line or project it stays empty and djFilledForLine_ is not
// set.
void frmDETZ::initFileName_DJ() {
    cbFileName_DJ->Clear();
    clsFile_XX* file = File();
    dao::Recordset* line = Line();
    if (!file || !line || !basMain::gclsProject) return;
    // The item's FID_DJ; 0 or Null stands for the cost file's own file.
    platform::Variant own;
    if (file->rsList) {
        dao::Recordset& items = *file->rsList;
        const QString wbs = F(*line, "WBS").ToString();
        // The search is skipped when the item recordset already stands on the line's WBS.
        // Otherwise it moves the current row of the cost file's shared rsList, which is not put
        // back afterwards.
        if (items.IsEOF() || items.IsBOF() || F(items, "WBS").ToString() != wbs)
            items.FindFirst(QStringLiteral("WBS = ") + dao::Quote(wbs));
        if (!items.NoMatch() && !items.IsEOF()) own = F(items, "FID_DJ");
    }
    // An item with FID_DJ 7 wants file 7; one with 0, or no item row found, falls back to the
    // number held by the cost file.
    const double wanted = own.IsMissing() || vb::CDbl(own) == 0 ? file->FID_DJ() : vb::CDbl(own);
    clsFiles_DJ& files = basMain::gclsProject->mFiles_DJ();
    int select = -1;
    // Files are numbered from 1 and fetched by that number as text. A missing one is skipped but
    // keeps its number: if 2 is missing, file 3 is shown as "3) " at list index 1. The selection
    // is therefore taken from ListCount() - 1, not from n.
    for (int n = 1; n <= files.FileCount(); ++n) {
        const auto dj = files.Item(QString::number(n));
        if (!dj) continue;
        cbFileName_DJ->AddItem(QString::number(n) + QStringLiteral(") ") + dj->Name, dj->FID());
        if (dj->FID() == wanted) select = cbFileName_DJ->ListCount() - 1;
    }
    // The list now belongs to this line; a file that matches nothing leaves the
    // page's grids empty and FID_DJ as it is.
    djFilledForLine_ = true;
    if (select >= 0) cbFileName_DJ->SetListIndex(select);
}

// Binds both grids for the picked file. The left list depends on the file and the line's DEID. The
// item's own prices depend only on the line's FID and WBS, so picking another file reloads the
// same ones.
void frmDETZ::cbFileName_DJ_Click() {
    const int index = cbFileName_DJ->ListIndex();
    dao::Recordset* line = Line();
    if (index < 0 || !line) return;
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    datList_DJ->SetRecordset(unitprice::List_DJ_Load(db, cbFileName_DJ->ItemData(index), F(*line, "DEID").ToInt()));
    const dao::RecordsetPtr own = db.TZDJ_Load(F(*line, "FID").ToInt(), F(*line, "WBS").ToString());
    datTZDJ->SetRecordset(own);
    // Set only once both data controls have their recordsets; the early return above leaves it
    // unchanged.
    page4Bound_ = true;
    // With no own prices there is nothing to edit or restore, so the grid and the restore button
    // are disabled until btnDJAdd_Click adds a row.
    const bool any = own && own->RecordCount() > 0;
    tdbgTZDJ->setEnabled(any);
    btnDJDel->setEnabled(any);
}

void frmDETZ::btnDJAdd_Click() {
    const dao::RecordsetPtr list = datList_DJ->Recordset();
    const dao::RecordsetPtr own = datTZDJ->Recordset();
    dao::Recordset* line = Line();
    // The price list needs a current row to take the code from, but the own prices need only
    // exist: the first adjustment goes into an empty recordset.
    if (!HasRow(list) || !own || !line) return;
    const std::int32_t code = F(*list, "Code").ToInt();
    try {
        // When nothing is added, or the write fails, the method leaves before the grid, its
        // current row and the buttons are touched.
        if (!adjust::TZDJ_Add(*own, *line, code)) return;
    } catch (const platform::Error& e) {
        vb::ShowError(e);
        return;
    }
    // The refresh comes first, then the row is looked up by its code and made current, so the user
    // lands on the price just added.
    datTZDJ->Refresh();
    own->FindFirst(QStringLiteral("RCJCode = %1").arg(code));
    if (!own->NoMatch()) datTZDJ->SetCurrentRow(own->AbsolutePosition());
    tdbgTZDJ->setEnabled(true);
    // Column 1 is the price; column 0 is the locked code. The focus goes there so that the new
    // price can be typed at once.
    tdbgTZDJ->SetCol(1);
    tdbgTZDJ->GiveFocus();
    btnDJDel->setEnabled(true);
}

void frmDETZ::btnDJDel_Click() {
    const dao::RecordsetPtr own = datTZDJ->Recordset();
    if (!HasRow(own)) return;
    grid::SelBookmarks& selected = tdbgTZDJ->GetSelBookmarks();
    // The deletion works on the grid's selected rows. With none selected, the current row is
    // added, so the button also works on the row the user merely stands on.
    if (selected.Count() == 0) selected.Add(tdbgTZDJ->GetBookmark());
    try {
        basPublic::Grid_Delete(own.get(), *tdbgTZDJ);
    } catch (const platform::Error& e) {
        vb::ShowError(e);
    }
    // Runs after a failed deletion too, since the handler above does not return. The button
    // follows the rows really left: removing the last one disables it.
    btnDJDel->setEnabled(own->RecordCount() > 0);
}


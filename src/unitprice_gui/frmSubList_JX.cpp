/*
 * Shows machine shift quotas in a fixed-column grid and turns a cell edit into a repricing. An
 * edit first passes the question for shipped machines, is then committed to the recordset, and
 * from column 3 on has the selected file reprice that machine. In the other direction, the pane
 * listens to the file's price notices and reads its rows again, with ownWrite_ keeping it from
 * answering the notice of its own commit.
 */
#include "unitprice_gui/frmSubList_JX.h"

#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/vb/MsgBox.h"
#include "unitprice/clsFile_DJ.h"
#include "unitprice_gui/DJPanesGui.h"

frmSubList_JX::frmSubList_JX() {
    setObjectName(QStringLiteral("frmSubList_JX"));
    setWindowFlags(Qt::FramelessWindowHint);
    datSubList_JX = new grid::DataControl(this);
    datSubList_JX->setObjectName(QStringLiteral("datSubList_JX"));
    tdbgSubList_JX = new grid::DataGrid(this);
    tdbgSubList_JX->setObjectName(QStringLiteral("tdbgSubList_JX"));

    // The order matters: tdbgSubList_JX_AfterColEdit decides by index whether to reprice. Indexes
    // 0 to 2 are code, name and DEBBValue, KBValue is 3, and DE265, for example, is 7. A column
    // inserted before KBValue shifts that limit.
    static const grid::ColumnDesc columns[] = {{u"代号", "JXCode", 600},
                                               {u"名称", "Name", 2400},
                                               {u"不变费用", "DEBBValue", 900},
                                               {u"可变费用合计", "KBValue", 1100},
                                               grid::QuantityColumn({u"机械工", "DE3", 800}),
                                               grid::QuantityColumn({u"重油", "DE263", 700}),
                                               grid::QuantityColumn({u"汽油", "DE264", 700}),
                                               grid::QuantityColumn({u"柴油", "DE265", 700}),
                                               grid::QuantityColumn({u"煤", "DE266", 700}),
                                               grid::QuantityColumn({u"电", "DE267", 700}),
                                               grid::QuantityColumn({u"水", "DE268", 700}),
                                               grid::QuantityColumn({u"木柴", "DE269", 700})};
    grid::AddColumns(*tdbgSubList_JX, columns);
    tdbgSubList_JX->SetAllowAddNew(false);
    tdbgSubList_JX->SetAllowDelete(false);

    tdbgSubList_JX->on.BeforeColEdit = [this](int col, int, bool& cancel) {
        tdbgSubList_JX_BeforeColEdit(col, cancel);
    };
    tdbgSubList_JX->on.AfterColEdit = [this](int col) { tdbgSubList_JX_AfterColEdit(col); };
    // A shift quota typed: the price list follows its mark.
    tdbgSubList_JX->on.AfterUpdate = [this] { djgui::Written(ownWrite_, clsFile_DJ::Change::Prices); };
    tdbgSubList_JX->on.ColResize = [this](int col, bool& cancel) {
        cancel = basPublic::Grid_ColWidthCheck(*tdbgSubList_JX, col);
    };
    tdbgSubList_JX->on.MouseDown = [this](int, int, int, int) { tdbgSubList_JX->GiveFocus(); };
}

// Leaves 50 twips free at the right; qMax keeps the width from going negative in a very narrow
// pane.
void frmSubList_JX::Form_Resize() {
    const QRect area(0, 0, qMax(0, width() - grid::DataGrid::TwipsToPixels(50)), height());
    if (tdbgSubList_JX->geometry() != area) tdbgSubList_JX->setGeometry(area);
}

void frmSubList_JX::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmSubList_JX::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Notice_Follow(djgui::SelectedFile());
}

// Keeps at most one connection: the old file's is dropped before the new one is made, and a null
// file leaves the pane listening to none.
void frmSubList_JX::Notice_Follow(clsFile_DJ* file) {
    if (noticeFile_ == file) return;
    disconnect(notice_);
    noticeFile_ = file;
    if (!file) return;
    notice_ = connect(file, &clsFile_DJ::PricesChanged, this, [this] {
        // The listener stays connected between shows, so a notice from a file that is no longer
        // selected is dropped here.
        if (!ownWrite_ && djgui::SelectedFile() == noticeFile_)
            djgui::Requery_Keep(*datSubList_JX, *tdbgSubList_JX, QStringLiteral("JXCode"));
    });
}

// The question comes for every column, since col is not looked at. Without a current row or system
// database, or for a code not in tblDEJX_STD, the edit goes ahead unasked.
void frmSubList_JX::tdbgSubList_JX_BeforeColEdit(int col, bool& cancel) {
    static_cast<void>(col);
    const dao::RecordsetPtr rs = datSubList_JX->Recordset();
    if (!rs || rs->IsEOF() || rs->IsBOF() || !basMain::gclsDB_Tarvo) return;
    dao::Recordset& std = *basMain::gclsDB_Tarvo->tblDEJX_STD;
    std.Seek(QStringLiteral("="), {rs->Fields(QStringLiteral("JXCode")).Value().ToInt()});
    if (std.NoMatch()) return;
    if (vb::MsgBox(QStringLiteral("建议您不要修改标准数据，是否继续？"), vb::vbYesNo, QString()) != vb::vbYes)
        cancel = true;
}

void frmSubList_JX::tdbgSubList_JX_AfterColEdit(int col) {
    // The commit comes first because DEDJComput_JX receives only the machine's code, not the typed
    // value; if it fails, nothing is repriced.
    if (!basPublic::Grid_Update(*tdbgSubList_JX)) return;
    if (col <= 2) return;
    clsFile_DJ* file = djgui::SelectedFile();
    const dao::RecordsetPtr rs = datSubList_JX->Recordset();
    if (!file || !rs || rs->IsEOF() || rs->IsBOF()) return;
    // The price list follows the file's notice.
    file->DEDJComput_JX(static_cast<std::int16_t>(rs->Fields(QStringLiteral("JXCode")).Value().ToInt()));
    tdbgSubList_JX->Refresh();
}

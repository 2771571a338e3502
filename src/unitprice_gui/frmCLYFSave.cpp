#include "unitprice_gui/frmCLYFSave.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "database/FieldRanges.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/grid/GridEscapeKey.h"
#include "platform/grid/TabStrip.h"
#include "platform/gui/FormGui.h"
#include "platform/gui/ShellHost.h"
#include "platform/vb/MsgBox.h"
#include "unitprice_gui/DJPanesGui.h"
#include "unitprice_gui/frmSubList_CL.h"

frmCLYFSave::frmCLYFSave(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCLYFSave"));
    setWindowTitle(QStringLiteral("维护材料运输起迄地点数据"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    datCLYFSave = new grid::DataControl(this);
    datCLYFSave->setObjectName(QStringLiteral("datCLYFSave"));
    tdbgCLYFSave = new grid::DataGrid(this);
    tdbgCLYFSave->setObjectName(QStringLiteral("tdbgCLYFSave"));
    static const grid::ColumnDesc columns[] = {
        {u"起迄地点", "Where", 2000},  {u"运输工具", "ToolNo", 1000},
        grid::RangedColumn({u"t·km运价", "t_kmDJ", 900},
                           fieldranges::RangeOf(fieldranges::Place::Column, u"CLYFSave.t_kmDJ")),
        grid::RangedColumn({u"km运距", "kmValue", 800},
                           fieldranges::RangeOf(fieldranges::Place::Column, u"CLYFSave.kmValue")),
        {u"装卸费单价", "ZXDJ", 1000}, grid::QuantityColumn({u"装卸次数", "ZXCount", 800}),
        {u"其他费用", "QTDJ", 900},    grid::RateColumn({u"运价增加%", "AddRate", 900}),
    };
    grid::AddColumns(*tdbgCLYFSave, columns);
    grid::ValueItems& tools = tdbgCLYFSave->Columns(1)->ValueItemsRef();
    tools.presentation = grid::ValuePresentation::DropdownList;
    tools.translate = true;
    static const char16_t* const names[] = {u"自办运输", u"火车", u"汽车", u"船舶", u"马车", u"手推车", u"拖拉机"};
    for (int tool = 0; tool < 7; ++tool) tools.Add(platform::Variant(tool), QString::fromUtf16(names[tool]));
    tdbgCLYFSave->SetAllowAddNew(true);
    tdbgCLYFSave->SetAllowDelete(false);
    // A cleared place is the empty text, never Null: the freight legs match
    // places by equality.
    auto placeNotNull = [this](bool&) {
        if (tdbgCLYFSave->Columns(0)->Value().IsMissing())
            tdbgCLYFSave->Columns(0)->SetValue(QString(QLatin1String("")));
    };
    tdbgCLYFSave->on.BeforeUpdate = placeNotNull;
    tdbgCLYFSave->on.BeforeInsert = placeNotNull;
    // A refused row (a repeated place and means) is shown as a failed commit.
    tdbgCLYFSave->on.Error = [](const platform::Error& e) { vb::ShowError(e); };
    tdbgCLYFSave->on.ColResize = [this](int col, bool& cancel) {
        cancel = basPublic::Grid_ColWidthCheck(*tdbgCLYFSave, col);
    };
    tdbgCLYFSave->on.KeyDown = [this](int& key, int shift) {
        // Delete in an open cell editor deletes a character.
        if (key == grid::vbKeyDelete && shift == 0 && !tdbgCLYFSave->EditActive()) {
            key = 0;
            Data_Delete();
        }
    };
    // Escape with nothing to undo leaves as 退出 does.
    basPublic::Grid_EscapeKey(*tdbgCLYFSave, [this] { btnExit_Click(); });

    btnDel = new QPushButton(QStringLiteral("删除"), this);
    btnDel->setObjectName(QStringLiteral("btnDel"));
    connect(btnDel, &QPushButton::clicked, this, [this] { Data_Delete(); });
    btnExit = new QPushButton(QStringLiteral("退出"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExit_Click(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnDel);
    buttons->addWidget(btnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tdbgCLYFSave, 1);
    layout->addLayout(buttons);
    resize(760, 420);
    Form_Load();
}

frmCLYFSave::~frmCLYFSave() = default;

void frmCLYFSave::Run() {
    frmCLYFSave dialog;
    RunModal(dialog);
}

void frmCLYFSave::Form_Load() {
    basMain::Form_Center(this);
    if (!basMain::gclsDB_Tarvo) return;
    rs_ = basMain::gclsDB_Tarvo->Table_Get(QStringLiteral("CLYFSave"));
    datCLYFSave->SetRecordset(rs_);
    tdbgCLYFSave->SetDataSource(datCLYFSave);
}

void frmCLYFSave::Data_Delete() {
    if (!rs_) return;
    basPublic::Grid_Delete(rs_.get(), *tdbgCLYFSave);
}

void frmCLYFSave::btnExit_Click() { reject(); }

// Closing (退出, Escape, the close box) stores what is typed in a route as
// leaving its row would; a row the table refuses (the refusal shown) keeps
// the window open, to be corrected or dropped with Escape.
void frmCLYFSave::done(int result) {
    if (!unloaded_ && tdbgCLYFSave->DataChanged() && !basPublic::Grid_Update(*tdbgCLYFSave)) return;
    Form_Unload();
    QDialog::done(result);
}

// The freight grid offers the places as they now stand.
void frmCLYFSave::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    if (!frmSubList_CL::Exists()) return;
    frmSubList_CL& pane = frmSubList_CL::Instance();
    if (ShellHost_Get().Pane_Window(ShellHost::Pane::Bottom) != &pane) return;
    if (pane.tbSubList_CL->SelectedKey() == QStringLiteral("运费计算")) pane.optYFSet();
}

/*
 * Editor for the fee-rate standards, built on frmStandardEditor, which supplies the data control
 * and the grid. Rows appear once both a standard and a fee item are chosen: either choice leads to
 * Rows_Bind, which waits for the other. The number of the standard decides what is allowed, and
 * the hooks that refuse an action show their message themselves. Deleting and multiplying work on
 * the bound recordset, so they do nothing to the rates while none is bound.
 */
#include "feerate_gui/frmFLDE.h"

#include <QLabel>

#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/StandardText.h"
#include "database/clsDB_Tarvo.h"
#include "feerate/RateCoefficient.h"
#include "feerate/StandardText_FL.h"
#include "platform/dao/Dao.h"
#include "platform/grid/Controls.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/grid/HiddenColumns.h"
#include "platform/gui/CommandRegistry.h"
#include "platform/gui/ShellHost.h"
#include "platform/vb/MsgBox.h"

namespace {

using platform::Variant;

frmStandardEditor::Config FLConfig() {
    frmStandardEditor::Config c;
    c.label = QStringLiteral("标准名称：");
    c.comboWidth = 3375;
    c.dataName = QStringLiteral("datValue_FLDE");
    c.gridName = QStringLiteral("tdbgValue_FLDE");
    c.fType = Kinds::ToInt(FType::FLDE);
    // Given as functions, here and in registryLoad, so the program path and the database are read
    // when called and not while the configuration is built.
    c.folder = [] { return basMain::strAppPath + QStringLiteral("定额标准"); };
    c.registryLoad = [] { return basMain::gclsDB_Tarvo->FileName_Load(FType::FLDE, QString()); };
    c.dialogFiles = &StandardText::DialogFiles;
    c.fileTitle = &StandardText::StandardName;
    c.typedNameRenames = true;
    c.belowToolbar = true;
    return c;
}

// The grid's columns: the fee item's parameter and name, then its twelve
// rates, one per kind of work.
const grid::ColumnDesc kFLDEColumns[] = {
    grid::QuantityColumn({u"参数", "PValue", 700}),
    {u"名称", "Name", 2000},
    grid::RateColumn({u"人工土方", "Value1", 900, "0.000"}),
    grid::RateColumn({u"机械土方", "Value2", 900, "0.000"}),
    grid::RateColumn({u"汽车运土", "Value3", 900, "0.000"}),
    grid::RateColumn({u"人工石方", "Value4", 900, "0.000"}),
    grid::RateColumn({u"机械石方", "Value5", 900, "0.000"}),
    grid::RateColumn({u"高级路面", "Value6", 900, "0.000"}),
    grid::RateColumn({u"其他路面", "Value7", 900, "0.000"}),
    grid::RateColumn({u"构造物Ⅰ", "Value8", 900, "0.000"}),
    grid::RateColumn({u"构造物Ⅱ", "Value9", 900, "0.000"}),
    grid::RateColumn({u"技术复杂大桥", "Value10", 900, "0.000"}),
    grid::RateColumn({u"隧  道", "Value11", 900, "0.000"}),
    grid::RateColumn({u"钢桥上部", "Value12", 900, "0.000"}),
};
// The rate columns: grid column j shows field j + 2 of Value_FLDE.
constexpr int kFirstRate = 2, kLastRate = 13;

// 10 gives false, 11 and 100 give true, 101 gives false. The built-in standard 9 lies outside the
// band, which is why it can be copied and exported.
bool BuiltInBand(std::int32_t fid) { return fid > 10 && fid <= 100; }

}  // namespace

frmFLDE::frmFLDE() : frmStandardEditor(FLConfig()) {
    setObjectName(QStringLiteral("frmFLDE"));
    setWindowTitle(QStringLiteral("定制其他直接费、现场经费及间接费各单项费率"));
    // Second names for the base class's own control and grid, not new objects.
    datValue_FLDE = data_;
    tdbgValue_FLDE = grid_;
    auto px = [](int twips) { return grid::DataGrid::TwipsToPixels(twips); };

    lblList_FLDE = new QLabel(QStringLiteral("费率项目："), this);
    lblList_FLDE->setObjectName(QStringLiteral("Label1_1"));
    lblList_FLDE->setGeometry(px(4920), px(360), px(1200), px(300));
    cbList_FLDE = new grid::ComboBox(this);
    cbList_FLDE->setObjectName(QStringLiteral("cbList_FLDE"));
    // Three pixels higher and six taller than the label's row, which keeps the two centred on each
    // other.
    cbList_FLDE->setGeometry(px(6120), px(360) - 3, px(3375), px(300) + 6);
    cbList_FLDE->on.Click = [this] { cbList_FLDE_Click(); };
    chkP3 = new grid::CheckBox(QStringLiteral("乘系数时取3位小数"), this);
    chkP3->setObjectName(QStringLiteral("chkP3"));
    chkP3->setGeometry(px(9720), px(360), px(2400), px(300));

    tdbgValue_FLDE->SetHeadLines(2);
    grid::AddColumns(*tdbgValue_FLDE, kFLDEColumns);
    // The standard and the fee item of a new row.
    grid::AddHiddenColumns(*tdbgValue_FLDE, {"FID", "XM_ID"});
    // Split after the columns are added, hidden ones included, because the loop below gives each
    // existing column its side.
    tdbgValue_FLDE->AddSplit();
    for (int split = 0; split <= 1; ++split) {
        grid::GridSplit& s = tdbgValue_FLDE->Splits(split);
        // Columns 0 and 1 and the hidden 14 and 15 belong to the left split, the rates 2 to 13 to
        // the right one. A column added before the rates shifts these numbers and needs kFirstRate
        // and kLastRate changed with it.
        for (int col = 0; col < tdbgValue_FLDE->ColumnCount(); ++col)
            s.Column(col).member =
                split == 0 ? col < kFirstRate || col > kLastRate : col >= kFirstRate && col <= kLastRate;
    }
    // Columns can be selected in the rate split alone, since Multiply takes its range from there
    // and must not reach the parameter or the name.
    tdbgValue_FLDE->Splits(0).SetAllowColSelect(false);
    tdbgValue_FLDE->Splits(0).SetSizeMode(grid::SizeMode::NumberOfColumns);
    tdbgValue_FLDE->Splits(0).SetSize(2);
    tdbgValue_FLDE->Splits(1).SetRecordSelectors(false);
    // Closed until Standard_Bind knows which standard is shown.
    tdbgValue_FLDE->SetAllowAddNew(false);
    tdbgValue_FLDE->SetAllowUpdate(false);
    // Rows go through Data_Delete only, the Delete key included.
    tdbgValue_FLDE->SetAllowDelete(false);
    tdbgValue_FLDE->on.OnAddNew = [this] { tdbgValue_FLDE_OnAddNew(); };
    tdbgValue_FLDE->on.KeyDown = [this](int& keyCode, int) {
        // Delete in an open cell editor deletes a character.
        if (keyCode != grid::vbKeyDelete || tdbgValue_FLDE->EditActive()) return;
        // Clearing the code keeps the grid from handling the key as well.
        keyCode = 0;
        Data_Delete();
    };
    FeeItems_Load();
}

void frmFLDE::FeeItems_Load() {
    auto items = basMain::gclsDB_Tarvo->Database()->OpenRecordset(
        QStringLiteral("SELECT XM_ID, Name FROM List_FLDE ORDER BY XM_ID"), dao::dbOpenSnapshot);
    // The item's XM_ID travels as the entry's data, so Chosen_XMID needs no second query.
    for (; !items->IsEOF(); items->MoveNext())
        cbList_FLDE->AddItem(items->Fields(1).Value().ToString(), items->Fields(0).Value().ToInt());
    // No entry is preselected: Chosen_XMID then gives -1 and Rows_Bind waits for the user's
    // choice.
    cbList_FLDE->setCurrentIndex(-1);
}

std::int32_t frmFLDE::Chosen_XMID() const {
    const int index = cbList_FLDE->ListIndex();
    return index < 0 ? -1 : cbList_FLDE->ItemData(index);
}

void frmFLDE::Rows_Bind() {
    const std::int32_t fid = Chosen_FID();
    const std::int32_t xm = Chosen_XMID();
    // 0 stands for no standard and a negative number for no fee item. The grid keeps what it
    // showed until both are there.
    if (fid == 0 || xm < 0) return;
    datValue_FLDE->SetRecordset(basMain::gclsDB_Tarvo->Value_FLDE_Load(fid, xm));
    tdbgValue_FLDE->SetDataSource(datValue_FLDE);
}

void frmFLDE::Standard_Bind(std::int32_t fid) {
    const bool editable = fid != kBuiltIn;
    tdbgValue_FLDE->SetAllowAddNew(editable);
    tdbgValue_FLDE->SetAllowUpdate(editable);
    tdbgValue_FLDE->Splits(1).SetAllowColSelect(editable);
    // A selection made under an editable standard would otherwise stay on a grid where the user
    // can no longer change it.
    if (!editable) tdbgValue_FLDE->Splits(1).ClearSelCols();
    Rows_Bind();
}

void frmFLDE::Standard_Unbind() {
    datValue_FLDE->SetRecordset(nullptr);
    // Set again after the recordset is taken away, so that the grid takes up the emptied control.
    tdbgValue_FLDE->SetDataSource(datValue_FLDE);
}

void frmFLDE::cbList_FLDE_Click() {
    try {
        Rows_Bind();
    } catch (const std::exception& e) {
        Error_Show(e);
    }
}

void frmFLDE::tdbgValue_FLDE_OnAddNew() {
    // Both columns are hidden, so the user cannot fill them. Rows are loaded by these two numbers,
    // and a row without them would not come back under its standard and fee item.
    tdbgValue_FLDE->Columns(QStringLiteral("FID"))->SetValue(Variant(Chosen_FID()));
    tdbgValue_FLDE->Columns(QStringLiteral("XM_ID"))->SetValue(Variant(Chosen_XMID()));
}

bool frmFLDE::Copy_Refused() {
    if (!BuiltInBand(Current_FID())) return false;
    vb::MsgBox(QStringLiteral("除部颁标准外，不能复制系统内部其他标准！"));
    return true;
}

bool frmFLDE::Export_Refused() {
    if (!BuiltInBand(Current_FID())) return false;
    vb::MsgBox(QStringLiteral("除部颁标准外，不能导出系统内部其他标准！"));
    return true;
}

bool frmFLDE::Delete_Refused(std::int32_t fid) {
    // Covers 9 and 10 as well as the band up to 100, unlike the tests for copying and exporting.
    if (fid > 100) return false;
    vb::MsgBox(QStringLiteral("您不能删除系统内部标准！"));
    return true;
}

void frmFLDE::Rows_Copy(std::int32_t from, std::int32_t to) { basMain::gclsDB_Tarvo->Value_FLDE_Copy(from, to); }

void frmFLDE::Rows_Export(std::int32_t fid, const QString& path) {
    StandardText::Export(*basMain::gclsDB_Tarvo->Database(), feerate::Format_FLDE(), fid, path);
}

std::int32_t frmFLDE::Rows_Import(const QString& path, const QString& name) {
    return StandardText::Import(*basMain::gclsDB_Tarvo->Database(), feerate::Format_FLDE(), path, name);
}

void frmFLDE::Data_Delete() {
    if (!FileName_Check()) return;
    if (Chosen_FID() <= 100) {
        vb::MsgBox(QStringLiteral("您不能删除系统内部标准，如需更改，请与软件供应商联系！"));
        return;
    }
    // Empty while a standard is chosen but no fee item yet.
    const dao::RecordsetPtr rs = datValue_FLDE->Recordset();
    if (!rs) return;
    try {
        basPublic::Grid_Delete(rs.get(), *tdbgValue_FLDE);
    } catch (const std::exception& e) {
        Error_Show(e);
    }
}

bool frmFLDE::Multiply(float coefficient) {
    // True is returned on every path, the refusals and a failed write included; it does not tell
    // whether rates changed.
    if (!FileName_Check()) return true;
    if (Chosen_FID() == kBuiltIn) {
        vb::MsgBox(QStringLiteral("您不能更改系统内部标准！"));
        return true;
    }
    grid::GridSplit& rates = tdbgValue_FLDE->Splits(1);
    if (rates.SelStartCol() == -1) {
        // Every rate of the standard is replaced: 取消 is the default answer.
        if (!vb::AskDestructive(QStringLiteral("您将对表中所有数据乘系数！"), vb::vbOKCancel + vb::vbExclamation,
                                QStringLiteral("警告")))
            return true;
        // Selecting the twelve rate columns lets the code below read its range from the selection
        // in both cases.
        rates.SelectColumns(kFirstRate, kLastRate);
    }
    const dao::RecordsetPtr rs = datValue_FLDE->Recordset();
    if (!rs || rs->RecordCount() == 0) return true;
    basPublic::Grid_Update(*tdbgValue_FLDE);
    const int decimals = chkP3->Value() != 0 ? 3 : 2;
    const int first = rates.SelStartCol(), last = rates.SelEndCol();
    {
        const dao::ListPosition position(rs);
        try {
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
                rs->Edit();
                for (int col = first; col <= last; ++col) {
                    // Grid column 2 (Value1) is field 4 and column 13 (Value12) is field 15. The
                    // offset holds only while the recordset's field order and the grid's column
                    // order both stay as they are.
                    dao::Field& field = rs->Fields(col + 2);
                    const Variant v = field.Value();
                    // An empty rate counts as 0 and is stored as 0.
                    field.SetValue(
                        Variant(feerate::Rate_Multiply(v.IsNull() ? 0.0 : v.ToDouble(), coefficient, decimals)));
                }
                rs->Update();
            }
        } catch (const std::exception& e) {
            // A failure between Edit and Update leaves the row open; cancelling gives it back its
            // former rates before the message appears.
            if (rs->EditMode() != dao::dbEditNone) rs->CancelUpdate();
            Error_Show(e);
        }
    }
    tdbgValue_FLDE->Refresh();
    return true;
}

namespace feerate {

void StandardCommand_Register(CommandRegistry& commands) {
    // Registering builds no window: Instance() is first reached when the command runs.
    commands.Command_Add(QStringLiteral("mnuFLDE"), [] {
        ShellHost_Get().Child_Show(&frmFLDE::Instance());
        ShellHost_Get().CustomMenuEnable(true);
    });
}

}  // namespace feerate

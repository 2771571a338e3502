/*
 * Editor for progressive scales, in which each row is a band with a start and a rate. A band
 * depends on its neighbours, so a row is not judged alone: before a row is written or deleted,
 * Bands_Shown collects the scale as it would then stand and Bands_Check judges it. Reading the
 * grid instead of the recordset brings in values typed but not yet stored. Shipped scales are
 * shown read-only, and a scale in use cannot be deleted.
 */
#include "feerate_gui/frmJGDE.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "database/FieldRanges.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/ShippedFiles.h"
#include "database/clsDB_Tarvo.h"
#include "feerate/ProgressiveScales.h"
#include "platform/FlagGuard.h"
#include "platform/dao/Database.h"
#include "platform/grid/Controls.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/grid/HiddenColumns.h"
#include "platform/gui/CommandRegistry.h"
#include "platform/gui/ShellHost.h"
#include "platform/vb/MsgBox.h"

namespace {

using platform::Variant;

// Grid column numbers, which must follow the order of the columns array in the constructor, as
// Bands_Shown reads the cells by them.
constexpr int kStart = 0, kRate = 1;

frmStandardEditor::Config JGConfig() {
    frmStandardEditor::Config c;
    c.label = QStringLiteral("累进办法：");
    c.comboWidth = 4200;
    c.dataName = QStringLiteral("datValue_JGDE");
    c.gridName = QStringLiteral("tdbgValue_JGDE");
    c.fType = Kinds::ToInt(FType::JGDE);
    c.folder = [] { return basMain::strAppPath + QStringLiteral("定额标准"); };
    c.registryLoad = [] { return basMain::gclsDB_Tarvo->FileName_Load(FType::JGDE, QString()); };
    c.dialogFiles = &StandardText::DialogFiles;
    c.fileTitle = &StandardText::StandardName;
    c.typedNameRenames = true;
    // Leaves room above the grid for the note, which runs from 720 to 1020 twips.
    c.gridTop = 1080;
    return c;
}

dao::Database& Db() { return *basMain::gclsDB_Tarvo->Database(); }

}  // namespace

frmJGDE::frmJGDE() : frmStandardEditor(JGConfig()) {
    setObjectName(QStringLiteral("frmJGDE"));
    setWindowTitle(QStringLiteral("定制建管费累进费率"));
    datValue_JGDE = data_;
    tdbgValue_JGDE = grid_;
    auto px = [](int twips) { return grid::DataGrid::TwipsToPixels(twips); };

    btnNew = new QPushButton(QStringLiteral("新建累进办法"), this);
    btnNew->setObjectName(QStringLiteral("btnNew"));
    btnNew->setGeometry(px(5640), px(360) - 3, px(1600), px(300) + 6);
    connect(btnNew, &QPushButton::clicked, this, [this] { btnNew_Click(); });
    lblNote = new QLabel(QStringLiteral("每档的起点以万元计、费率以 % 计；第一档起点为 0，各档起点依次增大。"
                                        "系统自带的累进办法只能查看、另存和导出。"),
                         this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setGeometry(px(120), px(720), px(16000), px(300));

    const grid::ColumnDesc columns[] = {{u"起点（万元）", "Start", 1800, "0.###"},
                                        // A band's rate is a percentage, held to its row of the field ranges.
                                        grid::RangedColumn({u"费率（%）", "FLValue", 1800, "0.###"},
                                                           fieldranges::RangeOf(fieldranges::Place::Column,
                                                                                u"Value_JGDE.FLValue"))};
    grid::AddColumns(*tdbgValue_JGDE, columns);
    // Hidden, yet needed: OnAddNew writes the scale's number here, and the rows are loaded by it.
    grid::AddHiddenColumns(*tdbgValue_JGDE, {"FID"});
    tdbgValue_JGDE->SetAllowAddNew(false);
    tdbgValue_JGDE->SetAllowUpdate(false);
    // Bands go through Data_Delete only, the Delete key included.
    tdbgValue_JGDE->SetAllowDelete(false);
    tdbgValue_JGDE->on.OnAddNew = [this] {
        tdbgValue_JGDE->Columns(QStringLiteral("FID"))->SetValue(Variant(Chosen_FID()));
    };
    // Changed and new rows are announced by different events; both need the check, or one kind
    // could be stored unchecked.
    tdbgValue_JGDE->on.BeforeUpdate = [this](bool& cancel) { Row_Check(cancel); };
    tdbgValue_JGDE->on.BeforeInsert = [this](bool& cancel) { Row_Check(cancel); };
    tdbgValue_JGDE->on.KeyDown = [this](int& keyCode, int) {
        // Delete in an open cell editor deletes a character.
        if (keyCode != grid::vbKeyDelete || tdbgValue_JGDE->EditActive()) return;
        keyCode = 0;
        Data_Delete();
    };
    resize(px(9600), px(6000));
}

// The chosen scale's rows, lowest start first (a band added later shows at the
// end until the scale is chosen again).
void frmJGDE::Standard_Bind(std::int32_t fid) {
    if (fid == 0) return;
    // Decided anew at each binding, since the same grid shows shipped and users' scales in turn.
    const bool editable = !ShippedFiles::IsShipped(fid);
    tdbgValue_JGDE->SetAllowAddNew(editable);
    tdbgValue_JGDE->SetAllowUpdate(editable);
    datValue_JGDE->SetRecordset(basMain::gclsDB_Tarvo->Value_JGDE_Load(fid));
    tdbgValue_JGDE->SetDataSource(datValue_JGDE);
}

void frmJGDE::Standard_Unbind() {
    datValue_JGDE->SetRecordset(nullptr);
    tdbgValue_JGDE->SetDataSource(datValue_JGDE);
}

bool frmJGDE::Rename_Refused(std::int32_t fid) const { return ShippedFiles::IsShipped(fid); }

bool frmJGDE::Delete_Refused(std::int32_t fid) {
    // Tested first, so a shipped scale gets its own message and no search for its users is made.
    if (ShippedFiles::IsShipped(fid)) {
        vb::MsgBox(QStringLiteral("您不能删除系统内部标准！"));
        return true;
    }
    // Gives the text that names the user of the scale; empty means that nothing holds it back.
    const QString user = feerate::Scale_UsedBy(Db(), fid);
    if (user.isEmpty()) return false;
    vb::MsgBox(QStringLiteral("%1使用这一累进办法，不能删除。").arg(user));
    return true;
}

void frmJGDE::Rows_Copy(std::int32_t from, std::int32_t to) {
    // The target goes into %1 and the source into %2. Copying 101 to 102 selects the bands of 101
    // and inserts them with 102 as their FID. The target's own bands are not removed first.
    Db().Execute(QStringLiteral("INSERT INTO Value_JGDE (FID, Start, FLValue) SELECT %1, Start, FLValue FROM "
                                "Value_JGDE WHERE FID = %2")
                     .arg(to)
                     .arg(from));
}

void frmJGDE::Rows_Export(std::int32_t fid, const QString& path) {
    StandardText::Export(Db(), feerate::Format_JGDE(), fid, path);
}

std::int32_t frmJGDE::Rows_Import(const QString& path, const QString& name) {
    return feerate::Scale_Import(Db(), path, name);
}

bool frmJGDE::Bands_Shown(const std::vector<int>& dropped, std::vector<basPublic::JGBand>& bands) {
    grid::DataGrid& g = *tdbgValue_JGDE;
    // While a new band is typed, its row counts too: with three bands stored and the fourth typed
    // in row 3, four rows are read.
    const int rows = g.IsAddNewRow() ? g.Row() + 1 : g.RowCount();
    for (int row = 0; row < rows; ++row) {
        // Skipped before the tests for empty cells, so a half-filled band can be deleted without
        // being completed first.
        if (std::find(dropped.begin(), dropped.end(), row) != dropped.end()) continue;
        const Variant start = g.CellValue(row, kStart);
        const Variant rate = g.CellValue(row, kRate);
        if (start.IsMissing() || start.ToString().trimmed().isEmpty()) {
            vb::MsgBox(QStringLiteral("请填写这一档的起点（万元）。"));
            // bands may already hold the rows above, so a caller must not use it after false.
            return false;
        }
        if (rate.IsMissing() || rate.ToString().trimmed().isEmpty()) {
            vb::MsgBox(QStringLiteral("请填写这一档的费率（%）。"));
            return false;
        }
        basPublic::JGBand band;
        band.Start = start.ToDouble();
        band.FLValue = static_cast<float>(rate.ToDouble());
        bands.push_back(band);
    }
    // A band added later stands at the end of the grid: starts 0, 1000, 500 become 0, 500, 1000.
    // Equal starts end up side by side in their grid order.
    std::stable_sort(bands.begin(), bands.end(),
                     [](const basPublic::JGBand& a, const basPublic::JGBand& b) { return a.Start < b.Start; });
    return true;
}

// The row about to be written: the scale it leaves must be sound. While its
// message is open, a second attempt to leave the row (the mouse click that
// moved away is delivered again to the grid) is refused without a second box.
void frmJGDE::Row_Check(bool& cancel) {
    if (checking_) {
        cancel = true;
        return;
    }
    // Set only after the test above, and held while the message boxes below run their own event
    // loop, through which the grid can call in again.
    FlagGuard checking(checking_);
    std::vector<basPublic::JGBand> bands;
    if (!Bands_Shown({}, bands)) {
        cancel = true;
        return;
    }
    // The returned text is the message to show; an empty one means that the scale is sound.
    const QString fault = feerate::Bands_Check(bands);
    if (fault.isEmpty()) return;
    vb::MsgBox(fault);
    cancel = true;
}

void frmJGDE::Data_Delete() {
    if (!FileName_Check()) return;
    if (ShippedFiles::IsShipped(Chosen_FID())) {
        vb::MsgBox(QStringLiteral("您不能更改系统内部标准！"));
        return;
    }
    const dao::RecordsetPtr rs = datValue_JGDE->Recordset();
    if (!rs) return;
    grid::DataGrid& g = *tdbgValue_JGDE;
    std::vector<int> going;
    for (int row = 0; row < g.RowCount(); ++row)
        if (g.RowSelected(row)) going.push_back(row);
    // Without selected rows the current one goes, provided that it lies within the counted rows.
    if (going.empty() && g.Row() >= 0 && g.Row() < g.RowCount()) going.push_back(g.Row());
    if (going.empty()) return;
    std::vector<basPublic::JGBand> bands;
    // The check looks at what would be left: with starts 0, 500 and 1000 and row 1 going, it sees
    // 0 and 1000. It has to come before the deletion, which does not pass through Row_Check here.
    if (!Bands_Shown(going, bands)) return;
    const QString fault = feerate::Bands_Check(bands);
    if (!fault.isEmpty()) {
        vb::MsgBox(fault);
        return;
    }
    try {
        // Receives the grid and not the list in going, so the rows gathered above must be the ones
        // it takes itself: the selected rows, or else the current one.
        basPublic::Grid_Delete(rs.get(), g);
    } catch (const std::exception& e) {
        Error_Show(e);
    }
}

void frmJGDE::btnNew_Click() {
    try {
        const std::int32_t fid = feerate::Scale_New(Db());
        // The scale was made directly in the database, so the open list has to be read again
        // before FindFirst can reach it.
        rsFileName->Requery();
        rsFileName->FindFirst(QStringLiteral("FID=%1").arg(fid));
        const QString name = rsFileName->Fields(QStringLiteral("Name")).Value().ToString();
        cbFileName->AddItem(name, fid);
        // The new scale was added last, so the last index selects it.
        cbFileName->SetListIndex(cbFileName->ListCount() - 1);
    } catch (const std::exception& e) {
        Error_Show(e);
    }
}

namespace feerate {

void ScaleCommand_Register(CommandRegistry& commands) {
    // The window is made when the command first runs, not at registration. It is shown before the
    // custom-standard commands are enabled.
    commands.Command_Add(QStringLiteral("mnuJGDE"), [] {
        ShellHost_Get().Child_Show(&frmJGDE::Instance());
        ShellHost_Get().CustomMenuEnable(true);
    });
}

}  // namespace feerate

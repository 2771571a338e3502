/*
 * Edits the supply price lists on top of the shared standard editor: CLGYConfig tells the base
 * what to load, and the overrides supply the rows. Standard_Bind gives the data control the rows
 * of the chosen list and sets the grid's rights by comparing the list number with kFirstOwn.
 * Entries are then checked cell by cell, and a new row is stamped with the chosen list's FID. Row
 * deletion goes through Data_Delete, while copy, export and import pass straight to the database
 * helpers.
 */
#include "unitprice_gui/frmCLGYSave.h"

#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/StandardText.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/grid/GridDeleteKey.h"
#include "platform/grid/HiddenColumns.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "unitprice/StandardText_DJ.h"
#include "unitprice/clsDB_Tarvo_DJ.h"

namespace {

using platform::Variant;

frmStandardEditor::Config CLGYConfig() {
    frmStandardEditor::Config c;
    c.label = QStringLiteral("文件名称：");
    c.comboWidth = 4575;
    c.dataName = QStringLiteral("datCLGYSave");
    c.gridName = QStringLiteral("tdbgCLGYSave");
    c.fType = Kinds::ToInt(FType::CLGY);
    // The folder and the registry are given as functions, so the path and the database are read
    // when the base calls them, not when the form is made.
    c.folder = [] { return basMain::strAppPath + QStringLiteral("材料供应"); };
    c.registryLoad = [] { return basMain::gclsDB_Tarvo->FileName_Load(FType::CLGY, QString()); };
    c.dialogFiles = &StandardText::DialogFiles;
    c.fileTitle = &StandardText::StandardName;
    c.chooseLastAtOpening = true;
    return c;
}

}  // namespace

frmCLGYSave::frmCLGYSave() : frmStandardEditor(CLGYConfig()) {
    setObjectName(QStringLiteral("frmCLGYSave"));
    setWindowTitle(QStringLiteral("维护材料供应价"));
    // Second names for the base's two controls, which must exist before this body runs because the
    // columns are added to the grid at once.
    datCLGYSave = data_;
    tdbgCLGYSave = grid_;

    // The order matters: tdbgCLGYSave_BeforeColUpdate checks the columns at positions 0, 4 and 7
    // and fills 1 and 2 by number.
    static const grid::ColumnDesc columns[] = {
        {u"代号", "Code", 700, "", 11},
        {u"名称", "Name", 2000},
        {u"单位", "Unit", 600},
        {u"供应地点", "Where", 1500, "", 22},
        {u"供应价格", "DJValue", 1000, "0.00", 22},
        {u"规格", "Note", 1200, "", 14},
        {u"联系电话", "Tel", 1300, "", 14},
        {u"上一期价格", "DJLast", 1000, "0.00", 14},
    };
    grid::AddColumns(*tdbgCLGYSave, columns);
    // The standard of a new row, set when the row starts.
    grid::AddHiddenColumns(*tdbgCLGYSave, {"FID"});

    // The rights stay off until Standard_Bind has a list to judge.
    tdbgCLGYSave->SetAllowAddNew(false);
    tdbgCLGYSave->SetAllowUpdate(false);
    tdbgCLGYSave->SetAllowDelete(false);
    tdbgCLGYSave->on.BeforeColUpdate = [this](int col, const Variant&, bool& cancel) {
        tdbgCLGYSave_BeforeColUpdate(col, cancel);
    };
    tdbgCLGYSave->on.OnAddNew = [this] { tdbgCLGYSave_OnAddNew(); };
    // Delete deletes the rows of a standard the user may edit, after the question.
    basPublic::Grid_DeleteKey(*tdbgCLGYSave, [this] {
        // AllowUpdate carries the decision of Standard_Bind, so on a shipped list the key does
        // nothing and the message of Data_Delete does not appear.
        if (tdbgCLGYSave->AllowUpdate()) Data_Delete();
    });
}

void frmCLGYSave::Standard_Bind(std::int32_t fid) {
    // List 107 is read-only, list 108 is the first that takes edits and new rows.
    const bool editable = fid >= kFirstOwn;
    tdbgCLGYSave->SetAllowAddNew(editable);
    tdbgCLGYSave->SetAllowUpdate(editable);
    tdbgCLGYSave->SetAllowDelete(false);  // rows go through Data_Delete, the Delete key included
    datCLGYSave->SetRecordset(unitprice::CLGYSave_Load(*basMain::gclsDB_Tarvo, fid));
    tdbgCLGYSave->SetDataSource(datCLGYSave);
}

void frmCLGYSave::Standard_Unbind() {
    // Data_Delete tests for this null recordset before it does anything.
    datCLGYSave->SetRecordset(nullptr);
    tdbgCLGYSave->SetDataSource(datCLGYSave);
}

// True stops the deletion of the whole list, and the user has been told by then; an own list gives
// false without a message.
bool frmCLGYSave::Delete_Refused(std::int32_t fid) {
    if (fid >= kFirstOwn) return false;
    vb::MsgBox(QStringLiteral("您不能删除系统内部标准！"));
    return true;
}

void frmCLGYSave::Rows_Copy(std::int32_t from, std::int32_t to) {
    unitprice::CLGYSave_Copy(*basMain::gclsDB_Tarvo, from, to);
}

void frmCLGYSave::Rows_Export(std::int32_t fid, const QString& path) {
    // Export and Rows_Import name the same format, so a change to Format_CLGY affects both
    // directions.
    StandardText::Export(*basMain::gclsDB_Tarvo->Database(), unitprice::Format_CLGY(), fid, path);
}

std::int32_t frmCLGYSave::Rows_Import(const QString& path, const QString& name) {
    return StandardText::Import(*basMain::gclsDB_Tarvo->Database(), unitprice::Format_CLGY(), path, name);
}

void frmCLGYSave::Data_Delete() {
    const dao::RecordsetPtr rs = datCLGYSave->Recordset();
    // The test for 0 has to come first: 0 is also below kFirstOwn and would otherwise bring up the
    // message about shipped lists.
    if (!rs || Chosen_FID() == 0) return;
    if (Chosen_FID() < kFirstOwn) {
        vb::MsgBox(QStringLiteral("您不能删除系统内部标准，如需更改，请与软件供应商联系！"));
        return;
    }
    try {
        basPublic::Grid_Delete(rs.get(), *tdbgCLGYSave);
    } catch (const std::exception& e) {
        Error_Show(e);
    }
}

// The code and the two prices take numbers only; the telephone any text. A
// code accepted while a row is being added is looked up in the resource
// dictionary: a known code fills the name and the unit (those not empty), an
// unknown one fills nothing.
void frmCLGYSave::tdbgCLGYSave_BeforeColUpdate(int col, bool& cancel) {
    if (col != 0 && col != 4 && col != 7) return;
    const QString text = tdbgCLGYSave->Columns(col)->Text();
    if (!vb::IsNumeric(Variant(text))) {
        vb::MsgBox(QStringLiteral("请输入数字！"));
        cancel = true;
        return;
    }
    // A code changed in a stored row ends here, so its name and unit stay as they are.
    if (col != 0 || !tdbgCLGYSave->IsAddNewRow()) return;
    // A standard exception from the conversion or the lookup is shown and cancels the entry, so
    // the code is not accepted; an unknown code returns without cancelling.
    try {
        const auto dictionary = basMain::gclsDB_Tarvo->Table_Get(QStringLiteral("List_DEDJ"));
        dictionary->Seek(QStringLiteral("="), {vb::CInt(Variant(text))});
        if (dictionary->NoMatch()) return;
        const QString name = dictionary->Fields(QStringLiteral("Name")).Value().ToString();
        const QString unit = dictionary->Fields(QStringLiteral("Unit")).Value().ToString();
        if (!name.isEmpty()) tdbgCLGYSave->Columns(1)->SetValue(Variant(name));
        if (!unit.isEmpty()) tdbgCLGYSave->Columns(2)->SetValue(Variant(unit));
    } catch (const std::exception& e) {
        Error_Show(e);
        cancel = true;
    }
}

void frmCLGYSave::tdbgCLGYSave_OnAddNew() {
    // The FID is read when the row starts, which ties the row to the list chosen at that moment.
    tdbgCLGYSave->Columns(QStringLiteral("FID"))->SetValue(Variant(Chosen_FID()));
}

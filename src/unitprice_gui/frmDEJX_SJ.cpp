#include "unitprice_gui/frmDEJX_SJ.h"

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
#include "platform/grid/RecordsetSource.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "unitprice/StandardText_DJ.h"
#include "unitprice/clsDB_Tarvo_DJ.h"
#include "unitprice_gui/DJPanesGui.h"

namespace {

using platform::Variant;

frmStandardEditor::Config SJConfig() {
    frmStandardEditor::Config c;
    c.label = QStringLiteral("标准名称：");
    c.comboWidth = 3375;
    c.dataName = QStringLiteral("datDEJX_SJ");
    c.gridName = QStringLiteral("tdbgDEJX_SJ");
    c.fType = Kinds::ToInt(FType::SJDE);
    c.folder = [] { return basMain::strAppPath + QStringLiteral("定额标准"); };
    c.registryLoad = [] { return basMain::gclsDB_Tarvo->FileName_Load(FType::SJDE, QString()); };
    c.dialogFiles = &StandardText::DialogFiles;
    c.fileTitle = &StandardText::StandardName;
    return c;
}

double Number(const Variant& v) { return v.IsMissing() ? 0.0 : v.ToDouble(); }

// The rows of a standard joined with the dictionary's names. A new row is a
// DEJX_SJ row; the name typed into it names the machine in the dictionary,
// which the row shows through the join (the name is written first, by the
// row's code; the dictionary row exists since the code was typed).
class RoadFeeRows : public grid::RecordsetSource {
public:
    using RecordsetSource::RecordsetSource;
    int InsertRow(const std::vector<grid::CellChange>& changes) override {
        std::vector<grid::CellChange> rest;
        const grid::CellChange* name = nullptr;
        Variant code;
        for (const grid::CellChange& c : changes) {
            if (c.field.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0) {
                name = &c;
                continue;
            }
            if (c.field.compare(QLatin1String("JXCode"), Qt::CaseInsensitive) == 0) code = c.value;
            rest.push_back(c);
        }
        if (name && vb::IsNumeric(code))
            basMain::gclsDB_Tarvo->Database()->Execute(
                QStringLiteral("UPDATE List_DEDJ SET Name = :name WHERE Code = :code"),
                {{QStringLiteral("name"), name->value}, {QStringLiteral("code"), Variant(vb::CInt(code))}});
        return RecordsetSource::InsertRow(rest);
    }
};

}  // namespace

frmDEJX_SJ::frmDEJX_SJ() : frmStandardEditor(SJConfig()) {
    setObjectName(QStringLiteral("frmDEJX_SJ"));
    setWindowTitle(QStringLiteral("定制养路费车船税"));
    datDEJX_SJ = data_;
    tdbgDEJX_SJ = grid_;

    static const grid::ColumnDesc columns[] = {
        {u"代号", "JXCode", 700, "", 11},
        {u"名称", "Name", 2400},
        {u"合计", "SJValue", 900},
        {u"  养路费  (元/吨.月)", "JE_tm_YL", 1300, "", 22},
        {u"  使用税  (元/吨.年)", "JE_ty_SJ", 1300, "", 22},
        grid::QuantityColumn({u"养路费计量吨", "t_YL", 1200, "", 14}),
        grid::QuantityColumn({u"使用税计量吨", "t_SJ", 1200, "", 14}),
        grid::QuantityColumn({u"年工作月", "m_y", 900, "", 14}),
        grid::QuantityColumn({u"年工作台班", "Works_y", 1000, "", 14}),
    };
    grid::AddColumns(*tdbgDEJX_SJ, columns);
    // The standard of a new row, set when the row starts.
    grid::AddHiddenColumns(*tdbgDEJX_SJ, {"FID"});

    tdbgDEJX_SJ->SetAllowAddNew(false);
    tdbgDEJX_SJ->SetAllowUpdate(false);
    tdbgDEJX_SJ->SetAllowDelete(false);
    tdbgDEJX_SJ->on.BeforeColUpdate = [this](int col, const Variant&, bool& cancel) {
        tdbgDEJX_SJ_BeforeColUpdate(col, cancel);
    };
    tdbgDEJX_SJ->on.AfterColUpdate = [this](int col) { tdbgDEJX_SJ_AfterColUpdate(col); };
    tdbgDEJX_SJ->on.OnAddNew = [this] { tdbgDEJX_SJ_OnAddNew(); };
    // A machine's name typed is written into the resource dictionary.
    tdbgDEJX_SJ->on.AfterInsert = [] { djgui::Resources_Written(); };
    tdbgDEJX_SJ->on.AfterUpdate = [] { djgui::Resources_Written(); };
    // Delete deletes the rows of a standard the user may edit, after the question.
    basPublic::Grid_DeleteKey(*tdbgDEJX_SJ, [this] {
        if (tdbgDEJX_SJ->AllowUpdate()) Data_Delete();
    });
}

void frmDEJX_SJ::Standard_Bind(std::int32_t fid) {
    const bool editable = fid != kBuiltIn;
    tdbgDEJX_SJ->SetAllowAddNew(editable);
    tdbgDEJX_SJ->SetAllowUpdate(editable);
    tdbgDEJX_SJ->SetAllowDelete(false);  // rows go through Data_Delete, the Delete key included
    datDEJX_SJ->SetSource(std::make_shared<RoadFeeRows>(unitprice::DEJX_SJ_Load(*basMain::gclsDB_Tarvo, fid)));
    tdbgDEJX_SJ->SetDataSource(datDEJX_SJ);
}

void frmDEJX_SJ::Standard_Unbind() {
    datDEJX_SJ->SetRecordset(nullptr);
    tdbgDEJX_SJ->SetDataSource(datDEJX_SJ);
}

bool frmDEJX_SJ::Delete_Refused(std::int32_t fid) {
    if (fid != kBuiltIn) return false;
    vb::MsgBox(QStringLiteral("您不能删除系统内部标准！"));
    return true;
}

void frmDEJX_SJ::Rows_Copy(std::int32_t from, std::int32_t to) {
    unitprice::DEJX_SJ_Copy(*basMain::gclsDB_Tarvo, from, to);
}

void frmDEJX_SJ::Rows_Export(std::int32_t fid, const QString& path) {
    StandardText::Export(*basMain::gclsDB_Tarvo->Database(), unitprice::Format_SJ(), fid, path);
}

std::int32_t frmDEJX_SJ::Rows_Import(const QString& path, const QString& name) {
    return StandardText::Import(*basMain::gclsDB_Tarvo->Database(), unitprice::Format_SJ(), path, name);
}

void frmDEJX_SJ::Data_Delete() {
    const dao::RecordsetPtr rs = datDEJX_SJ->Recordset();
    if (!rs || Chosen_FID() == 0) return;
    if (Chosen_FID() == kBuiltIn) {
        vb::MsgBox(QStringLiteral("您不能删除系统内部标准，如需更改，请与软件供应商联系！"));
        return;
    }
    try {
        basPublic::Grid_Delete(rs.get(), *tdbgDEJX_SJ);
    } catch (const std::exception& e) {
        Error_Show(e);
    }
}

// Every column but the name takes numbers only (a cleared cell too is refused).
// While a row is being added, an accepted change looks the row's code up in the
// resource dictionary: an unknown code gets a dictionary row of its own (IsNew),
// which the name typed in column 1 then names; a known code fills the name.
void frmDEJX_SJ::tdbgDEJX_SJ_BeforeColUpdate(int col, bool& cancel) {
    if (col != 1 && !vb::IsNumeric(Variant(tdbgDEJX_SJ->Columns(col)->Text()))) {
        vb::MsgBox(QStringLiteral("请输入数字！"));
        cancel = true;
        return;
    }
    if (!tdbgDEJX_SJ->IsAddNewRow()) return;
    const QString code = tdbgDEJX_SJ->Columns(0)->Text().trimmed();
    if (!vb::IsNumeric(Variant(code))) return;  // nothing to look up yet
    try {
        const auto dictionary = basMain::gclsDB_Tarvo->Table_Get(QStringLiteral("List_DEDJ"));
        dictionary->Seek(QStringLiteral("="), {vb::CInt(Variant(code))});
        if (dictionary->NoMatch()) {
            dictionary->AddNew();
            dictionary->Fields(QStringLiteral("Code")).SetValue(Variant(code));
            dictionary->Fields(QStringLiteral("IsNew")).SetValue(Variant(true));
            dictionary->Update();
            return;
        }
        const QString name = dictionary->Fields(QStringLiteral("Name")).Value().ToString();
        if (!name.isEmpty() && col != 1) tdbgDEJX_SJ->Columns(1)->SetValue(Variant(name));
    } catch (const std::exception& e) {
        Error_Show(e);
        cancel = true;
    }
}

void frmDEJX_SJ::tdbgDEJX_SJ_AfterColUpdate(int col) {
    if (col > 2) SJComput();
}

void frmDEJX_SJ::tdbgDEJX_SJ_OnAddNew() {
    tdbgDEJX_SJ->Columns(QStringLiteral("FID"))->SetValue(Variant(Chosen_FID()));
}

void frmDEJX_SJ::SJComput() {
    basPublic::Grid_Update(*tdbgDEJX_SJ);
    const dao::RecordsetPtr rs = datDEJX_SJ->Recordset();
    if (!rs || rs->IsEOF() || rs->IsBOF()) return;
    try {
        auto value = [&rs](const char* field) { return Number(rs->Fields(QString::fromLatin1(field)).Value()); };
        const double works = value("Works_y");
        if (works == 0) {
            vb::MsgBox(QStringLiteral("年工作台班不能为零！机械代号：") +
                       rs->Fields(QStringLiteral("JXCode")).Value().ToString());
            return;
        }
        const double total =
            (value("JE_tm_YL") * value("t_YL") * value("m_y") + value("JE_ty_SJ") * value("t_SJ")) / works;
        rs->Edit();
        rs->Fields(QStringLiteral("SJValue")).SetValue(Variant(vb::Format(Variant(total), QStringLiteral("0.00"))));
        rs->Update();
        tdbgDEJX_SJ->Refresh();
    } catch (const std::exception& e) {
        if (rs->EditMode() != dao::dbEditNone) rs->CancelUpdate();
        Error_Show(e);
    }
}

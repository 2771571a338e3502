/*
 * Reads quota codes from a text template, looks each one up in the system library of its band, and
 * appends the ticked ones to the selected cost file. Form_Load fills the fee classes and template
 * names, cbFileName_Click rebuilds table_ for the chosen template, and btnOK_Click turns its
 * ticked rows into quota lines. The grid shows table_ itself, so the user's ticks have to be
 * committed to that array before it is read.
 */
#include "quota_gui/frmFXDESelect.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "feerate/clsFile_FL.h"
#include "itemlist/ItemListView.h"
#include "platform/Errors.h"
#include "platform/VariantArray.h"
#include "platform/dao/Dao.h"
#include "platform/grid/Controls.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/grid/GridEscapeKey.h"
#include "platform/gui/FormGui.h"
#include "platform/vb/App.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/TextFile.h"
#include "project/clsFiles_DE.h"
#include "project/clsFiles_FL.h"
#include "project/clsProject.h"
#include "quota/clsFile_DE.h"
#include "quota_gui/QuotaWindowsGui.h"

namespace {
// Positions in table_ and in the grid's column list alike, so both must keep this order. kTplCols
// is the number of columns and has to stay last.
enum TemplateCol { kTplNo = 0, kTplTick = 1, kTplCode = 2, kTplName = 3, kTplUnit = 4, kTplPrice = 5, kTplCols = 6 };

// Ends in a slash, because callers append the bare file name to it.
QString TemplateFolder() { return basMain::strAppPath + QStringLiteral("分项模板/"); }

// The system library of a code's band linked to the project, or nullptr.
std::shared_ptr<clsFile_DE> LibraryOf(std::int32_t code) {
    // A code outside the known bands has an empty key and is not looked up. Callers must also
    // expect nullptr for a band whose library the project does not link.
    const QString key = basPublic::DEID_FileKey(code);
    if (key.isEmpty() || !basMain::gclsProject) return nullptr;
    return basMain::gclsProject->mFiles_DE().Item(key);
}
}  // namespace

// Builds the controls and their handlers only; the lists stay empty until Form_Load. table_ exists
// from here on, so CellTip can ask for its row count before a template is read.
frmFXDESelect::frmFXDESelect(QWidget* parent) : QDialog(parent), table_(std::make_shared<VariantArray>()) {
    setObjectName(QStringLiteral("frmFXDESelect"));
    setWindowTitle(QStringLiteral("从分项模板选择定额子目"));
    setModal(true);
    resize(640, 420);

    cbFileName = new grid::ComboBox(this);
    cbFileName->setObjectName(QStringLiteral("cbFileName"));
    cbFileName->on.Click = [this] { cbFileName_Click(); };
    tdbgFXDESelect = new grid::DataGrid(this);
    tdbgFXDESelect->setObjectName(QStringLiteral("tdbgFXDESelect"));
    tdbgFXDESelect->SetCaption(QStringLiteral("选择定额子目"));
    // Columns of the template array, by position; only the tick is the user's.
    static const grid::ColumnDesc columns[kTplCols] = {
        {u"序号", "", 500, "", 0, true}, {u"选定", "", 500},
        {u"编号", "", 900, "", 0, true}, {u"名称", "", 2600, "", 0, true},
        {u"单位", "", 700, "", 0, true}, {u"基价", "", 800, "", 0, true}};
    grid::AddColumns(*tdbgFXDESelect, columns);
    tdbgFXDESelect->Columns(kTplTick)->ValueItemsRef().presentation = grid::ValuePresentation::CheckBox;
    // Rows come from the template alone, so adding and deleting are off, while updating stays on
    // for the ticks.
    tdbgFXDESelect->SetAllowAddNew(false);
    tdbgFXDESelect->SetAllowDelete(false);
    tdbgFXDESelect->SetAllowUpdate(true);
    tdbgFXDESelect->SetCellTipsDelay(1000);
    // The grid passes a row counted from the first visible one. With the grid scrolled to row 10,
    // visible row 3 is array row 13. Negative rows lie outside the data and get no tip.
    tdbgFXDESelect->on.FetchCellTips = [this](int, int, int row, QString& tip, bool, grid::TipStyle&) {
        if (row >= 0) tip = CellTip(tdbgFXDESelect->FirstRow() + row);
    };
    cbFL = new grid::ComboBox(this);
    cbFL->setObjectName(QStringLiteral("cbFL"));
    cbFL->setEditable(false);  // a list to choose from: no typed text reaches the rows
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
    // Enter in the two lists is 确定 (the template and the fee class are
    // chosen with the arrows); Escape in the grid with nothing to undo is 取消.
    btnOK->setDefault(true);
    for (grid::ComboBox* list : {cbFileName, cbFL})
        list->on.KeyPress = [this](int& key) {
            // The key is set to zero before the click, so that the list does not handle the same
            // Enter again.
            if (key != grid::vbKeyReturn) return;
            key = 0;
            btnOK->click();
        };
    basPublic::Grid_EscapeKey(*tdbgFXDESelect, [this] { btnCancel_Click(); });

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("选择分项模板："), this));
    top->addWidget(cbFileName, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("默认取费："), this));
    bottom->addWidget(cbFL, 1);
    bottom->addWidget(btnOK);
    bottom->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tdbgFXDESelect, 1);
    layout->addLayout(bottom);
}

frmFXDESelect::~frmFXDESelect() = default;

void frmFXDESelect::Run() {
    // The dialog lives on the stack and is loaded before exec, which returns once accept or reject
    // has ended it.
    frmFXDESelect dialog;
    dialog.Form_Load();
    dialog.exec();
}

void frmFXDESelect::Form_Load() {
    basMain::Form_Center(this);
    // Fee classes of the cost file's fee-rate file; none in a project without
    // fee-rate files (proposal estimates), whose files have no such property.
    clsFile_XX* xx = quota::SelectedCostFile();
    if (xx && basMain::gclsProject && ProjectKind().feeRateFile) {
        const auto fid = xx->FID_FL();
        const std::shared_ptr<clsFile_FL> fl =
            basMain::gclsProject->mFiles_FL().Item(basPublic::File_Key(FType::FL, fid));
        if (fl && fl->rsList && fl->rsList->RecordCount() > 0) {
            // Walking a clone leaves the current row of the shared fee list alone.
            const auto rows = fl->rsList->Clone();
            for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
                const platform::Variant code = rows->Fields(QStringLiteral("Code")).Value();
                // The text is for the user and the item data for btnOK_Click: class 3 is listed as
                // "3)" and its name, and carries the number 3 that is later written to FLNo.
                cbFL->AddItem(
                    code.ToString() + QStringLiteral(")") + rows->Fields(QStringLiteral("Name")).Value().ToString(),
                    code.ToInt());
            }
            cbFL->SetListIndex(0);
        }
    }
    // The array is bound with no rows before any template is chosen, so the grid has a valid
    // source even when the folder holds no text files.
    table_->ReDim(0, kTplCols);
    tdbgFXDESelect->SetArray(table_);
    const QStringList names = vb::ListFiles(TemplateFolder(), QStringLiteral("*.txt"));
    for (const QString& name : names) cbFileName->AddItem(name);
    if (!names.isEmpty()) cbFileName->SetListIndex(0);
}

// Gathers the rows in a local vector first, since the number of array rows is known only after the
// lookups. The table is replaced on each run, and with it the user's earlier ticks.
void frmFXDESelect::cbFileName_Click() {
    struct Row {
        std::int32_t code;
        QString name, unit;
        std::int32_t price;
    };
    std::vector<Row> rows;
    QStringList missing;  // the lines whose quota the library lacks, named in one message
    if (cbFileName->ListIndex() >= 0) {
        QStringList lines;
        // A file that cannot be read shows its error and leaves lines empty, so the table ends up
        // empty rather than keeping the rows of the previous template.
        try {
            lines = vb::ReadTextLines(TemplateFolder() + cbFileName->Text());
        } catch (const platform::Error& e) {
            vb::ShowError(e);
        }
        for (const QString& line : lines) {
            const QString text = line.trimmed();
            bool whole = false;
            const qlonglong number = text.toLongLong(&whole);
            // The lower bound is exclusive and the upper one inclusive: 1000 is passed over, 1001
            // and 10000000 are taken. Testing the 64-bit number before the cast also ensures that
            // it fits 32 bits.
            if (!whole || number <= 1000 || number > 10000000) continue;
            const auto code = static_cast<std::int32_t>(number);
            const std::shared_ptr<clsFile_DE> lib = LibraryOf(code);
            // A library that is not linked drops the line silently; only a code that a linked
            // library lacks is reported as missing.
            if (!lib || !lib->tblSubList) continue;
            dao::Recordset& quotas = *lib->tblSubList;
            quotas.Seek(QStringLiteral("="), {code});
            if (quotas.NoMatch()) {
                missing << line;
                continue;
            }
            // A null price becomes 0; others are rounded to whole units with halves away from
            // zero, so 12.5 is shown as 13.
            const platform::Variant price = quotas.Fields(QStringLiteral("DE999")).Value();
            rows.push_back({code, quotas.Fields(QStringLiteral("Name")).Value().ToString(),
                            quotas.Fields(QStringLiteral("Unit")).Value().ToString(),
                            price.IsNull() ? 0 : static_cast<std::int32_t>(std::lround(price.ToDouble()))});
        }
    }
    // "找不到定额 1001001、1001002": one box for the whole template.
    if (!missing.isEmpty()) vb::MsgBox(QStringLiteral("找不到定额 ") + missing.join(QStringLiteral("、")));
    table_->ReDim(static_cast<int>(rows.size()), kTplCols);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const Row& row = rows[static_cast<size_t>(r)];
        // The number shown starts at 1, while array rows start at 0.
        table_->SetValue(r, kTplNo, platform::Variant(static_cast<std::int32_t>(r + 1)));
        table_->SetValue(r, kTplTick, platform::Variant(true));
        table_->SetValue(r, kTplCode, platform::Variant(row.code));
        table_->SetValue(r, kTplName, platform::Variant(row.name));
        table_->SetValue(r, kTplUnit, platform::Variant(row.unit));
        table_->SetValue(r, kTplPrice, platform::Variant(row.price));
    }
    tdbgFXDESelect->Refresh();
}

// Closes the dialog in any case, but appends nothing when no row is ticked or the cost file has no
// open item lines.
void frmFXDESelect::btnOK_Click() {
    // A tick still being edited in the grid reaches table_ only with this commit, so it has to
    // come before the rows are read.
    basPublic::Grid_Update(*tdbgFXDESelect);
    // The dialog is hidden before the item list takes the focus; exec itself ends only with
    // accept() at the bottom.
    hide();
    if (ItemListView* items = ItemListView::Get()) items->FocusSubList();
    clsFile_XX* xx = quota::SelectedCostFile();
    std::vector<std::int32_t> codes;
    for (int r = 0; r < table_->RowCount(); ++r) {
        const platform::Variant tick = table_->Value(r, kTplTick);
        // A null or empty tick counts as not ticked.
        if (!tick.IsNull() && !tick.IsEmpty() && tick.ToBool()) codes.push_back(table_->Value(r, kTplCode).ToInt());
    }
    if (xx && xx->rsSubList && !codes.empty()) {
        dao::Recordset& rs = *xx->rsSubList;
        // New lines continue after the highest DECount, not after the number of lines: with 1, 2
        // and 5 present, two ticked quotas get 6 and 7. Null numbers are ignored, and an item
        // without lines starts at 1. The clone keeps rs on its row during the search.
        std::int32_t last = 0;
        const auto copy = rs.Clone();
        if (copy->RecordCount() > 0)
            for (copy->MoveFirst(); !copy->IsEOF(); copy->MoveNext()) {
                const platform::Variant n = copy->Fields(QStringLiteral("DECount")).Value();
                if (!n.IsNull()) last = std::max(last, n.ToInt());
            }
        // The hourglass and the status text appear only for two or more quotas. The guard sits in
        // an optional so that it can be started on a condition and still last until the whole
        // batch is done.
        std::optional<vb::HourglassGuard> busy;
        if (codes.size() > 1) busy.emplace();
        for (std::int32_t code : codes) {
            if (codes.size() > 1) vb::SetStatusText(QStringLiteral("选入定额：") + QString::number(code));
            rs.AddNew();
            rs.Fields(QStringLiteral("FID")) = platform::Variant(xx->FID());
            rs.Fields(QStringLiteral("DECount")) = platform::Variant(static_cast<std::int16_t>(++last));
            rs.Fields(QStringLiteral("WBS")) = platform::Variant(xx->WBS());
            rs.Fields(QStringLiteral("DECode")) = platform::Variant(code);
            // With no fee class in the list, FLNo is not written here.
            if (cbFL->ListIndex() >= 0)
                rs.Fields(QStringLiteral("FLNo")) =
                    platform::Variant(static_cast<std::int16_t>(cbFL->ItemData(cbFL->ListIndex())));
            rs.Update();
            // After Update a DAO recordset is back on the record that was current before AddNew.
            // Moving to LastModified makes the new line current, which has to happen before
            // SubList_AfterInsert is called for it.
            rs.SetBookmark(rs.LastModified());
            xx->SubList_AfterInsert(true);
        }
        // Marked once after the whole batch, not for each line.
        xx->Changes_Mark(clsFile_XX::Change::SubItems);
    }
    accept();
}

void frmFXDESelect::btnCancel_Click() { reject(); }

// The library is found again from the row's code instead of being kept with the row. A row outside
// the table or a library no longer linked gives an empty tip.
QString frmFXDESelect::CellTip(int row) {
    if (row < 0 || row >= table_->RowCount()) return QString();
    const std::int32_t code = table_->Value(row, kTplCode).ToInt();
    const std::shared_ptr<clsFile_DE> lib = LibraryOf(code);
    return lib ? quota::Quota_Tip(*lib, code) : QString();
}

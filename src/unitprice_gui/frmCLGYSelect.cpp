/*
 * Copies ticked supply prices of a standard into the selected unit-price file. Choosing a standard
 * loads its rows into the array xaCLGYSelect, which the grid shows, and the ticks live only there
 * until btnOK_Click writes them: one tick column goes to the price list List_DJ, the other to the
 * file's own material recordset rsCLComput. The choice also moves rsFileName to the standard's
 * record, and Enter in the name box renames that record. Ticks can spread to rows with the same
 * supply place; spread_ carries this from BeforeColUpdate to the repaint after the edit.
 */
#include "unitprice_gui/frmCLGYSelect.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/VariantArray.h"
#include "platform/dao/Dao.h"
#include "platform/grid/Controls.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/grid/GridEscapeKey.h"
#include "platform/gui/FormGui.h"
#include "platform/vb/Arithmetic.h"
#include "platform/vb/MsgBox.h"
#include "unitprice/clsDB_Tarvo_DJ.h"
#include "unitprice/clsFile_DJ.h"
#include "unitprice_gui/DJPanesGui.h"

namespace {

// Positions shared by the array and the grid, so the column table in the constructor must keep
// this order. The first two are ticks; those from kSupplyCode up to kSupplyCols are filled from
// the loaded rows, the last three without a name here.
enum SupplyCol {
    kSupplyDJ = 0,
    kSupplyGY = 1,
    kSupplyCode = 2,
    kSupplyName = 3,
    kSupplyUnit = 4,
    kSupplyWhere = 5,
    kSupplyPrice = 6,
    kSupplyCols = 10
};

// Ticks are compared as exact texts: in btnOK_Click any text other than "-1" counts as not ticked.
const QString kTicked = QStringLiteral("-1");
const QString kUnticked = QStringLiteral("0");

// The standards that come with the system keep their names.
constexpr std::int32_t kFirstUserStandard = 108;

// The supply price of a row as a currency amount (four decimals, half to
// even): 12.34565 gives 12.3456; false for an empty cell or a text that is no
// number.
bool Price(const VariantArray& rows, int row, double& price) {
    const QString text = rows.Text(row, kSupplyPrice).trimmed();
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok) return false;
    price = vb::Round(value, 4);
    return true;
}

}  // namespace

frmCLGYSelect::frmCLGYSelect(QWidget* parent) : QDialog(parent), xaCLGYSelect(std::make_shared<VariantArray>()) {
    setObjectName(QStringLiteral("frmCLGYSelect"));
    setWindowTitle(QStringLiteral("选取材料供应价"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);

    Label1 = new QLabel(QStringLiteral("文件名称："), this);
    Label1->setObjectName(QStringLiteral("Label1_0"));
    cbFileName = new grid::ComboBox(this);
    cbFileName->setObjectName(QStringLiteral("cbFileName"));
    cbFileName->setEditable(true);
    // Enter in an editable combo box would otherwise add the typed text as a new entry; here it
    // means a rename, handled by cbFileName_KeyPress.
    cbFileName->setInsertPolicy(QComboBox::NoInsert);
    cbFileName->on.Click = [this] { cbFileName_Click(); };
    cbFileName->on.KeyPress = [this](int& key) { cbFileName_KeyPress(key); };
    cbFileName->on.LostFocus = [this] { FileName_Check(); };
    chkSelect = new grid::CheckBox(QStringLiteral("选取材料时，同时选取同一供应地点的其他材料"), this);
    chkSelect->setObjectName(QStringLiteral("chkSelect"));
    // By default a tick spreads to the same supply place and an untick changes one row only.
    chkSelect->SetValue(1);
    chkUnSelect = new grid::CheckBox(QStringLiteral("取消选择时，同时取消同一供应地点的其他材料"), this);
    chkUnSelect->setObjectName(QStringLiteral("chkUnSelect"));
    chkUnSelect->SetValue(0);

    tdbgCLGYSelect = new grid::DataGrid(this);
    tdbgCLGYSelect->setObjectName(QStringLiteral("tdbgCLGYSelect"));
    // Columns of the supply array, by position. The data columns are
    // read-only: only the ticks are the user's.
    static const grid::ColumnDesc columns[kSupplyCols] = {
        {u"预算价", "", 700},
        {u"原价", "", 600},
        {u"代号", "", 700, "", 0, true},
        {u"名称", "", 2000, "", 0, true},
        {u"单位", "", 600, "", 0, true},
        {u"供应地点", "", 1500, "", 0, true},
        {u"供应价格", "", 1000, "0.00", 0, true},
        {u"规格", "", 1500, "", 0, true},
        {u"联系电话", "", 1200, "", 0, true},
        {u"上一期价格", "", 1100, "0.00", 0, true},
    };
    grid::AddColumns(*tdbgCLGYSelect, columns);
    for (int c : {kSupplyDJ, kSupplyGY})
        tdbgCLGYSelect->Columns(c)->ValueItemsRef().presentation = grid::ValuePresentation::CheckBox;
    tdbgCLGYSelect->SetAllowAddNew(false);
    tdbgCLGYSelect->SetAllowDelete(false);
    // The old value is what tells BeforeColUpdate whether the cell is being ticked or unticked;
    // the handler never cancels the edit.
    tdbgCLGYSelect->on.BeforeColUpdate = [this](int col, const platform::Variant& old, bool& cancel) {
        BeforeColUpdate(col, old.ToString(), cancel);
    };
    // The spread changed other rows in the array behind the grid's back. They are repainted only
    // now, when the edit of the clicked cell is through, and the flag is cleared first so that one
    // spread gives one refresh.
    tdbgCLGYSelect->on.AfterColUpdate = [this](int) {
        if (!spread_) return;
        spread_ = false;
        tdbgCLGYSelect->Refresh();
    };
    tdbgCLGYSelect->on.LostFocus = [this] { basPublic::Grid_Update(*tdbgCLGYSelect); };
    tdbgCLGYSelect->on.ColResize = [this](int col, bool& cancel) {
        cancel = basPublic::Grid_ColWidthCheck(*tdbgCLGYSelect, col);
    };

    // Escape with nothing to undo leaves as 退出 does.
    basPublic::Grid_EscapeKey(*tdbgCLGYSelect, [this] { btnExit_Click(); });

    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    btnExit = new QPushButton(QStringLiteral("退出"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExit_Click(); });

    // The controls must exist by now, as Form_Resize uses them without a null test.
    resize(900, 600);
    // This comes last because it fills the controls and chooses an entry, for which
    // cbFileName_Click has to be hooked up already.
    Form_Load();
}

// The focus handlers capture this, while the child widgets are deleted only in the base
// destructor, when this class's members are gone. They are let go here, before that can matter.
frmCLGYSelect::~frmCLGYSelect() { grid::FocusHandlers_LetGo(*this); }

void frmCLGYSelect::Run() {
    frmCLGYSelect dialog;
    if (Runner()) {
        Runner()(dialog);
    } else {
        dialog.setWindowState(Qt::WindowMaximized);
        // The result of exec is not needed: btnOK_Click has written everything before it accepts.
        dialog.exec();
    }
}

void frmCLGYSelect::Form_Load() {
    // The empty array is bound first, so the grid has a source on the early returns below too.
    xaCLGYSelect->ReDim(0, kSupplyCols);
    tdbgCLGYSelect->SetArray(xaCLGYSelect);
    if (!basMain::gclsDB_Tarvo) return;
    rsFileName = basMain::gclsDB_Tarvo->FileName_Load(FType::CLGY, QString());
    if (rsFileName->RecordCount() == 0) return;  // no standard: nothing chosen, no rows
    // Each entry keeps its FID as item data, by which cbFileName_Click and the rename find it
    // again.
    for (rsFileName->MoveFirst(); !rsFileName->IsEOF(); rsFileName->MoveNext())
        cbFileName->AddItem(rsFileName->Fields(QStringLiteral("Name")).Value().ToString(),
                            rsFileName->Fields(QStringLiteral("FID")).Value().ToInt());
    // The loop ends at EOF, where there is no record to read or edit.
    rsFileName->MoveFirst();
    // The standard with the highest FID.
    cbFileName->SetListIndex(cbFileName->ListCount() - 1);
}

// Loads the chosen standard anew. Every row starts unticked, so ticks made under another standard
// are dropped.
void frmCLGYSelect::cbFileName_Click() {
    const int index = cbFileName->ListIndex();
    clsFile_DJ* file = djgui::SelectedFile();
    if (index < 0 || !rsFileName || !basMain::gclsDB_Tarvo) return;
    const std::int32_t fid = cbFileName->ItemData(index);
    // Leaves rsFileName on the chosen standard, the record that cbFileName_KeyPress renames.
    rsFileName->FindFirst(QStringLiteral("FID=") + QString::number(fid));
    // Without a selected file the rows are still listed, with 0 as the file number.
    auto rows = unitprice::CLGYSelect_Load(*basMain::gclsDB_Tarvo, fid, file ? file->FID() : 0);
    const int count = rows->RecordCount();
    // The loop writes one array row per record up to EOF, so count must be the full number of
    // records at this point.
    xaCLGYSelect->ReDim(count, kSupplyCols);
    int row = 0;
    for (; count > 0 && !rows->IsEOF(); rows->MoveNext(), ++row) {
        xaCLGYSelect->SetValue(row, kSupplyDJ, kUnticked);
        xaCLGYSelect->SetValue(row, kSupplyGY, kUnticked);
        // The fields that follow FID, in their order, as texts.
        for (int c = kSupplyCode; c < kSupplyCols; ++c) {
            // Field 0 is FID and is skipped: column 2 takes field 1 and column 9 takes field 8. A
            // missing value becomes an empty text, and a row whose price is empty is later passed
            // over by btnOK_Click.
            const platform::Variant v = rows->Fields(c - kSupplyCode + 1).Value();
            xaCLGYSelect->SetValue(row, c, v.IsMissing() ? QString() : v.ToString());
        }
    }
    tdbgCLGYSelect->SetArray(xaCLGYSelect);
}

// Works out from the old text which way the cell is going and spreads it if the matching box is
// checked. With chkSelect on and chkUnSelect off, old "0" sets the place's rows to "-1", while old
// "-1" falls through to the return and changes the one cell only.
void frmCLGYSelect::BeforeColUpdate(int col, const QString& oldText, bool&) {
    if (col != kSupplyDJ && col != kSupplyGY) return;
    QString text;
    if (chkSelect->Value() == 1 && oldText == kUnticked)
        text = kTicked;
    else if (chkUnSelect->Value() == 1 && oldText == kTicked)
        text = kUnticked;
    else
        return;
    const int row = tdbgCLGYSelect->Row();
    if (row < 0 || row >= xaCLGYSelect->RowCount()) return;
    // Only the edited column is spread, so the two kinds of price can be ticked for different
    // places.
    SamePlace_Set(xaCLGYSelect->Text(row, kSupplyWhere).trimmed(), col, text);
    spread_ = true;
}

// The caller passes the place already trimmed. An empty place is matched like any other: ticking a
// row without one ticks all rows without one. The grid is not repainted here.
void frmCLGYSelect::SamePlace_Set(const QString& place, int col, const QString& text) {
    for (int row = 0; row < xaCLGYSelect->RowCount(); ++row)
        if (xaCLGYSelect->Text(row, kSupplyWhere).trimmed() == place) xaCLGYSelect->SetValue(row, col, text);
}

void frmCLGYSelect::cbFileName_KeyPress(int& keyAscii) {
    if (keyAscii != 13) return;
    keyAscii = 0;
    if (!rsFileName || rsFileName->RecordCount() == 0 || rsFileName->IsEOF()) return;
    // The record to rename is the current one of rsFileName, not one looked up by the typed text.
    const std::int32_t fid = rsFileName->Fields(QStringLiteral("FID")).Value().ToInt();
    const QString stored = rsFileName->Fields(QStringLiteral("Name")).Value().ToString();
    const QString name = cbFileName->Text();
    if (fid < kFirstUserStandard) {
        vb::MsgBox(QStringLiteral("不能修改系统内部标准的名称!"), vb::vbOKOnly);
        cbFileName->SetText(stored);
        return;
    }
    if (name.trimmed().isEmpty()) {
        cbFileName->SetText(stored);  // a standard keeps a name
        return;
    }
    try {
        rsFileName->Edit();
        rsFileName->Fields(QStringLiteral("Name")) = name;
        rsFileName->Update();
    } catch (const platform::Error& e) {
        // Ends the edit that Edit opened, so the record is not left half changed; the box then
        // shows the stored name again.
        rsFileName->CancelUpdate();
        vb::ShowError(e);
        cbFileName->SetText(stored);
        return;
    }
    // The entry is replaced rather than renamed in place, so it moves to the end: the second of
    // five becomes the fifth. After that the last entry need not be the one with the highest FID.
    for (int i = 0; i < cbFileName->ListCount(); ++i)
        if (cbFileName->ItemData(i) == fid) {
            cbFileName->removeItem(i);
            break;
        }
    cbFileName->AddItem(name, fid);
    cbFileName->SetListIndex(cbFileName->ListCount() - 1);
}

// True only when the text is exactly that of the chosen entry. Otherwise the message depends on
// the text: empty asks for a choice, anything else asks for Enter to confirm the new name, and the
// focus goes back to the box.
bool frmCLGYSelect::FileName_Check() {
    const int index = cbFileName->ListIndex();
    // A typed text that is not the chosen entry's is no choice yet.
    if (index >= 0 && cbFileName->Text() == cbFileName->List(index)) return true;
    vb::MsgBox(cbFileName->Text().isEmpty() ? QStringLiteral("请先选择某一标准！")
                                            : QStringLiteral("请按Enter键确认标准名称的更改！"),
               vb::vbOKOnly);
    cbFileName->setFocus();
    // With nothing selected, the next key adds to the typed name and does not replace it.
    if (cbFileName->lineEdit()) cbFileName->lineEdit()->deselect();
    return false;
}

void frmCLGYSelect::btnOK_Click() {
    // The loop reads the array, so a tick still being edited in the grid has to reach it first.
    basPublic::Grid_Update(*tdbgCLGYSelect);
    clsFile_DJ* file = djgui::SelectedFile();
    if (file && basMain::gclsDB_Tarvo) {
        clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
        for (int row = 0; row < xaCLGYSelect->RowCount(); ++row) {
            const bool asBudget = xaCLGYSelect->Text(row, kSupplyDJ) == kTicked;
            const bool asSource = xaCLGYSelect->Text(row, kSupplyGY) == kTicked;
            double price = 0;
            // A row with no tick, or with a price that is no number, is skipped without a message,
            // as is one whose code is not a whole number.
            if ((!asBudget && !asSource) || !Price(*xaCLGYSelect, row, price)) continue;
            bool ok = false;
            const int code = xaCLGYSelect->Text(row, kSupplyCode).toInt(&ok);
            if (!ok) continue;
            if (asBudget) {
                // The code's budget price in the file's price list.
                auto prices = db.Table_Get(QStringLiteral("List_DJ"));
                prices->Seek(QStringLiteral("="), {file->FID(), code});
                // Only a price the file already has is changed; a code missing from its list gets
                // no new row here.
                if (!prices->NoMatch()) {
                    prices->Edit();
                    prices->Fields(QStringLiteral("Value")) = price;
                    prices->Update();
                }
            }
            if (asSource) {
                file->CLComput_Insert(static_cast<std::int16_t>(code));
                dao::Recordset& materials = *file->rsCLComput;
                // The material was inserted just before, so the recordset is read again for
                // FindFirst to see it. If the code is still not found, the place and price are not
                // written.
                materials.Requery();
                materials.FindFirst(QStringLiteral("Code = ") + QString::number(code));
                if (!materials.NoMatch()) {
                    materials.Edit();
                    materials.Fields(QStringLiteral("Where")) = xaCLGYSelect->Text(row, kSupplyWhere);
                    materials.Fields(QStringLiteral("GYValue")) = price;
                    materials.Update();
                }
            }
        }
    }
    // The dialog closes even when no file is selected or no row is ticked; nothing is written
    // then.
    accept();
}

// Drops the ticks with the dialog, but a rename confirmed by Enter is already stored and stays.
void frmCLGYSelect::btnExit_Click() { reject(); }

void frmCLGYSelect::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Ticking is the main work, so the focus starts in the grid and not in the name box, which was
    // made first.
    tdbgCLGYSelect->setFocus(Qt::OtherFocusReason);
}

void frmCLGYSelect::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

// Places the top line from left to right, each control from the edge of the one before, then the
// buttons from the bottom right corner, and gives the grid what is left. The order counts, as each
// step reads geometry set earlier.
void frmCLGYSelect::Form_Resize() {
    const int margin = basMain::Twips_ToPixels(300);
    const int top = basMain::Twips_ToPixels(120);
    const int line = cbFileName->sizeHint().height();
    Label1->setGeometry(margin / 2, top, Label1->sizeHint().width(), line);
    cbFileName->setGeometry(Label1->geometry().right() + 4, top, basMain::Twips_ToPixels(3400), line);
    chkSelect->setGeometry(cbFileName->geometry().right() + margin, top, chkSelect->sizeHint().width(), line);
    chkUnSelect->setGeometry(chkSelect->geometry().right() + margin / 2, top, chkUnSelect->sizeHint().width(), line);
    const QSize button = btnOK->sizeHint().expandedTo(btnExit->sizeHint()).expandedTo(QSize(80, 0));
    // Both buttons take the larger size hint, at least 80 pixels wide. With a width of 900, a
    // margin of 20 and buttons of 80, the exit button starts at 800 and the OK button at 700.
    btnExit->setGeometry(width() - button.width() - margin, height() - button.height() - basMain::Twips_ToPixels(400),
                         button.width(), button.height());
    btnOK->setGeometry(btnExit->x() - button.width() - margin, btnExit->y(), button.width(), button.height());
    const int gridTop = top + line + basMain::Twips_ToPixels(120);
    // In a window too low for the grid its old geometry stays, and qMax keeps the height from
    // going negative when the buttons reach up to the top line.
    if (height() > gridTop)
        tdbgCLGYSelect->setGeometry(0, gridTop, width() - basMain::Twips_ToPixels(100),
                                    qMax(0, btnOK->y() - gridTop - basMain::Twips_ToPixels(100)));
}

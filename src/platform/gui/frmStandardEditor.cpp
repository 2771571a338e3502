#include "platform/gui/frmStandardEditor.h"

#include <QCloseEvent>
#include <QLabel>
#include <set>

#include "platform/Errors.h"
#include "platform/grid/Controls.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/gui/ShellHost.h"
#include "platform/vb/App.h"
#include "platform/vb/CommonDialog.h"
#include "platform/vb/Errors.h"
#include "platform/vb/MsgBox.h"

namespace {

// The editors open now: the five custom-standard commands go off with the last.
std::set<const frmStandardEditor*>& OpenEditors() {
    static std::set<const frmStandardEditor*> editors;
    return editors;
}

const QString kFilter = QStringLiteral("文本格式(*.TXT)|*.TXT");

int Pixels(int twips) { return grid::DataGrid::TwipsToPixels(twips); }

}  // namespace

frmStandardEditor::frmStandardEditor(Config config, QWidget* parent) : QWidget(parent), config_(std::move(config)) {
    lblFileName = new QLabel(config_.label, this);
    lblFileName->setObjectName(QStringLiteral("Label1"));
    lblFileName->setGeometry(Pixels(120), Pixels(360), Pixels(1200), Pixels(300));
    cbFileName = new grid::ComboBox(this);
    cbFileName->setObjectName(QStringLiteral("cbFileName"));
    cbFileName->setEditable(true);
    cbFileName->setInsertPolicy(QComboBox::NoInsert);
    cbFileName->setGeometry(Pixels(1320), Pixels(360) - 3, Pixels(config_.comboWidth), Pixels(300) + 6);
    cbFileName->on.Click = [this] { cbFileName_Click(); };
    cbFileName->on.KeyPress = [this](int& key) { cbFileName_KeyPress(key); };
    cbFileName->on.LostFocus = [this] { cbFileName_LostFocus(); };

    data_ = new grid::DataControl(this);
    data_->setObjectName(config_.dataName);
    grid_ = new grid::DataGrid(this);
    grid_->setObjectName(config_.gridName);
    grid_->setGeometry(0, Pixels(config_.gridTop), Pixels(6000), Pixels(3000));
    grid_->on.ColResize = [this](int col, bool& cancel) { cancel = basPublic::Grid_ColWidthCheck(*grid_, col); };
}

frmStandardEditor::~frmStandardEditor() {
    grid::FocusHandlers_LetGo(*this);
    // A window deleted without closing (with the main window) lets go too.
    if (open_) OpenEditors().erase(this);
}

int frmStandardEditor::OpenCount() { return static_cast<int>(OpenEditors().size()); }

void frmStandardEditor::Form_Load() {
    open_ = true;
    OpenEditors().insert(this);
    rsFileName = config_.registryLoad();
    cbFileName->Clear();
    if (!rsFileName->IsEOF()) {
        rsFileName->MoveFirst();
        while (!rsFileName->IsEOF()) {
            Item_Add(rsFileName->Fields(QStringLiteral("Name")).Value().ToString(),
                     rsFileName->Fields(QStringLiteral("FID")).Value().ToInt());
            rsFileName->MoveNext();
        }
        // The registry stays past its last row until a standard is chosen:
        // no standard is the one chosen last.
    }
    cbFileName->setCurrentIndex(-1);
    cbFileName->setEditText(QString());
    if (config_.chooseLastAtOpening && cbFileName->ListCount() > 0)
        cbFileName->SetListIndex(cbFileName->ListCount() - 1);
}

void frmStandardEditor::Form_Resize() {
    const int top = Pixels(config_.gridTop);
    if (height() <= top) return;
    const int bottom =
        config_.belowToolbar ? Pixels(ShellHost_Get().Toolbar_Height()) : Pixels(config_.gridBottomMargin);
    grid_->setGeometry(0, top, qMax(0, width() - Pixels(100)), qMax(0, height() - top - bottom));
}

void frmStandardEditor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

// The close box and Ctrl+F4 write the row being edited first; a row the grid
// refuses (told once) keeps the window open with it, to be mended or dropped
// by Escape.
void frmStandardEditor::closeEvent(QCloseEvent* event) {
    if (open_ && !basPublic::Grid_Update(*grid_)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    Form_Unload();
}

void frmStandardEditor::Form_Unload() {
    if (!open_) return;
    open_ = false;
    OpenEditors().erase(this);
    if (OpenEditors().empty()) ShellHost_Get().CustomMenuEnable(false);
}

// ---- the combo box -------------------------------------------------------------

void frmStandardEditor::Item_Add(const QString& name, std::int32_t fid) {
    cbFileName->AddItem(name, fid);
    // An editable box chooses its first entry by itself: the choice is the code's.
    if (cbFileName->ListCount() == 1) {
        cbFileName->setCurrentIndex(-1);
        cbFileName->setEditText(QString());
    }
}

int frmStandardEditor::Item_Find(std::int32_t fid) const {
    for (int i = 0; i < cbFileName->ListCount(); ++i)
        if (cbFileName->ItemData(i) == fid) return i;
    return -1;
}

std::int32_t frmStandardEditor::Chosen_FID() const {
    const int index = cbFileName->ListIndex();
    // A text typed over the entry unchooses it.
    if (index < 0 || cbFileName->currentText() != cbFileName->List(index)) return 0;
    return cbFileName->ItemData(index);
}

std::int32_t frmStandardEditor::Current_FID() const {
    if (!rsFileName || rsFileName->IsEOF() || rsFileName->IsBOF()) return 0;
    try {
        return rsFileName->Fields(QStringLiteral("FID")).Value().ToInt();
    } catch (const platform::Error&) {
        return 0;  // the current row was deleted (the last standard went)
    }
}

void frmStandardEditor::Registry_Move(std::int32_t fid) { rsFileName->FindFirst(QStringLiteral("FID=%1").arg(fid)); }

void frmStandardEditor::cbFileName_Click() {
    const int index = cbFileName->ListIndex();
    if (index < 0) return;
    try {
        const std::int32_t fid = cbFileName->ItemData(index);
        Registry_Move(fid);
        Standard_Bind(fid);
    } catch (const std::exception& e) {
        Error_Show(e);
    }
}

// Enter renames the standard chosen last (the registry's current row): a
// protected one gets its stored name back; otherwise its entry moves to the end
// of the list with the new name and is chosen again, also when the name did not
// change. An empty name is refused like a protected one, silently. With no
// standard chosen yet there is none to rename: the user is asked to choose one
// first, while the box lists some (the last one deleted, nothing is said).
void frmStandardEditor::cbFileName_KeyPress(int& keyAscii) {
    if (keyAscii != 13) return;
    const std::int32_t fid = Current_FID();
    if (fid == 0) {
        if (cbFileName->ListCount() > 0) vb::MsgBox(QStringLiteral("请先选择某一标准！"));
        return;
    }
    try {
        const QString stored = rsFileName->Fields(QStringLiteral("Name")).Value().ToString();
        const QString name = cbFileName->currentText();
        if (Rename_Refused(fid)) {
            vb::MsgBox(QStringLiteral("不能修改系统内部标准的名称!"));
            cbFileName->setEditText(stored);
            return;
        }
        if (name.isEmpty()) {
            cbFileName->setEditText(stored);
            return;
        }
        rsFileName->Edit();
        rsFileName->Fields(QStringLiteral("Name")).SetValue(platform::Variant(name));
        rsFileName->Update();
        const int old = Item_Find(fid);
        if (old >= 0) cbFileName->removeItem(old);
        cbFileName->AddItem(name, fid);
        cbFileName->SetListIndex(cbFileName->ListCount() - 1);
    } catch (const std::exception& e) {
        if (rsFileName->EditMode() != dao::dbEditNone) rsFileName->CancelUpdate();
        Error_Show(e);
    }
}

void frmStandardEditor::cbFileName_LostFocus() { FileName_Check(); }

bool frmStandardEditor::FileName_Check() {
    if (Chosen_FID() != 0) return true;
    const QString text = cbFileName->currentText();
    if (!text.isEmpty() && config_.typedNameRenames) {
        // The typed name goes to the rename, as an Enter in the box would.
        cbFileName->setFocus();
        int key = 13;
        cbFileName_KeyPress(key);
        return Chosen_FID() != 0;
    }
    vb::MsgBox(text.isEmpty() ? QStringLiteral("请先选择某一标准！")
                              : QStringLiteral("请按Enter键确认标准名称的更改！"));
    cbFileName->setFocus();
    if (QLineEdit* edit = cbFileName->lineEdit()) edit->deselect();
    return false;
}

// ---- the Tools commands ---------------------------------------------------------

void frmStandardEditor::Error_Show(const std::exception& e) {
    if (const auto* error = dynamic_cast<const platform::Error*>(&e)) {
        if (error->Number() == vb::kErrCancel) return;
        vb::MsgBox(platform::UserText(e), vb::vbOKOnly, QString(), platform::ErrorDetails(e));
        return;
    }
    vb::ShowError(e);
}

void frmStandardEditor::Custom_Copy() {
    if (!FileName_Check()) return;
    if (Copy_Refused()) return;
    const std::int32_t source = Chosen_FID();
    const QString name = QStringLiteral("复件：") + cbFileName->currentText();
    std::int32_t copy = 0;
    try {
        rsFileName->AddNew();
        rsFileName->Fields(QStringLiteral("Name")).SetValue(platform::Variant(name));
        rsFileName->Fields(QStringLiteral("FType")).SetValue(platform::Variant(config_.fType));
        rsFileName->Update();
        rsFileName->SetBookmark(rsFileName->LastModified());
        copy = Current_FID();
        Rows_Copy(source, copy);
    } catch (const std::exception& e) {
        if (rsFileName->EditMode() != dao::dbEditNone) rsFileName->CancelUpdate();
        // A copy that failed leaves no standard behind (its rows go by cascade).
        if (copy != 0) {
            try {
                Registry_Move(copy);
                if (!rsFileName->NoMatch()) rsFileName->Delete();
                Registry_Move(source);
            } catch (const std::exception&) {
                // The first error is the one shown.
            }
        }
        Error_Show(e);
        return;
    }
    cbFileName->AddItem(name, copy);
    cbFileName->SetListIndex(cbFileName->ListCount() - 1);
}

void frmStandardEditor::Custom_Del() {
    if (!FileName_Check()) return;
    const std::int32_t fid = Chosen_FID();
    if (Delete_Refused(fid)) return;
    if (!vb::AskDestructive(QStringLiteral("您确认要删除当前标准吗？"))) return;
    try {
        Registry_Move(fid);
        if (!rsFileName->NoMatch()) rsFileName->Delete();
        cbFileName->removeItem(Item_Find(fid));
        if (cbFileName->ListCount() > 0) {
            cbFileName->SetListIndex(0);
        } else {
            cbFileName->setCurrentIndex(-1);
            cbFileName->setEditText(QString());
            Standard_Unbind();
        }
    } catch (const std::exception& e) {
        Error_Show(e);
    }
}

void frmStandardEditor::CustomOutput() {
    if (!FileName_Check()) return;
    if (Export_Refused()) return;
    const std::int32_t fid = Chosen_FID();
    try {
        vb::CommonDialog& dialog = vb::CommonDialog::Shared();
        dialog.Flags = vb::cdlOFNOverwritePrompt;
        dialog.CancelError = true;
        dialog.InitDir = config_.folder();
        dialog.FileName = cbFileName->currentText();
        dialog.Filter = kFilter;
        dialog.FilterIndex = 1;
        dialog.DefaultExt = QStringLiteral("TXT");
        dialog.ShowSave();
        if (dialog.FileName.isEmpty()) return;
        Rows_Export(fid, dialog.FileName);
    } catch (const std::exception& e) {
        Error_Show(e);
    }
}

// One new standard per chosen file, named by the file's title, each in its own
// transaction; a failing file is shown with its path and line and leaves
// nothing, the files before it stay imported and listed, and the ones after it
// are not read.
void frmStandardEditor::CustomInput() {
    QStringList files;
    try {
        vb::CommonDialog& dialog = vb::CommonDialog::Shared();
        dialog.Flags = vb::cdlOFNExplorer | vb::cdlOFNAllowMultiselect | vb::cdlOFNReadOnly;
        dialog.CancelError = true;
        dialog.InitDir = config_.folder();
        dialog.FileName = QString();
        dialog.Filter = kFilter;
        dialog.FilterIndex = 1;
        dialog.DefaultExt = QStringLiteral("TXT");
        dialog.ShowOpen();
        files = config_.dialogFiles(dialog.FileName);
    } catch (const std::exception& e) {
        Error_Show(e);
        return;
    }
    for (const QString& path : files) {
        const QString name = config_.fileTitle(path);
        std::int32_t fid = 0;
        try {
            vb::SetStatusText(QStringLiteral("导入标准：") + path);
            vb::HourglassGuard hourglass;
            fid = Rows_Import(path, name);
            rsFileName->Requery();
            Registry_Move(fid);
        } catch (const std::exception& e) {
            Error_Show(e);
            return;
        }
        cbFileName->AddItem(name, fid);
        cbFileName->SetListIndex(cbFileName->ListCount() - 1);
    }
}

#include "import_gui/frmFileInput_TARVO5.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "database/Kinds.h"
#include "import/clsProjInput_Tarvo5.h"
#include "platform/Errors.h"
#include "platform/dao/Recordset.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/ListPickGui.h"
#include "platform/grid/TabStrip.h"
#include "platform/gui/FormGui.h"
#include "platform/vb/MsgBox.h"

void frmFileInput_TARVO5::Open(const QString& strFileName) {
    if (Exists()) Instance().Close_Unload();
    frmFileInput_TARVO5& form = Instance();
    form.strFileName = strFileName;
    if (form.Tag() == QLatin1String("Error")) {
        form.Close_Unload();
        return;
    }
    form.show();
}

frmFileInput_TARVO5::frmFileInput_TARVO5() : QDialog(nullptr) {
    setObjectName(QStringLiteral("frmFileInput_TARVO5"));
    setWindowTitle(QStringLiteral("导入TARVO5.0数据"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);
    resize(basMain::Twips_ToPixels(5400), basMain::Twips_ToPixels(4800));

    tbFileInput = new grid::TabStrip(this);
    tbFileInput->setObjectName(QStringLiteral("tbFileInput"));
    for (const Kinds::ProjectKind& kind : Kinds::ProjectKinds())
        tbFileInput->AddTab(QString::fromUtf16(kind.name), QString::fromUtf16(kind.name));

    const grid::ColumnDesc columns[] = {{u"文件编号", "FileNo", 1500}, {u"名称", "Name", 3000}};
    const grid::ListPick pick =
        grid::ListPick_Make(*this, QStringLiteral("datFileInput"), QStringLiteral("tdbgSource"), columns);
    datFileInput = pick.data;
    tdbgSource = pick.grid;

    fraInput = new QGroupBox(QStringLiteral("导入相关数据"), this);
    fraInput->setObjectName(QStringLiteral("fraInput"));
    auto* boxes = new QHBoxLayout(fraInput);
    const char16_t* const captions[] = {u"补充定额", u"预算单价", u"综合费率"};
    for (std::size_t i = 0; i < chkInput.size(); ++i) {
        chkInput[i] = new QCheckBox(QString::fromUtf16(captions[i]), fraInput);
        chkInput[i]->setObjectName(QStringLiteral("chkInput_%1").arg(i));
        chkInput[i]->setChecked(true);
        boxes->addWidget(chkInput[i]);
    }

    const grid::ListPickButtons buttons =
        grid::ListPick_Layout(*this, *tbFileInput, *tdbgSource, fraInput, QStringLiteral("导入"));
    btnOK = buttons.ok;
    btnCancel = buttons.cancel;

    tbFileInput->on.Click = [this] { tbFileInput_Click(); };
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
}

frmFileInput_TARVO5::~frmFileInput_TARVO5() = default;

QString frmFileInput_TARVO5::Tag() {
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
    return tag_;
}

// Centres the dialog and opens the database; lists the budget projects, or
// sets the Tag to "Error" when the database did not open (its message shown).
void frmFileInput_TARVO5::Form_Load() {
    basMain::Form_Center(this);
    clsProjInput = std::make_unique<clsProjInput_Tarvo5>();
    clsProjInput->SetdbPath(strFileName);
    if (clsProjInput->dbPath().isEmpty()) {
        tag_ = QStringLiteral("Error");
        return;
    }
    if (tbFileInput->SelectedIndex() == 1)
        tbFileInput_Click();
    else
        tbFileInput->Select(1);
}

// The projects of the kind of the selected tab (2 x index - 2) in FileNo text
// order; "导入" only while there is one at least.
void frmFileInput_TARVO5::tbFileInput_Click() {
    if (!clsProjInput || clsProjInput->dbPath().isEmpty()) return;
    const auto kinds = Kinds::ProjectKinds();
    const int index = tbFileInput->SelectedIndex();
    if (index < 1 || index > static_cast<int>(kinds.size())) return;
    rsFileMng = clsProjInput->FileMng_Load(Kinds::ToInt(kinds[static_cast<std::size_t>(index - 1)].type));
    datFileInput->SetRecordset(rsFileMng);
    tdbgSource->SetDataSource(datFileInput);
    btnOK->setEnabled(!rsFileMng->IsEOF());
}

// Imports the project of the grid's current row with the ticked related data,
// the buttons disabled meanwhile; an error that ends the import is shown with
// its description (the technical text behind the details). The dialog closes
// either way.
void frmFileInput_TARVO5::btnOK_Click() {
    if (!btnOK->isEnabled() || !rsFileMng || tdbgSource->Row() < 0) return;
    btnOK->setEnabled(false);
    btnCancel->setEnabled(false);
    for (std::size_t i = 0; i < chkInput.size(); ++i) clsProjInput->chkInput[i] = chkInput[i]->isChecked();
    try {
        rsFileMng->SetBookmark(tdbgSource->GetBookmark());
        clsProjInput->Project_AddNew(*rsFileMng);
    } catch (const platform::Error& e) {
        vb::MsgBox(e.Description(), vb::vbOKOnly, QString(), e.Details());
    } catch (const std::exception& e) {
        vb::MsgBox(QString::fromUtf8(e.what()), vb::vbOKOnly);
    }
    Close_Unload();
}

void frmFileInput_TARVO5::btnCancel_Click() { Close_Unload(); }

void frmFileInput_TARVO5::Close_Unload() {
    datFileInput->SetRecordset(nullptr);
    rsFileMng.reset();
    clsProjInput.reset();
    if (Exists() && &Instance() == this) Unload();
}

void frmFileInput_TARVO5::reject() {
    Close_Unload();
    // A dialog that is no longer the instance only hides.
    if (isVisible()) QDialog::reject();
}

void frmFileInput_TARVO5::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    Close_Unload();
}

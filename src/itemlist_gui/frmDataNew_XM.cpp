#include "itemlist_gui/frmDataNew_XM.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "itemlist_gui/frmList_XM.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Recordset.h"
#include "platform/grid/TabStrip.h"
#include "platform/grid/TreeView.h"
#include "platform/gui/FormGui.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"

namespace {

// The intMe of a node's row, read through a clone of the item rows.
int NewItemOrdinal(dao::Recordset& rsList, const grid::TreeNode& node) {
    const auto rs = rsList.Clone();
    rs->SetBookmark(dao::BookmarkFromText(node.Key()));
    return rs->Fields(QStringLiteral("intMe")).Value().ToInt();
}

}  // namespace

frmDataNew_XM::frmDataNew_XM(frmList_XM& list) : list_(list) {
    setObjectName(QStringLiteral("frmDataNew_XM"));
    setWindowTitle(QStringLiteral("增加非标准项"));
    auto* layout = new QGridLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("当前项之"), this);
    auto* options = new QHBoxLayout(frame);
    const char16_t* const captions[] = {u"子项", u"前项", u"后项"};
    for (int i = 0; i < 3; ++i) {
        optNM[i] = new QRadioButton(QString::fromUtf16(captions[i]), frame);
        optNM[i]->setObjectName(QStringLiteral("optNM%1").arg(i));
        options->addWidget(optNM[i]);
        connect(optNM[i], &QRadioButton::clicked, this, [this, i] { optNM_Click(i); });
    }
    layout->addWidget(frame, 0, 0, 1, 2);
    const char16_t* const labels[] = {u"编号：", u"名称：", u"单位："};
    for (int i = 0; i < 3; ++i) layout->addWidget(new QLabel(QString::fromUtf16(labels[i]), this), i + 1, 0);
    for (int i = 0; i < 2; ++i) {
        tbData[i] = new QLineEdit(this);
        tbData[i]->setObjectName(QStringLiteral("tbData%1").arg(i));
        layout->addWidget(tbData[i], i + 1, 1);
    }
    tbData[0]->setText(QStringLiteral("1"));
    cbData = new QComboBox(this);
    cbData->setObjectName(QStringLiteral("cbData"));
    cbData->setEditable(true);
    layout->addWidget(cbData, 3, 1);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("bntOK"));
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("放弃"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 4, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, [this] { bntOK_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
    Form_Load();
}

void frmDataNew_XM::Run(frmList_XM& list) {
    frmDataNew_XM dialog(list);
    RunModal(dialog);
}

void frmDataNew_XM::Form_Load() {
    const std::int16_t mode = list_.intNewMode >= 0 && list_.intNewMode <= 2 ? list_.intNewMode : 0;
    optNM_Click(mode);
    const auto file = basMain::gclsProject ? basMain::gclsProject->mFiles_XX().SelectedFile() : nullptr;
    if (!file) return;
    const auto rs = basMain::gclsDB_Tarvo->XMUnit_Load(basMain::gclsProject->PType, static_cast<FType>(file->intFType));
    if (rs->IsEOF() && rs->IsBOF()) return;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const platform::Variant unit = rs->Fields(QStringLiteral("Unit")).Value();
        if (!unit.IsNull()) cbData->addItem(unit.ToString());
    }
    cbData->setCurrentIndex(-1);
    cbData->setEditText(QString());
}

void frmDataNew_XM::optNM_Click(int index) {
    optNM[index]->setChecked(true);
    ProposeNumber();
}

void frmDataNew_XM::ProposeNumber() {
    dao::Recordset* rs = list_.rsList();
    const grid::TreeNode node = list_.treList_XM().SelectedItem();
    if (!rs || !node) return;
    int proposal = 1;
    if (optNM[1]->isChecked()) {
        if (const grid::TreeNode before = node.Previous()) proposal = NewItemOrdinal(*rs, before) + 1;
    } else if (optNM[2]->isChecked()) {
        proposal = NewItemOrdinal(*rs, node) + 1;
    }
    tbData[0]->setText(QString::number(proposal));
}

void frmDataNew_XM::bntOK_Click() {
    const QString text = tbData[0]->text();
    // CInt rounds half to even: the number is taken when that lands on 1..32767.
    const bool numeric = vb::IsNumeric(platform::Variant(text));
    const double value = numeric ? vb::CDbl(platform::Variant(text)) : 0;
    if (!numeric || !(value > 0.5 && value < 32767.5)) {
        vb::MsgBox(QStringLiteral("编号必须为整数！"), vb::vbOKOnly);
        return;
    }
    // An item is named: "1." alone in the tree says nothing.
    if (tbData[1]->text().trimmed().isEmpty()) {
        vb::MsgBox(QStringLiteral("请输入项目名称！"), vb::vbOKOnly);
        tbData[1]->setFocus();
        return;
    }
    for (std::int16_t i = 0; i < 3; ++i)
        if (optNM[i]->isChecked()) list_.intNewMode = i;
    if (!list_.DataNew(vb::CInt(platform::Variant(value)), tbData[1]->text(), cbData->currentText())) return;
    if (list_.tbList_XM->SelectedKey() == QStringLiteral("表格")) {
        list_.aDeepSeach();
        list_.datList_Requery();
        if (dao::Recordset* rs = list_.rsList(); rs && !rs->IsEOF() && !rs->IsBOF())
            list_.datList_Find(rs->Fields(QStringLiteral("WBS")).Value().ToString());
    } else {
        pending_ = true;
    }
}

void frmDataNew_XM::RenumberPending() {
    if (!pending_) return;
    pending_ = false;
    list_.aDeepSeach();
}

void frmDataNew_XM::reject() {
    RenumberPending();
    QDialog::reject();
}

void frmDataNew_XM::closeEvent(QCloseEvent* event) {
    RenumberPending();
    QDialog::closeEvent(event);
}

void frmDataNew_XM::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

#include "itemlist_gui/frmDataNew_XM.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "itemlist_gui/frmList_XM.h"
#include "itemlist_gui/frmList_XM_Helpers.h"
#include "platform/dao/Recordset.h"
#include "platform/grid/TabStrip.h"
#include "platform/grid/TreeView.h"
#include "platform/gui/FormGui.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/StatusTextGuard.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"

frmDataNew_XM::frmDataNew_XM(frmList_XM& list) : list_(list) {
    setObjectName(QStringLiteral("frmDataNew_XM"));
    setWindowTitle(QStringLiteral("增加非标准项"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(Options_Make(QStringLiteral("当前项之")), 0, 0, 1, 2);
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
    layout->addLayout(Buttons_Make([this] { bntOK_Click(); }, [this] { btnCancel_Click(); }), 4, 0, 1, 2);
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

void frmDataNew_XM::ProposeNumber() { Propose(list_.rsList(), list_.treList_XM().SelectedItem(), *tbData[0]); }

void frmDataNew_XM::bntOK_Click() {
    const std::optional<std::int16_t> number = Number_Read(tbData[0]->text(), Rounding::Whole);
    if (!number) {
        vb::MsgBox(Number_Refusal(QStringLiteral("编号必须为整数！"), tbData[0]->text()), vb::vbOKOnly);
        tbData[0]->setFocus();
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
    if (!list_.DataNew(*number, tbData[1]->text(), cbData->currentText())) return;
    // The item added is numbered at once on either page (and the grid read
    // again in the new order), and the number box proposes the next free
    // number beside it: a second OK with the proposal goes after the item
    // just added, not before it.
    {
        const listxm::ItemTableBusy busy;
        list_.aDeepSeach();
        if (list_.tbList_XM->SelectedKey() == listxm::kXmGrid) {
            list_.datList_Requery();
            if (dao::Recordset* rs = list_.rsList(); rs && !rs->IsEOF() && !rs->IsBOF())
                list_.datList_Find(rs->Fields(QStringLiteral("WBS")).Value().ToString());
        }
    }
    // The next OK adds the next item after the one just added: after a 子项
    // its next sibling (1.3.1, then 1.3.2), as the number box proposes.
    if (list_.intNewMode == 0)
        optNM_Click(2);
    else
        ProposeNumber();
    tbData[1]->setFocus();
    tbData[1]->selectAll();
}

void frmDataNew_XM::showEvent(QShowEvent* event) {
    ItemPlaceDialog::showEvent(event);
    // The keys start in the name: the number is proposed, the name is typed.
    tbData[1]->setFocus(Qt::OtherFocusReason);
}

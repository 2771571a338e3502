/*
 * Asks for the range and the way of a price adjustment and hands both, with a coefficient, to
 * bill::XSComput. The coefficient is not typed here: it is read from the main window's box when
 * the user confirms, so it is checked only then. The dialog closes after a finished adjustment; a
 * refusal, an early end or an error leaves it open for another try. The constructor wires
 * everything, and the opener keeps the dialog on the stack for one modal run.
 */
#include "bill/clsFile_XX_BD.h"
#include "bill_gui/frmDo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <vector>

#include "bill/BillSeams.h"
#include "bill/clsDB_Tarvo_BD.h"
#include "costfile/clsFile_XX.h"
#include "database/FieldRanges.h"
#include "database/ProgramState.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/gui/FormGui.h"
#include "platform/gui/ShellHost.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"

namespace {

// The coefficient of the box: false for a text that is no number or a number
// outside the single range (3.4E+38).
bool DoCoefficient(const QString& text, float& sngXS) {
    const platform::Variant v(text);
    // The test comes before the conversion, which can still throw: "1E+39" reads as a number but
    // exceeds the single range. On a false return sngXS keeps the caller's value.
    if (!vb::IsNumeric(v)) return false;
    try {
        sngXS = vb::CSng(v);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace

frmDo::frmDo() {
    setObjectName(QStringLiteral("frmDo"));
    setWindowTitle(QStringLiteral("乘系数调价"));
    // No minimise and maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* range = new QGroupBox(QStringLiteral("调价范围（不参与调价项除外）"), this);
    auto* rangeLayout = new QVBoxLayout(range);
    const char* const ranges[] = {"清单中所有项目", "本章所有项目", "已作选择标记的项目"};
    auto* ways = new QGroupBox(QStringLiteral("单价分析表调整方式"), this);
    auto* wayLayout = new QVBoxLayout(ways);
    const char* const kWays[] = {"调综合费率", "调工料机单价", "不调整"};
    // One group after the other in the order of the keys: the range's three,
    // then the way's.
    for (int i = 0; i < 3; ++i) {
        // Radio buttons exclude each other among those with the same parent, so the group box as
        // parent keeps this choice independent of the other group's.
        optDoMode[i] = new QRadioButton(QString::fromUtf8(ranges[i]), range);
        optDoMode[i]->setObjectName(QStringLiteral("optDoMode%1").arg(i));
        rangeLayout->addWidget(optDoMode[i]);
    }
    for (int i = 0; i < 3; ++i) {
        optDo[i] = new QRadioButton(QString::fromUtf8(kWays[i]), ways);
        optDo[i]->setObjectName(QStringLiteral("optDo%1").arg(i));
        wayLayout->addWidget(optDo[i]);
    }
    // The defaults are set before the focus loop below, which takes each button's first policy
    // from its checked state.
    optDoMode[0]->setChecked(true);
    optDo[2]->setChecked(true);
    // Tab enters a group on its checked choice; the arrows choose within it.
    for (QRadioButton* const* group : {optDoMode, optDo})
        for (int i = 0; i < 3; ++i) {
            QRadioButton* option = group[i];
            option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
            // The policy must follow later choices too, or Tab would keep stopping at the button
            // that was checked at the start.
            connect(option, &QRadioButton::toggled, option, [option](bool checked) {
                option->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
            });
        }

    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("放弃"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* layout = new QGridLayout(this);
    layout->addWidget(range, 0, 0, 2, 1);
    layout->addWidget(ways, 0, 1);
    layout->addLayout(buttons, 1, 1);

    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
    basMain::Form_Center(this);
}

frmDo::~frmDo() = default;

void frmDo::Run() {
    frmDo dialog;
    RunModal(dialog);
}

void frmDo::btnOK_Click() {
    int range = 0;
    std::int16_t intDo = 0;
    // The button indexes are passed on as they stand: the second range with the first way gives
    // range 1 and intDo 0. The order of the buttons is therefore part of the contract with
    // XSComput.
    for (int i = 0; i < 3; ++i) {
        if (optDoMode[i]->isChecked()) range = i;
        if (optDo[i]->isChecked()) intDo = static_cast<std::int16_t>(i);
    }
    const auto file = basMain::gclsProject ? basMain::gclsProject->mFiles_XX().SelectedFile() : nullptr;
    if (!file) return;
    float sngXS = 1;
    const QString text = ShellHost_Get().tbXS_Text();
    // The text must pass both the field's own range check and the conversion to single; either
    // failure shows a message and leaves before any computation.
    const platform::FieldVerdict xs = fieldranges::CheckText(fieldranges::Place::Box, fieldranges::kBoxMultiply, text);
    if (!xs || !DoCoefficient(text, sngXS)) {
        vb::MsgBox(xs.Told(QStringLiteral("系数必须是数字类型！")), vb::vbExclamation, QStringLiteral("输入错误"));
        return;
    }
    try {
        // Only Done reaches accept() below; the other two results return with the dialog still
        // open.
        switch (bill::XSComput(*file, range, intDo, sngXS)) {
            case bill::XSEnd::Done: break;
            case bill::XSEnd::NoSelection: vb::MsgBox(QStringLiteral("无选择项目！")); return;
            // The bill totals or the analysis have shown why; nothing is kept.
            case bill::XSEnd::Ended: return;
        }
    } catch (const std::exception& e) {
        vb::ShowError(e);
        return;
    }
    accept();
}

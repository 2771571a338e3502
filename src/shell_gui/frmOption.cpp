/*
 * Builds a modal-style options dialog of three tabs and carries its values between the controls
 * and two stores: the basMain globals for the general settings, and the open project's row of
 * tblProject for the fee summary. The constructor creates the controls and then loads them; OK
 * checks the number boxes and the chosen standard first and writes only once they pass, while
 * Cancel writes nothing. Reading and writing of the project row go through one helper that
 * positions the shared tblProject recordset, so its current row may have moved after either. The
 * two Apply slots keep dependent controls enabled or disabled to match the chosen radio button.
 */
#include "shell_gui/frmOption.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "database/FieldRanges.h"
#include "database/Kinds.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/grid/TabStrip.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "project/clsProject.h"
#include "shell/basMain.h"
#include "shell_gui/basMainGui.h"

namespace {

// Used to fill the three number boxes; btnOK_Click takes their texts back through Variant and
// vb::CSng.
QString SingleText(float value) { return platform::Variant(value).ToString(); }

// The summary options of the open project: the columns of the current row of
// tblProject. A column never set (Null) reads as mode 0, no standard, and the
// coefficient 1.
struct ProjectOptions {
    int16_t optJG = 0;
    int32_t FID_JG = 0;
    float XS_JG = 1;
};

// The open project's row, or nullptr while no project row is current. While a
// project is open, tblProject is put on its row first, wherever another
// command left it.
dao::Recordset* ProjectRow() {
    if (!basMain::gclsDB_Tarvo || !basMain::gclsDB_Tarvo->tblProject) return nullptr;
    dao::Recordset* rs = basMain::gclsDB_Tarvo->tblProject.get();
    if (!rs->IsOpen()) return nullptr;
    // With a project open the Seek by its PID decides the row; without one, whatever row is
    // current is taken as it stands. The recordset is shared, so the new position remains after
    // the call.
    if (basMain::gclsProject) {
        rs->Seek(QStringLiteral("="), {basMain::gclsProject->PID});
        if (rs->NoMatch()) return nullptr;
    }
    // Matters mainly when no project is open: an empty table, or a position before the first or
    // past the last row, has no fields to read or edit.
    if (rs->IsEOF() || rs->IsBOF()) return nullptr;
    return rs;
}

ProjectOptions ProjectOptions_Get() {
    ProjectOptions options;
    dao::Recordset* rs = ProjectRow();
    // Without a row the caller gets the initial values, mode 0, FID 0 and coefficient 1, so the
    // dialog can still be filled.
    if (!rs) return options;
    const platform::Variant mode = rs->Fields(QStringLiteral("optJG")).Value();
    const platform::Variant fid = rs->Fields(QStringLiteral("FID_JG")).Value();
    const platform::Variant coefficient = rs->Fields(QStringLiteral("XS_JG")).Value();
    if (!mode.IsMissing()) options.optJG = vb::CInt(mode);
    if (!fid.IsMissing()) options.FID_JG = vb::CLng(fid);
    if (!coefficient.IsMissing()) options.XS_JG = vb::CSng(coefficient);
    return options;
}

// Writes the options to the open project's row of tblProject.
void ProjectOptions_Put(const ProjectOptions& options) {
    // The row is sought again rather than kept from the earlier read. With no row the fee options
    // are dropped silently, though btnOK_Click still goes on to store the general settings.
    dao::Recordset* rs = ProjectRow();
    if (!rs) return;
    // DAO takes field assignments only between Edit and Update, and moving to another row before
    // Update would lose them. The three values therefore reach the row together.
    rs->Edit();
    rs->Fields(QStringLiteral("optJG")) = platform::Variant(options.optJG);
    rs->Fields(QStringLiteral("FID_JG")) = platform::Variant(options.FID_JG);
    rs->Fields(QStringLiteral("XS_JG")) = platform::Variant(options.XS_JG);
    rs->Update();
}

// The registered progressive management-fee standards (kind 17): name and FID,
// in the order of their numbers. The scales that the property templates name
// for the supervision fee ("监理费累进办法", the shipped scale 5) are no
// management-fee scales and are not offered.
std::vector<std::pair<QString, int32_t>> ProgressiveStandards_Load() {
    std::vector<std::pair<QString, int32_t>> standards;
    if (!basMain::gclsDB_Tarvo || !basMain::gclsDB_Tarvo->Database()) return standards;
    // The first arg fills both places marked %1 with the kind number, and the second then fills %2
    // with the quoted parameter name. The inner SELECT casts PValue to a number so that it can be
    // compared with FID.
    auto rs = basMain::gclsDB_Tarvo->Database()->OpenRecordset(
        QStringLiteral("SELECT FID, Name FROM FileName WHERE FType=%1 AND FID NOT IN (SELECT CAST(PValue AS INTEGER) "
                       "FROM ParamXM WHERE Name = %2 AND Type = %1) ORDER BY FID")
            .arg(Kinds::ToInt(FType::JGDE))
            .arg(dao::Quote(QStringLiteral("监理费累进办法"))),
        dao::dbOpenSnapshot);
    for (; !rs->IsEOF(); rs->MoveNext())
        standards.emplace_back(rs->Fields(QStringLiteral("Name")).Value().ToString(),
                               vb::CLng(rs->Fields(QStringLiteral("FID")).Value()));
    return standards;
}

}  // namespace

// The button groups and layouts must see their controls before Form_Load runs, since it checks,
// fills and disables them through the member pointers; that is why it is the last call.
frmOption::frmOption(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmOption"));
    setWindowTitle(QStringLiteral("选项"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // A twip is 1/1440 inch, so at 96 dpi this size comes to 441 by 303 pixels.
    resize(basMain::Twips_ToPixels(6615), basMain::Twips_ToPixels(4545));

    SSTab1 = new grid::TabbedDialog(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    // "通用"
    auto* general = new QWidget;
    auto* entry = new QGroupBox(QStringLiteral("数据录入"), general);
    chkRelat = new QCheckBox(QStringLiteral("自动设置：定额工程量＝清单工程量"), entry);
    chkRelat->setObjectName(QStringLiteral("chkRelat"));
    chkConv = new QCheckBox(QStringLiteral("自动根据定额单位转换工程数量"), entry);
    chkConv->setObjectName(QStringLiteral("chkConv"));
    auto* entryLayout = new QVBoxLayout(entry);
    entryLayout->addWidget(chkRelat);
    entryLayout->addWidget(chkConv);
    chkZJQF = new QCheckBox(QStringLiteral("综合取费采用直接费"), general);
    chkZJQF->setObjectName(QStringLiteral("chkZJQF"));
    chkSkip = new QCheckBox(QStringLiteral("造价计算时跳过定额类计算"), general);
    chkSkip->setObjectName(QStringLiteral("chkSkip"));
    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(entry);
    generalLayout->addWidget(chkZJQF);
    generalLayout->addWidget(chkSkip);
    generalLayout->addStretch(1);
    SSTab1->addTab(general, QStringLiteral("通用"));

    // "汇总"
    auto* summary = new QWidget;
    auto* fee = new QGroupBox(QStringLiteral("建设单位管理费 汇总方式"), summary);
    const QString feeCaptions[3] = {QStringLiteral("各汇总工程相加"),
                                    QStringLiteral("累进办法（以汇总后定额建安费为基数)"),
                                    QStringLiteral("累进办法（以汇总后建安费为基数)")};
    auto* feeGroup = new QButtonGroup(this);
    auto* feeLayout = new QGridLayout(fee);
    for (int i = 0; i < 3; ++i) {
        optJG[i] = new QRadioButton(feeCaptions[i], fee);
        optJG[i]->setObjectName(QStringLiteral("optJG(%1)").arg(i));
        // The group id equals the mode number kept in the project's optJG, and idClicked hands it
        // straight to FeeMode_Apply.
        feeGroup->addButton(optJG[i], i);
        feeLayout->addWidget(optJG[i], i, 0, 1, 2);
    }
    cbJG = new QComboBox(fee);
    cbJG->setObjectName(QStringLiteral("cbJG"));
    feeLayout->addWidget(cbJG, 3, 0, 1, 2);
    feeLayout->addWidget(new QLabel(QStringLiteral("乘系数："), fee), 4, 0);
    tbXS_JG = new QLineEdit(fee);
    tbXS_JG->setObjectName(QStringLiteral("tbXS_JG"));
    feeLayout->addWidget(tbXS_JG, 4, 1);
    connect(feeGroup, &QButtonGroup::idClicked, this, &frmOption::FeeMode_Apply);

    auto* level = new QGroupBox(QStringLiteral("汇总最低层次"), summary);
    const QString levelCaptions[3] = {QStringLiteral("项"), QStringLiteral("目"), QStringLiteral("节")};
    // This group only makes the three levels exclude each other; no other control depends on the
    // choice, so no slot is connected.
    auto* levelGroup = new QButtonGroup(this);
    auto* levelLayout = new QHBoxLayout(level);
    for (int i = 0; i < 3; ++i) {
        optSumClass[i] = new QRadioButton(levelCaptions[i], level);
        optSumClass[i]->setObjectName(QStringLiteral("optSumClass(%1)").arg(i));
        levelGroup->addButton(optSumClass[i], i);
        levelLayout->addWidget(optSumClass[i]);
    }
    auto* summaryLayout = new QVBoxLayout(summary);
    summaryLayout->addWidget(fee);
    summaryLayout->addWidget(level);
    summaryLayout->addStretch(1);
    SSTab1->addTab(summary, QStringLiteral("汇总"));

    // "单价分析表"
    auto* analysis = new QWidget;
    auto* key = new QGroupBox(QStringLiteral("主要材料、机械筛选方式"), analysis);
    const QString keyCaptions[3] = {QStringLiteral("设定占合计金额比重下限，由软件自动筛选"),
                                    QStringLiteral("单价文件中已作选择"),
                                    QStringLiteral("单价分析表（标表04_4）中已作选择")};
    auto* keyGroup = new QButtonGroup(this);
    auto* keyLayout = new QGridLayout(key);
    // The first mode is made outside the loop because its own boxes follow it, in rows 1 and 2.
    // Modes 1 and 2 then go to rows 3 and 4, which is 2 + i.
    optKeyMode[0] = new QRadioButton(keyCaptions[0], key);
    keyLayout->addWidget(optKeyMode[0], 0, 0, 1, 4);
    keyLayout->addWidget(new QLabel(QStringLiteral("材料(%)："), key), 1, 0);
    tbCL = new QLineEdit(key);
    tbCL->setObjectName(QStringLiteral("tbCL"));
    keyLayout->addWidget(tbCL, 1, 1);
    keyLayout->addWidget(new QLabel(QStringLiteral("机械(%)："), key), 1, 2);
    tbJX = new QLineEdit(key);
    tbJX->setObjectName(QStringLiteral("tbJX"));
    keyLayout->addWidget(tbJX, 1, 3);
    chkKey999 = new QCheckBox(QStringLiteral("选入定额基价项"), key);
    chkKey999->setObjectName(QStringLiteral("chkKey999"));
    keyLayout->addWidget(chkKey999, 2, 0, 1, 4);
    for (int i = 1; i < 3; ++i) {
        optKeyMode[i] = new QRadioButton(keyCaptions[i], key);
        keyLayout->addWidget(optKeyMode[i], 2 + i, 0, 1, 4);
    }
    for (int i = 0; i < 3; ++i) {
        optKeyMode[i]->setObjectName(QStringLiteral("optKeyMode(%1)").arg(i));
        keyGroup->addButton(optKeyMode[i], i);
    }
    connect(keyGroup, &QButtonGroup::idClicked, this, &frmOption::KeyMode_Apply);
    chkJX = new QCheckBox(QStringLiteral("标表4-5、4-6采用江西格式"), analysis);
    chkJX->setObjectName(QStringLiteral("chkJX"));
    chkIsOne = new QCheckBox(QStringLiteral("以工程量清单数量为1进行单价分析"), analysis);
    chkIsOne->setObjectName(QStringLiteral("chkIsOne"));
    // The box is hidden but still loaded and read back, so pressing OK keeps intIsOne on or off as
    // it was.
    chkIsOne->setVisible(false);
    auto* analysisLayout = new QVBoxLayout(analysis);
    analysisLayout->addWidget(key);
    analysisLayout->addWidget(chkJX);
    analysisLayout->addWidget(chkIsOne);
    analysisLayout->addStretch(1);
    SSTab1->addTab(analysis, QStringLiteral("单价分析表"));
    // The page index follows the order of the addTab calls: 0 general, 1 summary, 2 analysis.
    // btnOK_Click uses the same numbers to bring a refused box into view, so a new or moved tab
    // must change both places.
    SSTab1->setCurrentIndex(1);

    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // The button ignores the returned bool; it serves code that calls btnOK_Click directly.
    connect(btnOK, &QPushButton::clicked, this, &frmOption::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmOption::btnCancel_Click);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);

    Form_Load();
}

void frmOption::Form_Load() {
    using namespace basMain;
    chkConv->setChecked(intConv != 0);
    chkRelat->setChecked(intRelat != 0);
    chkSkip->setChecked(intSkip != 0);
    chkZJQF->setChecked(intZJQF != 0);
    chkIsOne->setChecked(intIsOne != 0);
    chkJX->setChecked(intJX != 0);
    // A stored mode outside 0 to 2 checks no button, which avoids indexing past the array.
    // btnOK_Click then leaves intKeyMode unchanged unless the user picks one.
    if (intKeyMode >= 0 && intKeyMode < 3) optKeyMode[intKeyMode]->setChecked(true);
    // setChecked does not emit idClicked, so the enabled state has to be set by a direct call
    // here, and likewise for the fee mode below.
    KeyMode_Apply(intKeyMode);
    if (intSumClass >= 0 && intSumClass < 3) optSumClass[intSumClass]->setChecked(true);
    tbCL->setText(SingleText(sngCLRate));
    tbJX->setText(SingleText(sngJXRate));
    chkKey999->setChecked(intKey999 != 0);

    const ProjectOptions project = ProjectOptions_Get();
    // A stored mode outside 0 to 2 leaves the three buttons unchecked, and btnOK_Click then takes
    // it as mode 0.
    if (project.optJG >= 0 && project.optJG < 3) optJG[project.optJG]->setChecked(true);
    FeeMode_Apply(project.optJG);
    tbXS_JG->setText(SingleText(project.XS_JG));
    cbJG->clear();
    for (const auto& [name, fid] : ProgressiveStandards_Load()) {
        // The FID travels as item data, so the choice is read back by number and not by its name.
        cbJG->addItem(name, fid);
        if (fid == project.FID_JG) cbJG->setCurrentIndex(cbJG->count() - 1);
    }
    // Qt selects the first item added to an empty combo box by itself. With standards 3 and 8 and
    // a stored FID 5, item 0 would appear chosen; its data 3 differs from 5, so the selection is
    // cleared and the user must choose.
    if (cbJG->count() && cbJG->itemData(cbJG->currentIndex()).toInt() != project.FID_JG) cbJG->setCurrentIndex(-1);
    // The keys start on the page the dialog opens on, at its chosen 汇总方式.
    for (QRadioButton* mode : optJG)
        if (mode->isChecked()) mode->setFocus(Qt::OtherFocusReason);
    Form_Center(this);
}

// Key materials by percentages (0) need the two boxes and "选入定额基价项".
void frmOption::KeyMode_Apply(int index) {
    // Disabled boxes keep their contents, and btnOK_Click reads them whichever mode is chosen.
    const bool byRate = index == 0;
    chkKey999->setEnabled(byRate);
    tbCL->setEnabled(byRate);
    tbJX->setEnabled(byRate);
}

// Modes 1 and 2 are the progressive ones and need a standard. Mode 0 only greys the list; its
// selection stays and is still stored.
void frmOption::FeeMode_Apply(int index) { cbJG->setEnabled(index == 1 || index == 2); }

// Returns true once the values are stored and the dialog is accepted, false when an entry was
// refused and the dialog stays open. The checks come before the first write, so a refusal leaves
// both stores as they were.
bool frmOption::btnOK_Click() {
    using namespace basMain;
    int mode = 0;
    for (int i = 0; i < 3; ++i)
        if (optJG[i]->isChecked()) mode = i;
    // Each number box against its field's row: one outside it is refused
    // naming the field, its range and the text, on its tab, the box keeping
    // its text and the keys; nothing is stored.
    const auto refused = [this](QLineEdit* box, const char16_t* key, const QString& notNumber, int tab) {
        // The verdict converts to true when the text is acceptable, whereas this lambda returns
        // true when it is not.
        const platform::FieldVerdict v = fieldranges::CheckText(fieldranges::Place::Box, key, box->text());
        if (v) return false;
        vb::MsgBox(v.Told(notNumber), vb::vbExclamation, QStringLiteral("选项"));
        SSTab1->setCurrentIndex(tab);
        box->setFocus();
        box->selectAll();
        return true;
    };
    // The chain stops at the first refused box, so the user sees one message at a time, in the
    // order coefficient, material, machine.
    if (refused(tbXS_JG, fieldranges::kBoxOptionCoefficient, QStringLiteral("乘系数必须是数字！"), 1) ||
        refused(tbCL, fieldranges::kBoxOptionMaterial, QStringLiteral("请输入数字！"), 2) ||
        refused(tbJX, fieldranges::kBoxOptionMachine, QStringLiteral("请输入数字！"), 2))
        return false;
    const platform::Variant coefficient(tbXS_JG->text());
    // Starts from the stored row so that FID_JG survives when mode 0 is chosen and no standard is
    // selected.
    ProjectOptions project = ProjectOptions_Get();
    if (cbJG->currentIndex() >= 0) {
        project.FID_JG = cbJG->itemData(cbJG->currentIndex()).toInt();
    } else if (mode != 0) {
        // Reached in modes 1 and 2 without a selection, which includes an empty list: a
        // progressive mode cannot be stored until a standard is registered.
        vb::MsgBox(QStringLiteral("请选择建设单位管理费累进费率标准！"), vb::vbExclamation, QStringLiteral("选项"));
        SSTab1->setCurrentIndex(1);
        cbJG->setFocus();
        return false;
    }
    project.optJG = static_cast<int16_t>(mode);
    project.XS_JG = vb::CSng(coefficient);
    ProjectOptions_Put(project);
    // The open project object computes with the options at once.
    if (gclsProject) {
        // The same three values go into the object as into the row, so the two do not differ until
        // the project is next loaded.
        gclsProject->optJG = project.optJG;
        gclsProject->FID_JG = project.FID_JG;
        gclsProject->XS_JG = project.XS_JG;
    }

    intConv = chkConv->isChecked() ? 1 : 0;
    intRelat = chkRelat->isChecked() ? 1 : 0;
    intSkip = chkSkip->isChecked() ? 1 : 0;
    intZJQF = chkZJQF->isChecked() ? 1 : 0;
    intIsOne = chkIsOne->isChecked() ? 1 : 0;
    intJX = chkJX->isChecked() ? 1 : 0;
    // A group with no checked button leaves its global at the old value, since assignment happens
    // only for a checked one.
    for (int16_t i = 0; i < 3; ++i) {
        if (optKeyMode[i]->isChecked()) intKeyMode = i;
        if (optSumClass[i]->isChecked()) intSumClass = i;
    }
    // Both texts have passed the range check above, so the conversion works on accepted input.
    sngCLRate = vb::CSng(platform::Variant(tbCL->text()));
    sngJXRate = vb::CSng(platform::Variant(tbJX->text()));
    intKey999 = chkKey999->isChecked() ? 1 : 0;
    // Closes the dialog with the accepted result, and comes last so that the caller finds the new
    // settings in place.
    accept();
    return true;
}

// Nothing needs restoring, because the controls' values reach the stores only in btnOK_Click.
void frmOption::btnCancel_Click() { reject(); }

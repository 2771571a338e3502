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
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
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

// The coefficient as the value of the text its Single writes: 0.95 multiplies
// by 0.95, not by 0.949999988079071.
double DoCoefficientValue(float sngXS) { return vb::CStr(platform::Variant(sngXS)).toDouble(); }

// The coefficient of the box: false for a text that is no number or a number
// outside the single range (3.4E+38).
bool DoCoefficient(const QString& text, float& sngXS) {
    const platform::Variant v(text);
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
    for (int i = 0; i < 3; ++i) {
        optDoMode[i] = new QRadioButton(QString::fromUtf8(ranges[i]), range);
        optDoMode[i]->setObjectName(QStringLiteral("optDoMode%1").arg(i));
        rangeLayout->addWidget(optDoMode[i]);
        optDo[i] = new QRadioButton(QString::fromUtf8(kWays[i]), ways);
        optDo[i]->setObjectName(QStringLiteral("optDo%1").arg(i));
        wayLayout->addWidget(optDo[i]);
    }
    optDoMode[0]->setChecked(true);
    optDo[2]->setChecked(true);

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
    for (int i = 0; i < 3; ++i) {
        if (optDoMode[i]->isChecked()) range = i;
        if (optDo[i]->isChecked()) intDo = static_cast<std::int16_t>(i);
    }
    const auto file = basMain::gclsProject ? basMain::gclsProject->mFiles_XX().SelectedFile() : nullptr;
    if (!file) return;
    float sngXS = 1;
    if (!DoCoefficient(ShellHost_Get().tbXS_Text(), sngXS)) {
        vb::MsgBox(QStringLiteral("系数必须是数字类型！"), vb::vbExclamation, QStringLiteral("输入错误"));
        return;
    }
    dao::Transaction trans(*basMain::gclsDB_Tarvo->Database());
    try {
        if (!Adjust(range, intDo, sngXS)) {
            vb::MsgBox(QStringLiteral("无选择项目！"));
            return;
        }
        trans.Commit();
        emit file->BillRowsChanged();
        file->Items_Tell();
    } catch (const bill::CommandEnded&) {
        // The bill totals or the analysis have shown why; the adjustment is
        // undone and the bill report, whose rows it edited, shows the amounts
        // as they were, the item list the items.
        trans.Rollback();
        emit file->BillRowsChanged();
        file->Items_Tell();
        return;
    } catch (const std::exception& e) {
        trans.Rollback();
        file->Items_Tell();
        vb::ShowError(e);
        return;
    }
    accept();
}

bool frmDo::Adjust(int range, std::int16_t intDo, float sngXS) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    const auto file = basMain::gclsProject->mFiles_XX().SelectedFile();
    const std::int32_t lngFID = file->FID();
    bill::BillReport* report = bill::BillReport::Get();
    switch (range) {
        case 0:
            bill::List_XSComput(db, lngFID, sngXS, QStringLiteral("1"));
            bill::BD04_XSComput(db, intDo, lngFID, QStringLiteral("1"), true, sngXS);
            break;
        case 1: {
            // The chapter whose lngSort the navigator's entry carries; none
            // found: nothing is multiplied, the totals still run.
            const platform::Variant chapter = report ? report->ChapterItemData() : platform::Variant::Null();
            if (chapter.IsMissing() || !file->rsList) break;
            const auto rs = file->rsList->Clone();
            rs->FindFirst(QStringLiteral("lngSort = ") + QString::number(chapter.ToDouble(), 'g', 15));
            if (rs->NoMatch()) break;
            const QString strWBS = rs->Fields(QStringLiteral("WBS")).Value().ToString();
            bill::List_XSComput(db, lngFID, sngXS, strWBS);
            bill::BD04_XSComput(db, intDo, lngFID, strWBS, true, sngXS);
            break;
        }
        default: {
            const std::vector<QByteArray> selected = report ? report->SelectedBookmarks() : std::vector<QByteArray>();
            const auto rs = report ? report->Recordset() : nullptr;
            if (selected.empty() || !rs) return false;
            const double k = DoCoefficientValue(sngXS);
            for (const QByteArray& bookmark : selected) {
                rs->SetBookmark(bookmark);
                const platform::Variant notJoin = rs->Fields(QStringLiteral("isNotJoin")).Value();
                if (!notJoin.IsMissing() && notJoin.ToBool()) continue;
                const platform::Variant je = rs->Fields(QStringLiteral("JEValue")).Value();
                if (!je.IsMissing()) {
                    rs->Edit();
                    rs->Fields(QStringLiteral("JEValue")).SetValue(platform::Variant(je.ToDouble() * k));
                    rs->Update();
                }
                bill::BD04_XSComput(db, intDo, lngFID, rs->Fields(QStringLiteral("WBS")).Value().ToString(), false,
                                    sngXS);
            }
            break;
        }
    }
    file->Comput_BD();
    bill::BD04_TZComput(db, lngFID);
    bill::GY08_TZComput(db, lngFID);
    return true;
}

/*
 * Lets the user tick the bill rows that take a share of the current report row's amount, then
 * passes the ticks to bill::Share_Apply. One recordset, rsShare_, links the steps: the tree is
 * filled from it, each node's key is the bookmark of its row, and on confirming the keys are
 * turned back into bookmarks for the same recordset. The tree and rsShare_ must therefore be
 * replaced together, as chkExShare_Click does. The source row is read from the report afresh at
 * each step and is not stored in the dialog.
 */
#include "bill/clsFile_XX_BD.h"
#include "bill_gui/frmShare.h"

#include <QCheckBox>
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
#include "platform/dao/Dao.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/grid/TreeView.h"
#include "platform/gui/FormGui.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"

namespace {

std::shared_ptr<clsFile_XX> ShareFile() {
    return basMain::gclsProject ? basMain::gclsProject->mFiles_XX().SelectedFile() : nullptr;
}

}  // namespace

frmShare::frmShare() {
    setObjectName(QStringLiteral("frmShare"));
    setWindowTitle(QStringLiteral("摊销费分摊"));
    // No maximise and minimise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* modes = new QGroupBox(QStringLiteral("分摊方式"), this);
    // Index 1 stays null, as no button is made for it; code that walks the array must allow for
    // that.
    optShareMode[0] = new QRadioButton(QStringLiteral("按集中拌混凝土用量分摊"), modes);
    optShareMode[0]->setObjectName(QStringLiteral("optShareMode0"));
    optShareMode[2] = new QRadioButton(QStringLiteral("按清单金额比重分摊"), modes);
    optShareMode[2]->setObjectName(QStringLiteral("optShareMode2"));
    optShareMode[0]->setChecked(true);
    auto* modeLayout = new QVBoxLayout(modes);
    modeLayout->addWidget(optShareMode[0]);
    modeLayout->addWidget(optShareMode[2]);

    auto* candidates = new QGroupBox(QStringLiteral("选择参与分摊项目"), this);
    tvShare = new grid::TreeView(candidates);
    tvShare->setObjectName(QStringLiteral("tvShare"));
    tvShare->SetCheckBoxes(true);
    tvShare->SetLabelEdit(false);
    auto* treeLayout = new QVBoxLayout(candidates);
    treeLayout->addWidget(tvShare);

    chkExShare = new QCheckBox(QStringLiteral("跨章分摊"), this);
    chkExShare->setObjectName(QStringLiteral("chkExShare"));
    bntOK = new QPushButton(QStringLiteral("分摊"), this);
    bntOK->setObjectName(QStringLiteral("bntOK"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkExShare);
    buttons->addStretch();
    buttons->addWidget(bntOK);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(modes);
    layout->addWidget(candidates, 1);
    layout->addLayout(buttons);
    resize(basMain::Twips_ToPixels(5400), basMain::Twips_ToPixels(6600));

    // The clicked signal comes from the user's clicks, not from setChecked, so code that sets the
    // box must call chkExShare_Click itself to renew the tree.
    connect(chkExShare, &QCheckBox::clicked, this, [this] { chkExShare_Click(); });
    connect(bntOK, &QPushButton::clicked, this, [this] { bntOK_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
    // Comes last because loading fills the tree and reads the check box, which must exist by then.
    Form_Load();
}

frmShare::~frmShare() = default;

void frmShare::Run() {
    frmShare dialog;
    RunModal(dialog);
}

void frmShare::Form_Load() {
    basMain::Form_Center(this);
    chkExShare_Click();
    // The keys start in the candidates, on the first: the arrows move, the
    // space bar ticks, Enter is "分摊".
    tvShare->setFocus(Qt::OtherFocusReason);
}

void frmShare::chkExShare_Click() {
    vb::HourglassGuard busy;
    // Ticks made so far are lost with the old nodes. Clearing both first means that an early
    // return leaves an empty tree and no recordset, never old keys without their rows.
    tvShare->Clear();
    rsShare_.reset();
    const auto file = ShareFile();
    if (!file || !file->List()) return;
    // Without 跨章分摊 the source, its siblings and every row below them; with
    // it every row of the bill below "1", chapters included.
    QString pattern = QStringLiteral("1");
    if (!chkExShare->isChecked()) {
        QString strWBS;
        // Overwrites pattern with the parent's code: for the source 1.2.3 it becomes "1.2".
        if (!bill::BillReport::CurrentRow(pattern, strWBS)) return;
    }
    // Filter and sort are set on a clone, so the file's own list keeps its order and position.
    const auto clone = file->List()->Clone();
    clone->SetFilter(QStringLiteral("WBS Like ") + dao::LikePattern::StartsWith(pattern + QLatin1Char('.')));
    clone->SetSort(QStringLiteral("lngSort"));
    rsShare_ = clone->OpenRecordset(dao::dbOpenDynaset);
    // A second cursor over the same rows: searching for a parent does not move the loop's
    // position, and its bookmarks match the keys already given to nodes.
    const auto parents = rsShare_->Clone();
    for (; !rsShare_->IsEOF(); rsShare_->MoveNext()) {
        // A row without its own code shows its place number instead, so a null strMe with intMe 3
        // gives a text starting with "3 ".
        const platform::Variant strMe = rsShare_->Fields(QStringLiteral("strMe")).Value();
        const QString text =
            (strMe.IsNull() ? rsShare_->Fields(QStringLiteral("intMe")).Value().ToString() : strMe.ToString()) +
            QLatin1Char(' ') + rsShare_->Fields(QStringLiteral("Name")).Value().ToString();
        const QString key = dao::BookmarkToText(rsShare_->Bookmark());
        // A row whose parent is a candidate hangs under the parent's node (its
        // parent comes first in lngSort order); any other goes to the top.
        parents->FindFirst(QStringLiteral("WBS = ") +
                           dao::Quote(rsShare_->Fields(QStringLiteral("Parent")).Value().ToString()));
        bool added = false;
        if (!parents->NoMatch()) {
            try {
                tvShare->Add(dao::BookmarkToText(parents->Bookmark()), grid::tvwChild, key, text);
                added = true;
            } catch (const std::exception&) {
                // The parent's node is missing: the row goes to the top.
            }
        }
        if (!added) tvShare->Add(QString(), grid::tvwLast, key, text);
    }
    basMain::TreeView_SetImage(tvShare);
    tvShare->expandAll();
}

grid::TreeNode frmShare::NodeOf(const QString& strWBS) const {
    // Returns a null node when no candidates are loaded, and searches on a clone so that the
    // position of rsShare_ stays.
    if (!rsShare_) return {};
    const auto look = rsShare_->Clone();
    look->FindFirst(QStringLiteral("WBS = ") + dao::Quote(strWBS));
    if (look->NoMatch()) return {};
    return tvShare->Node(dao::BookmarkToText(look->Bookmark()));
}

void frmShare::bntOK_Click() {
    // The third button's index is 2 but its stored mode is 1, so the index cannot be passed on
    // directly.
    intShareMode_ = optShareMode[0]->isChecked() ? 0 : 1;
    QString strParent, strWBS;
    // Without a current row nothing is apportioned and the dialog just closes.
    if (bill::BillReport::CurrentRow(strParent, strWBS)) {
        try {
            Share_Apply(strWBS);
        } catch (const std::exception& e) {
            // Rolled back: nothing of the apportioning is stored.
            vb::ShowError(e);
            return;
        }
    }
    accept();
}

void frmShare::Share_Apply(const QString& strWBS) {
    const auto file = ShareFile();
    if (!file || !rsShare_) return;
    // Unticked nodes are collected as well, since the tick of each candidate is stored, not just
    // the chosen ones.
    std::vector<std::pair<QByteArray, bool>> ticks;
    for (const grid::TreeNode& node : tvShare->Nodes())
        ticks.emplace_back(dao::BookmarkFromText(node.Key()), node.Checked());
    bill::Share_Apply(*file, strWBS, *rsShare_, ticks, intShareMode_);
}

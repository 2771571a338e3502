#include "itemlist_gui/frmList_XM.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStackedWidget>

#include "bill/BillEdit.h"
#include "bill/BillText.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "itemlist/ItemTree_XM.h"
#include "itemlist_gui/frmList_XM_Helpers.h"
#include "itemlist_gui/frmSubList_XM.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Database.h"
#include "platform/dao/KeysetRecordset.h"
#include "platform/dao/Recordset.h"
#include "platform/grid/Controls.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/grid/ListView.h"
#include "platform/grid/TabStrip.h"
#include "platform/grid/TreeView.h"
#include "platform/gui/FormGui.h"
#include "platform/gui/ShellHost.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "project/basPublic.h"
#include "project/basPublic_RowTree.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "quota_gui/frmSubList_DE.h"
#include "reportview_gui/ReportListGui.h"
#include "reportview_gui/frmReport.h"

namespace {

using listxm::kXmGrid;
using listxm::kXmReport;
using listxm::kXmTree;
using listxm::XmBid;
using listxm::XmEmpty;
using listxm::XmHasRow;
using listxm::XmText;
using listxm::XmTry;

const QString kXmNote = QStringLiteral("文本");

}  // namespace

// The item grid as the bill tools see it: the grid control with its
// selection, over the recordset of datList.
class frmList_XM::GridAdapter final : public bill::BillGrid {
public:
    GridAdapter(grid::DataGrid& grid, grid::DataControl& data) : access_(grid), grid_(grid), data_(data) {}
    bool DataChanged() const override { return access_.DataChanged(); }
    void Update() override { access_.Update(); }
    QByteArray Bookmark() const override { return access_.Bookmark(); }
    int SelCount() const override { return access_.SelCount(); }
    QByteArray SelItem(int index) const override { return access_.SelItem(index); }
    void SelAdd(const QByteArray& bookmark) override { access_.SelAdd(bookmark); }
    void SelRemove(int index) override { access_.SelRemove(index); }
    int SplitCount() const override { return access_.SplitCount(); }
    double ColumnWidth(int split, int column) const override { return access_.ColumnWidth(split, column); }
    void Refresh() override { access_.Refresh(); }
    dao::Recordset& Recordset() override {
        const dao::RecordsetPtr rs = data_.Recordset();
        if (!rs) throw platform::Error(91, QStringLiteral("没有打开的项目文件"));
        // The grid's current row is the recordset's.
        const QByteArray current = grid_.GetBookmark();
        if (!current.isEmpty() && (!XmHasRow(rs.get()) || rs->Bookmark() != current)) rs->SetBookmark(current);
        return *rs;
    }
    void Requery() override { data_.Requery(); }
    // The row is first looked for at its place in the grid's lngSort order,
    // counted by one statement (the grid read again after an item was added
    // to a file of 40,000 is not walked to find it); a row that does not
    // stand there (no lngSort, or one it shares) is searched for.
    void Find(const QString& strWBS) override {
        const dao::RecordsetPtr rs = data_.Recordset();
        if (!rs || !rs->IsOpen() || XmEmpty(*rs)) return;
        const auto look = rs->Clone();
        const QByteArray here = grid_.GetBookmark();
        if (!here.isEmpty() && Holds(*look, here, strWBS)) return rs->SetBookmark(here);
        if (!AtPlace(*look, strWBS)) {
            look->FindFirst(QStringLiteral("WBS = ") + dao::Quote(strWBS));
            if (look->NoMatch()) return;
        }
        rs->SetBookmark(look->Bookmark());
        grid_.SetBookmark(look->Bookmark());
    }

private:
    // Moves look to the row of the bookmark, when it is there and of the code: a grid there stays.
    static bool Holds(dao::Recordset& look, const QByteArray& bookmark, const QString& strWBS) try {
        look.SetBookmark(bookmark);
        return XmText(look, QStringLiteral("WBS")) == strWBS;
    } catch (const std::exception&) {
        return false;
    }
    // Moves look to the row of the code when it stands where the rows
    // ordered before it put it.
    static bool AtPlace(dao::Recordset& look, const QString& strWBS) {
        try {
            look.MoveFirst();
            const platform::Variant fid = look.Fields(QStringLiteral("FID")).Value();
            if (fid.IsNull()) return false;
            // A renumbered file holds 1 to n in tree order: its lngSort is its place.
            const auto sort = basMain::gclsDB_Tarvo->Database()->OpenRecordset(
                QStringLiteral("SELECT lngSort FROM List WHERE FID = :FID AND WBS = :WBS"), dao::dbOpenSnapshot,
                {{QStringLiteral("FID"), fid}, {QStringLiteral("WBS"), strWBS}});
            const int n = sort->IsEOF() || sort->Fields(0).Value().IsNull() ? 0 : sort->Fields(0).Value().ToInt();
            if (n >= 1 && n <= look.RecordCount()) {
                look.SetAbsolutePosition(n - 1);
                if (XmText(look, QStringLiteral("WBS")) == strWBS) return true;
            }
            const auto count = basMain::gclsDB_Tarvo->Database()->OpenRecordset(
                QStringLiteral("SELECT COUNT(*) FROM List WHERE FID = :FID AND (lngSort IS NULL OR lngSort < "
                               "(SELECT lngSort FROM List WHERE FID = :Of AND WBS = :WBS))"),
                dao::dbOpenSnapshot,
                {{QStringLiteral("FID"), fid}, {QStringLiteral("Of"), fid}, {QStringLiteral("WBS"), strWBS}});
            const int place = count->Fields(0).Value().ToInt();
            if (place < 0 || place >= look.RecordCount()) return false;
            look.SetAbsolutePosition(place);
            return XmText(look, QStringLiteral("WBS")) == strWBS;
        } catch (const std::exception&) {
            return false;
        }
    }
    basPublic::DataGridAccess access_;
    grid::DataGrid& grid_;
    grid::DataControl& data_;
};

frmList_XM::frmList_XM() {
    setObjectName(QStringLiteral("frmList_XM"));
    setWindowFlags(Qt::FramelessWindowHint);
    Pages_Make();
    tdbgList_XM_Make();
    Events_Connect();
    ReportList_Make();
    ItemListView::Install(this);
}

// The tab strip and its four pages: the item tree, the item grid, the file's
// notes and the report list.
void frmList_XM::Pages_Make() {
    tbList_XM = new grid::TabStrip(this);
    tbList_XM->setObjectName(QStringLiteral("tbList_XM"));
    for (const QString& key : {kXmTree, kXmGrid, kXmNote, kXmReport}) tbList_XM->AddTab(key, key);

    auto* stack = new QStackedWidget(this);
    stack->setObjectName(QStringLiteral("pages"));
    treList_XM_ = new grid::TreeView(stack);
    treList_XM_->setObjectName(QStringLiteral("treList_XM"));
    treList_XM_->SetLabelEdit(true);
    tdbgList_XM = new grid::DataGrid(stack);
    tdbgList_XM->setObjectName(QStringLiteral("tdbgList_XM"));
    datList = new grid::DataControl(this);
    datList->setObjectName(QStringLiteral("datList"));
    txtList_XM = new QPlainTextEdit(stack);
    txtList_XM->setObjectName(QStringLiteral("txtList_XM"));
    // The file's notes: what the user types is stored with the file at once
    // (its registry row, FileName.Note); texts the program puts there (the
    // note read at activation, import warnings) are shown without being
    // stored until the user edits the page.
    txtList_XM->setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(txtList_XM, &QPlainTextEdit::textChanged, this, [this] { txtList_XM_Change(); });
    ReportPage_Make(stack);
    pages_[0] = treList_XM_;
    pages_[1] = tdbgList_XM;
    pages_[2] = txtList_XM;
    pages_[3] = lvList_XM;
    for (QWidget* page : pages_) stack->addWidget(page);
    treeView_ = std::make_unique<costfile::ItemTreeView>(*treList_XM_);
    grid_ = std::make_unique<GridAdapter>(*tdbgList_XM, *datList);
}

// The handlers of the tab strip and the tree, then the grid's.
void frmList_XM::Events_Connect() {
    tbList_XM->on.BeforeClick = [this](bool& cancel) {
        if (tbList_XM->SelectedKey() == kXmGrid) cancel = !basPublic::Grid_Update(*tdbgList_XM);
    };
    tbList_XM->on.Click = [this] { tbList_XM_Click(); };

    treList_XM_->on.NodeClick = [this](grid::TreeNode node) { treList_XM_NodeClick(node); };
    treList_XM_->on.AfterLabelEdit = [this](bool& cancel, QString& newText) {
        cancel = !treList_XM_AfterLabelEdit(newText);
    };
    treList_XM_->on.MouseDown = [](int button, int shift, int, int) {
        basMain::PopMenu(button, shift, QStringLiteral("treList_XM"));
    };
    // Delete deletes the selected item, as 编辑 → 删除 does (a label being
    // edited takes its keys itself).
    treList_XM_->on.KeyDown = [this](int& keyCode, int shift) {
        if (keyCode != grid::vbKeyDelete || shift != 0) return;
        keyCode = 0;
        Data_Delete();
    };
    GridEvents_Connect();
}

frmList_XM::~frmList_XM() {
    grid::FocusHandlers_LetGo(*this);
    if (ItemListView::Get() == this) ItemListView::Install(nullptr);
}

std::shared_ptr<clsFile_XX> frmList_XM::File() const {
    return basMain::gclsProject ? basMain::gclsProject->mFiles_XX().SelectedFile() : nullptr;
}

// ---- the window's life ---------------------------------------------------------------

void frmList_XM::Form_Load() {
    const auto file = File();
    if (!file || !basMain::gclsProject) return;
    grid::ValueItems units;
    units.presentation = grid::ValuePresentation::ComboBox;
    XmTry([&] {
        const auto rs =
            basMain::gclsDB_Tarvo->XMUnit_Load(basMain::gclsProject->PType, static_cast<FType>(file->intFType));
        if (XmEmpty(*rs)) return;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            const platform::Variant unit = rs->Fields(QStringLiteral("Unit")).Value();
            if (!unit.IsNull()) units.Add(unit);
        }
    });
    tdbgList_XM->Columns(3)->SetValueItems(units);
}

void frmList_XM::Form_Activate() {
    const auto file = File();
    if (!file || !file->rsList) return;
    Notice_Follow(file);
    if (rsList_ == file->rsList) return;
    tdbgList_XM->Columns(listxm::kXmTempColumn)->SetVisible(XmBid(static_cast<FType>(file->intFType)), 1);
    file->rsList->Requery();
    rsList_ = file->rsList;
    XmTry([&] {
        const auto rs = basMain::gclsDB_Tarvo->Database()->OpenRecordset(
            QStringLiteral("SELECT Note FROM FileName WHERE FID = :FID"), dao::dbOpenSnapshot,
            {{QStringLiteral("FID"), file->FID()}});
        file->strNote = rs->IsEOF() || rs->Fields(0).Value().IsMissing() ? QString() : rs->Fields(0).Value().ToString();
    });
    {
        const QSignalBlocker shown(txtList_XM);
        txtList_XM->setPlainText(file->strNote);
    }
    // The report list of the file's kind, before the grid's binding; the tree
    // refresh below selects the tab again, so "报表" shows the new list.
    XmTry([&] { reportList_->LoadReportList(); });
    // The grid gets the file's rows (every item in lngSort order) before the
    // tree refresh selects the tab again, so that the page handling of "表格"
    // and the new-row defaults work on this file's rows, not the last file's.
    datList_Stamp();
    datList->SetRecordset(basMain::gclsDB_Tarvo->List_LoadOrderBylngSort(file->FID(), QString()));
    tdbgList_XM->SetDataSource(datList);
    rsLast_Make();
    TreeRefresh();
}

void frmList_XM::TreeRefresh() {
    const auto file = File();
    if (!file) return;
    // The nodes the user had opened stay open: their keys are the rows'
    // bookmarks, which a requery keeps (a moved item keeps its row and key);
    // the rows of the one item table, so that a node of another file's tree
    // has no namesake here.
    QStringList opened;
    for (const grid::TreeNode& node : treList_XM_->Nodes())
        if (node.Expanded()) opened << node.Key();
    XmTry([&] { file->initTreeView(*treeView_); });
    XmTry([&] {
        for (const QString& key : opened)
            if (grid::TreeNode node = treList_XM_->Node(key)) node.Item()->setExpanded(true);
        // The selected item stays in view below the nodes opened again.
        if (grid::TreeNode node = treList_XM_->SelectedItem()) node.EnsureVisible();
    });
    XmTry([&] {
        if (basMain::blnNewXX) aDeepSeach();
    });
    XmTry([&] { tbList_XM_Reselect(); });
}

void frmList_XM::Notice_Follow(const std::shared_ptr<clsFile_XX>& file) {
    if (noticeFile_.lock() == file) return;
    for (const QMetaObject::Connection& c : {itemsNotice_, noteNotice_, importedNotice_}) disconnect(c);
    noticeFile_ = file;
    if (!file) return;
    clsFile_XX* const f = file.get();
    // Items added, removed or renumbered behind the window: its rows, tree
    // and grid read again, the item row that was current (when it is still
    // there) current again.
    itemsNotice_ = connect(f, &clsFile_XX::ItemsChanged, this, [this, f] {
        if (!Notice_Mine(*f)) return;
        const QByteArray here = XmHasRow(rsList_.get()) ? rsList_->Bookmark() : QByteArray();
        XmTry([&] { RecordUpdate(); });
        XmTry([&] {
            if (!here.isEmpty()) rsList_->SetBookmark(here);
        });
        XmTry([&] { datList_Requery(); });
    });
    // An import's note line: shown on "文本", which the import's notes fill.
    noteNotice_ = connect(f, &clsFile_XX::NoteLineAdded, this, [this, f](const QString& line) {
        if (!Notice_Mine(*f)) return;
        if (tbList_XM->SelectedKey() != kXmNote) XmTry([&] { tbList_XM_Select(kXmNote); });
        txtList_XM_AddLine(line);
    });
    // The project import is over: the tab click of "层次" selects the current
    // item's node and, the import's flags down, clicks it, so that the
    // sub-item pane shows that item's rows (or goes for a summary item).
    importedNotice_ = connect(f, &clsFile_XX::Imported, this, [this, f] {
        if (!Notice_Mine(*f)) return;
        XmTry([&] { tbList_XM_Select(kXmTree); });
    });
}

bool frmList_XM::Notice_Mine(const clsFile_XX& file) {
    return Exists() && &Instance() == this && rsList_ && rsList_ == file.rsList;
}

void frmList_XM::tbList_XM_Reselect() { tbList_XM->Select(tbList_XM->SelectedIndex()); }

void frmList_XM::SelectedItem_Show() {
    if (basMain::blnImporting) return;
    const grid::TreeNode node = treList_XM_->SelectedItem();
    if (!node) return;
    const auto file = File();
    if (file && FID() == file->FID() && !SelectedIsSum()) file->SetWBS(file->WBS());
    treList_XM_NodeClick(node);
}

void frmList_XM::tbList_XM_Click() {
    ShellHost& host = ShellHost_Get();
    XmTry([&] {
        host.Menu_SetEnabled(QStringLiteral("mnuFilePrintPreview"), false);
        host.Menu_SetEnabled(QStringLiteral("mnuFilePrint"), false);
        host.Menu_SetEnabled(QStringLiteral("mnuShare"), false);
        host.cbFX_SetVisible(false);
        host.chkDEShow_SetVisible(false);
    });
    if (!rsList_ || !rsList_->IsOpen() || XmEmpty(*rsList_)) return;
    auto* stack = static_cast<QStackedWidget*>(treList_XM_->parentWidget());
    const QString key = tbList_XM->SelectedKey();
    if (key == kXmTree || key == kXmGrid) {
        // The sub-item window takes the bottom pane back from the report window.
        XmTry([&] {
            if (frmReport::Exists() && host.Pane_Window(ShellHost::Pane::Bottom) == &frmReport::Instance())
                host.Pane_Set(ShellHost::Pane::Bottom, &frmSubList_XM::Instance());
        });
    }
    if (key == kXmTree) {
        stack->setCurrentWidget(treList_XM_);
        XmTry([&] {
            if (grid::TreeNode node = CurrentNode()) {
                treList_XM_->SetSelectedItem(node);
                node.EnsureVisible();
            }
        });
        XmTry([&] {
            if (basMain::blnImporting) return;
            if (grid::TreeNode node = treList_XM_->SelectedItem()) treList_XM_NodeClick(node);
        });
    } else if (key == kXmGrid) {
        stack->setCurrentWidget(tdbgList_XM);
        XmTry([&] { datList_Reread(); });
        XmTry([&] { rsLast_Make(); });
        XmTry([&] {
            const grid::TreeNode node = treList_XM_->SelectedItem();
            if (!node) return;
            rsList_->SetBookmark(dao::BookmarkFromText(node.Key()));
            datList_Find(XmText(*rsList_, QStringLiteral("WBS")));
        });
    } else if (key == kXmNote) {
        stack->setCurrentWidget(txtList_XM);
    } else if (key == kXmReport) {
        ReportPage_Show(*stack, host);
    }
}

void frmList_XM::Layout() {
    const int tabs = tbList_XM->sizeHint().height();
    const QRect strip(0, 0, width(), tabs);
    if (tbList_XM->geometry() != strip) tbList_XM->setGeometry(strip);
    QWidget* stack = treList_XM_->parentWidget();
    const QRect client(0, tabs, width(), qMax(0, height() - tabs));
    if (stack->geometry() != client) stack->setGeometry(client);
}

void frmList_XM::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout();
}

bool frmList_XM::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) Form_Activate();
    return QWidget::event(event);
}

// ---- the tree -------------------------------------------------------------------------

grid::TreeNode frmList_XM::CurrentNode() {
    if (!XmHasRow(rsList_.get())) return {};
    return treList_XM_->Node(dao::BookmarkToText(rsList_->Bookmark()));
}

bool frmList_XM::isSum(const grid::TreeNode& node) {
    const auto file = File();
    if (!file || !rsList_ || !basMain::gclsProject) return false;
    return itemlist::isSum(*rsList_, *basPublic::ItemTree_Of(*treList_XM_), node.Key(), basMain::gclsProject->PType,
                           static_cast<FType>(file->intFType));
}

void frmList_XM::treList_XM_NodeClick(const grid::TreeNode& node) {
    const auto file = File();
    if (!node || !file || !rsList_) return;
    rsList_->SetBookmark(dao::BookmarkFromText(node.Key()));
    const QString wbs = XmText(*rsList_, QStringLiteral("WBS"));
    if (wbs != file->WBS()) file->SetWBS(wbs);
    ShellHost& host = ShellHost_Get();
    QObject* bottom = host.Pane_Window(ShellHost::Pane::Bottom);
    const bool sum = isSum(node);
    if (frmSubList_XM::Exists() && bottom == &frmSubList_XM::Instance()) {
        if (sum)
            host.Window_Hide(bottom);
        else
            host.Window_Show(bottom);
        host.Menu_SetEnabled(QStringLiteral("mnuFXDESelect"), !sum);
        host.Menu_SetEnabled(QStringLiteral("mnuDETZ"), !sum);
    }
    if (treList_XM_->SelectedItem().Text() != node.Text() || !treList_XM_->SelectedItem()) {
        treList_XM_->SetSelectedItem(node);
    }
    // "选入" of the library pane follows the item now selected.
    if (frmSubList_DE::Exists() && bottom == &frmSubList_DE::Instance()) frmSubList_DE::Instance().BtnAdd_Refresh();
    treList_XM_->setFocus();
}

QString frmList_XM::LabelName(const QString& text, const QString& number) {
    if (!number.isEmpty() && text.size() > number.size() && text.startsWith(number)) {
        const QChar after = text.at(number.size());
        if (after == QLatin1Char(' ') || after == QLatin1Char('.')) return text.mid(number.size() + 1);
    }
    static const QRegularExpression leading(QStringLiteral("^[0-9.]+ "));
    const QRegularExpressionMatch m = leading.match(text);
    if (m.hasMatch()) return text.mid(m.capturedLength());
    return text;
}

bool frmList_XM::treList_XM_AfterLabelEdit(QString& newText) {
    const auto file = File();
    const grid::TreeNode node = treList_XM_->SelectedItem();
    if (!file || !rsList_ || !node) return true;
    rsList_->SetBookmark(dao::BookmarkFromText(node.Key()));
    const QString parent = XmText(*rsList_, QStringLiteral("Parent"));
    const bool top = parent.isEmpty() || parent == QLatin1String("0");
    const QString number =
        XmText(*rsList_,
               XmBid(static_cast<FType>(file->intFType)) && !top ? QStringLiteral("strMe") : QStringLiteral("intMe"));
    const QString name = LabelName(newText, number);
    if (name.trimmed().isEmpty()) {
        vb::MsgBox(QStringLiteral("请输入项目名称！"), vb::vbOKOnly);
        return false;
    }
    rsList_->Edit();
    rsList_->Fields(QStringLiteral("Name")) = name;
    rsList_->Update();
    // The node reads as the tree builds it: its number, then the name.
    newText = number + (XmBid(static_cast<FType>(file->intFType)) ? QLatin1Char(' ') : QLatin1Char('.')) + name;
    return true;
}

void frmList_XM::AddNode() {
    const auto file = File();
    if (!file) return;
    if (file->rsList != rsList_) {
        rsList_ = file->rsList;
        TreeRefresh();
        return;
    }
    itemlist::AddNode(*rsList_, *treeView_, *basPublic::ItemTree_Of(*treList_XM_), static_cast<FType>(file->intFType));
}

void frmList_XM::aDeepSeach() {
    if (!rsList_) return;
    itemlist::aDeepSeach(*rsList_, *basPublic::ItemTree_Of(*treList_XM_));
}

void frmList_XM::RecordUpdate() {
    if (!rsList_) {
        const auto file = File();
        if (!file || !file->rsList) return;
        rsList_ = file->rsList;
    }
    rsList_->Requery();
    TreeRefresh();
}

// The item grid's edit first: the tree is rebuilt from the rows as stored.
void frmList_XM::Edits_Commit() {
    basPublic::Grid_Update(*tdbgList_XM);
    RecordUpdate();
    if (frmSubList_XM::Exists()) frmSubList_XM::Instance().tdbgSubList_XM_Update();
}

void frmList_XM::DeepSeachFile(std::int32_t lngFID) {
    const auto rs = basMain::gclsDB_Tarvo->List_Load(lngFID);
    basPublic::RowTree tree(*rs);
    if (XmEmpty(*rs)) return;
    rs->MoveFirst();
    itemlist::aDeepSeach(*rs, tree);
}

void frmList_XM::Renumber_Request(std::int32_t lngFID) {
    if (rsList_ && lngFID == FID()) {
        RecordUpdate();
        aDeepSeach();
        return;
    }
    DeepSeachFile(lngFID);
}

// ---- the interfaces ------------------------------------------------------------------


void frmList_XM::datList_Find(const QString& strWBS) { grid_->Find(strWBS); }

void frmList_XM::Item_MakeCurrent(const QString& strWBS) {
    if (!rsList_ || !rsList_->IsOpen() || XmEmpty(*rsList_)) return;
    rsList_->FindFirst(QStringLiteral("WBS = ") + dao::Quote(strWBS));
    if (rsList_->NoMatch()) return;
    grid::TreeNode node = treList_XM_->Node(dao::BookmarkToText(rsList_->Bookmark()));
    if (!node) return;
    treList_XM_->SetSelectedItem(node);
    node.EnsureVisible();
    treList_XM_NodeClick(node);
    if (tbList_XM->SelectedKey() != kXmGrid) return;
    XmTry([&] { datList_Reread(); });
    XmTry([&] { datList_FollowCurrent(); });
    tdbgList_XM->setFocus();
}

void frmList_XM::tbList_XM_Select(const QString& key) { tbList_XM->Select(key); }

void frmList_XM::txtList_XM_AddLine(const QString& line) {
    const QSignalBlocker shown(txtList_XM);
    txtList_XM->appendPlainText(line);
}

void frmList_XM::txtList_XM_Change() {
    const auto file = File();
    if (!file || rsList_ != file->rsList) return;
    file->strNote = txtList_XM->toPlainText();
    try {
        basMain::gclsDB_Tarvo->Database()->Execute(QStringLiteral("UPDATE FileName SET Note = :N WHERE FID = :FID"),
                                                   {{QStringLiteral("N"), file->strNote},
                                                    {QStringLiteral("FID"), file->FID()}});
    } catch (const std::exception& e) {
        vb::ShowError(e);
    }
}

std::int32_t frmList_XM::FID() {
    const auto file = File();
    return file && rsList_ && file->rsList == rsList_ ? file->FID() : 0;
}

bill::BillGrid& frmList_XM::Grid() { return *grid_; }

QString frmList_XM::SelectedTab() { return tbList_XM->SelectedKey(); }

bool frmList_XM::InLeftTop() const {
    return ShellHost_Get().Pane_Window(ShellHost::Pane::LeftTop) == static_cast<const QObject*>(this);
}

bool frmList_XM::SelectedIsSum() const {
    const auto file = File();
    const grid::TreeNode node = treList_XM_->SelectedItem();
    if (!file || !rsList_ || !node || !basMain::gclsProject) return false;
    // On a clone: the current item stays where it is.
    const auto rs = rsList_->Clone();
    rs->SetBookmark(dao::BookmarkFromText(node.Key()));
    return itemlist::isSum(*rs, *basPublic::ItemTree_Of(*treList_XM_), node.Key(), basMain::gclsProject->PType,
                           static_cast<FType>(file->intFType));
}

void frmList_XM::FocusSubList() {
    if (frmSubList_XM::Exists()) frmSubList_XM::Instance().setFocus();
}

// ---- commands -------------------------------------------------------------------------

void frmList_XM::SetSLValue1() {
    basPublic::Grid_Update(*tdbgList_XM);
    const auto file = File();
    if (!file) return;
    file->SetSLValue1();
    if (tbList_XM->SelectedKey() == kXmGrid) datList_Requery();
}

void frmList_XM::ListInput() { bill::ListInput(*this); }
void frmList_XM::ListOutput() { bill::ListOutput(*this); }
void frmList_XM::ClassUp() { bill::ClassUp(*this); }
void frmList_XM::ClassDown() { bill::ClassDown(*this); }
void frmList_XM::ListTo2000() { bill::ListTo2000(*this); }

#include "project_gui/frmFileOpen.h"

#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SqlText.h"
#include "platform/grid/Controls.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/grid/TabStrip.h"
#include "platform/gui/FormGui.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "project/clsProject.h"

namespace {

// The grid's columns: caption, field of Project, width.
const grid::ColumnDesc kProjectColumns[] = {
    {u"编号", "FileNo", 1400},
    {u"名称", "Name", 1400},
    {u"编制人/资格证号", "BZName", 1400},
    {u"复核人/资格证号", "FHName", 1400},
    {u"审核人/资格证号", "FZName", 1400},
    {u"修改日期", "LastDate", 1400},
    {u"用户名", "UserName", 1400},
};

constexpr int kButtonWidth = 1215;  // twips
constexpr int kButtonHeight = 375;

// The logged-in user's name, as the data-access object knows it.
QString LoggedInUser() {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    return db.LoggedInUserName ? db.LoggedInUserName() : QString();
}

int Px(double twips) { return basMain::Twips_ToPixels(twips); }
double Tw(int pixels) { return basMain::Pixels_ToTwips(pixels); }

}  // namespace

frmFileOpen::~frmFileOpen() { grid::FocusHandlers_LetGo(*this); }

frmFileOpen::frmFileOpen() : QDialog(nullptr) {
    setObjectName(QStringLiteral("frmFileOpen"));
    setWindowTitle(QStringLiteral("建设项目"));
    setModal(false);
    resize(Px(9000), Px(5400));

    tbFileOpen = new grid::TabStrip(this);
    tbFileOpen->setObjectName(QStringLiteral("tbFileOpen"));
    // One tab per project kind, keyed by the kind's short name.
    for (const Kinds::ProjectKind& kind : Kinds::ProjectKinds())
        tbFileOpen->AddTab(QString::fromUtf16(kind.name), QString::fromUtf16(kind.caption));

    datFileOpen = new grid::DataControl(this);
    datFileOpen->setObjectName(QStringLiteral("datFileOpen"));
    tdbgFileOpen = new grid::DataGrid(this);
    tdbgFileOpen->setObjectName(QStringLiteral("tdbgFileOpen"));
    grid::AddColumns(*tdbgFileOpen, kProjectColumns);
    tdbgFileOpen->SetAllowAddNew(false);
    tdbgFileOpen->SetAllowDelete(false);
    tdbgFileOpen->SetAllowUpdate(true);

    btnOpen = new QPushButton(QStringLiteral("打开"), this);
    btnOpen->setObjectName(QStringLiteral("btnOpen"));
    btnNew = new QPushButton(QStringLiteral("新建"), this);
    btnNew->setObjectName(QStringLiteral("btnNew"));
    btnDelete = new QPushButton(QStringLiteral("删除"), this);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    for (QPushButton* b : {btnOpen, btnNew, btnDelete}) b->resize(Px(kButtonWidth), Px(kButtonHeight));
    // The buttons keep their captions; Alt and a letter presses them.
    for (auto [b, key] :
         {std::pair{btnOpen, Qt::Key_O}, std::pair{btnNew, Qt::Key_N}, std::pair{btnDelete, Qt::Key_D}}) {
        b->setShortcut(QKeySequence(Qt::ALT | key));
        b->setToolTip(b->text() + QStringLiteral(" (") + b->shortcut().toString(QKeySequence::NativeText) +
                      QLatin1Char(')'));
    }

    tbFileOpen->on.Click = [this] { tbFileOpen_Click(); };
    connect(btnOpen, &QPushButton::clicked, this, [this] { btnOpen_Click(); });
    connect(btnNew, &QPushButton::clicked, this, [this] { btnNew_Click(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDelete_Click(); });
    tdbgFileOpen->on.DblClick = [this] { tdbgFileOpen_DblClick(); };
    tdbgFileOpen->on.KeyDown = [this](int& keyCode, int shift) { tdbgFileOpen_KeyDown(keyCode, shift); };
    tdbgFileOpen->on.BeforeColUpdate = [this](int col, const platform::Variant&, bool& cancel) {
        tdbgFileOpen_BeforeColUpdate(col, cancel);
    };
    tdbgFileOpen->on.ColResize = [this](int col, bool& cancel) {
        cancel = basPublic::Grid_ColWidthCheck(*tdbgFileOpen, col);
    };
    tdbgFileOpen->on.LostFocus = [this] { basPublic::Grid_Update(*tdbgFileOpen); };
}

void frmFileOpen::Form_Load() {
    // New projects belong to the logged-in user.
    tbFileOpen->Select(QString::fromUtf16(Kinds::Of(PType::YS).name));
    basMain::Form_Center(this);
    Form_Resize();
}

// Closing the window writes an edit pending in the list, but the close box
// (Alt+F4) does what Escape does: what is being typed over a project that has
// its number and name is dropped; a new project's number and name are written.
void frmFileOpen::done(int result) {
    if (rsFileOpen) {
        if (result == QDialog::Rejected && tdbgFileOpen->DataChanged() && !CurrentRowUnnamed())
            tdbgFileOpen->CancelEdit();
        else
            basPublic::Grid_Update(*tdbgFileOpen);
    }
    QDialog::done(result);
}

void frmFileOpen::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmFileOpen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (rsFileOpen) Projects_Requery();
    // The keys start in the list, on its current row: Down moves, Enter opens
    // the row moved to (the dialog would otherwise give them to 打开).
    tdbgFileOpen->setFocus(Qt::OtherFocusReason);
}

void frmFileOpen::Projects_Requery() { tbFileOpen_Click(); }

// Buttons along the bottom edge, right to left 200 twips from the right edge and
// 300 twips apart; the tab strip fills the rest and the grid its client area.
void frmFileOpen::Form_Resize() {
    const QSize outer = frameGeometry().size().expandedTo(size());
    const double W = Tw(outer.width());
    const double H = Tw(outer.height());
    if (W < 500 || H < 500) return;
    const double h = Tw(btnDelete->height());
    const double top = H - h - 300 - 200;
    const double leftDelete = W - Tw(btnDelete->width()) - 200;
    const double leftNew = leftDelete - Tw(btnNew->width()) - 300;
    const double leftOpen = leftNew - Tw(btnOpen->width()) - 300;
    btnDelete->move(Px(leftDelete), Px(top));
    btnNew->move(Px(leftNew), Px(top));
    btnOpen->move(Px(leftOpen), Px(top));
    const double stripHeight = H - 300 - 100 - Tw(btnOpen->height()) - 300;
    tbFileOpen->setGeometry(0, 0, Px(std::max(0.0, W - 100)), Px(std::max(0.0, stripHeight)));
    tbFileOpen->SetClientHeight(static_cast<int>(std::max(0.0, stripHeight - Tw(tbFileOpen->sizeHint().height()))));
    tdbgFileOpen->setGeometry(Px(tbFileOpen->ClientLeft()), Px(tbFileOpen->ClientTop()), Px(tbFileOpen->ClientWidth()),
                              Px(tbFileOpen->ClientHeight()));
}

// The projects of the logged-in user and the selected tab's kind, in the table's
// own order. An edit pending in the list is written first.
void frmFileOpen::tbFileOpen_Click() {
    if (rsFileOpen) basPublic::Grid_Update(*tdbgFileOpen);
    std::int16_t kind = Kinds::ToInt(PType::YS);
    for (const Kinds::ProjectKind& k : Kinds::ProjectKinds())
        if (tbFileOpen->SelectedKey() == QString::fromUtf16(k.name)) kind = Kinds::ToInt(k.type);
    const QString filter = QStringLiteral("WHERE UserName = ") + dao::Quote(LoggedInUser()) +
                           QStringLiteral(" AND PType = ") + QString::number(kind);
    rsFileOpen = basMain::gclsDB_Tarvo->Projects_Load(filter);
    datFileOpen->SetRecordset(rsFileOpen);
    tdbgFileOpen->SetDataSource(datFileOpen);
    Buttons_Enable();
}

// "打开" and "删除" act on the list's rows: they are enabled exactly while there are any.
void frmFileOpen::Buttons_Enable() {
    const bool rows = tdbgFileOpen->RowCount() > 0;
    btnOpen->setEnabled(rows);
    btnDelete->setEnabled(rows);
}

// The new row leaves tblProject on it; while a project is open, tblProject
// goes back to the open project's row at once, since the options, the page
// set-up and the report headers write the row tblProject stands on.
void frmFileOpen::Data_New() {
    const std::span<const Kinds::ProjectKind> kinds = Kinds::ProjectKinds();
    const int position = tbFileOpen->SelectedIndex();
    if (position < 1 || position > static_cast<int>(kinds.size())) return;
    basPublic::Grid_Update(*tdbgFileOpen);
    auto& tblProject = basMain::gclsDB_Tarvo->tblProject;
    const std::int32_t pid = basMain::gclsDB_Tarvo->Project_AddNew(Kinds::ToInt(kinds[position - 1].type));
    if (basMain::gclsProject) tblProject->Seek(QStringLiteral("="), {basMain::gclsProject->PID});
    datFileOpen->Requery();
    Buttons_Enable();
    // The new project's number takes what is typed next.
    if (!rsFileOpen) return;
    const dao::RecordsetPtr rows = rsFileOpen->Clone();
    rows->FindFirst(QStringLiteral("PID = ") + QString::number(pid));
    if (rows->NoMatch() || !tdbgFileOpen->SetBookmark(rows->Bookmark())) return;
    tdbgFileOpen->SetCol(0);
    tdbgFileOpen->setFocus(Qt::OtherFocusReason);
}

void frmFileOpen::tdbgFileOpen_KeyDown(int& keyCode, int shift) {
    if (shift != 0 || tdbgFileOpen->EditActive()) return;
    if (keyCode == grid::vbKeyReturn) {
        keyCode = 0;
        btnOpen_Click();
    } else if (keyCode == grid::vbKeyEscape && !tdbgFileOpen->DataChanged()) {
        // Nothing typed left to undo: Escape closes the window as its close box does.
        keyCode = 0;
        reject();
    } else if (keyCode == grid::vbKeyEscape && CurrentRowUnnamed()) {
        // The number and name typed into a new project are not undone (the
        // project would stay without them): they are written, and the window
        // closes as its close box does; a refused write keeps it open.
        keyCode = 0;
        if (basPublic::Grid_Update(*tdbgFileOpen)) reject();
    }
}

bool frmFileOpen::CurrentRowUnnamed() const {
    if (!rsFileOpen || tdbgFileOpen->Row() < 0 || tdbgFileOpen->IsAddNewRow()) return false;
    const dao::RecordsetPtr row = rsFileOpen->Clone();
    row->SetBookmark(tdbgFileOpen->GetBookmark());
    for (const char* field : {"FileNo", "Name"}) {
        const platform::Variant value = row->Fields(QString::fromLatin1(field)).Value();
        if (value.IsMissing() || value.ToString().trimmed().isEmpty()) return true;
    }
    return false;
}

void frmFileOpen::btnOpen_Click() {
    if (!btnOpen->isEnabled() || tdbgFileOpen->Row() < 0 || tdbgFileOpen->IsAddNewRow()) return;
    basPublic::Grid_Update(*tdbgFileOpen);
    rsFileOpen->SetBookmark(tdbgFileOpen->GetBookmark());
    const std::int32_t pid = rsFileOpen->Fields(QStringLiteral("PID")).Value().ToInt();
    // A new row opens once it has its number and name.
    for (const char* field : {"FileNo", "Name"}) {
        const platform::Variant value = rsFileOpen->Fields(QString::fromLatin1(field)).Value();
        if (value.IsMissing() || value.ToString().trimmed().isEmpty()) {
            vb::MsgBox(QStringLiteral("请先输入建设项目的编号和名称！"), vb::vbOKOnly);
            return;
        }
    }
    auto& tblProject = basMain::gclsDB_Tarvo->tblProject;
    tblProject->Seek(QStringLiteral("="), {pid});
    if (tblProject->NoMatch()) return;
    basMain::gclsDB_Tarvo->ProjOpen();
    Unload();
}

// The export writes 〈kind folder〉\〈name〉\〈name〉.TVP: the name must be a file name
// with that extension. The number (编号) is checked the same way, so that
// neither can make a path of what was typed.
void frmFileOpen::tdbgFileOpen_BeforeColUpdate(int col, bool& cancel) {
    if (col != 0 && col != 1) return;
    if (basPublic::File_NameValid(tdbgFileOpen->Columns(col)->Text(), QStringLiteral(".TVP"))) return;
    vb::MsgBox(col == 0 ? QStringLiteral("建设项目编号为空、过长或含有不能用于文件名的字符（\\/:*?\"<>|），请改正！")
                        : QStringLiteral("建设项目名称为空、过长或含有不能用于文件名的字符（\\/:*?\"<>|），请改名！"),
               vb::vbOKOnly);
    cancel = true;
}

void frmFileOpen::tdbgFileOpen_DblClick() {
    if (btnOpen->isEnabled()) btnOpen_Click();
}

bool frmFileOpen::ProjectFiles_Delete(std::int32_t lngPID) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    std::vector<std::pair<std::int32_t, std::int16_t>> files;
    auto links = db.Proj_File_Load(lngPID);
    for (; !links->IsEOF(); links->MoveNext())
        files.emplace_back(links->Fields(QStringLiteral("FID")).Value().ToInt(),
                           static_cast<std::int16_t>(links->Fields(QStringLiteral("FType")).Value().ToInt()));
    links->Close();
    // The registry's deletion counts this project's link among the file's users,
    // so it runs before the link goes.
    for (const auto& [fid, ftype] : files) {
        try {
            dao::Transaction trans(db.Database());
            db.FileName_Delete(fid, static_cast<FType>(ftype));
            db.Proj_File_Remove(lngPID, fid);
            trans.Commit();
        } catch (const platform::Error& e) {
            vb::ShowError(e);
            return false;
        }
    }
    return true;
}

// Deletes the selected projects (the current one when none is selected): per
// project its member files, each in a transaction of its own, then the project
// rows together. The open project is refused before the question is asked and
// stays; so does a project whose files could not all be deleted.
void frmFileOpen::btnDelete_Click() {
    basPublic::Grid_Update(*tdbgFileOpen);
    if (!rsFileOpen) return;
    grid::SelBookmarks& selected = tdbgFileOpen->GetSelBookmarks();
    if (selected.Count() == 0 && tdbgFileOpen->Row() >= 0 && !tdbgFileOpen->IsAddNewRow())
        selected.Add(tdbgFileOpen->GetBookmark());
    const std::int32_t openPID = basMain::gclsProject ? basMain::gclsProject->PID : 0;
    for (int i = selected.Count() - 1; i >= 0; --i) {
        rsFileOpen->SetBookmark(selected.Item(i));
        if (rsFileOpen->Fields(QStringLiteral("PID")).Value().ToInt() != openPID) continue;
        vb::MsgBox(QStringLiteral("您不能删除已打开的建设项目！"), vb::vbOKOnly);
        selected.Remove(i);
    }
    if (selected.Count() == 0) return;
    // The question names the projects that go, in the list's order.
    QStringList names;
    if (const grid::GridColumn* name = tdbgFileOpen->Columns(QStringLiteral("Name")))
        for (int row = 0; row < tdbgFileOpen->RowCount(); ++row)
            if (tdbgFileOpen->RowSelected(row)) names << tdbgFileOpen->CellText(row, name->ColIndex());
    if (!vb::AskDestructive(QStringLiteral("删除所选建设项目时，将同时删除相关的项目、单价、费率文件，是否继续？\n所选建设项目：") +
                                basPublic::Delete_Names(names),
                            vb::vbOKCancel))
        return;
    vb::HourglassGuard busy;
    std::vector<int> kept;  // places in the selection of the projects that stay
    for (int i = 0; i < selected.Count(); ++i) {
        rsFileOpen->SetBookmark(selected.Item(i));
        const std::int32_t pid = rsFileOpen->Fields(QStringLiteral("PID")).Value().ToInt();
        if (!ProjectFiles_Delete(pid)) kept.push_back(i);
    }
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) selected.Remove(*it);
    if (selected.Count() > 0) basPublic::Grid_Delete(rsFileOpen.get(), *tdbgFileOpen);
    Buttons_Enable();
}

// The frame of the quota adjustment dialog: its pages, loading, activation,
// storing the page that was left, recompute, deactivation and the marks. The
// handlers inside the pages are in frmDETZ_Pages.cpp.

#include "adjust_gui/frmDETZ.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "adjust/LineEdits.h"
#include "adjust_gui/frmDETZ_Helpers.h"
#include "costfile/clsFile_XX.h"
#include "database/FieldRanges.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/basPublic_Lookups.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/grid/Controls.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DropDown.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/grid/TabClickOnly.h"
#include "platform/grid/TabStrip.h"
#include "platform/gui/CommandRegistry.h"
#include "platform/gui/FormGui.h"
#include "platform/vb/App.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Strings.h"
#include "project/clsFiles_DE.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "quota/clsFile_DE.h"

namespace {

// Refuse shows this text when Form_Activate finds no current quota line, cannot find the line's
// quota library among the project's files, or gets false from initRCJ.
const QString kDataError =
    QStringLiteral("定额数据错！\r\n处理提示：在定额编号栏重输编号，软件重新替换正确的定额数据！");

// The captions are matched to the widgets in BuildPages by position alone, so an entry moved here
// must move there and in the page constants too.
const char16_t* const kPageCaptions[adjust::kPageCount] = {u"辅助定额",      u"砂浆混凝土配合比", u"稳定土混合料配合比",
                                                           u"工料机/乘系数", u"改预算单价",       u"其他费用",
                                                           u"调整指标",      u"调整结果",         u"结束退出"};

// The columns of the line that the boxes of page 0 store, by box.
const char* const kFZColumns[6] = {"FZDECode", "FZValue", "FZ1DECode", "FZ1Value", "FZ2DECode", "XSBHValue"};
// The boxes for these columns are tbRCJ 1 to 3, while this array starts at 0: box i stores into
// entry i - 1, so box 1 goes to XSRGValue and box 3 to XSJXValue.
const char* const kXSColumns[3] = {"XSRGValue", "XSCLValue", "XSJXValue"};
const char* const kTypeColumns[2] = {"TZDN_DW", "TZSS_LS"};

using detz::IsNumber;

// Text that IsNumber does not accept becomes Null, not 0, so a column without a usable entry stays
// distinct from a typed zero.
platform::Variant NumberOrNull(const QString& text) {
    return IsNumber(text) ? platform::Variant(vb::CDbl(platform::Variant(text))) : platform::Variant::Null();
}

// The rows of a data control's recordset, read through a clone in their order.
template <class Row, class Read>
std::vector<Row> RowsOf(grid::DataControl* data, Read read) {
    // A missing control, no recordset, a closed one and an empty one all give an empty vector, so
    // callers need no checks of their own. The clone has its own position, which leaves the grid's
    // current row where the user put it.
    std::vector<Row> rows;
    const dao::RecordsetPtr rs = data ? data->Recordset() : nullptr;
    if (!rs || !rs->IsOpen()) return rows;
    const auto copy = rs->Clone();
    // MoveFirst on an empty DAO recordset is an error, hence the count is tested before the loop.
    if (copy->RecordCount() == 0) return rows;
    for (copy->MoveFirst(); !copy->IsEOF(); copy->MoveNext()) rows.push_back(read(*copy));
    return rows;
}

using detz::F;

}  // namespace

frmDETZ::frmDETZ() : QDialog(nullptr) {
    setObjectName(QStringLiteral("frmDETZ"));
    setWindowTitle(QStringLiteral("定额调整"));
    // No close, minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // The sizes are in twips, 1440 to the inch. At 96 dpi, 15 twips make one pixel, so 9270 by
    // 6120 comes to 618 by 408 pixels.
    resize(basMain::Twips_ToPixels(9270), basMain::Twips_ToPixels(6120));
    BuildPages();
}

// The pages' focus handlers reach into the window: they go before its bases'
// destructors move the focus.
frmDETZ::~frmDETZ() { grid::FocusHandlers_LetGo(*this); }

void frmDETZ::BuildPages() {
    sstabDETZ = new grid::TabbedDialog(this);
    sstabDETZ->setObjectName(QStringLiteral("sstabDETZ"));
    // The order follows the page constants. The last page is an empty widget because choosing it
    // is an action: sstabDETZ_Click takes it as the wish to leave.
    QWidget* pages[adjust::kPageCount] = {BuildPageFZ(),  BuildPagePB_SJ(),  BuildPagePB_HL(),
                                          BuildPageRCJ(), BuildPageDJ(),     BuildPageKXJY(),
                                          BuildPageZH(),  BuildPageResult(), new QWidget(this)};
    for (int i = 0; i < adjust::kPageCount; ++i) sstabDETZ->addTab(pages[i], QString::fromUtf16(kPageCaptions[i]));
    // The handler is attached after the tabs are added, so adding them cannot start the storing of
    // a page.
    sstabDETZ->on.Click = [this](int previous) { sstabDETZ_Click(previous); };
    // 结束退出 closes the dialog: a click chooses it, not the page keys.
    grid::Tab_ClickOnly(*sstabDETZ->tabBar(), adjust::kPageExit);
    // 综合调整计算 is reached by the keyboard too: Alt+J while its page shows.
    btnTZComput->setShortcut(QKeySequence(Qt::ALT | Qt::Key_J));
    btnTZComput->setToolTip(btnTZComput->text() + QStringLiteral(" (Alt+J)"));
    // No column of the pages' grids narrower than 300 twips.
    for (grid::DataGrid* g : {tdbgPB_SJ, tdbgPB_HL, tdbgRCJ, tdbgTZ, tdbgList_DJ, tdbgTZDJ, tdbgResult}) {
        g->on.ColResize = [g](int col, bool& cancel) { cancel = basPublic::Grid_ColWidthCheck(*g, col); };
        // Escape in a grid with nothing left to undo leaves the dialog, as it
        // does from the other controls.
        g->on.KeyDown = [this, g, previous = std::move(g->on.KeyDown)](int& keyCode, int shift) {
            // With an edit open or a changed row, Escape goes on to the handler the grid had
            // before, so it can undo there first. Only an Escape with nothing pending leaves the
            // dialog.
            if (keyCode == grid::vbKeyEscape && shift == 0 && !g->EditActive() && !g->DataChanged()) {
                // Zeroing the key code marks the key as used up, so the grid does not act on it
                // again while the dialog is closing.
                keyCode = 0;
                Finish();
                return;
            }
            if (previous) previous(keyCode, shift);
        };
    }
    Form_Resize();
}

void frmDETZ::Command() {
    if (basMain::intDESelectTo != 3 || !basMain::gclsProject) return;
    const auto file = basMain::gclsProject->mFiles_XX().SelectedFile();
    // Without a line to adjust the command does nothing and shows no message. The message of
    // Refuse is for a line that turns out unusable during activation.
    if (!file || !file->rsSubList || !file->rsSubList->IsOpen() || file->rsSubList->RecordCount() == 0) return;
    Instance().Run();
}

// exec() blocks until the dialog is hidden, so the activation has to be queued before it. Called
// directly, a refused line would hide the dialog first and exec() would then show it again.
void frmDETZ::Run() {
    // The activation runs once the modal loop has started; hiding ends it.
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
    exec();
}

// ---- loading ------------------------------------------------------------------

void frmDETZ::Form_Load() {
    // While blnLoading is set, sstabDETZ_Click returns at once and Finish does nothing, so
    // choosing the first page here stores nothing.
    blnLoading = true;
    basMain::Form_Center(this);
    if (ProjectKind().indexTables) {
        // The fee page's lists: regions, works types, new/rebuilt, terrain (the
        // class list is filled by the works-type rule).
        feeLists_ = FeePage::LoadedLists(*basMain::gclsDB_Tarvo);
        FeeMirror();
    } else {
        sstabDETZ->SetTabVisible(adjust::kPageKXJY, false);
        sstabDETZ->SetTabVisible(adjust::kPageZH, false);
    }
    sstabDETZ->SetTab(adjust::kPageResult);
    // The keys start in the result grid: on the page tabs Right would choose
    // 结束退出 and close the dialog under the user's typing.
    tdbgResult->setFocus();
    blnLoading = false;
}

void frmDETZ::Form_Resize() {
    // The margins leave room around the tabs. A window smaller than them gives a size of 0 below,
    // not a negative one.
    const int w = width() - basMain::Twips_ToPixels(100);
    const int h = height() - basMain::Twips_ToPixels(400);
    sstabDETZ->setGeometry(0, 0, std::max(w, 0), std::max(h, 0));
}

void frmDETZ::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmDETZ::keyPressEvent(QKeyEvent* event) {
    // Escape leaves as page 8 does.
    if (event->key() == Qt::Key_Escape) {
        // The event must not reach QDialog::keyPressEvent, whose answer to Escape is reject():
        // that would hide the dialog without storing the page or building the marks.
        event->accept();
        Finish();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The close box and Alt+F4 leave as page 8 does; the dialog stays loaded.
void frmDETZ::closeEvent(QCloseEvent* event) {
    // Accepting the event would close the window past the storing. Finish hides it instead, and
    // when a coefficient or an amount is refused the dialog stays open.
    event->ignore();
    Finish();
}

// The text depends on what the box stores: box 5 is the coefficient XSBHValue, the quota boxes
// take a quota number, and the rest take amounts.
QString frmDETZ::FZ_Refusal(int index) {
    if (index == 5) return QStringLiteral("乘系数必须是数字！");
    return FZ_IsQuotaBox(index) ? QStringLiteral("定额代码由数字组成！") : QStringLiteral("调整量必须是数字！");
}

// A plain number is returned as typed and anything else goes through DE_Code. StoreFZ treats an
// empty result as no code and falls back to the text itself.
QString frmDETZ::FZ_Code(const QString& text) {
    if (IsNumber(text)) return text;
    return basPublic::DE_Code(text);
}

// Every way out selects the exit page, so sstabDETZ_Click alone does the storing and hiding. The
// last test keeps a second Escape from starting another finish while one is running.
void frmDETZ::Finish() {
    if (blnLoading || !isVisible() || sstabDETZ->Tab() == adjust::kPageExit) return;
    sstabDETZ->SetTab(adjust::kPageExit);
}

// ---- the line -----------------------------------------------------------------

clsFile_XX* frmDETZ::File() const {
    // The pointer is borrowed from the project's selected file and looked up anew on each call. Do
    // not keep it past a change of selection.
    if (!basMain::gclsProject) return nullptr;
    return basMain::gclsProject->mFiles_XX().SelectedFile().get();
}

// The adjusted line is whatever row rsSubList stands on, so code that moves that recordset while
// the dialog is open redirects the later stores to another line. Null means no usable row, and
// callers must test for it.
dao::Recordset* frmDETZ::Line() const {
    clsFile_XX* file = File();
    if (!file || !file->rsSubList || !file->rsSubList->IsOpen()) return nullptr;
    dao::Recordset* rs = file->rsSubList.get();
    if (rs->RecordCount() == 0 || rs->IsEOF() || rs->IsBOF()) return nullptr;
    return rs;
}

// 0 stands for no current line, as it does in FID.
std::int32_t frmDETZ::DEID() const {
    dao::Recordset* rs = Line();
    return rs ? F(*rs, "DEID").ToInt() : 0;
}

std::int32_t frmDETZ::FID() const {
    dao::Recordset* rs = Line();
    return rs ? F(*rs, "FID").ToInt() : 0;
}

// ---- activation -----------------------------------------------------------------

void frmDETZ::Refuse() {
    vb::MsgBox(kDataError, vb::vbOKOnly);
    HideDialog();
}

void frmDETZ::HideDialog() {
    // Deactivation comes before hide() because it still needs the current line and the choice in
    // the unit-price list. Hiding then ends the exec() in Run.
    Form_Deactivate();
    hide();
}

// Fills the dialog for the current line on each opening: old bindings are cleared, the library is
// found, the mixes are read to decide the visible pages, and then the remaining pages are loaded.
// Any failure ends in HideDialog, so a half-filled dialog is not left open.
void frmDETZ::Form_Activate() {
    blnLoading = true;
    // The guard sits in an optional so that each failure path can drop the hourglass before its
    // message box appears.
    std::optional<vb::HourglassGuard> busy(std::in_place);
    // The unit-price list and its grids belong to the line being adjusted: a
    // failed activation leaves nothing of the previous line for deactivation.
    djFilledForLine_ = false;
    page4Bound_ = false;
    cbFileName_DJ->Clear();
    datList_DJ->SetRecordset(nullptr);
    datTZDJ->SetRecordset(nullptr);

    dao::Recordset* rs = Line();
    if (!rs) {
        busy.reset();
        Refuse();
        return;
    }
    const std::int16_t deType = static_cast<std::int16_t>(F(*rs, "DEType").ToInt());
    const std::int32_t fidDE = F(*rs, "FID_DE").ToInt();
    library_ = basMain::gclsProject->mFiles_DE().Item(basPublic::File_Key(FType{deType}, fidDE));
    if (!library_) {
        busy.reset();
        Refuse();
        return;
    }
    setWindowTitle(QStringLiteral("定额调整—") + F(*rs, "DECode").ToString() + QStringLiteral(": ") +
                   F(*rs, "SubItemName").ToString());
    try {
        const std::int16_t pType = basMain::gclsProject->PType;
        const bool estimate = ProjectKind().indexTables;
        const Kinds::QuotaLibraryKind& kind = Kinds::LibraryOf(deType);
        // The mixes and contents decide whether pages 1 and 2 show.
        datTZPB_SJ->SetRecordset(nullptr);
        // Both mix recordsets are emptied first because the two calls below run only for some
        // library kinds. Rows left from the previous line would otherwise make pages 1 and 2 show
        // for this one.
        datTZPB_HL->SetRecordset(nullptr);
        if (kind.stabilisedSoil) initPB_HL();
        if (kind.mixSubstitution) initPB_SJ();
        const auto rows = [](grid::DataControl* d) { return d->Recordset() && d->Recordset()->RecordCount() > 0; };
        // The mixes must be loaded by now, since whether they have rows is part of the decision on
        // the pages.
        const auto shown = adjust::DETZ_PagesShown(deType, pType, rows(datTZPB_SJ), rows(datTZPB_HL));
        // Shown pages first, so that hiding the selected one finds a neighbour.
        for (int i = 0; i < adjust::kPageCount; ++i)
            if (shown[static_cast<size_t>(i)]) sstabDETZ->SetTabVisible(i, true);
        for (int i = 0; i < adjust::kPageCount; ++i)
            if (!shown[static_cast<size_t>(i)]) sstabDETZ->SetTabVisible(i, false);
        fraBH->setVisible(kind.mixing == Kinds::Mixing::MachineRows);
        chkBH->setVisible(false);
        chkType[0]->setEnabled(kind.tunnelAndGravel);
        chkType[1]->setEnabled(kind.tunnelAndGravel);
        if (estimate) initPT_KXJY();
        if (kind.mixing == Kinds::Mixing::IndexRows) initBH();
        // A library with indicatorAdjustment uses the indicator page in place of the auxiliary
        // quota page. In a project without index tables it loads neither.
        if (kind.indicatorAdjustment) {
            if (estimate) initDT_ZH();
        } else {
            initFZ();
        }
        if (!initRCJ()) {
            // blnLoading stays true on this way out. The dialog is hidden directly, without a tab
            // change, and the next activation sets the flag afresh.
            busy.reset();
            Refuse();
            return;
        }
        initXS();
        initType();
        initFileName_DJ();
        // From here on a tab change stores the page that was left, so the flag may fall only after
        // all pages hold this line's data.
        blnLoading = false;
        // Opened again on the result page, the keys start in its grid, on
        // the column typed into (消耗调整), not on a locked one.
        if (sstabDETZ->Tab() == adjust::kPageResult) {
            if (const QWidget* keys = focusWidget(); !keys || !keys->isVisible()) tdbgResult->setFocus();
            const int typed = tdbgResult->FirstInputColumn();
            // The cell moves only if the grid has rows and an input column other than the current
            // one. A negative row, meaning no current row, is raised to 0.
            if (typed >= 0 && tdbgResult->RowCount() > 0 && tdbgResult->Col() != typed)
                tdbgResult->MoveTo(std::max(tdbgResult->Row(), 0), typed);
        }
    } catch (const platform::Error& e) {
        // The catch covers all the loading steps above, so an error in any of them takes down the
        // hourglass, shows its message and closes the dialog without storing pages.
        busy.reset();
        vb::ShowError(e, QStringLiteral("定额调整窗口未能打开："));
        HideDialog();
    }
}

void frmDETZ::Form_Deactivate() {
    // The chosen unit-price file is written only if the list was filled for this line. After a
    // failed activation there is no valid choice, and nothing may be written to the line.
    if (!djFilledForLine_ || cbFileName_DJ->ListIndex() < 0) return;
    clsFile_XX* file = File();
    dao::Recordset* line = Line();
    if (!file || !line || !file->rsList) return;
    const std::int32_t fid = cbFileName_DJ->ItemData(cbFileName_DJ->ListIndex());
    try {
        // An error here is shown but not passed on, so HideDialog still hides the window.
        adjust::Item_SetDJ(*file, *line, fid);
    } catch (const platform::Error& e) {
        vb::ShowError(e);
    }
}

// ---- leaving a page ---------------------------------------------------------------

void frmDETZ::sstabDETZ_Click(int previousTab) {
    if (blnLoading) return;
    // A coefficient outside its range keeps the page, its box the text and the keys.
    if (previousTab == adjust::kPageRCJ && RCJ_Refused()) {
        // The tab has already changed when this handler runs, so refusing means changing back. The
        // flag keeps that second change from storing a page.
        blnLoading = true;
        sstabDETZ->SetTab(previousTab);
        blnLoading = false;
        return;
    }
    // The page is stored before TZText_Save, because the marks are built partly from recordsets
    // and must include the last edits.
    StorePage(previousTab);
    if (sstabDETZ->Tab() != adjust::kPageExit) return;
    const bool finished = TZText_Save();
    if (!finished && sstabDETZ->Tab() != adjust::kPageExit) return;  // the finish chose its page
    // The previous page is selected again whether the finish succeeded or not. If the exit page
    // stayed selected, Finish would stop at its own test and Escape would do nothing at the next
    // opening. Example: Escape on the result page selects the exit page, the dialog hides, and the
    // result page is selected again.
    blnLoading = true;
    sstabDETZ->SetTab(previousTab);
    blnLoading = false;
}

// Failures are collected in lost and only the first is shown, so one bad write does not stop the
// others. The unit-price page has no case here: its file choice is written by Form_Deactivate.
void frmDETZ::StorePage(int page) {
    QStringList lost;
    switch (page) {
        case adjust::kPageFZ: StoreFZ(lost); break;
        case adjust::kPagePB_SJ: StorePB_SJ(lost); break;
        case adjust::kPagePB_HL: StorePB_HL(lost); break;
        case adjust::kPageRCJ: StoreRCJ(lost); break;
        case adjust::kPageKXJY: StoreKXJY(); break;
        case adjust::kPageZH: StoreZH(lost); break;
        default: break;
    }
    if (!lost.isEmpty())
        vb::MsgBox(QStringLiteral("调整数据未能全部保存：") + sstabDETZ->TabCaption(page) + QStringLiteral("\r\n") +
                       lost.first(),
                   vb::vbOKOnly);
}

namespace {
// Runs one write; a failure is skipped and its description kept.
template <class Write>
void Try(QStringList& lost, Write&& write) {
    // Both kinds of exception end as a text in lost, and the caller goes on with its next write.
    // Anything not derived from these two types still passes through.
    try {
        write();
    } catch (const platform::Error& e) {
        lost << e.Description();
    } catch (const std::exception& e) {
        lost << QString::fromUtf8(e.what());
    }
}
}  // namespace

void frmDETZ::StoreFZ(QStringList& lost) {
    dao::Recordset* rs = Line();
    if (!rs) return;
    std::vector<adjust::LineField> fields;
    for (int i = 0; i < 6; ++i) {
        // Untouched boxes are left out, so their columns keep the stored value, Null included.
        if (!fzChanged_[static_cast<size_t>(i)]) continue;
        // A quota number typed as printed is stored as its code, also when
        // the page is left with the keys still in its box.
        const QString text = tbFZ[static_cast<size_t>(i)]->Text();
        // Amount boxes get an empty code, so their text is used: "1.5" stores 1.5. In a quota box
        // "12" is its own code and stores 12. Text that yields no code and is no number ends as
        // Null.
        const QString code = FZ_IsQuotaBox(i) ? FZ_Code(text) : QString();
        fields.push_back({QLatin1String(kFZColumns[i]), NumberOrNull(code.isEmpty() ? text : code)});
    }
    lost << adjust::Line_Store(*rs, fields);
}

void frmDETZ::StorePB_SJ(QStringList& lost) {
    dao::Recordset* rs = Line();
    if (rs && stationChanged_) lost << adjust::Line_Store(*rs, {{QStringLiteral("Station"), platform::Variant(chkStation->Value())}});
    const dao::RecordsetPtr mixes = datTZPB_SJ->Recordset();
    // The quota values are kept only for a current row without a pending edit. If the user has
    // typed into the row, this step is skipped and Grid_Update below writes the edit as it stands.
    if (mixes && mixes->RecordCount() > 0 && !mixes->IsEOF() && !mixes->IsBOF() && !tdbgPB_SJ->DataChanged())
        Try(lost, [&] {
            if (adjust::Mix_KeepQuota(*mixes)) datTZPB_SJ->UpdateControls();
        });
    Try(lost, [&] { basPublic::Grid_Update(*tdbgPB_SJ); });
}

void frmDETZ::StorePB_HL(QStringList& lost) {
    Try(lost, [&] { basPublic::Grid_Update(*tdbgPB_HL); });
}

// Checks the changed coefficient boxes in order and stops at the first one out of range, so the
// user sees one message at a time. True obliges the caller to bring the page back, since the focus
// has been put on a box of that page.
bool frmDETZ::RCJ_Refused() {
    const char16_t* const keys[3] = {fieldranges::kBoxAdjustLabour, fieldranges::kBoxAdjustMaterial,
                                     fieldranges::kBoxAdjustMachine};
    for (int i = 1; i <= 3; ++i) {
        grid::TextBox* box = tbRCJ[static_cast<size_t>(i)];
        // An empty box is no coefficient (Null, as 1).
        if (!rcjChanged_[static_cast<size_t>(i)] || box->Text().trimmed().isEmpty()) continue;
        // The keys start at 0 and the boxes at 1, so box 1 is checked as labour, box 2 as material
        // and box 3 as machine.
        const platform::FieldVerdict v =
            fieldranges::CheckText(fieldranges::Place::Box, keys[i - 1], box->Text());
        if (v) continue;
        vb::MsgBox(v.Told(QStringLiteral("乘系数必须是数字！")), vb::vbOKOnly);
        box->setFocus();
        box->selectAll();
        return true;
    }
    return false;
}

void frmDETZ::StoreRCJ(QStringList& lost) {
    if (dao::Recordset* rs = Line()) {
        // Only changed boxes and check marks are collected, and they go to the line in one
        // Line_Store call.
        std::vector<adjust::LineField> fields;
        for (int i = 1; i <= 3; ++i)
            if (rcjChanged_[static_cast<size_t>(i)])
                fields.push_back({QLatin1String(kXSColumns[i - 1]), NumberOrNull(tbRCJ[static_cast<size_t>(i)]->Text())});
        for (int i = 0; i < 2; ++i)
            if (typeChanged_[static_cast<size_t>(i)])
                fields.push_back({QLatin1String(kTypeColumns[i]), platform::Variant(chkType[static_cast<size_t>(i)]->Value())});
        lost << adjust::Line_Store(*rs, fields);
    }
    // The grid's pending row is written even if there is no current line, as it belongs to the
    // grid's own recordset.
    Try(lost, [&] { basPublic::Grid_Update(*tdbgRCJ); });
}

void frmDETZ::StoreZH(QStringList& lost) {
    dao::Recordset* line = Line();
    clsFile_XX* file = File();
    if (!line || !file) return;
    // An entry without a value means the box was not touched, while an empty string means the user
    // cleared it. ZH_Store needs the two kept apart.
    std::array<std::optional<QString>, 7> typed;
    for (int i = 0; i < 7; ++i)
        if (slChanged_[static_cast<size_t>(i)]) typed[static_cast<size_t>(i)] = tbSL[static_cast<size_t>(i)]->Text();
    Try(lost, [&] { lost << adjust::ZH_Store(*file, *line, typed); });
}

// ---- recompute ----------------------------------------------------------------------

void frmDETZ::btnTZComput_Click() {
    clsFile_XX* file = File();
    dao::Recordset* line = Line();
    if (!file || !line) return;
    try {
        // An edit still open in the result grid is written first, so that the recompute works with
        // the value just typed. If that write fails, the recompute is skipped.
        basPublic::Grid_Update(*tdbgResult);
        // The guard lives inside the try block, so it is gone before the catch shows its message.
        vb::HourglassGuard busy;
        adjust::Line_Recompute(*file, *line);
    } catch (const platform::Error& e) {
        vb::ShowError(e);
    }
    // The rows are read again after a failure too, so the grid shows what the table holds and not
    // what was typed.
    ReloadValue();
}

void frmDETZ::ReloadValue() {
    const dao::RecordsetPtr rs = datValue->Recordset();
    if (!rs) return;
    try {
        // Requery fetches the rows anew and Refresh then brings the control in line with them, so
        // the order matters.
        rs->Requery();
        datValue->Refresh();
    } catch (const platform::Error& e) {
        vb::ShowError(e);
    }
}

// ---- the marks ------------------------------------------------------------------------

adjust::TZTextInput frmDETZ::MarksInput() {
    adjust::TZTextInput in;
    // There must be a current line, because the pointer is not tested here. TZText_Save checks it
    // before calling.
    dao::Recordset& line = *Line();
    in.DEType = F(line, "DEType").ToInt();
    // The texts come from the boxes and not from the stored columns, so an amount that is no
    // number can still be found and refused.
    for (int i = 0; i < 6; ++i) in.FZ[static_cast<size_t>(i)] = tbFZ[static_cast<size_t>(i)]->Text();
    in.page0Shown = sstabDETZ->TabVisible(adjust::kPageFZ);
    in.page1Shown = sstabDETZ->TabVisible(adjust::kPagePB_SJ);
    in.page2Shown = sstabDETZ->TabVisible(adjust::kPagePB_HL);
    in.mixes = RowsOf<adjust::TZMixRow>(datTZPB_SJ, [](dao::Recordset& r) {
        return adjust::TZMixRow{F(r, "DEPBCode"), F(r, "DEPBValue"), F(r, "TZPBCode"), F(r, "TZPBValue")};
    });
    in.station = chkStation->Value() != 0;
    in.contents = RowsOf<adjust::TZContentRow>(datTZPB_HL, [](dao::Recordset& r) {
        return adjust::TZContentRow{F(r, "DEPBValue"), F(r, "TZPBValue")};
    });
    for (int i = 0; i < 3; ++i) in.XS[static_cast<size_t>(i)] = tbRCJ[static_cast<size_t>(i + 1)]->Text();
    in.tunnel = chkType[0]->Value() != 0;
    in.gravel = chkType[1]->Value() != 0;
    in.replacements = RowsOf<adjust::TZReplaceRow>(datTZRCJ, [](dao::Recordset& r) {
        return adjust::TZReplaceRow{F(r, "TZRCJCode"), F(r, "DERCJCode")};
    });
    in.consumption = RowsOf<adjust::TZConsumptionRow>(datValue, [](dao::Recordset& r) {
        return adjust::TZConsumptionRow{F(r, "RCJCode"), F(r, "TZValue")};
    });
    in.page4Bound = page4Bound_;
    // Prices are read only if the unit-price page was bound during this opening; otherwise the
    // list stays empty and page4Bound tells TZText_Build so.
    if (page4Bound_)
        in.prices = RowsOf<adjust::TZPriceRow>(datTZDJ, [](dao::Recordset& r) {
            return adjust::TZPriceRow{F(r, "RCJCode"), F(r, "Value")};
        });
    in.displayNumber = basPublic::DE_Text(F(line, "FID_DE").ToInt(), F(line, "DECode").ToString());
    // If the table is missing or empty, listSJ stays empty and the marks are built without it.
    if (const auto dict = basMain::gclsDB_Tarvo->Table_Get(QStringLiteral("List_SJ")))
        if (dict->RecordCount() > 0)
            for (dict->MoveFirst(); !dict->IsEOF(); dict->MoveNext())
                in.listSJ.insert(F(*dict, "Code").ToInt(), F(*dict, "CodeText").ToString());
    return in;
}

// The last step of leaving. True means the marks are stored and the dialog is hidden. False means
// it stays open: no line, an auxiliary amount that is no number, or an error already shown.
bool frmDETZ::TZText_Save() {
    dao::Recordset* line = Line();
    if (!line) return false;
    try {
        const adjust::TZTextResult marks = adjust::TZText_Build(MarksInput());
        // A negative index means that all amounts were accepted; otherwise it is the index in tbFZ
        // of the box to correct.
        if (marks.badAmountBox >= 0) {
            vb::MsgBox(QStringLiteral("辅助定额调整量必须是数字！"), vb::vbOKOnly);
            // The flag lets the auxiliary quota page be chosen without storing anything.
            // sstabDETZ_Click then sees a page other than the exit page and leaves the selection
            // alone.
            blnLoading = true;
            sstabDETZ->SetTab(adjust::kPageFZ);
            blnLoading = false;
            tbFZ[static_cast<size_t>(marks.badAmountBox)]->setFocus();
            return false;
        }
        // The column holds 255 characters; the marks are display only.
        adjust::Line_SetMarks(*line, marks.TZText, marks.CodeText);
    } catch (const platform::Error& e) {
        vb::ShowError(e);
        return false;
    }
    // Reached only once the marks are stored, so a failed write keeps the dialog open for another
    // try.
    HideDialog();
    return true;
}

// ---- the command ------------------------------------------------------------------------

void DETZCommands_Register(CommandRegistry& commands) {
    commands.Command_Add(QStringLiteral("mnuDETZ"), [] { frmDETZ::Command(); });
}

/*
 * Runs the report window: two grids share one area, tdbgReport bound to datReport and
 * tdbgReport_ST fed from an array, with an optional note above them. Which report is meant is not
 * kept here but read from the report list's selection each time, and the catalogue row for that
 * key decides which cells are computed. Those cells are worked out on a clone of the recordset, so
 * fetching them does not move the grid's current row. Signals of the cost file followed by
 * Notice_Follow make the window requery the bill or have the list dispatch the report again.
 */
#include "reportview_gui/frmReport.h"

#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <algorithm>
#include <optional>
#include <vector>

#include "database/ProgramState.h"
#include "bill_gui/frmDo.h"
#include "costfile/clsFile_XX.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Recordset.h"
#include "platform/grid/Controls.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/gui/FormGui.h"
#include "platform/gui/ShellHost.h"
#include "platform/vb/App.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Screen.h"
#include "reportview/ReportCatalog.h"
#include "reportview_gui/ReportListGui.h"

namespace {

// A field of the row as a value; Null when the field is missing.
platform::Variant ReportField(dao::Recordset& rs, const char* name) {
    // A missing field counts as an empty value, so the computed cells can test IsMissing alone and
    // a fetch does not throw into the grid.
    try {
        return rs.Fields(QString::fromLatin1(name)).Value();
    } catch (const std::exception&) {
        return platform::Variant();
    }
}

// "0"-formatted whole number of a value (half away from zero): 12.5 gives 13.
double ReportWhole(const platform::Variant& v) { return vb::Val(vb::Format(v, QStringLiteral("0"))); }

}  // namespace

frmReport::frmReport() {
    setObjectName(QStringLiteral("frmReport"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    datReport = new grid::DataControl(this);
    datReport->setObjectName(QStringLiteral("datReport"));
    tdbgReport = new grid::DataGrid(this);
    tdbgReport->setObjectName(QStringLiteral("tdbgReport"));
    tdbgReport->SetDataSource(datReport);
    tdbgReport_ST = new grid::DataGrid(this);
    tdbgReport_ST->setObjectName(QStringLiteral("tdbgReport_ST"));
    // An empty array to start with, so the grid has a source before a report fills it; the three
    // settings below make it read-only.
    tdbgReport_ST->SetArray(std::make_shared<VariantArray>());
    tdbgReport_ST->SetAllowUpdate(false);
    tdbgReport_ST->SetAllowAddNew(false);
    tdbgReport_ST->SetAllowDelete(false);
    PicSplit = new QWidget(this);
    PicSplit->setObjectName(QStringLiteral("PicSplit"));
    PicSplit->setStyleSheet(QStringLiteral("background-color: #808080;"));
    PicSplit->hide();
    Imgsplit = new QLabel(this);
    Imgsplit->setObjectName(QStringLiteral("Imgsplit"));
    Imgsplit->hide();
    lblNote = new QLabel(this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    lblNote->setStyleSheet(QStringLiteral("color: #a00000; padding: 2px;"));
    lblNote->hide();

    tdbgReport->on.AfterColUpdate = [this](int col) { tdbgReport_AfterColUpdate(col); };
    tdbgReport->on.LostFocus = [this] { basPublic::Grid_Update(*tdbgReport); };
    // The result of the width check goes straight into cancel: true refuses the new width.
    tdbgReport->on.ColResize = [this](int col, bool& cancel) {
        cancel = basPublic::Grid_ColWidthCheck(*tdbgReport, col);
    };
    tdbgReport_ST->on.ColResize = [this](int col, bool& cancel) {
        cancel = basPublic::Grid_ColWidthCheck(*tdbgReport_ST, col);
    };
    // One handler serves every report of the bound grid, so the key is read at each fetch. A
    // missing result leaves value as the grid passed it.
    tdbgReport->on.UnboundColumnFetch = [this](const grid::Bookmark& row, int col, platform::Variant& value) {
        const QString key = ReportListGui::SelectedKey();
        if (key.isEmpty()) return;
        const platform::Variant v = UnboundValue(key, row, col);
        if (!v.IsMissing()) value = v;
    };
}

// The grids outlive this body, being deleted by the QWidget destructor, while their handlers
// capture this; the focus handlers are therefore dealt with first.
frmReport::~frmReport() { grid::FocusHandlers_LetGo(*this); }

// The file name is appended without a separator, so ProgramFolder() has to end with one.
void frmReport::Form_Load() { tdbgReport->SetLayoutFileName(basMain::ProgramFolder() + QStringLiteral("Report.grx")); }

void frmReport::Form_Resize() {
    // isHidden and not isVisible: a note switched on before the window itself is shown must
    // already get its room. The wrapped height is used, but at least the size hint.
    const int top = lblNote->isHidden() ? 0 : std::max(lblNote->heightForWidth(width()), lblNote->sizeHint().height());
    lblNote->setGeometry(0, 0, width(), top);
    const QRect rows(0, top, width(), std::max(0, height() - top));
    // Both grids get the same rectangle, so either can be shown in place of the other without a
    // new layout.
    tdbgReport->setGeometry(rows);
    tdbgReport_ST->setGeometry(rows);
}

void frmReport::Note_Show(const QString& text) {
    lblNote->setText(text);
    lblNote->setVisible(!text.isEmpty());
    // Must follow setVisible, since Form_Resize looks at the label's hidden state to place the
    // grids.
    Form_Resize();
}

void frmReport::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

float frmReport::TextWidth(const QString& text) const { return vb::TextWidth(text, TextFont()); }

vb::FontSpec frmReport::TextFont() const {
    vb::FontSpec spec;
    spec.family = font().family();
    // A font set in pixels reports a point size of -1; 9 points stand in for it.
    spec.pointSize = font().pointSizeF() > 0 ? font().pointSizeF() : 9;
    spec.bold = font().bold();
    return spec;
}

// Renumbers the pages of the whole bill after its first column was edited. A ticked row opens a
// new page itself: ticks no, no, yes, no, yes give page numbers 1, 1, 2, 2, 3.
void frmReport::tdbgReport_AfterColUpdate(int col) {
    if (col != 0 || !ShowsBill()) return;
    // The edited record is saved before the clone is walked, because the count reads PageBreak
    // from the rows and not from the grid.
    datReport->UpdateRecord();
    const dao::RecordsetPtr rs = datReport->Recordset();
    if (!rs) return;
    // Walking a clone leaves the grid's current row where the user is.
    const auto walk = rs->Clone();
    std::int16_t n = 1;
    std::optional<platform::Error> first;
    if (walk->RecordCount() > 0) walk->MoveFirst();
    for (; !walk->IsEOF(); walk->MoveNext()) {
        try {
            const platform::Variant tick = walk->Fields(QStringLiteral("PageBreak")).Value();
            if (!tick.IsMissing() && tick.ToBool()) ++n;
            walk->Edit();
            walk->Fields(QStringLiteral("PageNo")).SetValue(platform::Variant(n));
            walk->Update();
        } catch (const platform::Error& e) {
            // The row is skipped; the walk goes on.
            try {
                // The failure may have come before Edit, with nothing to cancel, so an error from
                // this call is ignored too.
                walk->CancelUpdate();
            } catch (const std::exception&) {
            }
            if (!first) first = e;
        }
    }
    // Only the first error is shown, once and after the walk, instead of a box for each failing
    // row.
    if (first) vb::ShowError(*first);
}

// Keeps one clone per recordset, since a fetch comes for every computed cell. The pointer belongs
// to fetchClone_ and is good only until another recordset is bound and this is called again.
dao::Recordset* frmReport::FetchClone() {
    const dao::RecordsetPtr rs = datReport->Recordset();
    if (!rs) return nullptr;
    if (fetchSource_ != rs || !fetchClone_) {
        fetchSource_ = rs;
        fetchClone_ = rs->Clone();
    }
    return fetchClone_.get();
}

// Computes one unbound cell; an empty Variant means there is nothing to show. Columns are matched
// by number, so moving a column in a report's layout means changing the numbers here.
platform::Variant frmReport::UnboundValue(const QString& key, const QByteArray& bookmark, int col) {
    dao::Recordset* rs = nullptr;
    try {
        rs = FetchClone();
        if (!rs) return {};
        rs->SetBookmark(bookmark);
    } catch (const std::exception&) {
        // No clone, or a bookmark that no longer leads to a row, leaves the cell empty.
        return {};
    }
    const ReportCatalog::Row* row = ReportCatalog::Find(key);
    const ReportCatalog::Computed computed = row ? row->computed : ReportCatalog::Computed::None;
    if (computed == ReportCatalog::Computed::GY01 && (col == 3 || col == 5)) {
        const platform::Variant a = ReportField(*rs, col == 3 ? "SLValue1" : "ZBValue1");
        const platform::Variant b = ReportField(*rs, col == 3 ? "SLValue2" : "ZBValue2");
        const platform::Variant s2 = ReportField(*rs, "SLValue2");
        if (a.IsMissing()) return {};
        // SLValue2 decides the form of both columns, the ZB one included. With SLValue1 12.5 and
        // SLValue2 0 column 3 shows "12.500"; with SLValue2 3 it shows "12.5/3".
        if (s2.IsMissing() || s2.ToDouble() == 0)
            return vb::Format(a, col == 3 ? QStringLiteral("0.000") : QStringLiteral("0.00"));
        return vb::CStr(a) + QLatin1Char('/') + (b.IsMissing() ? QString() : vb::CStr(b));
    }
    if (computed == ReportCatalog::Computed::GY09 && col == 9) {
        const platform::Variant sh = ReportField(*rs, "SHRate");
        const platform::Variant count = ReportField(*rs, "ZXCount");
        const platform::Variant rate = ReportField(*rs, "ZXRate");
        if (sh.IsMissing() || count.IsMissing() || rate.IsMissing()) return {};
        // The first unit counts at SHRate and each further one adds ZXRate: 5.5, a count of 3 and
        // 0.8 give 5.5 + 2 * 0.8 = "7.10".
        return vb::Format(sh.ToDouble() + (count.ToDouble() - 1) * rate.ToDouble(), QStringLiteral("0.00"));
    }
    if (computed == ReportCatalog::Computed::BD01_1 && col == 0) {
        const QString me = ReportField(*rs, "strMe").ToString().trimmed();
        // isDigit also accepts digits of other scripts, such as the full-width "３"; the second
        // test keeps only 0 to 9.
        if (me.isEmpty() || !me.at(0).isDigit() || me.at(0).unicode() > '9') return {};
        // The leading digit times one hundred: a text starting with "3" gives 300.
        return platform::Variant(static_cast<std::int32_t>(me.at(0).digitValue() * 100));
    }
    if (computed == ReportCatalog::Computed::BD04) {
        if (col == 0) return ReportField(*rs, "CodeText");
        const platform::Variant j = ReportField(*rs, "JAValue");
        const platform::Variant r = ReportField(*rs, "RCJ999");
        const platform::Variant q = ReportField(*rs, "QTGC");
        if (col == 7) return r.IsMissing() ? platform::Variant() : platform::Variant(vb::Format(r, QStringLiteral("0")));
        if (col != 8 && col != 9) return {};
        if (j.IsMissing() || r.IsMissing() || q.IsMissing()) return {};
        // Each amount is rounded before the subtraction, so the results agree with whole figures.
        // 1000.4, 600.6 and 49.5 become 1000, 601 and 50; column 9 is then 349 and column 8 is 349
        // * 100 / 601 = "58.070".
        const double J = ReportWhole(j), R = ReportWhole(r), Q = ReportWhole(q);
        if (col == 8) {
            // Tested after rounding, so an RCJ999 of 0.4 also gives 0 rather than a division by
            // zero.
            if (R == 0) return platform::Variant(static_cast<std::int32_t>(0));
            return vb::Format((J - R - Q) * 100 / R, QStringLiteral("0.000"));
        }
        return vb::CStr(platform::Variant(J - R - Q));
    }
    return {};
}

bool frmReport::ShowsBill() const {
    return ReportCatalog::IsBillReport(ReportListGui::SelectedKey());
}

void frmReport::Notice_Follow(const std::shared_ptr<clsFile_XX>& file) {
    // The file is held weakly, so following it does not keep it alive. The same file again returns
    // early, which avoids connecting twice and rereading twice per signal.
    if (noticeFile_.lock() == file) return;
    // The old file is cut off before the new one is connected; with a null file it stays at that
    // and nothing is followed.
    disconnect(notice_);
    disconnect(reportsNotice_);
    noticeFile_ = file;
    if (!file) return;
    notice_ = connect(file.get(), &clsFile_XX::BillRowsChanged, this, [this] { Bill_Reread(); });
    reportsNotice_ = connect(file.get(), &clsFile_XX::ReportsChanged, this, [this] { Reports_Reread(); });
}

void frmReport::Reports_Reread() {
    // Hidden behind another tab, the report is chosen again when the tab is.
    ReportListGui* list = ReportListGui::Get();
    if (!list || !basMain::Form_Shown(*this)) return;
    const ReportCatalog::Row* row = ReportCatalog::Find(list->SelectedKey());
    // A report shown by its preview alone has no rows in this window to refresh, so it is not
    // dispatched again.
    if (!row || row->view == ReportCatalog::View::Preview) return;
    list->Redispatch();
}

void frmReport::Bill_Reread() {
    if (!ShowsBill()) return;
    const dao::RecordsetPtr rs = datReport->Recordset();
    // A bill shown without a row (no chapter yet: a bill imported into an
    // empty one) is chosen again, so that the navigator finds its chapters.
    if (!rs || (rs->IsBOF() && rs->IsEOF())) {
        ReportListGui* list = ReportListGui::Get();
        if (list && basMain::Form_Shown(*this)) list->Redispatch();
        return;
    }
    // The WBS is noted before the requery, which may lose the position, and serves to find the row
    // again afterwards.
    QString wbs;
    try {
        if (!rs->IsEOF() && !rs->IsBOF()) wbs = rs->Fields(QStringLiteral("WBS")).Value().ToString();
    } catch (const std::exception&) {
        // no current row: the requery starts at the first
    }
    Requery();
    if (wbs.isEmpty()) return;
    // rs was taken before the requery, so this counts on the data control refreshing that same
    // recordset. The search runs on a clone; if the WBS is gone, the grid stays where the requery
    // left it.
    const auto look = rs->Clone();
    look->FindFirst(QStringLiteral("WBS = ") + dao::Quote(wbs));
    if (!look->NoMatch()) tdbgReport->SetBookmark(look->Bookmark());
}

bool frmReport::Multiply(float) {
    // False tells the caller that this window is not in the bottom pane and did nothing; true is
    // returned even when only the hint was shown.
    if (ShellHost_Get().Pane_Window(ShellHost::Pane::Bottom) != static_cast<QObject*>(this)) return false;
    if (ShowsBill())
        frmDo::Run();
    else
        vb::MsgBox(QStringLiteral("操作提示：请先选择【标表2】工程量清单，再进行单价乘系数调整！"));
    return true;
}

void frmReport::Requery() {
    if (!datReport->Recordset()) return;
    datReport->Requery();
}

// Widens figure and unit columns of the bound grid until their longest text fits. Columns are
// never narrowed, and captions are not measured.
void frmReport::Columns_Fit() {
    grid::DataGrid& grid = *tdbgReport;
    const QFontMetrics metrics(grid.font());
    const grid::DataGrid::ColumnsUpdate batch(grid);
    struct Fit {
        int col;
        grid::GridColumn* column;
        int widest = 0;
    };
    std::vector<Fit> fits;
    for (int col = 0; col < grid.ColumnCount(); ++col) {
        grid::GridColumn* column = grid.Columns(col);
        if (!column) continue;
        // A number format or right alignment marks a column of figures; unit columns are
        // recognised by the end of their caption.
        const bool figures =
            !column->NumberFormat().isEmpty() || column->GetAlignment() == grid::Alignment::Right;
        if (figures || column->Caption().endsWith(QStringLiteral("单位"))) fits.push_back({col, column});
    }
    if (fits.empty()) return;
    // Row by row, so that a large file's rows are read once, in their order,
    // and not once per column; a text that many rows show ("0.000", a unit)
    // is measured once.
    QHash<QString, int> widths;
    for (int row = 0; row < grid.RowCount(); ++row) {
        vb::ProgressPoint();
        for (Fit& fit : fits) {
            const QString text = grid.CellText(row, fit.col);
            auto it = widths.constFind(text);
            if (it == widths.constEnd()) it = widths.insert(text, metrics.horizontalAdvance(text));
            fit.widest = std::max(fit.widest, *it);
        }
    }
    for (const Fit& fit : fits) {
        // 16 pixels are added to the widest text as room around it, then the sum is turned into
        // twips, the unit of Width.
        const int twips = grid::DataGrid::PixelsToTwips(fit.widest + 16);
        // widest stays 0 when there are no rows or only empty texts; the column then keeps its
        // width.
        if (fit.widest > 0 && fit.column->Width() < twips) fit.column->SetWidth(twips);
    }
}

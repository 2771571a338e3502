#pragma once

#include <QMetaObject>
#include <QWidget>
#include <memory>

#include "platform/Variant.h"
#include "platform/gui/PaneCommands.h"
#include "platform/gui/SingleInstance.h"
#include "platform/vb/Screen.h"

class QLabel;
class clsFile_XX;
namespace dao {
class Recordset;
}
namespace grid {
class DataControl;
class DataGrid;
}  // namespace grid

// The report grid window of the bottom pane: a borderless child window, made
// once on first use, with two grids that both fill it. tdbgReport shows the
// recordset of datReport under a named layout of "Report.grx" (program
// folder); tdbgReport_ST is the storage grid that the formatters fill. The
// report dispatch brings one of them to the front. The edit commands do
// nothing here.
class frmReport : public QWidget, public SingleInstance<frmReport>, public PaneCommands {
    Q_OBJECT
public:
    static constexpr bool kLoadOnFirstUse = true;
    ~frmReport() override;

    grid::DataControl* datReport = nullptr;
    grid::DataGrid* tdbgReport = nullptr;
    grid::DataGrid* tdbgReport_ST = nullptr;
    QWidget* PicSplit = nullptr;
    QLabel* Imgsplit = nullptr;
    // The note the printed sheet carries under its title, over the grids
    // (hidden when the sheet has none).
    QLabel* lblNote = nullptr;

    // Sets the layout file of tdbgReport: the program folder & "Report.grx".
    void Form_Load();
    // Places both grids at (0, 0) with the window's size, under the note
    // while it shows.
    void Form_Resize();
    // Shows the sheet's note over its rows, as the printed sheet carries it
    // under its title (one line a note); an empty text hides it.
    void Note_Show(const QString& text);

    // The width in twips of a text in the window's font (vb::TextWidth).
    float TextWidth(const QString& text) const;
    // The window's font as TextWidth measures it (the per-item sheets count
    // their blanks in it).
    vb::FontSpec TextFont() const;

    // After a column update of tdbgReport: for the bill (the catalogue's bill
    // report, "BD02") and column 0, the pending row is written and the chapter
    // shown is renumbered from page 1: a ticked PageBreak starts the next page on its own row (a Null tick is
    // clear). A row that cannot be written is skipped; one message after the
    // walk shows the first such error.
    void tdbgReport_AfterColUpdate(int col);
    // The value of an unbound column of the row: the computed columns of the
    // key's layout, as the key's row of the report catalogue names them
    // (ReportCatalog::Computed):
    //   GY01 3: SLValue2 0 (or Null): SLValue1 "0.000"; else SLValue1 & "/" & SLValue2 ("12.5/3")
    //   GY01 5: the same with ZBValue1 "0.00" and ZBValue2
    //   GY09 9: SHRate + (ZXCount - 1) x ZXRate, "0.00"
    //   BD01_1 0: the first character of strMe after leading blanks x 100 (" 302-1" gives 300);
    //             a non-digit leaves the cell empty
    //   BD04_1, BD04_2 0: CodeText; 7: RCJ999 "0"; with J, R, Q = JAValue, RCJ999, QTGC each
    //             first formatted "0": 8: 0 when R is 0, else (J - R - Q) x 100 / R "0.000";
    //             9: J - R - Q
    // A missing or Null field leaves the cell empty.
    platform::Variant UnboundValue(const QString& key, const QByteArray& bookmark, int col);

    // The toolbar's "乘系数" when no window before took it: while the window
    // is in the bottom pane, the bill report (the catalogue's bill, "BD02")
    // opens the coefficient adjustment frmDo (it reads the coefficient from
    // the toolbar's box itself) and any other report shows "操作提示：请先选择
    // 【标表2】工程量清单，再进行单价乘系数调整！". False (nothing done) when
    // the bottom pane holds another window.
    bool Multiply(float coefficient) override;

    // Requeries the rows of the bound report.
    void Requery();
    // Listens to the cost file whose report is shown: when the bill's amounts
    // change behind the window and the bill is shown, its rows are read again
    // and the current row stays on its item; when a computation or the
    // project summary wrote the report tables anew, the report shown is
    // chosen again (a report that only opens the preview is left alone).
    void Notice_Follow(const std::shared_ptr<clsFile_XX>& file);
    // Widens the bound grid's columns of figures (a number format or aligned
    // right) and of units to the widest text their rows show, so that
    // "公路公里" and an amount of nine digits show whole; a column is never
    // made narrower than its layout has it.
    void Columns_Fit();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class SingleInstance<frmReport>;
    frmReport();
    // One clone per bound recordset, moved by bookmark for the unbound cells.
    dao::Recordset* FetchClone();
    std::shared_ptr<dao::Recordset> fetchSource_;
    // Whether the report list's selection is the bill (【标表2】).
    bool ShowsBill() const;
    void Bill_Reread();
    void Reports_Reread();
    std::weak_ptr<clsFile_XX> noticeFile_;
    QMetaObject::Connection notice_, reportsNotice_;
    std::shared_ptr<dao::Recordset> fetchClone_;
};

#pragma once

#include <QFont>
#include <QString>
#include <vector>

#include <optional>

#include "platform/report/LinePrinter.h"
#include "platform/report_gui/Printers.h"

namespace report {

// The line-mode printer document of the property sheets: CurrentX/CurrentY in
// twips, a font size, Print statements that each end their line, and EndDoc.
// Within a statement, texts stand in print zones of 14 character columns: each
// text after the first starts at the next zone; Tab(n) moves to column n instead
// (to column n of the next line when the line is already past it). A column is
// the average character width of the current font, counted from the page's left
// edge (column 1 at x = 0). A line that would cross the bottom margin starts a
// new page at the top margin. EndDoc sends the pages: to the current printer,
// or as a PDF job of the virtual PDF printer; with no printer nothing is printed.
class PrinterDocument : public LinePrinter {
public:
    // A document on the current printer (none: the document prints nothing).
    PrinterDocument();
    explicit PrinterDocument(std::optional<vb::Printer> printer) : printer_(std::move(printer)) {}

    // A document that keeps its lines only (tests read them from Lines()).
    static PrinterDocument Recorder(int paperSize = 9, int orientation = 1);

    double CurrentX() const override { return x_; }
    void SetCurrentX(double twips) override { x_ = twips; }
    double CurrentY() const override { return y_; }
    void SetCurrentY(double twips) override { y_ = twips; }
    double FontSize() const override { return fontSize_; }
    void SetFontSize(double points) override { fontSize_ = points; }
    double TopMargin() const { return topMargin_; }
    double BottomMargin() const { return bottomMargin_; }
    void SetMargins(double top, double bottom) {
        topMargin_ = top;
        bottomMargin_ = bottom;
    }

    // One Print statement. A text that holds only line breaks prints nothing, so
    // the statement gives one blank line.
    using LinePrinter::Print;
    void Print(const std::vector<PrintItem>& items) override;
    void NewPage() override;
    // Ends the job and sends the pages. Returns the PDF file of the virtual
    // printer, also shown in the status bar (empty otherwise); empty and nothing
    // sent without a printer.
    QString EndDoc(const QString& caption = QStringLiteral("属性表")) override;

    // The width of one character column and the height of a line, in twips.
    double ColumnWidth() const;
    double LineHeight() const;

    struct Line {
        int page;     // 0-based
        double x, y;  // twips from the paper's top left
        QString text;
    };
    const std::vector<Line>& Lines() const { return lines_; }
    int PageCount() const { return pages_; }
    bool HasPrinter() const { return printer_.has_value(); }

private:
    QFont Font() const;
    double PageHeight() const;
    void Emit(const QString& text);

    std::optional<vb::Printer> printer_;
    bool recordOnly_ = false;
    double x_ = 0, y_ = 0;
    double fontSize_ = 9;
    double topMargin_ = 567, bottomMargin_ = 567;
    int pages_ = 1;
    std::vector<Line> lines_;
};

}  // namespace report

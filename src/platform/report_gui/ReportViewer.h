#pragma once

#include <QWidget>
#include <functional>

#include "platform/report/ReportLayout.h"

class QLabel;
class QScrollArea;
class QLineEdit;
class QComboBox;
class QPrinter;

namespace report {

// The embedded report viewer of the preview window: page navigation, zoom,
// search, PDF export and printing of the report it was given. Rendering is
// synchronous, so it is never busy.
class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget* parent = nullptr);

    void SetReport(ReportOutput output);
    const ReportOutput& Output() const { return output_; }

    int PageCount() const { return output_.PageCount(); }
    int CurrentPage() const { return page_; }  // 0-based
    // The text marked on the page (the last search that found something).
    QString Highlight() const { return highlight_; }
    bool ShowPage(int page);
    bool NextPage() { return ShowPage(page_ + 1); }
    bool PreviousPage() { return ShowPage(page_ - 1); }
    bool FirstPage() { return ShowPage(0); }
    bool LastPage() { return ShowPage(PageCount() - 1); }
    int Zoom() const { return zoom_; }  // percent
    void SetZoom(int percent);

    // Finds the text on the current page's following pages (then from the first
    // page) and shows that page with the texts that hold it marked in yellow;
    // false when no page holds it, and the label beside the search box says
    // "未找到".
    bool Search(const QString& text);
    // Goes back to the first page, so that a search covers the whole report.
    void Refresh() { FirstPage(); }
    bool IsBusy() const { return false; }

    bool ExportPdf(const QString& path) const;
    QString PrintToCurrentPrinter() const;

    // The PDF button: asks for a file through the run time's save dialog
    // (vb::CommonDialog) and writes the report there; Cancel writes nothing.
    // While it writes, the pointer is busy and the status bar counts the pages
    // ("PDF：3/1130"); then the bar says where the file went ("已保存为 PDF
    // 文件：" & path), or a message that the file cannot be written.
    void SavePdf();
    // The print button: the system's print dialog, preset from the current
    // printer's paper, orientation and copies; OK prints the report on the
    // printer chosen (a real printer or "print to file"), Cancel prints nothing.
    // False when nothing was printed.
    bool PrintWithDialog();
    // The print dialog (OK true); the GUI's default shows QPrintDialog. Tests
    // replace it and get the previous one back.
    using PrintDialog = std::function<bool(QPrinter& printer, QWidget* owner)>;
    static PrintDialog SetPrintDialog(PrintDialog dialog);

signals:
    void PageChanged(int page);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Render();
    ReportOutput output_;
    int page_ = 0;
    int zoom_ = 100;
    int lastFound_ = -1;
    QString lastSearch_;
    QString highlight_;  // the text marked on the pages
    QLabel* findLabel_ = nullptr;
    QLabel* pageView_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QScrollArea* scroll_ = nullptr;
};

}  // namespace report

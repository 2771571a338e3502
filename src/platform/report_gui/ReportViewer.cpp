/*
 * Shows one page of a held report as a picture in a scroll area, with a tool bar for moving,
 * zooming, searching, exporting and printing. The report, the 0-based page, the zoom and the
 * marked text are the shared state: methods change them first and then call Render, which rebuilds
 * the page label and the picture. Page moves and successful searches pass through ShowPage, which
 * checks the range and emits PageChanged. PDF export and printing hand the whole report to
 * ReportRenderer, whatever page or zoom is shown.
 */
#include "platform/report_gui/ReportViewer.h"

#include <QComboBox>
#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/Errors.h"
#include "platform/report_gui/Printers.h"
#include "platform/vb/App.h"
#include "platform/vb/CommonDialog.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Printer.h"

#include "platform/report_gui/ReportRenderer.h"

namespace report {

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    // Returns the button so that a caller can give it an object name.
    auto button = [&](const QString& text, auto slot) {
        auto* b = new QToolButton(this);
        b->setText(text);
        connect(b, &QToolButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    button(QStringLiteral("|<"), [this] { FirstPage(); });
    button(QStringLiteral("<"), [this] { PreviousPage(); });
    pageLabel_ = new QLabel(this);
    bar->addWidget(pageLabel_);
    button(QStringLiteral(">"), [this] { NextPage(); });
    button(QStringLiteral(">|"), [this] { LastPage(); });
    auto* zoom = new QComboBox(this);
    for (int z : {50, 75, 100, 150, 200}) zoom->addItem(QStringLiteral("%1%").arg(z), z);
    // Index 2 is 100 %, the initial zoom_. It is set before the connect, since the signal would
    // run Render while pageView_ is still null.
    zoom->setCurrentIndex(2);
    connect(zoom, &QComboBox::currentIndexChanged, this, [this, zoom](int i) { SetZoom(zoom->itemData(i).toInt()); });
    bar->addWidget(zoom);
    auto* find = new QLineEdit(this);
    find->setObjectName(QStringLiteral("txtFind"));
    find->setPlaceholderText(QStringLiteral("查找"));
    connect(find, &QLineEdit::returnPressed, this, [this, find] { Search(find->text()); });
    bar->addWidget(find);
    findLabel_ = new QLabel(this);
    findLabel_->setObjectName(QStringLiteral("lblFind"));
    bar->addWidget(findLabel_);
    button(QStringLiteral("PDF"), [this] { SavePdf(); })->setObjectName(QStringLiteral("btnPdf"));
    button(QStringLiteral("打印"), [this] { PrintWithDialog(); })->setObjectName(QStringLiteral("btnPrint"));
    bar->addStretch(1);
    box->addLayout(bar);
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter);
    // Created without a parent: setWidget makes the scroll area its owner.
    pageView_ = new QLabel;
    scroll_->setWidget(pageView_);
    box->addWidget(scroll_, 1);
}

// Resetting lastFound_ makes the next search start at the current page, even for the text searched
// last. PageChanged is not emitted here.
void ReportViewer::SetReport(ReportOutput output) {
    output_ = std::move(output);
    page_ = 0;
    lastFound_ = -1;
    highlight_.clear();
    if (findLabel_) findLabel_->clear();
    Render();
}

// An index out of range changes nothing. NextPage on the last page therefore stays there, and
// LastPage of an empty report asks for -1 and is refused.
bool ReportViewer::ShowPage(int page) {
    if (page < 0 || page >= PageCount()) return false;
    page_ = page;
    Render();
    emit PageChanged(page_);
    return true;
}

void ReportViewer::SetZoom(int percent) {
    zoom_ = percent < 10 ? 10 : percent;
    Render();
}

bool ReportViewer::Search(const QString& text) {
    // A repeated search goes on after the page found last.
    const int from = text == lastSearch_ && lastFound_ >= 0 ? lastFound_ + 1 : page_;
    // A text last found on page index 4 is looked for from 5 on; a new text starts at the current
    // page. When that finds nothing, the second call wraps round to the first page.
    int found = output_.Find(text, from);
    if (found < 0) found = output_.Find(text, 0);
    lastSearch_ = text;
    lastFound_ = found;
    // The texts that hold it are marked on the page; none: "未找到".
    highlight_ = found >= 0 ? text : QString();
    findLabel_->setText(text.isEmpty() || found >= 0 ? QString() : QStringLiteral("未找到"));
    // A miss keeps the current page but draws it again, so that the marks of the search before
    // disappear.
    if (found < 0) {
        Render();
        return false;
    }
    return ShowPage(found);
}

bool ReportViewer::ExportPdf(const QString& path) const { return ReportRenderer::ExportPdf(output_, path); }

void ReportViewer::SavePdf() {
    vb::CommonDialog dialog;
    dialog.FileName = output_.documentName + QStringLiteral(".pdf");
    dialog.DefaultExt = QStringLiteral("pdf");
    dialog.Filter = QStringLiteral("PDF (*.pdf)|*.pdf");
    dialog.Flags = vb::cdlOFNOverwritePrompt;
    // With CancelError a cancelled dialog arrives as an exception, which the catch below turns
    // into a plain return.
    dialog.CancelError = true;
    try {
        dialog.ShowSave();
    } catch (const std::exception&) {
        return;  // Cancel writes nothing.
    }
    if (dialog.FileName.isEmpty()) return;
    const QString path = QDir::toNativeSeparators(dialog.FileName);
    bool written = false;
    {
        // A report of a thousand pages takes seconds: the pointer is busy, the
        // window repaints where the closed dialog stood and at every page, and
        // the status bar counts the pages.
        vb::HourglassGuard busy;
        vb::DoEvents();
        try {
            // While the guard lives, each SetStatusText is also a progress point: with a status
            // sink installed it runs pending events, at most once per kStatusYieldMs.
            written = ReportRenderer::ExportPdf(output_, dialog.FileName, [](int page, int pages) {
                vb::SetStatusText(QStringLiteral("PDF：%1/%2").arg(page).arg(pages));
            });
        } catch (const platform::Error& e) {
            // A file the program has open (its system database, a quota
            // library) is refused before anything is written.
            busy.Release();
            // The guard was released first, so the pointer is normal while the message waits for
            // an answer. Clearing the text removes the page count left by the export.
            vb::SetStatusText(QString());
            vb::MsgBox(e.Description(), vb::vbOKOnly + vb::vbExclamation, vb::kAppTitle);
            return;
        }
    }
    if (!written) {
        vb::SetStatusText(QString());
        vb::MsgBox(QStringLiteral("不能写入文件：") + path, vb::vbOKOnly + vb::vbExclamation, vb::kAppTitle);
        return;
    }
    vb::SetStatusResult(QStringLiteral("已保存为 PDF 文件：") + path);
}

namespace {

// One dialog function for all viewers, made at first use. It is returned by reference so that
// SetPrintDialog can replace it in place.
ReportViewer::PrintDialog& ViewerPrintDialog() {
    static ReportViewer::PrintDialog dialog = [](QPrinter& printer, QWidget* owner) {
        QPrintDialog box(&printer, owner);
        return box.exec() == QDialog::Accepted;
    };
    return dialog;
}

}  // namespace

ReportViewer::PrintDialog ReportViewer::SetPrintDialog(PrintDialog dialog) {
    PrintDialog old = std::move(ViewerPrintDialog());
    ViewerPrintDialog() = std::move(dialog);
    return old;
}

bool ReportViewer::PrintWithDialog() {
    QPrinter printer(QPrinter::HighResolution);
    if (const vb::Printer* current = vb::CurrentPrinter()) {
        // The virtual PDF printer's name is not passed on; the QPrinter then keeps the device it
        // was constructed with. Paper other than A3 is preset as A4.
        if (!IsVirtualPdf(*current)) printer.setPrinterName(current->DeviceName);
        printer.setPageSize(QPageSize(current->PaperSize == vb::vbPRPSA3 ? QPageSize::A3 : QPageSize::A4));
        printer.setPageOrientation(current->Orientation == vb::vbPRORLandscape ? QPageLayout::Landscape
                                                                               : QPageLayout::Portrait);
        printer.setCopyCount(current->Copies);
    }
    const PrintDialog& dialog = ViewerPrintDialog();
    // An empty function counts as Cancel. The dialog works on this same printer object, so its
    // choices reach Print below.
    if (!dialog || !dialog(printer, this)) return false;
    return ReportRenderer::Print(output_, printer);
}

QString ReportViewer::PrintToCurrentPrinter() const {
    return ReportRenderer::PrintToCurrentPrinter(output_, output_.documentName);
}

// Render draws no picture while the widget is hidden, so a report set before the window opens gets
// its picture here.
void ReportViewer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Render();
}

void ReportViewer::Render() {
    pageLabel_->setText(PageCount() ? QStringLiteral("%1 / %2").arg(page_ + 1).arg(PageCount()) : QString());
    if (!isVisible() || PageCount() == 0) {
        pageView_->clear();
        return;
    }
    // At zoom 150 this gives 144 dpi, and the scale below becomes 144 / 1440 = 0.1 pixel per twip,
    // which puts the marks, given in twips, on their texts.
    const double dpi = 96.0 * zoom_ / 100.0;
    QImage image = ReportRenderer::RenderImage(output_, page_, dpi);
    const std::vector<QRectF> found = output_.Matches(page_, highlight_);
    if (!found.empty()) {
        QPainter painter(&image);
        painter.scale(dpi / 1440.0, dpi / 1440.0);
        // Multiplying leaves black letters black and turns white paper yellow, so the marks can be
        // painted over the finished page.
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        for (const QRectF& r : found) painter.fillRect(r, QColor(255, 230, 0));
    }
    pageView_->setPixmap(QPixmap::fromImage(image));
    // The scroll area does not resize its widget by default, so the label must take the image's
    // size for the scroll range to follow the zoom.
    pageView_->resize(image.size());
}

}  // namespace report

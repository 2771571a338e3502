#include "platform/report_gui/ReportRenderer.h"

#include <QPageSize>
#include <cmath>
#include <unordered_map>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextLayout>
#include <QTextOption>

#include "platform/Errors.h"
#include "platform/dao/Database.h"
#include "platform/dao/FilesInUse.h"
#include "platform/gui/PrinterGui.h"
#include "platform/report_gui/Printers.h"
#include "platform/vb/App.h"
#include "platform/vb/FileSystem.h"

namespace report::ReportRenderer {

QString FontFamily(bool serif) {
    // WenQuanYi Micro Hei gives each glyph one ideograph in its character map,
    // so a PDF's text extracts as drawn ("工程费用", "第1页"); the Noto CJK
    // fonts share glyphs with the radicals and a PDF reader finds "⼯程费⽤".
    // The font has no serif face: both styles draw in it.
    (void)serif;
    return QStringLiteral("WenQuanYi Micro Hei");
}

namespace {

// The smallest size a text shrinks to so that it fits its cell: 5 points, still
// legible on paper. 1 pt = 20 twips.
constexpr double kSmallestTwips = 5 * 20;

// A figure as the layout writes it: an optional sign, digits with optional
// thousands separators and decimals, an optional percent sign, optionally two
// of them joined by "/" ("40086.900", "-1682", "1,234", "3.5%", "4/5").
bool IsFigure(const QString& text) {
    static const QRegularExpression figure(QStringLiteral(
        "^[-+]?[0-9][0-9,]*(\\.[0-9]+)?%?(/[-+]?[0-9][0-9,]*(\\.[0-9]+)?%?)?$"));
    return figure.match(text.trimmed()).hasMatch();
}

QFont TextFont(const DrawOp& op, double twips) {
    QFont font(FontFamily(op.serif));
    font.setPixelSize(std::max(1, static_cast<int>(std::floor(twips))));
    font.setBold(op.bold);
    return font;
}

// The height of a text wrapped to a width, every line as wide as it is.
double WrappedHeight(const QFont& font, const QString& text, double width, QTextOption::WrapMode wrap) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(wrap);
    layout.setTextOption(option);
    layout.beginLayout();
    double height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (line.naturalTextWidth() > width + 1) height += 1e9;  // a piece that no break makes narrower
        height += line.height();
    }
    layout.endLayout();
    return height;
}

// How a text is drawn in its cell: the font, the text and the wrap mode.
struct FittedText {
    QFont font;
    QString text;
    QTextOption::WrapMode wrap = QTextOption::NoWrap;
};

// A text that does not fit its cell is never cut and never runs into the next
// cell. A figure stays on one line: it shrinks to the cell's width, down to 5
// points, and where even that is too wide it prints "###", never a different
// number (40086.900 in a cell for 7 digits prints smaller, not "0086.900").
// Another text of a one-line cell first shrinks on its line, down to 5
// points. A text of a cell that wraps, and one that even 5 points do not fit
// on a line, wraps at the places where Chinese text may break (never before a
// closing parenthesis: "金额（元）" does not leave "）" alone on a line; any
// character where no such place is left) and shrinks until its lines fit the
// cell's height, down to 5 points. Where a piece between two such places is
// wider than the cell even at 5 points (a formula such as
// "(1753173+131224)*3/100" in a narrow cell), the text shrinks on one line as
// a figure does; only a text that 5 points do not fit on one line either
// breaks at any character.
FittedText Fit(const DrawOp& op, const QRectF& rect) {
    const double full = std::max(1.0, op.fontSize * 20);
    FittedText fitted{TextFont(op, full), op.text, QTextOption::NoWrap};
    if (op.text.isEmpty() || rect.width() <= 0) return fitted;
    const bool figure = IsFigure(op.text);
    const bool oneLine = figure || !op.wrap;
    // Sizes are whole twips (the font's pixel size at one twip a pixel).
    const int largest = std::max(1, static_cast<int>(std::floor(full)));
    const int smallest = static_cast<int>(kSmallestTwips);
    auto fitsLine = [&](int twips) {
        return QFontMetricsF(TextFont(op, twips)).horizontalAdvance(op.text) <= rect.width();
    };
    // On one line the width grows with the size: measured once at full size,
    // the size that fits is computed, then checked (and lowered a twip at a
    // time where rounding of the glyphs' widths makes it a little too wide).
    auto shrinkLine = [&]() {
        const double advance = QFontMetricsF(TextFont(op, largest)).horizontalAdvance(op.text);
        if (advance <= rect.width()) return largest;
        int twips = std::min(largest, static_cast<int>(std::floor(largest * rect.width() / advance)));
        while (twips >= smallest && !fitsLine(twips)) --twips;
        return twips >= smallest ? twips : 0;
    };
    // Wrapped, the height grows with the size: the largest size whose lines
    // fit the cell's height, found by halving the range of sizes.
    auto fitsWrapped = [&](int twips, QTextOption::WrapMode wrap) {
        return WrappedHeight(TextFont(op, twips), op.text, rect.width(), wrap) <= rect.height() + 1;
    };
    auto shrinkWrapped = [&](QTextOption::WrapMode wrap) {
        if (fitsWrapped(largest, wrap)) return largest;
        if (!fitsWrapped(smallest, wrap)) return 0;
        int low = smallest, high = largest;  // low fits, high does not
        while (high - low > 1) {
            const int mid = (low + high) / 2;
            (fitsWrapped(mid, wrap) ? low : high) = mid;
        }
        return low;
    };
    auto use = [&](int twips, QTextOption::WrapMode wrap) {
        if (twips < largest) fitted.font = TextFont(op, twips);
        fitted.wrap = wrap;
        return fitted;
    };
    // A one-line text first shrinks on its line.
    if (oneLine) {
        if (const int twips = shrinkLine()) return use(twips, QTextOption::NoWrap);
    }
    if (!figure) {
        // A text wraps where it may break. One with a piece that no such
        // place makes narrow enough (a formula, a long number or code), in a
        // cell that wraps, shrinks on its line as a figure does: broken
        // inside a number it would read as other numbers.
        if (const int twips = shrinkWrapped(QTextOption::WordWrap)) return use(twips, QTextOption::WordWrap);
        if (!oneLine) {
            if (const int twips = shrinkLine()) return use(twips, QTextOption::NoWrap);
        }
        // Else anywhere.
        if (const int twips = shrinkWrapped(QTextOption::WrapAtWordBoundaryOrAnywhere))
            return use(twips, QTextOption::WrapAtWordBoundaryOrAnywhere);
    }
    const QTextOption::WrapMode wrap = figure ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere;
    fitted.font = TextFont(op, kSmallestTwips);
    fitted.wrap = wrap;
    if (figure) {
        fitted.font = TextFont(op, full);
        fitted.text = QStringLiteral("###");
    }
    return fitted;
}

// A table's texts come again and again (the headings on every page, the
// same figures in many rows): each text is fitted to a cell of its size once.
FittedText FitText(const DrawOp& op, const QRectF& rect) {
    struct Key {
        QString text;
        double width, height, fontSize;
        bool bold, serif, wrap;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return qHashMulti(0, k.text, k.width, k.height, k.fontSize, k.bold, k.serif, k.wrap);
        }
    };
    static std::unordered_map<Key, FittedText, KeyHash> fitted;
    Key key{op.text, rect.width(), rect.height(), op.fontSize, op.bold, op.serif, op.wrap};
    if (const auto it = fitted.find(key); it != fitted.end()) return it->second;
    if (fitted.size() >= 50000) fitted.clear();
    FittedText f = Fit(op, rect);
    fitted.emplace(std::move(key), f);
    return f;
}

}  // namespace

void DrawPage(QPainter& painter, const Page& page) {
    painter.save();
    painter.setPen(QPen(Qt::black, 10));  // half a point
    for (const DrawOp& op : page.ops) {
        switch (op.kind) {
            case DrawOp::Kind::Line: painter.drawLine(op.rect.topLeft(), op.rect.bottomRight()); break;
            case DrawOp::Kind::Box: painter.drawRect(op.rect); break;
            case DrawOp::Kind::Text: {
                QRectF rect = op.rect;
                if (rect.width() <= 0 || rect.height() <= 0) {
                    // A text without a cell takes the room it needs.
                    painter.setFont(TextFont(op, std::max(1.0, op.fontSize * 20)));
                    if (rect.width() <= 0) rect.setWidth(painter.fontMetrics().horizontalAdvance(op.text) + 40);
                    if (rect.height() <= 0) rect.setHeight(painter.fontMetrics().height());
                }
                const FittedText fitted = FitText(op, rect);
                painter.setFont(fitted.font);
                QTextOption option;
                option.setAlignment((op.align == Align::Right    ? Qt::AlignRight
                                     : op.align == Align::Center ? Qt::AlignHCenter
                                                                 : Qt::AlignLeft) |
                                    Qt::AlignVCenter);
                option.setWrapMode(fitted.wrap);
                painter.drawText(rect, fitted.text, option);
                break;
            }
        }
    }
    painter.restore();
}

QImage RenderImage(const ReportOutput& output, int page, double dpi) {
    const double k = dpi / 1440.0;
    QImage image(static_cast<int>(std::ceil(output.pageSize.width() * k)),
                 static_cast<int>(std::ceil(output.pageSize.height() * k)), QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254));
    image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254));
    image.fill(Qt::white);
    if (page < 0 || page >= output.PageCount()) return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(k, k);
    DrawPage(painter, output.pages[static_cast<size_t>(page)]);
    return image;
}

namespace {

QPageSize PageSizeOf(const ReportOutput& output) {
    const QSizeF size =
        output.pageSize.width() <= output.pageSize.height() ? output.pageSize : output.pageSize.transposed();
    return QPageSize(QSizeF(size.width() / 1440.0, size.height() / 1440.0), QPageSize::Inch, QString(),
                     QPageSize::FuzzyMatch);
}

QPageLayout::Orientation OrientationOf(const ReportOutput& output) {
    return output.pageSize.width() > output.pageSize.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

}  // namespace

QString DocumentTitle(const ReportOutput& output) {
    QString title = output.title;
    for (const QChar blank : {QChar(0x20), QChar(0x3000), QChar(0x2002), QChar(0x2009), QChar(0x202F)})
        title.remove(blank);
    return title;
}

bool ExportPdf(const ReportOutput& output, const QString& path, const PageProgress& progress) {
    // A file the program has open (its system database, a library) is refused
    // with 3000 before the writer truncates it.
    dao::RefuseFileInUse(path);
    // Written beside the file and put in its place only whole: a write the
    // disk cut short is refused, naming a full disk, and the old file stays.
    QSaveFile file(path);
    file.setDirectWriteFallback(true);  // a folder that takes no new file: the file itself, as before
    if (!file.open(QIODevice::WriteOnly)) return false;
    QPdfWriter writer(&file);
    writer.setResolution(1440);  // one device unit is one twip
    writer.setTitle(DocumentTitle(output));
    writer.setCreator(QStringLiteral("TARVO"));
    writer.setPageLayout(QPageLayout(PageSizeOf(output), OrientationOf(output), QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    const double k = writer.resolution() / 1440.0;
    painter.scale(k, k);
    for (int p = 0; p < output.PageCount(); ++p) {
        if (progress) progress(p + 1, output.PageCount());
        vb::ProgressPoint();
        if (p > 0) writer.newPage();
        DrawPage(painter, output.pages[static_cast<size_t>(p)]);
    }
    if (!painter.end() || !file.flush() || file.error() != QFileDevice::NoError) {
        const bool full = vb::WriteFailedForSpace(file, path, 1);
        file.cancelWriting();
        if (full) vb::RaiseDiskFull(path);
        return false;
    }
    return file.commit();
}

bool Print(const ReportOutput& output, QPrinter& printer) {
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(PageSizeOf(output), OrientationOf(output), QMarginsF()));
    printer.setDocName(DocumentTitle(output));
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const double k = printer.resolution() / 1440.0;
    painter.scale(k, k);
    for (int p = 0; p < output.PageCount(); ++p) {
        vb::ProgressPoint();
        if (p > 0) printer.newPage();
        DrawPage(painter, output.pages[static_cast<size_t>(p)]);
    }
    return painter.end();
}

QString PrintToCurrentPrinter(const ReportOutput& output, const QString& caption) {
    const vb::Printer* current = vb::CurrentPrinter();
    if (!current) throw platform::Error(482, QStringLiteral("打印机未选定！"));
    return PrintOn(*current, output, caption);
}

QString PrintOn(const vb::Printer& printer, const ReportOutput& output, const QString& caption) {
    const vb::Printer* current = &printer;
    if (IsVirtualPdf(*current)) {
        const QString path = PdfJobPath(caption);
        if (!ExportPdf(output, path)) throw platform::Error(75, QStringLiteral("不能写入文件：") + path);
        return path;
    }
    QPrinter device(QPrinter::HighResolution);
    platform::gui::ApplyPrinter(*current, device);
    if (!Print(output, device)) throw platform::Error(482, QStringLiteral("打印错误：") + current->DeviceName);
    return {};
}

}  // namespace report::ReportRenderer

/*
 * Records each Print statement with the page, position and font size it began at, and lays out its
 * text only when asked. Also holds the process-wide printer factory, with the recorder as
 * fallback.
 */
#include "platform/report/LinePrinter.h"

#include <QStringList>

namespace report {

QString LineRecorder::Statement::Text() const {
    QString line;
    QStringList lines;
    bool afterText = false;
    for (const PrintItem& item : items) {
        if (item.tab > 0) {
            const int target = item.tab - 1;
            // Tab(5) after four characters stays on this line; after five it starts a new one.
            if (target < line.size()) {  // already past it: column n of the next line
                lines << line;
                line.clear();
            }
            line = line.leftJustified(target, QLatin1Char(' '));
            afterText = false;
            continue;
        }
        // Always moves forward, even from an exact zone boundary: length 1 pads to 14, length 14
        // to 28.
        if (afterText) line = line.leftJustified((line.size() / 14 + 1) * 14, QLatin1Char(' '));
        QString text = item.text;
        if (text.trimmed().isEmpty() && text.contains(QLatin1Char('\n'))) text.clear();
        line += text;
        afterText = true;
    }
    lines << line;
    return lines.join(QLatin1Char('\n'));
}

void LineRecorder::Print(const std::vector<PrintItem>& items) {
    statements_.push_back({pages_ - 1, x_, y_, fontSize_, items});
    // A point is 20 twips, so 9 points advance y_ by 180.
    y_ += fontSize_ * 20;  // one line of the font's size
    x_ = 0;
}

void LineRecorder::NewPage() {
    ++pages_;
    // x_ and the font size carry over to the new page.
    y_ = 0;
}

QString LineRecorder::EndDoc(const QString&) {
    ended_ = true;
    return {};
}

QStringList LineRecorder::Texts() const {
    QStringList texts;
    for (const Statement& s : statements_) texts << s.Text();
    return texts;
}

namespace {
LinePrinterFactory& Factory() {
    static LinePrinterFactory factory;
    return factory;
}
}  // namespace

void SetLinePrinterFactory(LinePrinterFactory factory) { Factory() = std::move(factory); }

const LinePrinterFactory& CurrentLinePrinterFactory() { return Factory(); }

std::unique_ptr<LinePrinter> NewLinePrinter() {
    if (Factory()) return Factory()();
    return std::make_unique<LineRecorder>();
}

}  // namespace report

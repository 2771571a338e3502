#pragma once

// What a printed table shows under each of its headings, read from the PDF.
//
// The columns of a column template are a heading (a literal of the heading
// band) over a detail field at the same place. Every shown number field that
// is no key of the report (no join, order, group or selection field) is given
// a value of its own, 1000 + n, in every row of its table; the report is
// printed to a PDF, and the words that pdftotext -bbox finds inside the
// heading's box and inside the first row's cell under it are read back. The
// heading must print whole in its box, and the cell must print the value of
// the field the heading names.

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "platform/Variant.h"
#include "platform/report/Report.h"
#include "platform/report/ReportLayout.h"
#include "platform/report_gui/ReportRenderer.h"
#include "platform/vb/Conversions.h"

namespace printedcolumns {

// A word of a PDF page with its box in twips (pdftotext gives points).
struct Word {
    QRectF box;
    QString text;
};

inline std::vector<Word> PageWords(const QString& pdf, int page) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                          QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000) && p.exitCode() == 0) << "pdftotext (poppler-utils) did not run";
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<Word> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString text = m.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const double x0 = m.captured(1).toDouble() * 20, y0 = m.captured(2).toDouble() * 20;
        const double x1 = m.captured(3).toDouble() * 20, y1 = m.captured(4).toDouble() * 20;
        words.push_back({QRectF(QPointF(x0, y0), QPointF(x1, y1)), text});
    }
    return words;
}

// The words whose centre lies in the box, line by line, joined without blanks.
inline QString WordsIn(const std::vector<Word>& words, const QRectF& box) {
    std::vector<const Word*> in;
    for (const Word& w : words)
        if (box.contains(w.box.center())) in.push_back(&w);
    std::sort(in.begin(), in.end(), [](const Word* a, const Word* b) {
        if (std::abs(a->box.center().y() - b->box.center().y()) > 40) return a->box.center().y() < b->box.center().y();
        return a->box.left() < b->box.left();
    });
    QString text;
    for (const Word* w : in) text += w->text;
    return text;
}

// A number column of the template: its heading and the field under it.
struct Column {
    QString heading;
    QString field;  // "Table.Field", by the table's reference
    QString table;  // the table's own name
    QString format;
    double offset = 0;
};

// The fields a report finds or orders its rows by: they keep their values.
inline QSet<QString> KeyFields(const report::Report& rpt) {
    QSet<QString> keys;
    for (const report::Join& j : rpt.joins) {
        for (const QString& f : j.leftFields) keys << (j.left + QLatin1Char('.') + f).toLower();
        for (const QString& f : j.rightFields) keys << (j.right + QLatin1Char('.') + f).toLower();
    }
    for (const QString& f : rpt.order) keys << f.toLower();
    for (const report::Group& g : rpt.groups) keys << g.field.toLower();
    static const QRegularExpression braced(QStringLiteral("\\{([A-Za-z0-9_]+\\.[A-Za-z0-9_]+)\\}"));
    for (auto it = braced.globalMatch(rpt.RecordSelectionFormula()); it.hasNext();)
        keys << it.next().captured(1).toLower();
    return keys;
}

// The columns of a column template: a bold literal heading of a page or group
// header over a field of the detail row "Section3" at the same place; the
// filter chooses among them by heading and cell.
inline std::vector<Column> HeadedColumns(
    report::Report& rpt, const std::function<bool(const QString&, const report::ReportItem&)>& choose) {
    std::vector<Column> columns;
    const report::Section* detail = rpt.FindSection(QStringLiteral("Section3"));
    if (!detail) return columns;
    std::vector<const report::ReportItem*> headings;
    auto collect = [&](const report::Section& s) {
        for (const report::ReportItem& h : s.items)
            if (h.kind == report::ItemKind::Literal && h.bold && !h.text.isEmpty()) headings.push_back(&h);
    };
    for (const report::Section& s : rpt.sections)
        if (s.kind == report::SectionKind::PageHeader && !s.suppress) collect(s);
    for (const report::Group& g : rpt.groups) collect(g.header);
    for (const report::ReportItem& cell : detail->items) {
        if (cell.kind != report::ItemKind::Field) continue;
        for (const report::ReportItem* h : headings)
            if (h->x == cell.x && choose(h->text, cell)) {
                const report::Table* t = rpt.FindTable(cell.text.section(QLatin1Char('.'), 0, 0));
                columns.push_back({h->text, cell.text, t ? t->name : QString(), cell.format, cell.offset});
                break;
            }
    }
    return columns;
}

// The number columns of a column template that are no keys.
inline std::vector<Column> NumberColumns(report::Report& rpt) {
    const QSet<QString> keys = KeyFields(rpt);
    return HeadedColumns(rpt, [&](const QString&, const report::ReportItem& cell) {
        return !cell.format.isEmpty() && !keys.contains(cell.text.toLower());
    });
}

// What the PDF shows for a column: the heading's words and the first row's.
struct Printed {
    QString heading;
    QString value;
    bool found = false;
};

// The boxes of each heading and of the first row's cell under it, on the
// first page of the output, in the order of the columns.
inline std::vector<Printed> ReadColumns(const report::ReportOutput& out, const QString& pdf,
                                        const std::vector<Column>& columns) {
    std::vector<Printed> printed(columns.size());
    if (out.pages.empty()) return printed;
    const std::vector<report::DrawOp>& ops = out.pages.front().ops;
    const std::vector<Word> words = PageWords(pdf, 1);
    std::map<QString, int> seen;  // a heading that stands twice is read left to right
    for (std::size_t i = 0; i < columns.size(); ++i) {
        int nth = seen[columns[i].heading]++;
        std::vector<const report::DrawOp*> heads;
        for (const report::DrawOp& op : ops)
            if (op.kind == report::DrawOp::Kind::Text && op.bold && op.text == columns[i].heading) heads.push_back(&op);
        std::sort(heads.begin(), heads.end(),
                  [](const report::DrawOp* a, const report::DrawOp* b) { return a->rect.left() < b->rect.left(); });
        if (nth >= static_cast<int>(heads.size())) continue;
        const report::DrawOp* h = heads[static_cast<std::size_t>(nth)];
        const report::DrawOp* cell = nullptr;
        for (const report::DrawOp& op : ops)
            if (op.kind == report::DrawOp::Kind::Text && !op.bold && std::abs(op.rect.left() - h->rect.left()) < 1 &&
                op.rect.top() >= h->rect.bottom() && (!cell || op.rect.top() < cell->rect.top()))
                cell = &op;
        if (!cell) continue;
        printed[i] = {WordsIn(words, h->rect), WordsIn(words, cell->rect), true};
    }
    return printed;
}

// Gives each column's field (and each further field) a value of its own,
// 1000 + n, in every row of its table; returns the value of each field.
inline std::map<QString, double> DistinctValues(const std::vector<Column>& columns, const QStringList& further,
                                                const std::function<void(const QString&)>& exec) {
    std::map<QString, double> values;
    int n = 0;
    auto give = [&](const QString& field, const QString& table) {
        if (values.count(field)) return;
        const double v = 1000 + (++n);
        values[field] = v;
        exec(QStringLiteral("UPDATE %1 SET %2 = %3").arg(table, field.section(QLatin1Char('.'), 1)).arg(v));
    };
    for (const Column& c : columns) give(c.field, c.table);
    for (const QString& f : further) give(f, f.section(QLatin1Char('.'), 0, 0));
    return values;
}

// The value text of a number as the column prints it.
inline QString Formatted(double value, const QString& format) {
    return vb::Format(platform::Variant(value), format).remove(QLatin1Char(' '));
}

}  // namespace printedcolumns

/*
 * Turns a report and its rows into pages of positioned draw operations, measured in twips. Compute
 * reads the rows with the report's own SELECT and hands them to LayOut, where a Layouter goes
 * through them once, from top to bottom of each page. It breaks pages on height, on groups and on
 * the page break field, and keeps running sums for the totals. Page footers are drawn when a page
 * closes, and the page count is written in at the end, when it is known.
 */
#include "platform/report/ReportLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/vb/App.h"
#include "platform/vb/Conversions.h"

namespace report {

using platform::Variant;

// Rows must be keyed by the lower-case reference; the letter case used in a template then does not
// matter.
platform::Variant FieldValue(const Row& row, const QString& ref) { return row.value(ref.toLower()); }

QStringList Page::Texts() const {
    QStringList out;
    for (const DrawOp& op : ops)
        if (op.kind == DrawOp::Kind::Text && !op.text.isEmpty()) out << op.text;
    return out;
}

// Gives the index, from 0, of the first page at or after "from" that holds the text, or -1. The
// search does not wrap round to the first page.
int ReportOutput::Find(const QString& text, int from) const {
    if (text.isEmpty()) return -1;
    for (int p = std::max(0, from); p < PageCount(); ++p)
        for (const QString& t : pages[static_cast<size_t>(p)].Texts())
            if (t.contains(text, Qt::CaseInsensitive)) return p;
    return -1;
}

// Gives the rectangle of the whole text item, not of the matching part, and gives it once even
// when the item holds the text twice.
std::vector<QRectF> ReportOutput::Matches(int page, const QString& text) const {
    std::vector<QRectF> out;
    if (text.isEmpty() || page < 0 || page >= PageCount()) return out;
    for (const DrawOp& op : pages[static_cast<size_t>(page)].ops)
        if (op.kind == DrawOp::Kind::Text && op.text.contains(text, Qt::CaseInsensitive)) out.push_back(op.rect);
    return out;
}

namespace {

// The title without the blanks that space its characters ("建 筑 安 装" and
// "单　价　分　析" give "建筑安装", "单价分析"), after the file's name.
QString DocumentName(const Report& report) {
    QString title = report.Title();
    // Besides the plain space these are the ideographic, en, thin and narrow no-break spaces.
    title.remove(QLatin1Char(' '));
    title.remove(QChar(0x3000));
    title.remove(QChar(0x2002));
    title.remove(QChar(0x2009));
    title.remove(QChar(0x202F));
    const QString file = report.HasText(QStringLiteral("txtFileName"))
                             ? report.Text(QStringLiteral("txtFileName")).trimmed()
                             : QString();
    // A file "A/B" with the title "单 价" becomes "A_B 单价".
    QString name = file.isEmpty() ? title : file + QLatin1Char(' ') + title;
    // Characters a file name cannot hold.
    static const QString kNotInNames = QStringLiteral("\\/:*?\"<>|");
    for (const QChar c : kNotInNames) name.replace(c, QLatin1Char('_'));
    return name;
}

// The paper sizes of the printer's paper codes, in twips (1 pt = 20 twips). A3
// and A4 are exact (297 x 420 mm and 210 x 297 mm); the others are the page
// sizes in whole points that the printing system uses, as is A4 for any code
// not listed here.
struct PaperSizeRow {
    int code;
    double width, height;
};
constexpr PaperSizeRow kPaperSizes[] = {
    {1, 12240, 15840},         // Letter, 8.5 x 11 in
    {5, 12240, 20160},         // Legal, 8.5 x 14 in
    {kPaperA3, 16838, 23811},  // A3
    {kPaperA4, 11906, 16838},  // A4
    {11, 8400, 11900},         // A5
    {12, 14580, 20640},        // JIS B4
    {13, 10320, 14580},        // JIS B5
};
constexpr PaperSizeRow kOtherPaper = {0, 11900, 16840};  // A4 in whole points

}  // namespace

// The table holds portrait sizes, so landscape swaps the sides: A4 gives 16838 x 11906. The row
// starts as A4 in whole points, which an unknown code keeps.
QSizeF PaperTwips(int paperCode, int orientation) {
    PaperSizeRow row = kOtherPaper;
    for (const PaperSizeRow& r : kPaperSizes)
        if (r.code == paperCode) row = r;
    QSizeF size(row.width, row.height);
    if (orientation == kLandscape) size.transpose();
    return size;
}

// Null gives an empty text. A string counts as a number just when a picture is given and it parses
// as one, so the string "0" without a picture is shown even with blankZero. The zero test looks at
// the unrounded value: 0.001 is not blanked, whatever the picture rounds it to.
QString FormatField(const Variant& value, const QString& picture, bool blankZero) {
    if (value.IsMissing()) return {};
    bool numeric = value.IsNumber();
    double number = value.ToDouble();
    if (!numeric && value.IsString() && !picture.isEmpty()) number = value.ToString().toDouble(&numeric);
    if (numeric && blankZero && number == 0) return {};
    // A Single rounds on its 7-digit form, as Format writes it (2.675f gives "2.68").
    if (numeric && !picture.isEmpty())
        return value.IsNumber() ? vb::Format(value, picture) : platform::FormatNumber(number, picture);
    return value.ToString();
}

namespace {

// Lays out one report into one output. Between bands, y_ is the top of the next band on the
// current page, hasBody_ tells whether a band other than the page headers stands there, and
// lastRow_ is the row placed last.
class Layouter {
public:
    Layouter(const Report& r, ReportOutput& out) : r_(r), out_(out) {
        out_.pageSize = PaperTwips(r.paperSize, r.orientation);
        left_ = r.leftMargin;
        top_ = r.topMargin;
        const double printable = out_.pageSize.width() - r.leftMargin - r.rightMargin;
        // A design wider than the paper's printable width is scaled down to fit, never clipped.
        double widest = 0;
        auto measure = [&](const Section& s) {
            for (const ReportItem& i : s.items) widest = std::max<double>(widest, i.x + i.width);
        };
        for (const Section& s : r.sections) measure(s);
        for (const Group& g : r.groups) {
            measure(g.header);
            measure(g.footer);
        }
        // An A4 portrait page with margins of 567 has 11906 - 1134 = 10772 printable twips; a
        // design 13465 wide gets the scale 0.8. Heights and font sizes shrink by the same factor,
        // so proportions hold.
        scale_ = widest > printable && widest > 0 ? printable / widest : 1.0;
        out_.scale = scale_;
        bottom_ = out_.pageSize.height() - r.bottomMargin;
        // A template may have several page header and page footer bands: all of
        // them print, in template order; a suppressed band prints nothing.
        for (const Section& s : r.sections) {
            if (s.suppress || s.height <= 0) continue;
            if (s.kind == SectionKind::PageHeader) pageHeaders_.push_back(&s);
            if (s.kind == SectionKind::PageFooter) pageFooters_.push_back(&s);
        }
        groupSums_.resize(r.groups.size());
    }

    // Handles each row in a fixed order: footers of the groups that ended, headers of those that
    // begin, a page break if asked for, the details, then the sums. With two groups and a change
    // in the outer one, footers run inner to outer and headers outer to inner. Without rows, one
    // page with the page and report bands still results.
    void Run() {
        const std::vector<Row>& rows = out_.rows;
        const Row empty;
        NewPage(rows.empty() ? empty : rows.front());
        for (const Section& s : r_.sections)
            if (s.kind == SectionKind::ReportHeader) Place(s, rows.empty() ? empty : rows.front(), reportSums_);
        const size_t levels = r_.groups.size();
        for (size_t i = 0; i < rows.size(); ++i) {
            vb::ProgressPoint();
            const Row& row = rows[i];
            // The outermost group level whose key changed at this row.
            size_t changed = levels;
            // The first row opens the groups from the outermost level. Later, a change at one
            // level also closes and reopens the levels inside it, even where their own keys stay
            // the same; "levels" means no change, and both loops below do nothing.
            if (i == 0)
                changed = 0;
            else
                for (size_t g = 0; g < levels; ++g)
                    if (!(FieldValue(row, r_.groups[g].field) == FieldValue(rows[i - 1], r_.groups[g].field))) {
                        changed = g;
                        break;
                    }
            // These footers close the previous row's group, so they take that row and must be
            // placed before the sums are cleared below.
            if (i > 0)
                for (size_t g = levels; g-- > changed;) Place(r_.groups[g].footer, rows[i - 1], groupSums_[g]);
            for (size_t g = changed; g < levels; ++g) {
                groupSums_[g].clear();
                if (r_.groups[g].newPageBefore && i > 0 && hasBody_) NewPage(row);
                Place(r_.groups[g].header, row, groupSums_[g]);
            }
            // Without the hasBody_ test, a break asked for right after a page was opened would
            // leave a page with no body.
            if (!r_.pageBreakField.isEmpty() && FieldValue(row, r_.pageBreakField).ToBool() && hasBody_) NewPage(row);
            for (const Section& s : r_.sections)
                if (s.kind == SectionKind::Details) Place(s, row, reportSums_);
            // Adding after the details means that a page footer drawn because this row did not fit
            // counts just the rows before it. For the same reason, a Total in a group header shows
            // nothing of its own group yet.
            Accumulate(row);
        }
        if (!rows.empty())
            for (size_t g = levels; g-- > 0;) Place(r_.groups[g].footer, rows.back(), groupSums_[g]);
        for (const Section& s : r_.sections)
            if (s.kind == SectionKind::ReportFooter) Place(s, rows.empty() ? empty : rows.back(), reportSums_);
        // NewPage closes the page before it, so the last page has to be closed here.
        ClosePage(rows.empty() ? empty : rows.back());
        // Second pass: the page count is known now.
        const QString count = QString::number(out_.PageCount());
        // Replaces the \x01 mark that Emit left in place of the page count.
        for (Page& p : out_.pages)
            for (DrawOp& op : p.ops)
                if (op.pageCount) op.text.replace(QStringLiteral("\x01"), count);
    }

private:
    // A field that is totalled in both a group footer and the report footer is listed once;
    // otherwise its value would be added twice per row. The value goes into the report's sum and
    // that of each group level, since the levels are cleared at different rows.
    void Accumulate(const Row& row) {
        QStringList totals;
        auto collect = [&](const Section& s) {
            for (const ReportItem& i : s.items)
                if (i.kind == ItemKind::Total && !totals.contains(i.text)) totals << i.text;
        };
        for (const Section& s : r_.sections) collect(s);
        for (const Group& g : r_.groups) collect(g.footer), collect(g.header);
        for (const QString& f : totals) {
            const double v = FieldValue(row, f).ToDouble();
            reportSums_[f.toLower()] += v;
            for (auto& sums : groupSums_) sums[f.toLower()] += v;
        }
    }

    double Height(const Section& s) const { return s.suppress ? 0 : s.height * scale_; }

    // The old page's footer shows the last row placed on it, while the new page's header shows the
    // row that caused the break. Headers go through Emit rather than Place, so they cannot start
    // another page and do not count as body.
    void NewPage(const Row& row) {
        if (!out_.pages.empty()) ClosePage(lastRow_);
        out_.pages.emplace_back();
        y_ = top_;
        hasBody_ = false;
        for (const Section* header : pageHeaders_) Emit(*header, row, reportSums_);
    }

    // The page footers stand together at the bottom margin.
    double FootersHeight() const {
        double height = 0;
        for (const Section* footer : pageFooters_) height += Height(*footer);
        return height;
    }

    // Footers have a fixed place however far the body reaches: with a page height of 16838, a
    // bottom margin of 567 and one footer of 300, it starts at 15971. The body position is put
    // back afterwards.
    void ClosePage(const Row& row) {
        const double saved = y_;
        y_ = bottom_ - FootersHeight();
        for (const Section* footer : pageFooters_) Emit(*footer, row, reportSums_);
        y_ = saved;
    }

    // Places a body band, first moving to a new page when it would run into the page footers. A
    // band taller than the page is still drawn on a page without body, since another new page
    // would not help. lastRow_ changes after the drawing, because NewPage needs the earlier row
    // for the footer.
    void Place(const Section& s, const Row& row, const QHash<QString, double>& sums) {
        if (s.suppress || s.height <= 0) return;
        const double limit = bottom_ - FootersHeight();
        if (y_ + Height(s) > limit && hasBody_) NewPage(row);
        Emit(s, row, sums);
        hasBody_ = true;
        lastRow_ = row;
    }

    // The rate of a fee over its base (ItemKind::Rate): the stated one where
    // base x rate gives the fee to the yuan, else fee / base x 100 with the
    // fewest decimals, two at least (or the stated rate's own, when it has
    // more), that give it so. 3474.59 on 347803.13 prints "0.999%"
    // (3474.55), where "1%" would give 3478.03.
    QString RateText(const ReportItem& item, const Row& row) const {
        const QString stated = r_.Text(item.text);
        const Variant fee = FieldValue(row, item.other);
        double base = 0;
        for (const QString& f : item.base) base += FieldValue(row, f).ToDouble();
        // Without a fee or with a base of 0 no rate can be computed, and the division below must
        // not be reached.
        if (fee.IsMissing() || base == 0) return stated;
        const double amount = fee.ToDouble();
        auto gives = [&](double percent) { return std::abs(base * percent / 100 - amount) <= 0.5; };
        const QString number = QString(stated).remove(QLatin1Char('%')).trimmed();
        bool ok = false;
        const double given = number.toDouble(&ok);
        if (ok && gives(given)) return stated;
        const int dot = number.indexOf(QLatin1Char('.'));
        // A stated "3.415%" starts the search at three decimals, "3%" at two.
        int decimals = std::max(2, dot < 0 ? 0 : static_cast<int>(number.size() - dot - 1));
        const double rate = amount / base * 100;
        QString text = QString::number(rate, 'f', decimals);
        while (!gives(text.toDouble()) && decimals < 12) text = QString::number(rate, 'f', ++decimals);
        // A fee of 35 on a base of 1000 gives "3.50" and prints "3.5%". The test for a point
        // protects whole numbers: "10.00" loses its zeros and the point, then stops at "10". The
        // limit of 12 decimals above ends the search when no rounding fits.
        while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
            text.chop(1);
        return text + QLatin1Char('%');
    }

    // Draws a band at y_ and moves y_ below it, without checking the space left. Place does that
    // check for body bands; page headers and footers are drawn directly. The current page is the
    // last one, so the number of pages so far is its page number.
    void Emit(const Section& s, const Row& row, const QHash<QString, double>& sums) {
        Page& page = out_.pages.back();
        const int number = out_.PageCount();
        for (const ReportItem& item : s.items) {
            DrawOp op;
            op.rect = QRectF(left_ + item.x * scale_, y_ + item.y * scale_, item.width * scale_, item.height * scale_);
            op.align = item.align;
            op.fontSize = item.fontSize * scale_;
            op.bold = item.bold;
            op.serif = item.serif;
            op.wrap = item.wrap;
            const auto without = [&] {
                if (item.blankWithout.isEmpty()) return false;
                const Variant v = FieldValue(row, item.blankWithout);
                return v.IsMissing() || v.ToDouble() == 0;
            };
            switch (item.kind) {
                case ItemKind::Literal: op.text = item.text; break;
                case ItemKind::NamedText: op.text = r_.Text(item.text); break;
                case ItemKind::Title: op.text = r_.Title(); break;
                case ItemKind::Field: {
                    // Leaving the switch early keeps the text empty, but the operation is still
                    // added to the page.
                    if (without()) break;
                    Variant value = FieldValue(row, item.text);
                    // The offset is added before formatting, so blankZero tests the shifted
                    // number: position 0 with an offset of 1 prints 1.
                    if (item.offset != 0 && value.IsNumber()) value = Variant(value.ToDouble() + item.offset);
                    op.text = FormatField(value, item.format, item.blankZero);
                    break;
                }
                case ItemKind::Total:
                    op.text = FormatField(Variant(sums.value(item.text.toLower())), item.format, item.blankZero);
                    break;
                case ItemKind::Difference: {
                    const Variant own = FieldValue(row, item.text);
                    const Variant other = FieldValue(row, item.other);
                    if (own.IsMissing()) break;
                    // Equal amounts give 0, which blankZero turns into an empty cell.
                    const Variant value =
                        other.IsMissing() ? own : Variant(own.ToDouble() - other.ToDouble());
                    op.text = FormatField(value, item.format, item.blankZero);
                    break;
                }
                case ItemKind::Pair: {
                    const Variant first = FieldValue(row, item.text);
                    if (first.IsMissing() || without()) break;
                    const Variant when = FieldValue(row, item.when);
                    if (when.IsMissing() || when.ToDouble() == 0) {
                        op.text = FormatField(first, item.format, item.blankZero);
                        break;
                    }
                    const Variant second = FieldValue(row, item.other);
                    // Here the picture and blankZero are not applied. A Null second value leaves
                    // the slash: "4/".
                    op.text = vb::CStr(first) + QLatin1Char('/') + (second.IsMissing() ? QString() : vb::CStr(second));
                    break;
                }
                case ItemKind::Repeated: {
                    const Variant own = FieldValue(row, item.text);
                    if (own.IsMissing()) break;
                    const Variant each = FieldValue(row, item.other);
                    const Variant count = FieldValue(row, item.when);
                    // The first count is already in the field's own value: 2 with 0.5 per repeat
                    // and a count of 3 gives 2 + 2 x 0.5 = 3.
                    const Variant value = each.IsMissing() || count.IsMissing()
                                              ? own
                                              : Variant(own.ToDouble() + (count.ToDouble() - 1) * each.ToDouble());
                    op.text = FormatField(value, item.format, item.blankZero);
                    break;
                }
                case ItemKind::Rate: op.text = RateText(item, row); break;
                case ItemKind::PageNumber: op.text = QString::number(number); break;
                case ItemKind::PageCount:
                    // The mark stands for a count not yet known; pageCount tells the second pass
                    // which texts to change.
                    op.text = QStringLiteral("\x01");
                    op.pageCount = true;
                    break;
                case ItemKind::PageNofM:
                    op.text = QStringLiteral("第 %1 页 共 \x01 页").arg(number);
                    op.pageCount = true;
                    break;
                case ItemKind::Line: op.kind = DrawOp::Kind::Line; break;
                case ItemKind::Box: op.kind = DrawOp::Kind::Box; break;
            }
            page.ops.push_back(op);
        }
        y_ += Height(s);
    }

    const Report& r_;
    ReportOutput& out_;
    double scale_ = 1;
    double left_ = 0, top_ = 0, bottom_ = 0, y_ = 0;
    bool hasBody_ = false;
    // These point into the report's sections, so the report must stay unchanged while it is laid
    // out.
    std::vector<const Section*> pageHeaders_;
    std::vector<const Section*> pageFooters_;
    QHash<QString, double> reportSums_;
    // One set of sums per group level, outermost first, keyed like the rows by lower-case
    // reference.
    std::vector<QHash<QString, double>> groupSums_;
    Row lastRow_;
};

}  // namespace

// The rows are moved into the output before the Layouter runs, because it reads them from there;
// they stay available with the pages.
ReportOutput LayOut(const Report& report, std::vector<Row> rows) {
    ReportOutput out;
    out.title = report.Title();
    out.documentName = DocumentName(report);
    out.rows = std::move(rows);
    Layouter(report, out).Run();
    return out;
}

// The SELECT is built before the reader is called, so a formula that does not parse raises its
// error before rows are read.
ReportOutput Compute(const Report& report, RowReader& reader) {
    return LayOut(report, reader.Read(report.SelectSql()));
}

}  // namespace report

// The pieces of the bill designers' grouped layouts (BillSheetParts.h).

#include "reporttemplates/BillSheetParts.h"

#include <algorithm>

namespace billsheet {

using report::Align;
using report::DesignerContext;
using report::ItemKind;
using report::Report;
using report::ReportItem;
using report::Section;
using report::SectionKind;
using reporttemplates::Column;
using reporttemplates::TitleBranch;


// ---- titles: one branch for every project kind ---------------------------------------------

namespace {

TitleBranch BillTitleBranch(const QString& title) {
    TitleBranch b;
    b.PType = reporttemplates::kEveryOtherKind;
    b.title = title;
    return b;
}

}  // namespace

void SetBillTitle(Report& r, const DesignerContext& c, const QString& title) {
    const TitleBranch branch[] = {BillTitleBranch(title)};
    reporttemplates::ApplyTitle(r, c, branch);
}


// ---- template helpers for the grouped layouts --------------------------------------------

ReportItem BillItem(ItemKind kind, const QString& text, int x, int y, int width, int height, Align align,
                    const QString& format) {
    ReportItem item;
    item.kind = kind;
    item.text = text;
    item.x = x;
    item.y = y;
    item.width = width;
    item.height = height;
    item.align = align;
    item.format = format;
    return item;
}

int BillWidth(const std::vector<Column>& columns) {
    int width = 0;
    for (const Column& c : columns) width += c.width;
    return width;
}

// The headings of columns into a band at y from x, each in its box; the band grows.
void BillHeadings(Section& band, int y, const std::vector<Column>& columns, int x) {
    for (const Column& c : columns) {
        ReportItem h = BillItem(ItemKind::Literal, c.heading, x + 40, y + 30, c.width - 80, kBillRow - 60, Align::Center);
        h.bold = true;
        band.items.push_back(h);
        band.items.push_back(BillItem(ItemKind::Box, QString(), x, y, c.width, kBillRow));
        x += c.width;
    }
    band.height = std::max(band.height, y + kBillRow);
}

// The cells of columns into a band at y, each in its box (an empty field: an empty box).
void BillCells(Section& band, int y, const std::vector<Column>& columns) {
    int x = 0;
    for (const Column& c : columns) {
        if (!c.field.isEmpty()) {
            ReportItem cell = BillItem(c.minus.isEmpty() ? ItemKind::Field : ItemKind::Difference, c.field, x + 40,
                                       y + 30, c.width - 80, kBillRow - 60, c.align, c.format);
            cell.other = c.minus;
            band.items.push_back(cell);
        }
        band.items.push_back(BillItem(ItemKind::Box, QString(), x, y, c.width, kBillRow));
        x += c.width;
    }
    band.height = std::max(band.height, y + kBillRow);
}

void BillFooterLine(Section& band, const QString& caption, const QString& field, int width,
                    const QString& rate, const QStringList& base, const QString& minus) {
    const int y = band.height;
    band.items.push_back(BillItem(ItemKind::Literal, caption, 40, y + 30, 2400, kBillRow - 60));
    if (!rate.isEmpty()) {
        ReportItem r = BillItem(ItemKind::Rate, rate, 2500, y + 30, 1200, kBillRow - 60);
        r.other = field;
        r.base = base;
        band.items.push_back(r);
    }
    ReportItem amount = BillItem(minus.isEmpty() ? ItemKind::Field : ItemKind::Difference, field, width - 1540, y + 30,
                                 1500, kBillRow - 60, Align::Right, QStringLiteral("0.00"));
    amount.other = minus;
    band.items.push_back(amount);
    band.items.push_back(BillItem(ItemKind::Box, QString(), 0, y, width, kBillRow));
    band.height = y + kBillRow;
}

// The heading line of an analysed item: code, name, unit, quantity, then
// "单价" and the unit price at the right.
void BillItemHeading(Section& band, const QString& t, int width) {
    const int name = std::max(1200, width - 1300 - 700 - 1200 - 2000);
    BillCells(band, band.height,
              {{QString(), t + QStringLiteral(".CodeText"), 1300},
               {QString(), t + QStringLiteral(".Name"), name},
               {QString(), t + QStringLiteral(".Unit"), 700},
               {QString(), t + QStringLiteral(".Value"), 1200, Align::Right, QStringLiteral("0.000")},
               {QString(), QString(), 800},
               {QString(), t + QStringLiteral(".JADJ"), 1200, Align::Right, QStringLiteral("0.00")}});
    band.items.push_back(BillItem(ItemKind::Literal, QStringLiteral("单价"), 1300 + name + 700 + 1200 + 40,
                                  band.height - kBillRow + 30, 720, kBillRow - 60, Align::Center));
}

// A group of the rows by a field, with empty header and footer bands.
report::Group& BillGroup(Report& r, const QString& field, bool newPage) {
    report::Group g;
    g.field = field;
    g.newPageBefore = newPage;
    const QString n = QString::number(r.groups.size() + 1);
    g.header = Section(QStringLiteral("GroupHeaderSection") + n, SectionKind::GroupHeader, 0);
    g.footer = Section(QStringLiteral("GroupFooterSection") + n, SectionKind::GroupFooter, 0);
    r.groups.push_back(g);
    return r.groups.back();
}

// The column headings of the frame's page header left out: the grouped
// layouts print them inside each group.
void BillNoPageHeadings(Report& r) {
    if (Section* s = r.FindSection(QStringLiteral("Section2"))) s->suppress = true;
}

namespace {

reporttemplates::HeadText BillFileNameText() {
    reporttemplates::HeadText h;
    h.name = QStringLiteral("txtFileName");
    h.defaultText = QString();
    h.caption = QStringLiteral("标段：");
    return h;
}

}  // namespace

reporttemplates::Template BillTemplate(const QString& key, int orientation, bool fileName) {
    reporttemplates::Template t;
    t.key = key;
    t.orientation = orientation;
    if (fileName) t.texts.push_back(BillFileNameText());
    return t;
}

void BillRegister(std::initializer_list<std::pair<const char*, report::Designer>> designers) {
    for (const auto& [name, designer] : designers) report::Designers::Register(QString::fromLatin1(name), designer);
}

}  // namespace billsheet

/*
 * Turns a template description into a report made of named sections, and fills in its texts and
 * title from a designer's context. MakeTemplate has to run first, because it declares the text
 * objects and SetText writes only to names the report already has. The title functions pick a
 * branch by project kind, title style and file side and send its texts through the same SetText,
 * as the project and file names are. Selection formulas are assembled apart from the report and
 * returned as text. The only state kept between calls is the log of text names that were not
 * found.
 */
#include "reporttemplates/ReportFrame.h"

#include <algorithm>

#include "database/Kinds.h"
#include "platform/Errors.h"
#include "platform/Variant.h"
#include "platform/report/ReportLayout.h"
#include "reporttemplates/DesignerGroups.h"

namespace reporttemplates {
namespace {

// The list is built on first use and shared by all reports of the process, so its entries stay
// until ClearMissingTexts empties it.
QStringList& MissingTextLog() {
    static QStringList log;
    return log;
}

// Ideographic space, the gap of the estimate forms' labels.
constexpr char16_t kIdeographicSpace = u'\u3000';

// Fills in only kind, text, place and alignment; font, wrapping, number format and the rest keep
// the defaults of ReportItem until the caller sets them.
report::ReportItem FrameItem(report::ItemKind kind, const QString& text, int x, int y, int width, int height,
                             report::Align align = report::Align::Left) {
    report::ReportItem i;
    i.kind = kind;
    i.text = text;
    i.x = x;
    i.y = y;
    i.width = width;
    i.height = height;
    i.align = align;
    return i;
}

// Width of a caption in twips: about one character of 9 points each.
int CaptionWidth(const QString& caption) { return static_cast<int>(caption.size()) * 200; }

}  // namespace

// ---- texts

void SetText(report::Report& rpt, const QString& name, const QString& text) {
    // The test comes first so that an undeclared name never reaches the report. Each failed call
    // adds an entry, so the same name can stand in the log more than once.
    if (!rpt.HasText(name)) {
        MissingTextLog() << rpt.key + QLatin1Char(':') + name;
        return;
    }
    rpt.SetText(name, text);
}

// Returns a copy, which a later ClearMissingTexts does not change.
QStringList MissingTexts() { return MissingTextLog(); }
void ClearMissingTexts() { MissingTextLog().clear(); }

void SetProjectTexts(report::Report& rpt, const report::DesignerContext& c, ProjectTexts which) {
    if (!c.projectName.isNull()) SetText(rpt, QStringLiteral("txtProjectName"), c.projectName);
    // Leaving here keeps txtBZName and txtFHName out of the log for templates that do not declare
    // them.
    if (which == ProjectTexts::NameOnly) return;
    if (!c.BZName.isNull()) SetText(rpt, QStringLiteral("txtBZName"), c.BZName);
    if (!c.FHName.isNull()) SetText(rpt, QStringLiteral("txtFHName"), c.FHName);
}

void SetFileName(report::Report& rpt, const report::DesignerContext& c) {
    // Unlike the project texts, the file name is passed on without a null test.
    SetText(rpt, QStringLiteral("txtFileName"), c.fileName);
}

// ---- title by project kind and title style

TitleStyle StyleOf(std::int16_t chkJSTitle) {
    switch (chkJSTitle) {
        case 0: return TitleStyle::Budget;
        case 1: return TitleStyle::FinalAccount;
        default: return TitleStyle::Settlement;
    }
}

bool IsBidSectionFile(FType type) {
    // A kind number that the kind table does not know gives null and counts as no bid section, so
    // FindTitleBranch puts it on the route and bridge side.
    const Kinds::FileKind* kind = Kinds::FindFile(Kinds::ToInt(type));
    return kind && kind->bidSection;
}

// The first match wins, so specific branches must stand before general ones. With a branch for
// kind 2 and Budget followed by one for kEveryOtherKind, kind 2 with chkJSTitle 1 fails the first
// on style and takes the second. The result points into the caller's table, which must outlive its
// use.
const TitleBranch* FindTitleBranch(TitleTable table, std::int16_t PType, std::int16_t chkJSTitle, FType type) {
    const TitleStyle style = StyleOf(chkJSTitle);
    const FileSide side = IsBidSectionFile(type) ? FileSide::BidSection : FileSide::RouteOrBridge;
    for (const TitleBranch& b : table) {
        if (b.PType != kEveryOtherKind && b.PType != PType) continue;
        if (b.style != TitleStyle::Any && b.style != style) continue;
        if (b.file != FileSide::Any && b.file != side) continue;
        return &b;
    }
    return nullptr;
}

const TitleBranch* ApplyTitle(report::Report& rpt, const report::DesignerContext& c, TitleTable table) {
    const TitleBranch* b = FindTitleBranch(table, c.PType, c.chkJSTitle, static_cast<FType>(c.intFType));
    // Without a branch the report is left untouched, and the null result lets the caller tell this
    // case.
    if (!b) return nullptr;
    rpt.SetTitle(b->title);
    if (!b->JEHead.isNull()) SetText(rpt, QStringLiteral("txtJEHead"), b->JEHead);
    if (!b->tableNo.isNull()) SetText(rpt, QStringLiteral("txtTableNo"), b->tableNo);
    return b;
}

// ---- table-number labels

QString FullWidth(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        // The full-width digits follow one another in Unicode as the ASCII ones do, so the
        // distance from '0' carries over: '3' becomes U+FF13. Characters other than digits and "-"
        // stay as they are.
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            out += QChar(char16_t(u'０' + (ch.unicode() - u'0')));
        else if (ch == QLatin1Char('-'))
            out += QChar(u'－');
        else
            out += ch;
    }
    return out;
}

QString TableNoLabel(const QString& number) {
    return QStringLiteral("页") + QString(5, QChar(kIdeographicSpace)) + FullWidth(number) + QStringLiteral("表");
}

QString PageCountLabel(int gap, const QString& number) {
    return QStringLiteral("第  1  页") + QString(gap, QLatin1Char(' ')) + QStringLiteral("共   1  页") +
           QString(5, QChar(kIdeographicSpace)) + FullWidth(number) + QStringLiteral("表");
}

// ---- number texts

QString NumberText(double value) { return platform::NumberText(value, 15); }
// The value is taken as a percentage already and is not multiplied by 100: 0.035 gives "0.035%".
QString RateText(double value) { return NumberText(value) + QLatin1Char('%'); }

// ---- record selection formula

Formula& Formula::Piece(const QString& literal) {
    // The literal is appended as it stands, with no escaping, so text values belong in Quoted.
    text_ += literal;
    return *this;
}

Formula& Formula::Integer(std::int64_t value) {
    text_ += QString::number(value);
    return *this;
}

Formula& Formula::Number(double value) {
    // Goes through NumberText so that the formula gets a "." separator and no exponent.
    text_ += NumberText(value);
    return *this;
}

Formula& Formula::Quoted(const QString& text) {
    // Replacement works on a copy because QString::replace changes its object. After a piece
    // ending in ='  the text a'b adds a''b' and so closes the literal.
    text_ += QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    return *this;
}

QString FileFormula(const QString& table, const report::DesignerContext& c) {
    return Formula().Piece(QLatin1Char('{') + table + QStringLiteral(".FID}=")).Integer(c.FID).Text();
}

QString ProjectFormula(const QString& table, const report::DesignerContext& c) {
    return Formula()
        .Piece(QLatin1Char('{') + table + QStringLiteral(".PID}="))
        .Integer(c.PID)
        .Piece(QStringLiteral(" AND {") + table + QStringLiteral(".FType}="))
        .Integer(c.intFType)
        .Text();
}

double FileProperty(const report::DesignerContext& c, const QString& name) {
    // The lookup is optional in the context; a caller cannot tell a missing lookup from a property
    // that is 0.
    return c.FileProperty ? c.FileProperty(name) : 0.0;
}

// ---- template description

int TableWidth(const Template& t) {
    int width = 0;
    for (const Column& col : t.columns) width += col.width;
    return width;
}

void NoteSection_Add(report::Report& rpt, const QString& text) {
    auto at = rpt.sections.begin();
    int notes = 0;
    while (at != rpt.sections.end() && at->name != QLatin1String("Section1")) ++at;
    // Without a Section1 the search restarts at the front, so the note becomes the first section
    // or follows notes already standing there.
    if (at == rpt.sections.end()) at = rpt.sections.begin();
    else ++at;
    // After the notes there are already.
    while (at != rpt.sections.end() && at->name.startsWith(QLatin1String("NoteSection"))) {
        // Counting while stepping gives both the place and the number: after NoteSection1 and
        // NoteSection2 the new band is NoteSection3.
        ++at;
        ++notes;
    }
    // A report header prints once, whereas the page headers around it repeat. The height of 900
    // holds the text box, which ends at 200 + 600 = 800.
    report::Section note(QStringLiteral("NoteSection%1").arg(notes + 1), report::SectionKind::ReportHeader, 900);
    // The paper is read from the report as it is now, so a change of size or orientation must come
    // before the note. The margins are those MakeTemplate reckons with.
    const int width = std::max(6000, static_cast<int>(report::PaperTwips(rpt.paperSize, rpt.orientation).width()) -
                                         2 * 1418 - 284);
    report::ReportItem item = FrameItem(report::ItemKind::Literal, text, 0, 200, width, 600, report::Align::Left);
    item.wrap = true;
    item.fontSize = 12;
    note.items.push_back(item);
    rpt.sections.insert(at, std::move(note));
}

std::unique_ptr<report::Report> MakeTemplate(const Template& t) {
    auto rpt = std::make_unique<report::Report>();
    rpt->key = t.key;
    rpt->paperSize = t.paperSize;
    rpt->orientation = t.orientation;
    rpt->tables = t.tables;
    rpt->joins = t.joins;
    rpt->order = t.order;
    rpt->SetDefaultTitle(t.defaultTitle);
    // The title stands over the table; the texts under it share at least the
    // paper's width less margins of 2.5 cm (1418 twips) and the portrait binding
    // margin of 284, so that the project name and the file name of a narrow
    // table keep their room without making the page smaller under the usual
    // margins: on A4 portrait 11906 - 2 x 1418 - 284 = 8786, 2928 a third.
    const int width = std::max(TableWidth(t), 6000);
    const int printable = static_cast<int>(report::PaperTwips(t.paperSize, t.orientation).width()) - 2 * 1418 - 284;
    // A table wider than the printable width sets the thirds itself: 15000 twips of columns give
    // 5000 each.
    const int third = std::max(width, printable) / 3;

    // Section1: the title and the text objects, line by line under it.
    constexpr int kTitleHeight = 700;
    constexpr int kLineHeight = 360;
    int lines = 0;
    for (const HeadText& h : t.texts) lines = std::max(lines, h.line + 1);
    report::Section head(QStringLiteral("Section1"), report::SectionKind::PageHeader,
                         kTitleHeight + lines * kLineHeight + 60);
    report::ReportItem title =
        FrameItem(report::ItemKind::Title, {}, 0, 0, width, kTitleHeight - 100, report::Align::Center);
    title.fontSize = 16;
    title.bold = true;
    head.items.push_back(title);
    for (const HeadText& h : t.texts) {
        // Declaring the name here is what lets SetText find it later.
        rpt->DeclareText(h.name, h.defaultText);
        const int y = kTitleHeight + h.line * kLineHeight;
        const int x = h.align == report::Align::Left ? 0 : h.align == report::Align::Center ? third : 2 * third;
        // The caption takes its width out of the text's third: five characters use 1000, which
        // leaves 1928 of 2928 for the text.
        const int captionWidth = h.caption.isEmpty() ? 0 : CaptionWidth(h.caption);
        if (captionWidth > 0)
            head.items.push_back(FrameItem(report::ItemKind::Literal, h.caption, x, y, captionWidth, kLineHeight - 60));
        // After a caption the text is set left so that it follows directly; without one it keeps
        // its own alignment within the third.
        head.items.push_back(FrameItem(report::ItemKind::NamedText, h.name, x + captionWidth, y, third - captionWidth,
                                       kLineHeight - 60, captionWidth > 0 ? report::Align::Left : h.align));
    }
    rpt->sections.push_back(head);

    // Section2: the column headings in boxes.
    report::Section headings(QStringLiteral("Section2"), report::SectionKind::PageHeader, t.headingHeight);
    // Section3: the detail row, a box per cell.
    report::Section detail(QStringLiteral("Section3"), report::SectionKind::Details, t.rowHeight);
    // Section4: the total row.
    report::Section total(QStringLiteral("Section4"), report::SectionKind::ReportFooter, t.rowHeight);
    // The one x serves the heading, detail and total bands, which are filled side by side in the
    // loop so that their boxes line up.
    int x = 0;
    bool captionPlaced = false;
    int index = -1;
    for (const Column& col : t.columns) {
        ++index;
        headings.items.push_back(FrameItem(report::ItemKind::Box, {}, x, 0, col.width, t.headingHeight));
        report::ItemKind headingKind = report::ItemKind::Literal;
        QString heading = col.heading;
        // A named heading goes before a field heading, and both go before the plain literal. For a
        // named one the item carries the object's name, and col.heading becomes its default text.
        if (!col.headingName.isEmpty()) {
            rpt->DeclareText(col.headingName, col.heading);
            headingKind = report::ItemKind::NamedText;
            heading = col.headingName;
        } else if (!col.headingField.isEmpty()) {
            headingKind = report::ItemKind::Field;
            heading = col.headingField;
        }
        // Texts sit 40 twips inside the box on either side, so a column of 1200 leaves 1120 for
        // the text.
        report::ReportItem h =
            FrameItem(headingKind, heading, x + 40, 60, col.width - 80, t.headingHeight - 120, report::Align::Center);
        h.wrap = true;
        h.bold = true;
        headings.items.push_back(h);

        // The box is drawn even for a column without a field, so the grid has no holes.
        detail.items.push_back(FrameItem(report::ItemKind::Box, {}, x, 0, col.width, t.rowHeight));
        if (!col.field.isEmpty()) {
            const report::ItemKind kind = !col.minus.isEmpty()      ? report::ItemKind::Difference
                                          : !col.pairWhen.isEmpty() ? report::ItemKind::Pair
                                          : !col.repeats.isEmpty()  ? report::ItemKind::Repeated
                                                                    : report::ItemKind::Field;
            report::ReportItem cell =
                FrameItem(kind, col.field, x + 40, 30, col.width - 80, t.rowHeight - 60, col.align);
            // The meaning of other and when depends on kind. A column should use just one of
            // minus, pairWhen and repeats, because the order of the tests here differs from the
            // one that chose kind.
            cell.other = !col.minus.isEmpty() ? col.minus : !col.repeats.isEmpty() ? col.perRepeat : col.pairWith;
            cell.when = !col.repeats.isEmpty() ? col.repeats : col.pairWhen;
            cell.offset = col.offset;
            cell.blankWithout = col.blankWithout;
            cell.format = col.format;
            cell.blankZero = col.blankZero;
            cell.wrap = col.wrap;
            detail.items.push_back(cell);
        }

        total.items.push_back(FrameItem(report::ItemKind::Box, {}, x, 0, col.width, t.rowHeight));
        // A column's total cell takes the first that applies: named text, field, sum, caption. The
        // text is declared even if the total row is not added in the end, so SetText finds it
        // either way.
        if (!col.footText.isEmpty()) {
            rpt->DeclareText(col.footText, QString());
            total.items.push_back(FrameItem(report::ItemKind::NamedText, col.footText, x + 40, 30, col.width - 80,
                                            t.rowHeight - 60, col.align));
        } else if (!col.footField.isEmpty()) {
            report::ReportItem foot = FrameItem(report::ItemKind::Field, col.footField, x + 40, 30, col.width - 80,
                                                t.rowHeight - 60, col.align);
            foot.format = col.format;
            foot.blankZero = col.blankZero;
            total.items.push_back(foot);
        } else if (col.total) {
            // The sum is given col.field with its picture and blankZero only; the column's minus,
            // pair, repeat and offset settings are not handed on.
            report::ReportItem sum =
                FrameItem(report::ItemKind::Total, col.field, x + 40, 30, col.width - 80, t.rowHeight - 60, col.align);
            sum.format = col.format;
            sum.blankZero = col.blankZero;
            total.items.push_back(sum);
        } else if (!captionPlaced && !t.totalCaption.isEmpty() &&
                   (t.totalCaptionColumn < 0 || t.totalCaptionColumn == index)) {
            total.items.push_back(FrameItem(report::ItemKind::Literal, t.totalCaption, x + 40, 30, col.width - 80,
                                            t.rowHeight - 60, report::Align::Center));
            // The flag stops later columns without a total from repeating the caption. A column
            // chosen by totalCaptionColumn, counted from 0, must have no text, field or sum of its
            // own, or the caption is not placed.
            captionPlaced = true;
        }
        x += col.width;
    }
    // Sections are added in the order title, headings, detail, total, footer; these wait until the
    // loop has filled them.
    rpt->sections.push_back(headings);
    rpt->sections.push_back(detail);
    if (!t.pageGroupField.isEmpty()) {
        report::Group g;
        g.field = t.pageGroupField;
        g.newPageBefore = true;
        // Header and footer have height 0, so the group takes no room and serves only to start a
        // new page.
        g.header = report::Section(QStringLiteral("GroupHeaderSection1"), report::SectionKind::GroupHeader, 0);
        g.footer = report::Section(QStringLiteral("GroupFooterSection1"), report::SectionKind::GroupFooter, 0);
        rpt->groups.push_back(g);
    }
    // The caption decides whether there is a total row: columns marked total print no sums when it
    // is empty.
    if (!t.totalCaption.isEmpty()) rpt->sections.push_back(total);

    // Section5: the page footer.
    report::Section foot(QStringLiteral("Section5"), report::SectionKind::PageFooter, 400);
    // Centred over the table's width, as the title is, and not over the wider span that the head
    // texts may use.
    foot.items.push_back(FrameItem(report::ItemKind::PageNofM, {}, 0, 60, width, 300, report::Align::Center));
    rpt->sections.push_back(foot);
    return rpt;
}

}  // namespace reporttemplates

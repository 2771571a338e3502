/*
 * Builds small reports in code so that print and preview tests can run without the real designers.
 * StandIn files a factory under a designer name; each call of that factory makes a new report from
 * the context's key and file number, with a page header, detail rows and a page footer.
 */
#include "reportview_gui/ReportFixture.h"

namespace reportviewtest {
namespace {

// The height is fixed at 300 and y is left alone, so a caller stacking items in one section sets y
// itself.
report::ReportItem FixtureItem(report::ItemKind kind, const QString& text, int x, int width,
                               report::Align align = report::Align::Left, const QString& format = QString()) {
    report::ReportItem i;
    i.kind = kind;
    i.text = text;
    i.x = x;
    i.width = width;
    i.height = 300;
    i.align = align;
    i.format = format;
    return i;
}

}  // namespace

void ReportFixture::StandIn(const QString& name, bool landscape, const QString& title) {
    // TearDown goes through this list and registers a null designer for each name.
    registered << name;
    // Captures by value, because the factory runs after StandIn has returned.
    report::Designers::Register(name, [landscape, title](const report::DesignerContext& c, clsDB_Tarvo*) {
        auto r = std::make_unique<report::Report>();
        r->key = c.key;
        r->orientation = landscape ? report::kLandscape : report::kPortrait;
        r->SetDefaultTitle(title);
        r->tables.emplace_back(QStringLiteral("List"));
        r->order << QStringLiteral("List.lngSort");
        // Limits the rows to one cost file: FID 110 gives "{List.FID}=110".
        r->SetRecordSelectionFormula(QStringLiteral("{List.FID}=") + QString::number(c.FID));
        report::Section head(QStringLiteral("Section2"), report::SectionKind::PageHeader, 900);
        report::ReportItem t = FixtureItem(report::ItemKind::Title, {}, 0, 9000, report::Align::Center);
        t.fontSize = 16;
        head.items.push_back(t);
        report::ReportItem h = FixtureItem(report::ItemKind::Literal, QStringLiteral("工程费用"), 0, 3000);
        // At y 500 it ends at 800, inside the header's 900.
        h.y = 500;
        head.items.push_back(h);
        r->sections.push_back(head);
        report::Section detail(QStringLiteral("Section3"), report::SectionKind::Details, 400);
        detail.items.push_back(FixtureItem(report::ItemKind::Field, QStringLiteral("List.WBS"), 0, 1500));
        // Starts at 1500, where the WBS column ends.
        detail.items.push_back(FixtureItem(report::ItemKind::Field, QStringLiteral("List.Name"), 1500, 3000));
        r->sections.push_back(detail);
        report::Section foot(QStringLiteral("Section4"), report::SectionKind::PageFooter, 400);
        foot.items.push_back(FixtureItem(report::ItemKind::PageNofM, {}, 0, 9000, report::Align::Center));
        r->sections.push_back(foot);
        return r;
    });
}

}  // namespace reportviewtest

// The report catalogue's rows as one table: every key that a list of any
// project and file kind offers has a screen form and a fill; every key with a
// printed form has its designers registered for A3 and A4 (and for the
// regional option); and every fill, run on a computed file of each list,
// shows rows without a message. A listed report with an empty grid, or one
// that should print but cannot, fails here before anyone clicks it.

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include "compute/ComputFixture.h"
#include "compute/clsFile_XX_Comput.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/ReportDesigners.h"
#include "platform/vb/Printer.h"
#include "platform/vb/Screen.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "reporttables/clsDB_Tarvo_GY.h"
#include "reporttemplates/BillSampleFixture.h"
#include "reporttemplates/ReportDesigners_Register.h"
#include "reportview/ReportCatalog.h"
#include "reportview/basPublic_Report.h"
#include "support/RecordingStorageGrid.h"
#include "support/ScriptedMsgBox.h"

namespace reportviewtest {
namespace {

using ReportCatalog::Navigator;
using ReportCatalog::Row;
using ReportCatalog::View;

// The keys whose printed form is missing on purpose (none: every key prints).
const QStringList kWithoutPrint = {};

// Every key some list of a project and cost-file kind offers.
QSet<QString> RowsListedKeys() {
    QSet<QString> keys;
    for (const Kinds::ProjectKind& project : Kinds::ProjectKinds())
        for (const Kinds::FileKind& file : Kinds::FileKinds()) {
            if (file.group != Kinds::FileGroup::XX) continue;
            for (const ReportCatalog::Entry& e :
                 ReportCatalog::ListFor(static_cast<std::int16_t>(project.type), file.type))
                keys << e.key;
        }
    return keys;
}

TEST(ReportRows, EveryListedKeyHasOneRowWithAScreenFormAndAFill) {
    const QSet<QString> listed = RowsListedKeys();
    EXPECT_EQ(listed.size(), 38);
    QSet<QString> rows;
    for (const Row& row : ReportCatalog::Rows()) {
        const QString key = QString::fromLatin1(row.key);
        SCOPED_TRACE(row.key);
        EXPECT_FALSE(rows.contains(key)) << "one row per key";
        rows << key;
        EXPECT_TRUE(listed.contains(key)) << "a row no list offers";
        const bool picks = row.navigator != Navigator::None && row.navigator != Navigator::ComparedFiles;
        switch (row.view) {
            case View::Bound:
                EXPECT_TRUE(ReportCatalog::LayoutNames().contains(QString::fromLatin1(row.layout)));
                // Rows at once, or rows of the navigator's pick.
                EXPECT_NE(row.load != nullptr, row.loadPart != nullptr);
                EXPECT_EQ(row.loadPart != nullptr, row.navigator != Navigator::None);
                EXPECT_FALSE(row.format || row.formatPart || row.redraw);
                break;
            case View::Storage:
                EXPECT_STREQ(row.layout, "");
                EXPECT_TRUE(row.format);
                EXPECT_EQ(row.formatPart != nullptr, picks);
                EXPECT_FALSE(row.load || row.loadPart);
                EXPECT_EQ(row.redraw != nullptr, row.quotaBox);
                break;
            case View::Preview:
                EXPECT_TRUE(ReportCatalog::LayoutNames().contains(QString::fromLatin1(row.layout)));
                EXPECT_FALSE(row.load || row.loadPart || row.format || row.formatPart);
                break;
        }
        if (row.quotaBox) {
            EXPECT_TRUE(row.load || row.redraw) << "a tick of the quota box shows the rows again";
        }
    }
    EXPECT_EQ(rows, listed);
    EXPECT_EQ(ReportCatalog::Keys().size(), 38);
    // One bill report for the bill tools, one raw-data appendix.
    QStringList bill, raw;
    for (const Row& row : ReportCatalog::Rows()) {
        if (row.billReport) bill << row.key;
        if (row.rawData) raw << row.key;
    }
    EXPECT_EQ(bill, QStringList{"BD02"});
    EXPECT_EQ(raw, QStringList{"FB01"});
}

TEST(ReportRows, EveryKeyWithAPrintedFormHasItsDesignersOnA3AndA4) {
    reporttemplates::ReportDesigners_Register();
    QStringList without;
    for (const Row& row : ReportCatalog::Rows()) {
        const QString key = QString::fromLatin1(row.key);
        SCOPED_TRACE(row.key);
        if (!row.print.a3 && !row.print.a4) {
            without << key;
            continue;
        }
        for (const int jx : {0, 1}) {
            for (const int paper : {vb::vbPRPSA3, vb::vbPRPSA4}) {
                const QString name = basPublic::Report_DesignerName(key, paper, jx);
                EXPECT_FALSE(name.isEmpty()) << "paper " << paper << " option " << jx;
                EXPECT_TRUE(report::Designers::Has(name)) << name.toStdString();
            }
        }
    }
    EXPECT_EQ(without, kWithoutPrint);
}

// The first entry of the navigator of a row, as the combo lists it.
std::int32_t RowsFirstEntry(Navigator navigator, const ReportCatalog::ScreenContext& c) {
    std::shared_ptr<dao::Recordset> rs;
    const char* field = "FXCount";
    switch (navigator) {
        case Navigator::Items: rs = reporttables::GY03_Load(*c.db, c.fid, false, QString()); break;
        case Navigator::AnalysedItems: rs = reporttables::BD04_4H_Load(*c.db, c.fid, false, QString()); break;
        case Navigator::Chapters:
            rs = reporttables::List_X_Load(*c.db, c.fid);
            field = "lngSort";
            break;
        case Navigator::KeyMaterials:
            rs = c.db->RCJIsKey_Load();
            field = "Code";
            break;
        // The comparison of the file with itself: every row, differences 0.
        case Navigator::ComparedFiles: return c.fid;
        case Navigator::None: return 0;
    }
    if (!rs || rs->IsEOF()) return -1;
    return rs->Fields(QString::fromLatin1(field)).Value().ToInt();
}

// The unit-price file's own tables, which no computation writes: the price
// calculation of material 101 (table 09), a self-produced material 101 made
// of labour and machine 405 at its source "料场甲" (table 10) and an auxiliary
// production of 101 from labour (table 12).
void RowsUnitPriceTables(clsDB_Tarvo& db, std::int32_t dj) {
    db.Database()->Execute(
        QStringLiteral("INSERT INTO GYBB09 (FID, Code, RNum, GYValue, Value) VALUES (%1, 101, 1, 100, 120)").arg(dj));
    db.Database()->Execute(QStringLiteral("INSERT INTO CLYJ_GYBB02 (FID, Code, [Where], RCJCode, SLValue) VALUES (%1, "
                                          "101, '料场甲', 1, 2), (%1, 101, '料场甲', 405, 0.1)")
                               .arg(dj));
    db.Database()->Execute(
        QStringLiteral("INSERT INTO CL_GYBB02 (FID, Code, RCJCode, SLValue) VALUES (%1, 101, 1, 3)").arg(dj));
}

// Runs the screen fill of every key of the selected file's list (with the
// quota box clear, then ticked) and returns the keys that showed no rows.
QStringList RowsFillAll(std::int16_t pType, std::int16_t fType) {
    QStringList empty;
    const auto file = basMain::gclsProject->mFiles_XX().SelectedFile();
    EXPECT_TRUE(file);
    if (!file) return empty;
    for (const ReportCatalog::Entry& e : ReportCatalog::ListFor(pType, static_cast<FType>(fType))) {
        const Row* row = ReportCatalog::Find(e.key);
        SCOPED_TRACE(e.key.toStdString());
        EXPECT_TRUE(row) << "a listed key without a row";
        if (!row) continue;
        for (const int tick : {0, 1}) {
            if (tick && !row->quotaBox) continue;
            ReportCatalog::ScreenContext c;
            c.db = basMain::gclsDB_Tarvo.get();
            c.file = file;
            c.fid = file->FID();
            c.chkDEShow = tick;
            c.itemRows = [file] { return file->rsList; };
            ReportCatalog::Formatters f;
            testsupport::RecordingStorageGrid grid;
            std::shared_ptr<dao::Recordset> rs;
            if (row->load) rs = row->load(c);
            if (row->format) row->format(f, grid, c);
            if (row->loadPart || row->formatPart) {
                ReportCatalog::Part part;
                const std::int32_t n = RowsFirstEntry(row->navigator, c);
                const bool found = n >= 0 && ReportCatalog::FindPart(row->navigator, c, n, part);
                if (found && row->loadPart) rs = row->loadPart(c, part);
                if (found && row->formatPart) row->formatPart(f, grid, c, &part);
            }
            if (tick && row->redraw) row->redraw(f, grid, c);
            const bool shows = row->view == View::Storage
                                   ? grid.array && grid.array->RowCount() > 0 && !grid.columns.empty()
                                   : rs && !rs->IsEOF();
            if (row->view != View::Preview && !shows && !empty.contains(e.key)) empty << e.key;
        }
    }
    return empty;
}

// The standard small file of each project kind, summed as its project's first
// file and computed: every fill of its list shows rows without a message, but
// for the tables whose rows the file has no source for.
class ReportRowsFills : public computetest::ComputTest {
protected:
    void SetUp() override {
        ComputTest::SetUp();
        vb::SetTextWidthMeasure([](const QString& text, const vb::FontSpec&) { return 80.0 * text.size(); });
    }
};

TEST_F(ReportRowsFills, EveryFillOfTheRouteListOfEachProjectKindShowsRowsWithoutAMessage) {
    struct Case {
        std::int16_t pType;
        QStringList empty;  // the file has no equipment and no other costs
    } cases[] = {
        {0, {"GY05", "GY06"}},
        {2, {"GY05", "GY06"}},
        // A feasibility estimate's table 02 sums material 101 into 391: no row of table 09 is of the file.
        {4, {"GY05", "GY06", "GY09"}},
        {6, {"GY06"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pType);
        project.reset();  // one open project at a time
        const auto file = StandardFile(
            k.pType, 10, [&](testsupport::ComputProject& p) { p.Set(fid, QStringLiteral("汇总序号"), 1); });
        testsupport::ScriptedMsgBox boxes;  // fails on any message
        compute::Comput(*file);
        basMain::gclsProject->mFiles_XX().Sum();
        RowsUnitPriceTables(*sys.db, dj);
        EXPECT_EQ(RowsFillAll(k.pType, 10), k.empty);
    }
}

// The computed bid section of the bill designers' tests: its list of 32.
class ReportRowsBill : public billsampletest::BillSampleFile {
protected:
    void SetUp() override {
        BillSampleFile::SetUp();
        vb::SetTextWidthMeasure([](const QString& text, const vb::FontSpec&) { return 80.0 * text.size(); });
    }
};

TEST_F(ReportRowsBill, EveryFillOfTheBidSectionListShowsRowsWithoutAMessage) {
    RowsUnitPriceTables(*sys.db, dj);
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    EXPECT_EQ(RowsFillAll(0, 12), QStringList());
}

}  // namespace
}  // namespace reportviewtest

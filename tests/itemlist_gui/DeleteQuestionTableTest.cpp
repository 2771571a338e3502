// The question table's check: every deleting question of the sources (a
// message box with 删除 in its text and 是/否 or 确定/取消) and every grid
// deletion (Grid_Delete, the grids' shared deletion, outside the grid layer)
// stands in the list below, by source file, with the cases that drive it or
// the reason none does; every case of the suites "Deletes/…" is named there.
// A new deleting command fails the check until it joins.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "itemlist_gui/DeleteQuestion.h"
#include "support/TestSupport.h"

namespace deletequestion {
namespace {

const struct {
    const char* source;  // under src/
    int sites;           // questions and grid deletions found there
    const char* cases;   // the cases that drive them, separated by spaces
    const char* left;    // why a site has no case
} kDeletingCommands[] = {
    {"itemlist_gui/frmList_XM_Items.cpp", 1,
     "ItemListCurrentRow ItemListTwoRows ItemTreeParent BillItemListCurrentRow BillItemListFourRows", ""},
    {"itemlist_gui/frmSubList_XM.cpp", 1, "SubItemPaneCurrentLine SubItemPaneTwoLines", ""},
    {"project_gui/frmProject.cpp", 1, "ProjectTreeFile ProjectTreeFileCtrlClicked", ""},
    {"project_gui/frmFileOpen.cpp", 2, "ProjectCurrentRow ProjectsTwoRows", ""},
    {"shell_gui/frmUserAdmin.cpp", 1, "UserCurrentRow UserCtrlClickedRows", ""},
    {"unitprice_gui/frmList_DJ.cpp", 1, "PriceListCurrentRow PriceListTwoRows", ""},
    {"unitprice_gui/frmSubList_CL.cpp", 4,
     "ComputedMaterialCurrentRow ComputedMaterialsTwoRows SourceCurrentRow SourcesTwoRows SourceQuotaCurrentRow "
     "SourceQuotasTwoRows",
     ""},
    {"unitprice_gui/frmCLYFSave.cpp", 1, "FreightRouteCurrentRow FreightRoutesTwoRows", ""},
    {"feerate_gui/FeeRatePanesGui.cpp", 1,
     "FeeRateClassCurrentRow FeeRateClassesTwoRows FeeRatePaneCurrentRow FeeRatePaneTwoRows", ""},
    {"platform/gui/frmStandardEditor.cpp", 1, "RoadFeeStandard SupplyPriceStandard FeeRateStandard ScaleStandard", ""},
    {"feerate_gui/frmFLDE.cpp", 1, "FeeRateStandardRowCurrent FeeRateStandardRowsTwo", ""},
    {"feerate_gui/frmJGDE.cpp", 1, "ScaleBandCurrent ScaleBandsTwo", ""},
    {"unitprice_gui/frmDEJX_SJ.cpp", 1, "RoadFeeRowCurrent RoadFeeRowsTwo", ""},
    {"unitprice_gui/frmCLGYSave.cpp", 1, "SupplyPriceRowCurrent SupplyPriceRowsTwo", ""},
    {"quota/clsFile_DE_Edit.cpp", 1, "LibraryQuotaCurrentRow LibraryQuotasTwoRows", ""},
    {"quota_gui/frmSubList_DE.cpp", 1, "SelectedQuotaCurrentLine SelectedQuotaLinesTwoRemoved", ""},
    {"adjust_gui/frmDETZ_DJ.cpp", 1, "OwnPriceCurrentRow OwnPricesTwoRows", ""},
    {"bill_gui/BillCommandsGui.cpp", 2, "",
     "重新分摊 and 取消分摊 name what goes (every item's apportioning formulas); no rows are chosen"},
    {"bill/BillText.cpp", 1, "", "the conversion to the 2000 list names what goes (the day-work rows)"},
    {"bill/clsFile_XX_BD.cpp", 1, "",
     "asked by the computation of a bid-section file of the old layout; names the items that go"},
};

// The deleting questions and grid deletions of one source text.
int DeletingSites(const QString& text) {
    int sites = 0;
    static const QRegularExpression call(QStringLiteral(R"(\bvb::MsgBox\(|\bGrid_Delete\()"));
    for (auto m = call.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch found = m.next();
        if (found.captured().contains(QStringLiteral("Grid_Delete"))) {
            ++sites;
            continue;
        }
        // The call's arguments, to its closing bracket.
        int depth = 0;
        qsizetype end = found.capturedEnd() - 1;
        for (; end < text.size(); ++end) {
            if (text[end] == QLatin1Char('(')) ++depth;
            if (text[end] == QLatin1Char(')') && --depth == 0) break;
        }
        const QString args = text.mid(found.capturedEnd(), end - found.capturedEnd());
        if (args.contains(QStringLiteral("删除")) &&
            (args.contains(QStringLiteral("vbYesNo")) || args.contains(QStringLiteral("vbOKCancel"))))
            ++sites;
    }
    return sites;
}

TEST(DeleteQuestionTable, ListsEveryDeletingQuestionAndGridDeletionOfTheSources) {
    const QString src = testsupport::SourceDir() + QStringLiteral("/src/");
    QStringList found;
    QDirIterator it(src, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(src).relativeFilePath(path);
        // The grids' shared deletion itself, and its adapter.
        if (relative.startsWith(QStringLiteral("platform/Grid")) || relative.startsWith(QStringLiteral("platform/grid/")))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        if (const int sites = DeletingSites(QString::fromUtf8(file.readAll())); sites > 0)
            found << QStringLiteral("%1 %2").arg(relative).arg(sites);
    }
    found.sort();
    QStringList listed;
    for (const auto& c : kDeletingCommands) {
        listed << QStringLiteral("%1 %2").arg(QString::fromUtf8(c.source)).arg(c.sites);
        EXPECT_TRUE(*c.cases || *c.left) << c.source << ": no case and no reason";
    }
    listed.sort();
    EXPECT_EQ(found, listed);
}

TEST(DeleteQuestionTable, EveryCaseListedIsDrivenAndEveryCaseDrivenIsListed) {
    QStringList named;
    for (const auto& c : kDeletingCommands)
        named << QString::fromUtf8(c.cases).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    named.sort();
    EXPECT_EQ(CaseNames(), named);
}

}  // namespace
}  // namespace deletequestion

// The question table's check: every deleting question of the sources (a
// question with 删除 in its text and 是/否 or 确定/取消) and every grid
// deletion (Grid_Delete, the grids' shared deletion, outside the grid layer)
// stands in the list below, by source file, with the cases that drive it or
// the reason none does; every case of the suites "Deletes/…" is named there.
// A new deleting command fails the check until it joins.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "itemlist_gui/DeleteQuestion.h"
#include "support/SourceFiles.h"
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

// The question calls of a source text: each call of vb::MsgBox or
// vb::AskDestructive with its arguments and, after them, the statements that
// give the names among them their values before the call (const QString
// question = …;), so that a question built in a variable is read whole.
struct QuestionCall {
    bool destructiveAsk;  // vb::AskDestructive: 否 or 取消 its default button
    QString text;
};

QList<QuestionCall> QuestionCalls(const QString& text) {
    QList<QuestionCall> calls;
    static const QRegularExpression call(QStringLiteral(R"(\bvb::(MsgBox|AskDestructive)\()"));
    static const QRegularExpression name(QStringLiteral(R"(\b([A-Za-z_]\w*)\b)"));
    for (auto m = call.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch found = m.next();
        // The call's arguments, to its closing bracket.
        int depth = 0;
        qsizetype end = found.capturedEnd() - 1;
        for (; end < text.size(); ++end) {
            if (text[end] == QLatin1Char('(')) ++depth;
            if (text[end] == QLatin1Char(')') && --depth == 0) break;
        }
        const QString args = text.mid(found.capturedEnd(), end - found.capturedEnd());
        QString whole = args;
        const QString before = text.left(found.capturedStart());
        for (auto n = name.globalMatch(args); n.hasNext();) {
            const QRegularExpression given(QStringLiteral(R"(\b%1\s*=[^=])").arg(n.next().captured(1)));
            qsizetype at = -1;
            for (auto g = given.globalMatch(before); g.hasNext();) at = g.next().capturedStart();
            if (at >= 0) whole += QLatin1Char('\n') + before.mid(at, before.indexOf(QLatin1Char(';'), at) - at);
        }
        calls.append({found.captured(1) == QStringLiteral("AskDestructive"), whole});
    }
    return calls;
}

bool TwoAnswers(const QString& args) {
    return args.contains(QStringLiteral("vbYesNo")) || args.contains(QStringLiteral("vbOKCancel"));
}

// The deleting questions and grid deletions of one source text.
int DeletingSites(const QString& text) {
    static const QRegularExpression gridDelete(QStringLiteral(R"(\bGrid_Delete\()"));
    int sites = static_cast<int>(text.count(gridDelete));
    for (const QuestionCall& c : QuestionCalls(text))
        if (c.text.contains(QStringLiteral("删除")) && (c.destructiveAsk || TwoAnswers(c.text))) ++sites;
    return sites;
}

TEST(DeleteQuestionTable, ListsEveryDeletingQuestionAndGridDeletionOfTheSources) {
    QStringList found;
    for (const auto& [relative, text] : testsupport::SourceFiles(QStringLiteral("*.cpp"))) {
        // The grids' shared deletion itself, and its adapter.
        if (relative.startsWith(QStringLiteral("platform/Grid")) || relative.startsWith(QStringLiteral("platform/grid/")))
            continue;
        if (const int sites = DeletingSites(text); sites > 0) found << QStringLiteral("%1 %2").arg(relative).arg(sites);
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

// Every question before what is stored is deleted, overwritten or replaced
// asks through vb::AskDestructive, whose default button is 否 or 取消 (the
// grids' shared deletion among them): Enter on such a question never deletes.
// A question before every value of a table is replaced (所有数据: the rates
// multiplied by a coefficient) is one of them.
// The cases above check the default of each deleting question they drive.
TEST(DeleteQuestionTable, EveryDeletingOrReplacingQuestionDefaultsToNoOrCancel) {
    static const QRegularExpression destructive(QStringLiteral("删除|覆盖|替换|所有数据"));
    QStringList plain;
    int asked = 0;
    for (const auto& [relative, text] : testsupport::SourceFiles(QStringLiteral("*.cpp"))) {
        for (const QuestionCall& c : QuestionCalls(text)) {
            if (c.destructiveAsk) ++asked;
            if (!c.destructiveAsk && TwoAnswers(c.text) && c.text.contains(destructive))
                plain << relative + QLatin1Char(' ') + c.text.left(80);
        }
    }
    EXPECT_EQ(plain, QStringList()) << "asked with 是 or 确定 the default";
    EXPECT_GE(asked, 15);  // the scan reads the sources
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

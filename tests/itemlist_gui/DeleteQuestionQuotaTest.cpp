// The question table over the deleting commands of a supplementary quota
// library: the section's quotas (Delete, one row and two). The current quota
// goes after the question, which names it and that its consumption goes with
// it; selected quotas go without a question.

#include <QApplication>
#include <QTest>

#include "itemlist_gui/DeleteQuestion.h"
#include "itemlist_gui/EveryGridKeys.h"
#include "quota_gui/QuotaWindowsFixture.h"

namespace deletequestion {
namespace {

class DeleteInLibrary;
using LibraryDeleteCase = DeleteCase<DeleteInLibrary>;

class DeleteInLibrary : public quotagui::LibraryWindow, public ::testing::WithParamInterface<LibraryDeleteCase> {
public:
    grid::DataGrid& Quotas() { return *Grids().tdbgSubList_DE; }
    void OpenQuotas() {
        OpenSupplementary();
        Grids().resize(900, 600);  // room for both grids
        Grids().show();
        testsupport::ShowGrid(Quotas());
        Quotas().window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Quotas().window()));
    }
    static void Selectors(grid::DataGrid& g, int first, int last) {
        testsupport::ClickRecordSelector(g, first);
        testsupport::ClickRecordSelector(g, last, Qt::ShiftModifier);
        testsupport::ViewOf(g, 1)->setFocus(Qt::MouseFocusReason);
    }
    // The section's quotas and the quotas that have consumption.
    QStringList QuotaRows() {
        return LibRows(*Lib(), QStringLiteral("SELECT Code FROM SubList WHERE Code BETWEEN 1010000 AND 1019999 "
                                              "UNION ALL SELECT DISTINCT DECode || ':消耗' FROM [Value] ORDER BY 1"));
    }
};

TEST_P(DeleteInLibrary, TheQuestionNamesWhatGoes) { Drive(*this, GetParam()); }

auto LibraryQuotaRows = [](DeleteInLibrary& t) { return t.QuotaRows(); };

INSTANTIATE_TEST_SUITE_P(
    Deletes, DeleteInLibrary,
    ::testing::Values(
        LibraryDeleteCase{"LibraryQuotaCurrentRow", [](DeleteInLibrary& t) { t.OpenQuotas(); },
                          [](DeleteInLibrary& t) { everygrid::ClickCell(t.Quotas(), 0, 1); }, nullptr,
                          "您正删除当前行，是否继续？\n定额 1010001“挖松土”及其工料机消耗将被删除。",
                          LibraryQuotaRows, {"1010002", "1010005"}},
        LibraryDeleteCase{"LibraryQuotasTwoRows", [](DeleteInLibrary& t) { t.OpenQuotas(); },
                          [](DeleteInLibrary& t) { t.Selectors(t.Quotas(), 1, 2); }, nullptr, nullptr,
                          LibraryQuotaRows, {"1010001", "1010001:消耗"}}),
    CaseName<DeleteInLibrary>);

}  // namespace
}  // namespace deletequestion

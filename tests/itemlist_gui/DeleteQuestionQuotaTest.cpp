// The question table over the deleting commands of the quota library pane:
// a supplementary library's quotas (Delete, one row and two; the current
// quota goes after the question, which names it and that its consumption goes
// with it) and the quotas selected into an item (移除 and Delete: the current
// line after the question, selected lines without one; the others keep their
// numbers).

#include <QApplication>
#include <QTest>
#include <QToolButton>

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
        ShowActive(Quotas());
    }
    // The section's quotas and the quotas that have consumption.
    QStringList QuotaRows() {
        return LibRows(*Lib(), QStringLiteral("SELECT Code FROM SubList WHERE Code BETWEEN 1010000 AND 1019999 "
                                              "UNION ALL SELECT DISTINCT DECode || ':消耗' FROM [Value] ORDER BY 1"));
    }
};

TEST_P(DeleteInLibrary, TheQuestionNamesWhatGoes) { Drive(*this, GetParam()); }

class DeleteInSelection;
using SelectionDeleteCase = DeleteCase<DeleteInSelection>;

class DeleteInSelection : public quotagui::Selection, public ::testing::WithParamInterface<SelectionDeleteCase> {
public:
    using Selection::Lines, Selection::Grids;
    grid::DataGrid& Chosen() { return *Grids().tdbgSelected; }
    // The section's three quotas selected into item 101.
    void OpenSelected() {
        basMain::intDESelectTo = 3;
        basMain::intConv = 0;
        Activate();
        Click(QStringLiteral("1.人工挖运土方"));
        for (int row = 0; row < 3; ++row) {
            ASSERT_TRUE(Grids().tdbgSubList_DE->MoveTo(row, 0));
            Grids().btnAdd_Click();
        }
        Grids().resize(900, 600);
        Grids().show();
        ShowActive(Chosen());
    }
};

TEST_P(DeleteInSelection, TheQuestionNamesWhatGoes) { Drive(*this, GetParam()); }

// The item's lines as "DECount:DECode".
auto SelectionLines = [](DeleteInSelection& t) {
    QStringList lines;
    for (const QString& row : t.Lines()) lines << row.section(QLatin1Char('|'), 0, 1).replace(QLatin1Char('|'), QLatin1Char(':'));
    return lines;
};
auto SelectionRemove = [](DeleteInSelection& t) { QTest::mouseClick(t.Grids().btnRemove, Qt::LeftButton); };

auto LibraryQuotaRows = [](DeleteInLibrary& t) { return t.QuotaRows(); };

INSTANTIATE_TEST_SUITE_P(
    Deletes, DeleteInLibrary,
    ::testing::Values(
        LibraryDeleteCase{"LibraryQuotaCurrentRow", [](DeleteInLibrary& t) { t.OpenQuotas(); },
                          [](DeleteInLibrary& t) { everygrid::ClickCell(t.Quotas(), 0, 1); }, nullptr,
                          "您正删除当前行，是否继续？\n定额 1010001“挖松土”及其工料机消耗将被删除。",
                          LibraryQuotaRows, {"1010002", "1010005"}},
        LibraryDeleteCase{"LibraryQuotasTwoRows", [](DeleteInLibrary& t) { t.OpenQuotas(); },
                          [](DeleteInLibrary& t) { SelectRows(t.Quotas(), 1, 2, 1); }, nullptr, nullptr,
                          LibraryQuotaRows, {"1010001", "1010001:消耗"}}),
    CaseName<DeleteInLibrary>);

INSTANTIATE_TEST_SUITE_P(
    Deletes, DeleteInSelection,
    ::testing::Values(
        SelectionDeleteCase{"SelectedQuotaCurrentLine", [](DeleteInSelection& t) { t.OpenSelected(); },
                            [](DeleteInSelection& t) { everygrid::ClickCell(t.Chosen(), 1, 2); }, nullptr,
                            "您正删除当前行，是否继续？", SelectionLines, {"1:1010001", "3:1010005"}},
        SelectionDeleteCase{"SelectedQuotaLinesTwoRemoved", [](DeleteInSelection& t) { t.OpenSelected(); },
                            [](DeleteInSelection& t) {
                                testsupport::ClickRecordSelector(t.Chosen(), 0);
                                testsupport::ClickRecordSelector(t.Chosen(), 1, Qt::ShiftModifier);
                            },
                            SelectionRemove, nullptr, SelectionLines, {"3:1010005"}}),
    CaseName<DeleteInSelection>);

}  // namespace
}  // namespace deletequestion

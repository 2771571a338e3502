// The question table over the deleting command of the quota adjustment
// dialog: 《 恢复 on its page of own prices takes back the selected prices, or
// the current one, without a question, as the dialog has always done (the
// price list beside it keeps the prices); only the rows chosen go.

#include <QPushButton>
#include <QTest>

#include "adjust_gui/DETZFixture.h"
#include "itemlist_gui/DeleteQuestion.h"
#include "itemlist_gui/EveryGridKeys.h"

namespace deletequestion {
namespace {

class DeleteInAdjustment;
using AdjustmentDeleteCase = DeleteCase<DeleteInAdjustment>;

class DeleteInAdjustment : public detztest::DETZFixture,
                           public ::testing::WithParamInterface<AdjustmentDeleteCase> {
public:
    using DETZFixture::D;
    // The line's three own prices on their page.
    void OpenPrices() {
        Make();
        Exec(QStringLiteral("INSERT INTO TZDJ (FID, WBS, RCJCode, Value) VALUES (%1, '1', 1, 50), "
                            "(%1, '1', 101, 800), (%1, '1', 1401, 600)")
                 .arg(fid));
        project->Prices(dj1, {{1, 50}, {101, 800}, {1401, 600}});
        {
            testsupport::ScriptedMsgBox boxes;
            Open();
        }
        Go(adjust::kPageDJ);
        ShowActive(Prices());
    }
    grid::DataGrid& Prices() { return *D().tdbgTZDJ; }
    QStringList Own() {
        return SysQuery().Texts(QStringLiteral("SELECT RCJCode FROM TZDJ WHERE FID = %1 ORDER BY RCJCode").arg(fid));
    }
};

TEST_P(DeleteInAdjustment, TheQuestionNamesWhatGoes) { Drive(*this, GetParam()); }

auto AdjustmentPrices = [](DeleteInAdjustment& t) { return t.Own(); };
auto AdjustmentRestore = [](DeleteInAdjustment& t) { QTest::mouseClick(t.D().btnDJDel, Qt::LeftButton); };

INSTANTIATE_TEST_SUITE_P(
    Deletes, DeleteInAdjustment,
    ::testing::Values(
        AdjustmentDeleteCase{"OwnPriceCurrentRow", [](DeleteInAdjustment& t) { t.OpenPrices(); },
                             [](DeleteInAdjustment& t) { everygrid::ClickCell(t.Prices(), 1, 1); },
                             AdjustmentRestore, nullptr, AdjustmentPrices, {"1", "1401"}},
        AdjustmentDeleteCase{"OwnPricesTwoRows", [](DeleteInAdjustment& t) { t.OpenPrices(); },
                             [](DeleteInAdjustment& t) {
                                 testsupport::ClickRecordSelector(t.Prices(), 0);
                                 testsupport::ClickRecordSelector(t.Prices(), 1, Qt::ShiftModifier);
                             },
                             AdjustmentRestore, nullptr, AdjustmentPrices, {"1401"}}),
    CaseName<DeleteInAdjustment>);

}  // namespace
}  // namespace deletequestion

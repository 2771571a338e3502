// The keys of the dialogs that price: the unit-price file's pickers and its
// saved freight routes, the sub-item templates, the standard items, the
// formula editor and the food-transport mileage (EveryDialogKeys.h drives
// them; the table of every dialog is in EveryDialogKeysTest.cpp).

#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "feerate_gui/frmFL23Comput.h"
#include "itemlist_gui/EveryDialogKeys.h"
#include "itemlist_gui/SubListFixture.h"
#include "itemlist_gui/frmFmlEdit.h"
#include "itemlist_gui/frmXMSelect.h"
#include "quota_gui/QuotaWindowsFixture.h"
#include "quota_gui/frmFXDESelect.h"
#include "support/MarkCheckPause.h"
#include "support/gui/GridMouse.h"
#include "unitprice_gui/DJPanesFixture.h"
#include "unitprice_gui/frmAddRCJ.h"

namespace everydialog {
namespace {

// ---- the unit-price file: 增加工料机, 选取材料供应价, 维护起迄地点数据 ---------------------

class PriceFilePickers;
using PriceFilePickerCase = DialogCase<PriceFilePickers>;

// The unit-price file of the panes' cases; supply-price standard 130 prices
// its 2031 and 2032 at 甲厂; two saved freight routes.
class PriceFilePickers : public unitpricetest::DJPanesTest, public ::testing::WithParamInterface<PriceFilePickerCase> {
public:
    void SetUp() override {
        DJPanesTest::SetUp();
        Exec(QStringLiteral("DELETE FROM FileName WHERE FType = 20"));
        Build().File(20, QStringLiteral("本期价格"), QString(), 130);
        Exec(
            QStringLiteral("INSERT INTO CLGYSave (FID, Code, Name, Unit, [Where], DJValue) VALUES "
                           "(130, 2031, '材料甲', 't', '甲厂', 11), (130, 2032, '材料乙', 't', '甲厂', 7)"));
        Exec(QStringLiteral("DELETE FROM CLYFSave"));
        Exec(
            QStringLiteral("INSERT INTO CLYFSave ([Where], ToolNo, t_kmDJ, kmValue) VALUES ('甲—乙', 2, 0.5, 3), "
                           "('丙—丁', 6, 0.7, 4)"));
    }
    void TearDown() override {
        dialog.reset();
        DJPanesTest::TearDown();
    }
    template <class D>
    QDialog* Open() {
        dialog.reset();
        prices = Prices();
        routes = Routes();
        dialog = std::make_unique<D>();
        dialog->show();
        return dialog.get();
    }
    QStringList Rows(const QString& sql) { return Query().Texts(sql); }
    QStringList Prices() {
        return Rows(
            QStringLiteral("SELECT Code || '=' || printf('%g', Value) FROM List_DJ WHERE FID = %1 ORDER BY Code")
                .arg(dj));
    }
    QStringList Routes() {
        return Rows(
            QStringLiteral("SELECT [Where] || ToolNo || '=' || printf('%g', kmValue) FROM CLYFSave ORDER BY [Where]"));
    }
    template <class D>
    D& Dialog() {
        return static_cast<D&>(*dialog);
    }
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    std::unique_ptr<QDialog> dialog;
    QStringList prices, routes;
};

TEST_P(PriceFilePickers, FirstStopEnterEscapeAndTheCloseBox) { Drive(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Dialogs, PriceFilePickers,
    ::testing::Values(
        // The code search has the keys; Enter there finds the code typed (the
        // box's own Enter), the dialog stays; leaving adds nothing.
        PriceFilePickerCase{"增加工料机",
                            [](PriceFilePickers& f) {
                                basMain::strAddRCJMode = QStringLiteral("预算单价");
                                return f.Open<frmAddRCJ>();
                            },
                            "txtCode",
                            [](PriceFilePickers& f) { QTest::keyClicks(Keys(*f.dialog), QStringLiteral("2501")); },
                            [](PriceFilePickers& f) {
                                grid::DataGrid& g = *f.Dialog<frmAddRCJ>().tdbgAddRCJ;
                                EXPECT_EQ(g.CellText(g.Row(), 1), QStringLiteral("2501"));
                                EXPECT_TRUE(f.dialog->isVisible());
                                EXPECT_EQ(f.Prices(), f.prices);
                            },
                            [](PriceFilePickers& f) { EXPECT_EQ(f.Prices(), f.prices); }},
        // Tab reaches the codes; Ctrl+Tab leaves them (hundreds of rows in a
        // program's table) for the button after them, 增加 (调整 where the
        // quota adjustment replaces), and Enter presses it: nothing ticked,
        // nothing added, the dialog closed.
        PriceFilePickerCase{"增加工料机，Ctrl+Tab",
                            [](PriceFilePickers& f) {
                                basMain::strAddRCJMode = QStringLiteral("预算单价");
                                return f.Open<frmAddRCJ>();
                            },
                            "txtCode",
                            [](PriceFilePickers& f) {
                                for (int i = 0; i < 5 && !FocusIn(*f.dialog, "tdbgAddRCJ"); ++i)
                                    QTest::keyClick(Keys(*f.dialog), Qt::Key_Tab);
                                ASSERT_TRUE(FocusIn(*f.dialog, "tdbgAddRCJ")) << FocusPath(*f.dialog).toStdString();
                                QTest::keyClick(Keys(*f.dialog), Qt::Key_Tab, Qt::ControlModifier);
                                ASSERT_TRUE(f.Dialog<frmAddRCJ>().btnOK->hasFocus())
                                    << FocusPath(*f.dialog).toStdString();
                            },
                            [](PriceFilePickers& f) {
                                EXPECT_FALSE(f.dialog->isVisible());
                                EXPECT_EQ(f.dialog->result(), QDialog::Accepted);
                                EXPECT_EQ(f.Prices(), f.prices);
                            },
                            [](PriceFilePickers& f) { EXPECT_EQ(f.Prices(), f.prices); }},
        // The supply prices have the keys (the newest standard is chosen);
        // Enter belongs to the grid; leaving writes no price.
        PriceFilePickerCase{"选取材料供应价", [](PriceFilePickers& f) { return f.Open<frmCLGYSelect>(); },
                            "tdbgCLGYSelect", nullptr, nullptr,
                            [](PriceFilePickers& f) { EXPECT_EQ(f.Prices(), f.prices); }},
        // The routes have the keys; leaving keeps them as they stand.
        PriceFilePickerCase{"维护起迄地点数据", [](PriceFilePickers& f) { return f.Open<frmCLYFSave>(); },
                            "tdbgCLYFSave", nullptr, nullptr,
                            [](PriceFilePickers& f) { EXPECT_EQ(f.Routes(), f.routes); }}),
    [](const ::testing::TestParamInfo<PriceFilePickerCase>& info) { return std::to_string(info.index); });

// A dialog opened and made active, as Drive does.
QDialog* ShownAndActive(QDialog* dialog) {
    dialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    QCoreApplication::processEvents();
    return dialog;
}

// Escape reached from the grid, once nothing typed is left to undo there.
void EscapeFromTheDialogGrid(QDialog& dialog, grid::DataGrid& g) {
    g.setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(g.isAncestorOf(dialog.focusWidget())) << FocusPath(dialog).toStdString();
    QTest::keyClick(Keys(dialog), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(PriceFilePickers, EscapeInTheCodeGridLeavesAsExitDoes) {
    basMain::strAddRCJMode = QStringLiteral("预算单价");
    QDialog* d = ShownAndActive(Open<frmAddRCJ>());
    EscapeFromTheDialogGrid(*d, *Dialog<frmAddRCJ>().tdbgAddRCJ);
    EXPECT_EQ(Prices(), prices);
}

// With no route saved the keys are on the new-row line: Escape there leaves.
TEST_F(PriceFilePickers, EscapeLeavesTheRoutesWhenThereAreNone) {
    Exec(QStringLiteral("DELETE FROM CLYFSave"));
    QDialog* d = ShownAndActive(Open<frmCLYFSave>());
    EscapeFromTheDialogGrid(*d, *Dialog<frmCLYFSave>().tdbgCLYFSave);
    EXPECT_EQ(Routes(), QStringList());
}

// A route typed and not yet stored goes into the table when the close box
// closes the window, as leaving its row would store it.
TEST_F(PriceFilePickers, TheCloseBoxStoresTheRouteTyped) {
    QDialog* d = ShownAndActive(Open<frmCLYFSave>());
    grid::DataGrid& g = *Dialog<frmCLYFSave>().tdbgCLYFSave;
    ASSERT_TRUE(g.MoveTo(0, 3));
    testsupport::TypeKeys(Keys(*d), QStringLiteral("9"));
    ASSERT_TRUE(g.EditActive());
    d->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(Routes(), (QStringList{QStringLiteral("丙—丁6=9"), QStringLiteral("甲—乙2=3")}));
}

// A route that repeats another's place and means is refused when the close box
// would store it: told once, the window stays with the typing, and Escape drops
// it before it leaves.
TEST_F(PriceFilePickers, TheCloseBoxKeepsARefusedRouteOpen) {
    Exec(QStringLiteral("INSERT INTO CLYFSave ([Where], ToolNo, t_kmDJ, kmValue) VALUES ('甲—乙', 6, 0.5, 5)"));
    QDialog* d = ShownAndActive(Open<frmCLYFSave>());
    grid::DataGrid& g = *Dialog<frmCLYFSave>().tdbgCLYFSave;
    ASSERT_TRUE(g.MoveTo(0, 0));
    QInputMethodEvent typed;  // the place as an input method commits it
    typed.setCommitString(QStringLiteral("甲—乙"));
    QApplication::sendEvent(Keys(*d), &typed);
    ASSERT_TRUE(g.EditActive());
    boxes.Expect(vb::vbOK);
    d->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(d->isVisible());
    for (int i = 0; i < 3 && d->isVisible(); ++i) {
        QTest::keyClick(Keys(*d), Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(Routes(), routes);
}

// ---- the sub-item templates --------------------------------------------------------------

class TemplatePicker;
using TemplatePickerCase = DialogCase<TemplatePicker>;

class TemplatePicker : public quotagui::Templates, public ::testing::WithParamInterface<TemplatePickerCase> {
public:
    using Selection::Lines;
    void TearDown() override {
        dialog.reset();
        Templates::TearDown();
    }
    QDialog* Open() {
        dialog.reset();
        Template(QStringLiteral("a.txt"), "1010001\r\n1010005\r\n");
        before = Lines();
        dialog = std::make_unique<frmFXDESelect>();
        dialog->Form_Load();
        dialog->show();
        return dialog.get();
    }
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    std::unique_ptr<frmFXDESelect> dialog;
    QStringList before;
};

TEST_P(TemplatePicker, FirstStopEnterEscapeAndTheCloseBox) { Drive(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Dialogs, TemplatePicker,
                         ::testing::Values(
                             // The template list has the keys (its first template loaded); Enter is
                             // 确定: the ticked quotas become the item's lines; leaving adds none.
                             TemplatePickerCase{"分项模板", [](TemplatePicker& f) -> QDialog* { return f.Open(); },
                                                "cbFileName", [](TemplatePicker&) {},
                                                [](TemplatePicker& f) {
                                                    EXPECT_FALSE(f.dialog->isVisible());
                                                    const QStringList lines = f.Lines();
                                                    ASSERT_EQ(lines.size(), 2)
                                                        << lines.join(QLatin1Char('/')).toStdString();
                                                    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("1|1010001|")));
                                                    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2|1010005|")));
                                                },
                                                [](TemplatePicker& f) { EXPECT_EQ(f.Lines(), f.before); }}),
                         [](const ::testing::TestParamInfo<TemplatePickerCase>& info) {
                             return std::to_string(info.index);
                         });

TEST_F(TemplatePicker, EscapeInTheQuotaGridLeavesAsCancelDoes) {
    QDialog* d = ShownAndActive(Open());
    EscapeFromTheDialogGrid(*d, *dialog->tdbgFXDESelect);
    EXPECT_EQ(Lines(), before);
}

// 确定 clicked adds the ticked quotas to the item's lines and marks the file's
// sub-items: with that mark planted as forgotten, the check fails the click.
TEST_F(TemplatePicker, TheQuotasAddedAreMarked) {
    QDialog* d = ShownAndActive(Open());
    ASSERT_TRUE(d);
    const QStringList told = testsupport::MarkCheck_Planted(
        clsFile_XX::kMarkTables, static_cast<unsigned>(clsFile_XX::Change::SubItems),
        [&] { QTest::mouseClick(dialog->btnOK, Qt::LeftButton); });
    EXPECT_TRUE(testsupport::MarkCheck_Names(told, clsFile_XX::kMarkTables, QStringLiteral("SubItems")))
        << told.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Lines().size(), 2);
}

// ---- the item list's standard items and the formula editor -------------------------------

class ItemPricingEditors;
using ItemPricingEditorCase = DialogCase<ItemPricingEditors>;

// Item 1.1 priced by the formula "{建安费}*2%", its cell current.
class ItemPricingEditors : public itemlisttest::SubListFixture,
                           public ::testing::WithParamInterface<ItemPricingEditorCase> {
public:
    using ItemListWindowFixture::Codes;
    using ItemListWindowFixture::lx;
    using ItemListWindowFixture::W;
    using SubListFixture::SG;
    void SetUp() override {
        SubListFixture::SetUp();
        Build().Formula(lx, QStringLiteral("1.1"), 1, QStringLiteral("{建安费}*2%"));
        Exec(QStringLiteral("UPDATE List SET isLM_Fml = 1 WHERE FID = %1 AND WBS = '1.1'").arg(lx));
        Show("1.1");
        ASSERT_EQ(TabKey(), QStringLiteral("列表计算类"));
        ASSERT_TRUE(SG().MoveTo(0, 2));
    }
    void TearDown() override {
        dialog.reset();
        SubListFixture::TearDown();
    }
    template <class D, class... Args>
    QDialog* Open(Args&&... args) {
        dialog.reset();
        codes = Codes(lx);
        formula = Stored();
        dialog = std::make_unique<D>(std::forward<Args>(args)...);
        dialog->show();
        return dialog.get();
    }
    QString Stored() {
        return Query().Scalar(QStringLiteral("SELECT ComputFml FROM SubList_Fml"), QString()).ToString();
    }
    testsupport::ScriptedMsgBox quiet;  // fails on any message
    std::unique_ptr<QDialog> dialog;
    QStringList codes;
    QString formula;  // stored when the dialog opened
};

TEST_P(ItemPricingEditors, FirstStopEnterEscapeAndTheCloseBox) { Drive(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Dialogs, ItemPricingEditors,
    ::testing::Values(
        // The tree of standard items has the keys; Space ticks the item moved
        // to, Enter is 确定: it joins the file after its missing parent;
        // leaving adds nothing.
        ItemPricingEditorCase{"标准项目表", [](ItemPricingEditors& f) { return f.Open<frmXMSelect>(f.W()); },
                              "treList_XM",
                              [](ItemPricingEditors& f) {
                                  auto& d = static_cast<frmXMSelect&>(*f.dialog);
                                  const grid::TreeNode node = d.NodeOf(QStringLiteral("1.3.2"));
                                  ASSERT_TRUE(node);
                                  d.treList_XM->setCurrentItem(node.Item());
                                  QTest::keyClick(Keys(d), Qt::Key_Space);
                              },
                              [](ItemPricingEditors& f) {
                                  EXPECT_FALSE(f.dialog->isVisible());
                                  const QStringList codes = f.Codes(f.lx);
                                  EXPECT_TRUE(codes.contains(QStringLiteral("1.3")));
                                  EXPECT_TRUE(codes.contains(QStringLiteral("1.3.2")));
                              },
                              [](ItemPricingEditors& f) { EXPECT_EQ(f.Codes(f.lx), f.codes); }},
        // The formula has the keys; Enter is 确定: the text goes into the cell
        // and is stored as the grid stores it; leaving keeps the cell's text.
        ItemPricingEditorCase{
            "计算式编辑", [](ItemPricingEditors& f) { return f.Open<frmFmlEdit>(f.SG(), f.SG().window()); }, "tbFml",
            [](ItemPricingEditors& f) {
                QTest::keyClick(Keys(*f.dialog), Qt::Key_End);
                QTest::keyClicks(Keys(*f.dialog), QStringLiteral("+1"));
            },
            [](ItemPricingEditors& f) {
                EXPECT_FALSE(f.dialog->isVisible());
                EXPECT_TRUE(f.SG().CommitCell());
                EXPECT_EQ(f.Stored(), QStringLiteral("{建安费}*2%+1"));
            },
            [](ItemPricingEditors& f) {
                EXPECT_EQ(f.SG().CellText(0, 2), f.formula);
                EXPECT_FALSE(f.SG().DataChanged());
                EXPECT_EQ(f.Stored(), f.formula);
            }}),
    [](const ::testing::TestParamInfo<ItemPricingEditorCase>& info) { return std::to_string(info.index); });

// ---- the food-transport mileage of a fee-rate file ---------------------------------------

class MileageCalculator;
using MileageCalculatorCase = DialogCase<MileageCalculator>;

class MileageCalculator : public ::testing::Test, public ::testing::WithParamInterface<MileageCalculatorCase> {
public:
    QDialog* Open() {
        dialog = std::make_unique<frmFL23Comput>();
        dialog->show();
        return dialog.get();
    }
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    std::unique_ptr<frmFL23Comput> dialog;
};

TEST_P(MileageCalculator, FirstStopEnterEscapeAndTheCloseBox) { Drive(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Dialogs, MileageCalculator,
    ::testing::Values(
        // The grain distance has the keys; Enter goes on to the next distance,
        // as Tab does (the dialog's own Enter); leaving hands nothing back.
        MileageCalculatorCase{"食品运距综合里程计算", [](MileageCalculator& f) -> QDialog* { return f.Open(); },
                              "tbIn_0",
                              [](MileageCalculator& f) { QTest::keyClicks(Keys(*f.dialog), QStringLiteral("10")); },
                              [](MileageCalculator& f) {
                                  EXPECT_TRUE(f.dialog->isVisible());
                                  EXPECT_EQ(f.dialog->tbIn[0]->text(), QStringLiteral("10"));
                                  EXPECT_TRUE(f.dialog->tbIn[1]->hasFocus());
                              },
                              [](MileageCalculator& f) {
                                  EXPECT_EQ(f.dialog->result(), QDialog::Rejected);
                                  EXPECT_EQ(f.dialog->sspResult->text(), QString());
                              }},
        // Tab walks the four distances on to 确认; Enter there presses it
        // (Enter presses the button that has the keys): the mileage of grain
        // 10 km, 0.60, computed and handed back.
        MileageCalculatorCase{"食品运距综合里程计算，确认", [](MileageCalculator& f) -> QDialog* { return f.Open(); },
                              "tbIn_0",
                              [](MileageCalculator& f) {
                                  QTest::keyClicks(Keys(*f.dialog), QStringLiteral("10"));
                                  for (int i = 0; i < 4; ++i) QTest::keyClick(Keys(*f.dialog), Qt::Key_Tab);
                                  ASSERT_TRUE(f.dialog->btnOK->hasFocus()) << FocusPath(*f.dialog).toStdString();
                              },
                              [](MileageCalculator& f) {
                                  EXPECT_FALSE(f.dialog->isVisible());
                                  EXPECT_EQ(f.dialog->result(), QDialog::Accepted);
                                  EXPECT_EQ(f.dialog->sspResult->text(), QStringLiteral("0.60"));
                              },
                              [](MileageCalculator& f) { EXPECT_EQ(f.dialog->result(), QDialog::Rejected); }}),
    [](const ::testing::TestParamInfo<MileageCalculatorCase>& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace everydialog

// The progressive-fee scale editor: bands edited in the grid with the mouse
// and the keyboard and checked with the others before they are stored, the
// shipped scales read-only, a scale in use kept, a new scale, and the fee a
// route computes by an edited scale.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "compute/clsFile_XX_Comput.h"
#include "costfile/clsFile_XX.h"
#include "feerate_gui/frmJGDE.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridModel.h"
#include "support/ComputProject.h"
#include "support/gui/GridMouse.h"
#include "support/gui/QtWarnings.h"
#include "unitprice_gui/StandardEditorFixture.h"

namespace standardtest {
namespace {

class Scale : public StandardEditorFixture {
protected:
    void SetUp() override {
        StandardEditorFixture::SetUp();
        Registry(120, 17, "用户办法");
        Exec("INSERT INTO Value_JGDE (FID, Start, FLValue) VALUES (120, 0, 2), (120, 500, 1.5), (120, 1000, 1.2)");
        testsupport::ShowGrid(G());
        Choose(120);
    }
    void TearDown() override {
        frmJGDE::Unload();
        StandardEditorFixture::TearDown();
    }
    frmJGDE& W() { return frmJGDE::Instance(); }
    grid::DataGrid& G() { return *W().tdbgValue_JGDE; }
    void Choose(int fid) {
        for (int i = 0; i < W().cbFileName->ListCount(); ++i)
            if (W().cbFileName->ItemData(i) == fid) W().cbFileName->Pick(i);
    }
    // Clicks the cell and types the text, Enter at the end.
    void Type(int row, int col, const char* text) {
        testsupport::ClickCell(G(), row, col);
        testsupport::TypeIntoCurrentCell(G(), U(text));
    }
    // Leaves the row with the arrow key, as the user moves on.
    void Leave(int row) {
        testsupport::Key(testsupport::ViewOf(G()), row == 0 ? Qt::Key_Down : Qt::Key_Up);
    }
    QStringList Stored(int fid) {
        return Q().Texts(
            QStringLiteral("SELECT Start || '|' || FLValue FROM Value_JGDE WHERE FID = %1 ORDER BY Start").arg(fid));
    }
};

struct BadBand {
    const char* name;
    // Cells typed in order (row, column 0 start / 1 rate, text), all of one
    // row; the row is left with the arrow key up (down from the first row).
    std::vector<std::tuple<int, int, const char*>> typed;
    const char* message;
};

class BadBands : public Scale, public ::testing::WithParamInterface<BadBand> {};

// The band is refused with its message, once, and stays in the grid; Escape
// twice drops it, and nothing was stored. Enter in the rate, the row's last
// cell, goes on to the next row and so leaves the row itself: its refusal
// keeps the rate's editor open with the text typed.
TEST_P(BadBands, AreRefusedWithTheirMessageAndNotStored) {
    const QStringList before = Stored(120);
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(U(GetParam().message), vb::vbOK);
    for (const auto& [row, col, text] : GetParam().typed) Type(row, col, text);
    const auto& [row, col, text] = GetParam().typed.back();
    const bool enterLeft = col == 1;
    if (enterLeft) {
        EXPECT_EQ(G().Col(), 1);
        EXPECT_TRUE(G().EditActive());
        QLineEdit* editor = nullptr;
        for (QLineEdit* line : testsupport::ViewOf(G(), 1)->viewport()->findChildren<QLineEdit*>())
            if (line->isVisible()) editor = line;
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->text(), U(text));
    } else {
        Leave(row);
    }
    EXPECT_EQ(boxes.Pending(), 0);
    EXPECT_EQ(boxes.Texts(), QStringList({U(GetParam().message)}));
    EXPECT_TRUE(G().DataChanged());
    EXPECT_EQ(G().Row(), row);
    for (int i = 0; i < 2; ++i) testsupport::Key(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(G().DataChanged());
    EXPECT_EQ(Stored(120), before);
}

// The window closed (its close box, Ctrl+F4 over the panes) with the band
// typed and refused: told once more, the window stays with the band as typed;
// Escape twice drops it and the window then closes, nothing stored.
TEST_P(BadBands, KeepTheWindowOpenWhenItIsClosed) {
    const QStringList before = Stored(120);
    const QString message = U(GetParam().message);
    const bool enterLeft = std::get<1>(GetParam().typed.back()) == 1;
    testsupport::ScriptedMsgBox boxes;
    for (int i = 0; i < (enterLeft ? 2 : 1); ++i) boxes.Expect(message, vb::vbOK);
    for (const auto& [row, col, text] : GetParam().typed) Type(row, col, text);
    ASSERT_TRUE(G().DataChanged());
    W().close();
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.Pending(), 0);
    EXPECT_TRUE(W().isVisible());
    EXPECT_TRUE(G().DataChanged());
    EXPECT_EQ(Stored(120), before);
    for (int i = 0; i < 2; ++i) testsupport::Key(QApplication::focusWidget(), Qt::Key_Escape);
    W().close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(W().isVisible());
    EXPECT_EQ(Stored(120), before);
}

INSTANTIATE_TEST_SUITE_P(
    Grid, BadBands,
    ::testing::Values(BadBand{"FirstStartNotZero", {{0, 0, "100"}}, "第 1 档的起点必须是 0 万元。"},
                      BadBand{"RepeatedStart", {{2, 0, "500"}}, "第 3 档的起点 500 万元必须大于第 2 档的起点 500 万元。"},
                      BadBand{"NegativeRate", {{1, 1, "-1"}},
                              "输入的数字超出允许的范围，请重新输入！\n“费率（%）”的值“-1”超出允许的范围（0～100）。"},
                      BadBand{"NewBandRepeatsAStart", {{3, 0, "1000"}, {3, 1, "1"}},
                              "第 4 档的起点 1000 万元必须大于第 3 档的起点 1000 万元。"},
                      BadBand{"NewBandWithoutRate", {{3, 0, "2000"}}, "请填写这一档的费率（%）。"}),
    [](const ::testing::TestParamInfo<BadBand>& info) { return std::string(info.param.name); });

// A sound change and a new band are stored when the row is left.
TEST_F(Scale, SoundBandsAreStoredWhenTheRowIsLeft) {
    testsupport::ScriptedMsgBox boxes;  // none
    Type(1, 0, "600");
    Leave(1);
    Type(3, 0, "2000");
    Type(3, 1, "1");
    Leave(3);
    EXPECT_EQ(Stored(120), QStringList({U("0.0|2.0"), U("600.0|1.5"), U("1000.0|1.2"), U("2000.0|1.0")}));
}

// A rate typed with a point or a sign is a number for the cell: the band
// keeps its place and stores the rate as typed ("." is no Delete key).
TEST_F(Scale, ARateTypedWithAPointIsStoredAndDeletesNoBand) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"0.5", "500.0|0.5"}, {".25", "500.0|0.25"}, {"1.75", "500.0|1.75"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        testsupport::ScriptedMsgBox boxes;  // none
        Type(1, 1, c.typed);
        Leave(1);
        EXPECT_EQ(Stored(120), QStringList({U("0.0|2.0"), U(c.stored), U("1000.0|1.2")}));
        EXPECT_EQ(boxes.Texts(), QStringList());
    }
}

// Delete in a cell's open editor deletes the character after the cursor:
// "1.75", Left twice, Delete gives "1.5"; the band stays.
TEST_F(Scale, DeleteInAnOpenEditorDeletesACharacterNotTheBand) {
    testsupport::ScriptedMsgBox boxes;  // none
    testsupport::ClickCell(G(), 1, 1);
    grid::GridView* view = testsupport::ViewOf(G(), 1);
    testsupport::Key(view, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    QLineEdit* editor = nullptr;
    for (QLineEdit* line : view->viewport()->findChildren<QLineEdit*>())
        if (line->isVisible()) editor = line;
    ASSERT_TRUE(editor);
    for (const char* key : {".", "7", "5"}) testsupport::TypeKeys(editor, QString::fromLatin1(key));
    testsupport::Key(editor, Qt::Key_Left);
    testsupport::Key(editor, Qt::Key_Left);
    testsupport::Key(editor, Qt::Key_Delete);
    testsupport::Key(editor, Qt::Key_Return);
    Leave(1);
    EXPECT_EQ(Stored(120), QStringList({U("0.0|2.0"), U("500.0|1.5"), U("1000.0|1.2")}));
}

// The menu's delete while a band's cell is in editing: the band goes with
// its editor, the others stay, and the grid loses no track of its editor.
TEST_F(Scale, ABandDeletedWhileItsCellIsInEditingTakesItsEditorAlong) {
    testsupport::ScriptedMsgBox boxes;
    testsupport::QtWarnings warnings;
    testsupport::ClickCell(G(), 1, 1);
    testsupport::Key(testsupport::ViewOf(G(), 1), Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    ASSERT_TRUE(G().EditActive());
    boxes.ExpectContaining(U("删除"), vb::vbYes);
    W().Data_Delete();
    QCoreApplication::processEvents();
    EXPECT_EQ(Stored(120), QStringList({U("0.0|2.0"), U("1000.0|1.2")}));
    EXPECT_FALSE(G().EditActive());
    // The keys that follow go to the grid's current cell, the next band's
    // rate, not to an editor left behind: Enter there goes on to the next
    // row and so stores the band.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    testsupport::Key(focus, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    testsupport::Key(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Stored(120), QStringList({U("0.0|2.0"), U("1000.0|5.0")}));
    EXPECT_EQ(warnings.With(), QStringList());
}

// Deleting the band at 0 would leave no first band at 0; another band goes.
TEST_F(Scale, DeletingBandsKeepsAFirstBandAtZero) {
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(U("第 1 档的起点必须是 0 万元。"), vb::vbOK);
    testsupport::ClickRecordSelector(G(), 0);
    testsupport::Key(testsupport::ViewOf(G()), Qt::Key_Delete);
    EXPECT_EQ(Stored(120).size(), 3);
    testsupport::ClickRecordSelector(G(), 1);
    testsupport::Key(testsupport::ViewOf(G()), Qt::Key_Delete);
    EXPECT_EQ(boxes.Pending(), 0);
    EXPECT_EQ(Stored(120), QStringList({U("0.0|2.0"), U("1000.0|1.2")}));
}

// A shipped scale shows its bands read-only and is neither renamed nor deleted.
TEST_F(Scale, AShippedScaleIsReadOnly) {
    Choose(6);
    EXPECT_EQ(G().RowCount(), Q().Count(QStringLiteral("Value_JGDE"), QStringLiteral("FID = 6")));
    EXPECT_GT(G().RowCount(), 1);
    EXPECT_FALSE(G().AllowUpdate());
    EXPECT_FALSE(G().AllowAddNew());
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(U("您不能删除系统内部标准！"), vb::vbOK);
    W().Custom_Del();
    EXPECT_EQ(Q().Count(QStringLiteral("FileName"), QStringLiteral("FID = 6")), 1);
}

// A scale that a route's property names stays, with the name of the file.
TEST_F(Scale, AScaleInUseIsNotDeleted) {
    testsupport::ComputProject p(sys.db, 0);
    const std::int32_t route = p.CostFile(10, 0, 0, U("K1 路线"));
    p.Set(route, U("建管费累进办法"), 120);
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(U("文件“K1 路线”使用这一累进办法，不能删除。"), vb::vbOK);
    W().Custom_Del();
    EXPECT_EQ(boxes.Pending(), 0);
    EXPECT_EQ(Stored(120).size(), 3);
}

// "新建累进办法" adds a scale with the band (0, 0 %) and chooses it; its bands,
// entered by hand, price a route's management fee: 定额建安费 5,000,000 yuan over
// the bands (0, 3 %) and (200, 2 %) gives 2,000,000 x 3 % + 3,000,000 x 2 % =
// 120,000 yuan.
TEST_F(Scale, ANewScaleEnteredByHandPricesTheManagementFee) {
    testsupport::ComputProject p(sys.db, 0);
    const std::int32_t dj = p.UnitPriceFile();
    const std::int32_t fl = p.FeeRateFile();
    const std::int32_t route = p.CostFile(10, dj, fl);
    testsupport::ScriptedMsgBox boxes;  // none
    testsupport::Click(W().btnNew, W().btnNew->rect().center());
    const std::int32_t fid = Q().Scalar(QStringLiteral("SELECT MAX(FID) FROM FileName WHERE FType = 17")).ToInt();
    EXPECT_EQ(W().cbFileName->currentText(), U("新建累进办法"));
    EXPECT_EQ(Stored(fid), QStringList({U("0.0|0.0")}));
    Type(0, 1, "3");
    Leave(0);
    Type(1, 0, "200");
    Type(1, 1, "2");
    Leave(1);
    EXPECT_EQ(Stored(fid), QStringList({U("0.0|3.0"), U("200.0|2.0")}));
    // The property sheet's list of scales is read afresh: the new scale is offered.
    EXPECT_TRUE(Q().Texts(QStringLiteral("SELECT Name FROM FileName WHERE FType = 17")).contains(U("新建累进办法")));

    Exec(QStringLiteral("INSERT INTO GYBB03_Sum (FID, ZJRCJ, JJValue, JAValue, ZJDE) VALUES (%1, 0, 0, 5000000, 0)")
             .arg(route));
    auto file = p.Open(route);
    file->Property_Set(U("建管费累进办法"), fid);
    EXPECT_EQ(compute::JSGet(*file, U("累进办法建管费")).ToDouble(), 120000);
}

}  // namespace
}  // namespace standardtest

// The quota library window: copy, paste, delete, cell rules, base prices,
// section texts and the tab switch.

#include <sqlite3.h>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <functional>

#include "database/FieldRanges.h"
#include "platform/grid/GridModel.h"
#include "platform/vb/App.h"

#include "quota_gui/QuotaWindowsFixture.h"
#include "support/FieldRefusals.h"
#include "support/gui/GridMouse.h"

namespace quotagui {
namespace {

const QString kProtected = QStringLiteral("您不能对标准定额进行编辑，您可导出为另一名称作为补充定额再编辑！");

TEST_F(LibraryWindow, CopyGivesTheLibraryKeyAndTheSelectedCodesInSelectionOrder) {
    OpenSupplementary();
    grid::DataGrid& quotas = *Grids().tdbgSubList_DE;
    testsupport::ShowGrid(quotas);
    testsupport::ClickRecordSelector(quotas, 2);
    testsupport::ClickRecordSelector(quotas, 0, Qt::ControlModifier);
    Grids().Data_Copy();
    EXPECT_EQ(vb::Clipboard::GetText(), QStringLiteral("定额管理,R定额108,1010005,1010001"));

    // No row selected: the current one is copied and stays selected.
    quotas.GetSelBookmarks().Clear();
    quotas.MoveTo(1, 0);
    Grids().Data_Copy();
    EXPECT_EQ(vb::Clipboard::GetText(), QStringLiteral("定额管理,R定额108,1010002"));
    EXPECT_EQ(quotas.GetSelBookmarks().Count(), 1);

    // An empty quota list leaves the clipboard alone.
    Click(QStringLiteral("1.稳定土"));
    Grids().Data_Copy();
    EXPECT_EQ(vb::Clipboard::GetText(), QStringLiteral("定额管理,R定额108,1010002"));
}

TEST_F(LibraryWindow, PasteAddsAQuotaWithTheNextCodeTheSourcesRowsAndThisLibrarysBasePrice) {
    OpenSupplementary();
    // Library 108 prices labour at 4 instead of 3.
    Lib()->Database()->Execute("UPDATE List_DEDJ SET Value = 4 WHERE Code = 1");
    Click(QStringLiteral("1.稳定土"));
    vb::Clipboard::SetText(QStringLiteral("定额管理,R定额1,1010001"));
    Grids().Data_Paste();
    EXPECT_EQ(LibRows(*Lib(), "SELECT Code, Name, Unit, DE999 FROM SubList WHERE Code >= 2010000"),
              QStringList{"2010001|挖松土|1000m3|5"});  // 0.5 × 4 + 2 × 1.25 = 4.5, whole units: 5
    EXPECT_EQ(LibRows(*Lib(), "SELECT RCJCode, Value FROM [Value] WHERE DECode = 2010001 ORDER BY RCJCode"),
              (QStringList{"1|0.5", "101|2", "999|5", "1401|0.1"}));
    EXPECT_EQ(LibRows(*Lib(), "SELECT Count FROM List WHERE Code = 2010"), QStringList{"1"});
    EXPECT_EQ(Column(*Grids().tdbgSubList_DE, 0), QStringList{"2010001"});
}

TEST_F(LibraryWindow, PastingSeveralQuotasShowsEachCodeUnderTheHourglass) {
    OpenSupplementary();
    Click(QStringLiteral("1.稳定土"));
    QStringList texts;
    int busy = 0;
    const vb::StatusTextSink previous = vb::SetStatusTextSink([&](const QString& text) {
        texts << text;
        busy = std::max(busy, vb::HourglassDepth());
    });
    vb::Clipboard::SetText(QStringLiteral("定额管理,R定额1,1010001,1010002"));
    Grids().Data_Paste();
    vb::SetStatusTextSink(previous);
    EXPECT_EQ(texts, (QStringList{"粘贴定额：1010001", "粘贴定额：1010002"}));
    EXPECT_EQ(busy, 1);
    EXPECT_EQ(vb::HourglassDepth(), 0);
    EXPECT_EQ(LibRows(*Lib(), "SELECT Code, Name FROM SubList WHERE Code >= 2010000 ORDER BY Code"),
              (QStringList{"2010001|挖松土", "2010002|挖普通土"}));
    EXPECT_EQ(LibRows(*Lib(), "SELECT Count FROM List WHERE Code = 2010"), QStringList{"2"});
    EXPECT_EQ(Column(*Grids().tdbgSubList_DE, 0), (QStringList{"2010001", "2010002"}));
}

// A quota line of a cost file pasted as a new quota: its name, unit and
// consumption, and the base price from this library's prices.
TEST_F(LibraryWindow, PastingASubItemTakesItsNameUnitAndConsumption) {
    OpenSupplementary();
    Click(QStringLiteral("1.稳定土"));
    const std::int32_t xx = Build().File(10, QStringLiteral("路线"));
    Build().Item(xx, "1");
    const std::int32_t deid = Build().QuotaLine(xx, "1", 1, 1010001);
    Sys().Execute(
        QStringLiteral("UPDATE SubList SET SubItemName = '自拌稳定土', Unit = '100m3' WHERE DEID = %1").arg(deid));
    Build().Consumption(xx, deid, 1, 2.5);
    vb::Clipboard::SetText(QStringLiteral("定额计算类,%1").arg(deid));
    Grids().Data_Paste();
    EXPECT_EQ(LibRows(*Lib(), "SELECT Code, Name, Unit, DE999 FROM SubList WHERE Code >= 2010000"),
              QStringList{"2010001|自拌稳定土|100m3|8"});  // 2.5 × 3 = 7.5, whole units: 8
    EXPECT_EQ(LibRows(*Lib(), "SELECT RCJCode, Value FROM [Value] WHERE DECode = 2010001 ORDER BY RCJCode"),
              (QStringList{"1|2.5", "999|8"}));
    EXPECT_EQ(LibRows(*Lib(), "SELECT Count FROM List WHERE Code = 2010"), QStringList{"1"});
}

TEST_F(LibraryWindow, PasteOfOtherTextsOrBadFieldsWritesNothing) {
    OpenSupplementary();
    Click(QStringLiteral("1.稳定土"));
    for (const char* text : {"定额计算类", "别的,1,2", "定额管理,R定额1,10x", "定额管理,R定额1,1010001,abc"}) {
        vb::Clipboard::SetText(QString::fromUtf8(text));
        Grids().Data_Paste();
        EXPECT_EQ(LibRows(*Lib(), "SELECT COUNT(*) FROM SubList WHERE Code >= 2010000"), QStringList{"0"}) << text;
        EXPECT_EQ(LibRows(*Lib(), "SELECT Count FROM List WHERE Code = 2010"), QStringList{"0"}) << text;
    }
}

TEST_F(LibraryWindow, AShippedLibraryRefusesPasteAndDelete) {
    BudgetLibrary(1);
    Open(1, 1);
    Activate();
    Click(QStringLiteral("1.人工挖运土方"));
    EXPECT_FALSE(Grids().tdbgSubList_DE->AllowUpdate());
    vb::Clipboard::SetText(QStringLiteral("定额管理,R定额1,1010001"));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(kProtected, vb::vbOK).Expect(kProtected, vb::vbOK);
    Grids().Data_Paste();
    Grids().Data_Delete();
    EXPECT_EQ(LibRows(*Lib(), "SELECT COUNT(*) FROM SubList"), QStringList{"4"});
}

TEST_F(LibraryWindow, DeletingTwoSelectedQuotasTakesTheirConsumptionAndLowersCountByTwo) {
    OpenSupplementary();
    EXPECT_TRUE(Grids().tdbgSubList_DE->AllowUpdate());
    grid::DataGrid& quotas = *Grids().tdbgSubList_DE;
    quotas.GiveFocus();
    testsupport::ShowGrid(quotas);
    testsupport::ClickRecordSelector(quotas, 0);
    testsupport::ClickRecordSelector(quotas, 1, Qt::ShiftModifier);
    Grids().Data_Delete();
    EXPECT_EQ(LibRows(*Lib(), "SELECT Code FROM SubList WHERE Code < 1020000"), QStringList{"1010005"});
    EXPECT_EQ(LibRows(*Lib(), "SELECT COUNT(*) FROM [Value] WHERE DECode = 1010001"), QStringList{"0"});
    EXPECT_EQ(LibRows(*Lib(), "SELECT Count FROM List WHERE Code = 1010"), QStringList{"1"});
}

TEST_F(LibraryWindow, StandardItemsKeepTheirPriceWhileTheirConsumptionChanges) {
    OpenSupplementary();
    grid::DataGrid& values = *Grids().tdbgValue;
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("不能编辑标准工料机数据！"), vb::vbOK);
    values.TypeInto(0, 3, QStringLiteral("9"));
    values.CommitCell();
    values.CancelEdit();
    values.TypeInto(0, 4, QStringLiteral("0.75"));
    values.CommitCell();
    ASSERT_TRUE(basPublic::Grid_Update(values));
    EXPECT_EQ(LibRows(*Lib(), "SELECT Value FROM [Value] WHERE DECode = 1010001 AND RCJCode = 1"), QStringList{"0.75"});
    EXPECT_EQ(LibRows(*Lib(), "SELECT Value FROM List_DEDJ WHERE Code = 1"), QStringList{"3"});
}

TEST_F(LibraryWindow, ANewQuotaTypedIntoTheGridTakesTheSectionsNextCode) {
    OpenSupplementary();
    grid::DataGrid& quotas = *Grids().tdbgSubList_DE;
    ASSERT_TRUE(quotas.TypeInto(quotas.RowCount(), 1, QStringLiteral("新定额")));
    ASSERT_TRUE(quotas.CommitCell());
    ASSERT_TRUE(quotas.Update());
    // First 1010001 + Count 3: 1010004, listed last in the section.
    EXPECT_EQ(LibRows(*Lib(), "SELECT Code FROM SubList WHERE Name = '新定额'"), QStringList{"1010004"});
    EXPECT_EQ(Column(quotas, 0), (QStringList{"1010001", "1010002", "1010005", "1010004"}));
    EXPECT_EQ(LibRows(*Lib(), "SELECT Count FROM List WHERE Code = 1010"), QStringList{"4"});
}

// A new supplementary quota takes consumption rows at once: after 增加定额项目 and
// a quota typed into the new section's grid, the consumption grid shows and
// 增加定额消耗… and 计算定额基价 are enabled as soon as the row is saved, without
// moving off the row and back.
TEST_F(LibraryWindow, ANewQuotaOfANewSectionTakesConsumptionRowsAsSoonAsItIsSaved) {
    OpenSupplementary();
    Grids().resize(900, 400);
    Grids().show();
    Click(QStringLiteral("2.路面工程"));
    Tree().Data_New();
    ASSERT_EQ(Tree().treList->SelectedItem().Text(), QStringLiteral("2."));
    grid::DataGrid& quotas = *Grids().tdbgSubList_DE;
    ASSERT_EQ(quotas.RowCount(), 0);
    EXPECT_FALSE(Grids().tdbgValue->isVisibleTo(&Grids()));
    testsupport::ClickCell(quotas, 0, 1);
    testsupport::TypeIntoCurrentCell(quotas, QStringLiteral("新定额"));
    ASSERT_EQ(LibRows(*Lib(), "SELECT Code FROM SubList WHERE Name = '新定额'"), QStringList{"2002001"});
    EXPECT_EQ(quotas.Row(), 0);
    EXPECT_TRUE(Grids().tdbgValue->isVisibleTo(&Grids()));
    EXPECT_TRUE(Enabled("mnuValue_DE_AddNew"));
    EXPECT_TRUE(Enabled("mnuDE999"));
    EXPECT_EQ(Lib()->DECode(), 2002001);
}

// A cell edit finished with Enter is stored at once and the cursor moves on
// to the next column, once; a refused one keeps the cursor in its cell.
TEST_F(LibraryWindow, AnEditedCellIsStoredAndTheCursorMovesOn) {
    OpenSupplementary();
    grid::DataGrid& quotas = *Grids().tdbgSubList_DE;
    ASSERT_TRUE(quotas.TypeInto(1, 1, QStringLiteral("挖普通土方")));
    ASSERT_TRUE(quotas.PressKey(grid::vbKeyReturn));
    EXPECT_EQ(LibRows(*Lib(), "SELECT Name FROM SubList WHERE Code = 1010002"), QStringList{"挖普通土方"});
    EXPECT_EQ(quotas.Row(), 1);
    EXPECT_EQ(quotas.Col(), 2);
    ASSERT_TRUE(quotas.TypeText(QStringLiteral("100m3")));
    ASSERT_TRUE(quotas.PressKey(grid::vbKeyReturn));
    EXPECT_EQ(LibRows(*Lib(), "SELECT Unit FROM SubList WHERE Code = 1010002"), QStringList{"100m3"});
    EXPECT_EQ(quotas.Col(), 3);
    ASSERT_TRUE(quotas.TypeInto(1, 1, QString()));
    EXPECT_FALSE(quotas.PressKey(grid::vbKeyReturn));
    EXPECT_EQ(quotas.Col(), 1);
    EXPECT_EQ(LibRows(*Lib(), "SELECT Name FROM SubList WHERE Code = 1010002"), QStringList{"挖普通土方"});
}

// A quota typed over with a free code takes its consumption rows along; a
// code another quota holds is refused by the key and nothing moves.
TEST_F(LibraryWindow, AChangedQuotaCodeTakesTheConsumptionRowsAlong) {
    OpenSupplementary();
    grid::DataGrid& quotas = *Grids().tdbgSubList_DE;
    const QStringList consumption =
        LibRows(*Lib(), "SELECT RCJCode, Value FROM [Value] WHERE DECode = 1010001 ORDER BY RCJCode");
    ASSERT_FALSE(consumption.isEmpty());
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.ExpectContaining(QString(), vb::vbOK);
        ASSERT_TRUE(quotas.TypeInto(0, 0, QStringLiteral("1010002")));
        quotas.CommitCell();
    }
    // The refused code is still in the row: typing another one moves the
    // rows of the stored code, never those of the quota holding the refused one.
    const QStringList other =
        LibRows(*Lib(), "SELECT RCJCode, Value FROM [Value] WHERE DECode = 1010002 ORDER BY RCJCode");
    EXPECT_EQ(LibRows(*Lib(), "SELECT RCJCode, Value FROM [Value] WHERE DECode = 1010001 ORDER BY RCJCode"),
              consumption);
    EXPECT_EQ(LibRows(*Lib(), "SELECT COUNT(*) FROM SubList WHERE Code = 1010001"), QStringList{"1"});

    ASSERT_TRUE(quotas.TypeInto(0, 0, QStringLiteral("1010009")));
    ASSERT_TRUE(quotas.CommitCell());
    EXPECT_EQ(LibRows(*Lib(), "SELECT COUNT(*) FROM SubList WHERE Code = 1010009"), QStringList{"1"});
    EXPECT_EQ(LibRows(*Lib(), "SELECT RCJCode, Value FROM [Value] WHERE DECode = 1010009 ORDER BY RCJCode"),
              consumption);
    EXPECT_EQ(LibRows(*Lib(), "SELECT COUNT(*) FROM [Value] WHERE DECode = 1010001"), QStringList{"0"});
    EXPECT_EQ(Grids().tdbgValue->RowCount(), consumption.size());
    EXPECT_EQ(LibRows(*Lib(), "SELECT RCJCode, Value FROM [Value] WHERE DECode = 1010002 ORDER BY RCJCode"), other);
    EXPECT_EQ(Column(quotas, 0), (QStringList{"1010002", "1010005", "1010009"}));
}

// A quota's number is digits only, wherever the keys reach it: a stored
// quota's 编号, and the 编号 of a quota just typed in as a new row (Shift+Tab
// from its name, or a click). Every value the number's range does not hold is
// refused naming the column, the text and why (a number past the range with
// the range), the cell keeps the keys and the text, and Escape leaves the
// library as it was. A new quota's own row gives
// its 编号 no cell: the keys stay on 名称 there and the section gives the code.
TEST_F(LibraryWindow, AQuotaNumberIsDigitsOnly) {
    OpenSupplementary();
    Grids().resize(900, 400);
    Grids().show();
    grid::DataGrid& quotas = *Grids().tdbgSubList_DE;
    const char* const all = "SELECT Code, Name FROM SubList ORDER BY Code";
    auto key = [&](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* at = testsupport::ViewOf(quotas, quotas.Col());
        for (QLineEdit* line : at->findChildren<QLineEdit*>())
            if (line->isVisible()) at = line;
        testsupport::Key(at, k, modifiers);
        QCoreApplication::processEvents();
    };
    // On the new-row line the number cannot be reached: a click on it shows
    // 名称 as the cell the keys go to, the arrows, Home and Shift+Tab keep 名称,
    // and what is typed there is the new quota's name.
    const int newRow = quotas.RowCount();
    testsupport::ClickCell(quotas, newRow, 0);
    EXPECT_EQ(quotas.Col(), 1);
    const grid::GridView* view = testsupport::ViewOf(quotas, 1);
    EXPECT_EQ(view->currentIndex(), view->model()->index(newRow, 1));
    EXPECT_EQ(view->selectionModel()->selectedIndexes(), QModelIndexList{view->model()->index(newRow, 1)});
    for (Qt::Key k : {Qt::Key_Left, Qt::Key_Home, Qt::Key_Backtab}) {
        key(k, k == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_TRUE(quotas.IsAddNewRow());
        EXPECT_EQ(quotas.Col(), 1);
    }
    // The ways to the 编号 of a quota, each leaving its editor open on it.
    const struct {
        const char* way;
        std::function<void()> go;
    } routes[] = {
        {"a stored quota", [&] { testsupport::ClickCell(quotas, 0, 0); }},
        {"a new quota, Shift+Tab from its name",
         [&] {
             testsupport::ClickCell(quotas, quotas.RowCount(), 1);
             testsupport::Key(testsupport::ViewOf(quotas, 1), Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
             key(Qt::Key_Backtab, Qt::ShiftModifier);
         }},
        {"a new quota, a click after its name",
         [&] {
             const int row = quotas.RowCount();
             testsupport::ClickCell(quotas, row, 1);
             testsupport::Key(testsupport::ViewOf(quotas, 1), Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"));
             testsupport::ClickCell(quotas, row, 0);
         }},
    };
    const fieldranges::Row* number =
        fieldranges::Find(fieldranges::Place::Box, fieldranges::kBoxQuotaNumber);
    ASSERT_NE(number, nullptr);
    for (const auto& route : routes) {
        route.go();
        key(Qt::Key_Escape);
        ASSERT_EQ(quotas.Col(), 0) << route.way;
        ASSERT_FALSE(quotas.IsAddNewRow()) << route.way;
        const int row = quotas.Row();
        const QString code = quotas.CellText(row, 0);
        const QStringList before = LibRows(*Lib(), all);
        std::vector<testsupport::FieldRefusal> refusals = testsupport::RefusalsOf(number->range, testsupport::FieldReading::NumberCell);
        // A code's own length, with a fraction or a sign.
        refusals.push_back({QStringLiteral("1010009.5"), platform::FieldVerdict::Reason::NotWhole});
        refusals.push_back({QStringLiteral("-1010009"), platform::FieldVerdict::Reason::OutOfRange});
        for (const testsupport::FieldRefusal& c : refusals) {
            SCOPED_TRACE(std::string(route.way) + " " + c.text.toStdString());
            testsupport::ScriptedMsgBox boxes;
            boxes.Expect(testsupport::FieldRefused(QStringLiteral("请输入数字！"), QStringLiteral("编号"),
                                                   number->range, c),
                         vb::vbOK);
            testsupport::ClickCell(quotas, row, 0);
            testsupport::TypeIntoCurrentCell(quotas, c.text);
            EXPECT_EQ(boxes.Pending(), 0);
            EXPECT_TRUE(quotas.EditActive());
            EXPECT_EQ(quotas.Row(), row);
            EXPECT_EQ(quotas.Columns(0)->Text(), c.text);
            // Escape takes the typing back.
            key(Qt::Key_Escape);
            key(Qt::Key_Escape);
            EXPECT_FALSE(quotas.EditActive());
            EXPECT_EQ(quotas.CellText(row, 0), code);
            EXPECT_EQ(LibRows(*Lib(), all), before);
        }
    }
    // The two new quotas hold the section's next codes and the names typed.
    EXPECT_EQ(LibRows(*Lib(), "SELECT Code, Name FROM SubList WHERE Name IN ('x', 'y') ORDER BY Code"),
              (QStringList{"1010004|x", "1010006|y"}));
}

TEST_F(LibraryWindow, BasePriceOfTheCurrentQuota) {
    OpenSupplementary();
    Lib()->Database()->Execute("UPDATE List_DEDJ SET Value = 10 WHERE Code = 1");
    Grids().DE999Comput();
    // 0.5 × 10 + 2 × 1.25 = 7.5, whole units: 8
    EXPECT_EQ(LibRows(*Lib(), "SELECT DE999 FROM SubList WHERE Code = 1010001"), QStringList{"8"});
    EXPECT_EQ(Grids().tdbgSubList_DE->CellText(0, 3), QStringLiteral("8"));
}

TEST_F(LibraryWindow, QuotaTipShowsTheConsumptionLines) {
    OpenSupplementary();
    EXPECT_EQ(Grids().QuotaTip(0), QStringLiteral("1 人工 工日 0.500\r\n101 原木 m3 2.000\r\n1401 推土机 台班 "
                                                  "0.100\r\n999   12.000"));
    EXPECT_EQ(Grids().QuotaTip(-1), QString());
}

TEST_F(LibraryWindow, AChangedWorkContentIsAskedForOnceWhenLeavingItsTab) {
    OpenSupplementary();
    grid::TabStrip& tabs = *Grids().tbSubList_DE;
    ASSERT_TRUE(tabs.Select(QStringLiteral("工作内容")));
    Grids().txtTipText->insertPlainText(QStringLiteral("挖、装、运"));  // as typed
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("工作内容已作修改，是否保存？"), vb::vbYes);
    EXPECT_FALSE(tabs.Select(QStringLiteral("定额管理")));
    EXPECT_EQ(tabs.SelectedKey(), QStringLiteral("工作内容"));
    EXPECT_TRUE(tabs.Select(QStringLiteral("定额管理")));
    EXPECT_EQ(Lib()->Context_Get(), QStringLiteral("挖、装、运"));
}

TEST_F(LibraryWindow, TheSelectionTabWithoutATargetGoesBackToManagement) {
    OpenSupplementary();
    basMain::intDESelectTo = 3;
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("未打开项目表，不能选择定额！"), vb::vbOK);
    Grids().tbSubList_DE->Select(QStringLiteral("定额选择"));
    EXPECT_EQ(Grids().tbSubList_DE->SelectedKey(), QStringLiteral("定额管理"));
    EXPECT_TRUE(Grids().tdbgSelected->isHidden());
}

// A code the source library no longer holds leaves a quota with its code alone.
TEST_F(LibraryWindow, PastingACodeTheSourceLacksLeavesTheCodeAlone) {
    OpenSupplementary();
    Click(QStringLiteral("1.稳定土"));
    vb::Clipboard::SetText(QStringLiteral("定额管理,R定额1,1019999"));
    Grids().Data_Paste();
    EXPECT_EQ(LibRows(*Lib(), "SELECT Code, IFNULL(Name, 'NULL') FROM SubList WHERE Code >= 2010000"),
              QStringList{"2010001|NULL"});
    EXPECT_EQ(LibRows(*Lib(), "SELECT COUNT(*) FROM [Value] WHERE DECode = 2010001"), QStringList{"0"});
    EXPECT_EQ(LibRows(*Lib(), "SELECT Count FROM List WHERE Code = 2010"), QStringList{"1"});
}

// "退回" ends the visit: the project tree's node comes back and the next
// visit activates the window again.
TEST_F(LibraryWindow, BackEndsTheVisit) {
    OpenSupplementary();
    ASSERT_TRUE(Grids().blnActivated);
    project->strNodeKey_Last = QStringLiteral("R定额1");
    ASSERT_TRUE(Grids().tbSubList_DE->Select(QStringLiteral("退回")));
    EXPECT_FALSE(Grids().blnActivated);
    EXPECT_EQ(project->strNodeKey, QStringLiteral("R定额1"));
    EXPECT_FALSE(basMain::Menu_Visible(QStringLiteral("mnuList_DE")));
    Grids().Form_Activate();
    EXPECT_TRUE(Grids().blnActivated);
}

// The consumption grid deletes its selected rows without a question.
TEST_F(LibraryWindow, DeletingSelectedConsumptionRows) {
    OpenSupplementary();
    grid::DataGrid& values = *Grids().tdbgValue;
    values.GiveFocus();
    testsupport::ShowGrid(values);
    testsupport::ClickRecordSelector(values, 0);                        // labour 1
    testsupport::ClickCell(values, 2, 0, Qt::ControlModifier);  // machine 1401
    testsupport::ScriptedMsgBox boxes;    // fails on any message
    Grids().Data_Delete();
    EXPECT_EQ(LibRows(*Lib(), "SELECT RCJCode FROM [Value] WHERE DECode = 1010001 ORDER BY RCJCode"),
              (QStringList{"101", "999"}));
    EXPECT_EQ(Column(values, 0), (QStringList{"101", "999"}));
    EXPECT_EQ(LibRows(*Lib(), "SELECT COUNT(*) FROM SubList WHERE Code = 1010001"), QStringList{"1"});
}

// Leaving the text box asks about a changed note without keeping the user there.
TEST_F(LibraryWindow, LeavingTheTextBoxAsksAboutAChangedNote) {
    OpenSupplementary();
    grid::TabStrip& tabs = *Grids().tbSubList_DE;
    ASSERT_TRUE(tabs.Select(QStringLiteral("附注")));
    Grids().txtTipText->insertPlainText(QStringLiteral("注：不含运输"));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("附注已作修改，是否保存？"), vb::vbNo);
    Grids().txtTipText_LostFocus();
    EXPECT_EQ(Lib()->Note_Get(), QString());
    // Answered once: the tab changes without another question.
    EXPECT_TRUE(tabs.Select(QStringLiteral("定额管理")));
}

// A quota mixed from others: its mix lines first (a component the library
// lacks left out), an empty line, then its consumption.
TEST_F(LibraryWindow, QuotaTipShowsTheMixLinesFirst) {
    OpenSupplementary();
    Sys().Execute(QStringLiteral("DELETE FROM DEPB_SJ WHERE DECode = 1010001"));
    for (const char* row : {"(1010001, 1010002, 0.6)", "(1010001, 9999999, 0.1)", "(1010001, 1020001, 0.4)"})
        Sys().Execute(QStringLiteral("INSERT INTO DEPB_SJ (DECode, PBCode, Value) VALUES ") + QString::fromUtf8(row));
    EXPECT_EQ(Grids().QuotaTip(0),
              QStringLiteral("挖普通土 0.600\r\n推土机推土 0.400\r\n\r\n1 人工 工日 0.500\r\n101 原木 "
                             "m3 2.000\r\n1401 推土机 台班 0.100\r\n999   12.000"));
    // A quota without consumption or mixes has an empty tip.
    EXPECT_EQ(Grids().QuotaTip(1), QString());
}

// An edit that cannot be stored keeps the user on the tab.
TEST_F(LibraryWindow, ARefusedEditKeepsTheTab) {
    OpenSupplementary();
    grid::TabStrip& tabs = *Grids().tbSubList_DE;
    ASSERT_EQ(tabs.SelectedKey(), QStringLiteral("定额管理"));
    grid::DataGrid& values = *Grids().tdbgValue;
    ASSERT_TRUE(values.TypeInto(0, 4, QString()));
    EXPECT_FALSE(tabs.Select(QStringLiteral("工作内容")));
    EXPECT_EQ(tabs.SelectedKey(), QStringLiteral("定额管理"));
    values.PressKey(grid::vbKeyEscape);
    EXPECT_TRUE(tabs.Select(QStringLiteral("工作内容")));
    EXPECT_EQ(LibRows(*Lib(), "SELECT Value FROM [Value] WHERE DECode = 1010001 AND RCJCode = 1"), QStringList{"0.5"});
}

// A quota whose copy fails is taken back whole and the error shown; the
// quotas pasted before it stay.
TEST_F(LibraryWindow, AFailingPasteTakesBackOnlyTheQuotaThatFailed) {
    OpenSupplementary();
    Click(QStringLiteral("1.稳定土"));
    // The library file refuses machine rows (a trigger set by a connection of its own).
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(LibraryPath(QStringLiteral("补充"), 1).toUtf8().constData(), &raw), SQLITE_OK);
    const int made = sqlite3_exec(raw,
                                  "CREATE TRIGGER no_machines BEFORE INSERT ON [Value] WHEN NEW.RCJCode = 1401 "
                                  "BEGIN SELECT RAISE(ABORT, 'no machines here'); END",
                                  nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    ASSERT_EQ(made, SQLITE_OK);
    vb::Clipboard::SetText(QStringLiteral("定额管理,R定额1,1010002,1010001,1010005"));
    testsupport::ScriptedMsgBox boxes;
    boxes.ExpectContaining(QStringLiteral("no machines here"), vb::vbOK);
    Grids().Data_Paste();
    EXPECT_EQ(LibRows(*Lib(), "SELECT Code, Name FROM SubList WHERE Code >= 2010000"), QStringList{"2010001|挖普通土"});
    EXPECT_EQ(LibRows(*Lib(), "SELECT COUNT(*) FROM [Value] WHERE DECode >= 2010000"), QStringList{"0"});
    EXPECT_EQ(LibRows(*Lib(), "SELECT Count FROM List WHERE Code = 2010"), QStringList{"1"});
    EXPECT_EQ(Column(*Grids().tdbgSubList_DE, 0), QStringList{"2010001"});
}

}  // namespace
}  // namespace quotagui

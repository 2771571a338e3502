// The panes of a unit-price file: the price list with its tabs, check filter,
// row change and commands; the machine pane's warning and repricing; the
// material pane's tabs, quota grid, saved freight routes and deletion.

#include "unitprice_gui/DJPanesFixture.h"

namespace unitpricetest {
namespace {

TEST_F(DJPanesTest, TabsFilterByCodeModulo1000AndTheLowerPaneFollows) {
    ASSERT_EQ(ShellHost_Get().Pane_Window(ShellHost::Pane::LeftTop), &List());
    // The tree click opens the file on its materials.
    EXPECT_EQ(List().tbList_DJ->SelectedKey(), QStringLiteral("材料"));
    EXPECT_EQ(Bottom(), &frmSubList_CL::Instance());
    Tab("人工");
    EXPECT_EQ(Codes(Grid()), QStringList{QStringLiteral("2001")});
    EXPECT_EQ(Bottom(), nullptr);
    Tab("材料");
    EXPECT_EQ(Codes(Grid()), (QStringList{"2031", "2032", "2033", "2393"}));
    EXPECT_EQ(Bottom(), &frmSubList_CL::Instance());
    EXPECT_EQ(frmSubList_CL::Instance().tbSubList_CL->SelectedKey(), QStringLiteral("单价计算"));
    Tab("机械");
    EXPECT_EQ(Codes(Grid()), (QStringList{"2501", "2502"}));
    EXPECT_EQ(Bottom(), &frmSubList_JX::Instance());
    EXPECT_EQ(frmSubList_JX::Instance().datSubList_JX->Recordset(), file->rsDEJX);
    EXPECT_EQ(Codes(*frmSubList_JX::Instance().tdbgSubList_JX), (QStringList{"2501", "2502"}));
    // Captions and formats of the list.
    const QStringList captions{"代号", "名称", "单位", "定额单价", "预算单价", "是否主要材料"};
    for (int col = 0; col < captions.size(); ++col) EXPECT_EQ(Grid().Columns(col)->Caption(), captions[col]);
    EXPECT_EQ(Grid().CellText(1, 4), QStringLiteral("210.00"));
}

// The machine tab requeries the machines and its grid shows what the requery
// gives: a machine added since the tab was last shown appears (the grid used
// to keep the rows it had read before).
TEST_F(DJPanesTest, TheMachineTabShowsMachinesAddedSinceItWasShown) {
    Tab("机械");
    ASSERT_EQ(Codes(*frmSubList_JX::Instance().tdbgSubList_JX), (QStringList{"2501", "2502"}));
    Resource(2503, "机械丙", 150, true);
    rows->Price(dj, 2503, 0);
    rows->Machine(2503, 70, 1);
    Tab("人工");
    Tab("机械");
    EXPECT_EQ(Codes(*frmSubList_JX::Instance().tdbgSubList_JX), (QStringList{"2501", "2502", "2503"}));
}

TEST_F(DJPanesTest, TheCheckCommandListsOnlyZeroOrEmptyPricesAndReselectsTheTab) {
    Tab("材料");
    CommandTable commands;
    djgui::Commands_Register(commands);
    ASSERT_TRUE(commands.Run(QStringLiteral("mnuDJCheck")));
    EXPECT_TRUE(basMain::Menu_Checked(QStringLiteral("mnuDJCheck")));
    // 2031 at 12.50 / 10.00 goes; 2032 priced 0 and 2033 without a quota price stay.
    EXPECT_EQ(Codes(Grid()), (QStringList{"2032", "2033"}));
    ASSERT_TRUE(commands.Run(QStringLiteral("mnuDJCheck")));
    EXPECT_EQ(Grid().RowCount(), 4);
}

TEST_F(DJPanesTest, InitDJFillsEveryZeroPriceOfTheFileWhateverTheTab) {
    Tab("材料");
    Exec(QStringLiteral("UPDATE List_DJ SET Value = NULL WHERE FID = %1 AND Code = 2033").arg(dj));
    List().initDJ();
    EXPECT_EQ(Price(2001), QVariant(50.0));   // labour, not shown
    EXPECT_EQ(Price(2032), QVariant(8.0));    // material
    EXPECT_EQ(Price(2501), QVariant(100.0));  // machine, not shown
    EXPECT_EQ(Price(2031), QVariant(12.5));   // not 0: stays
    EXPECT_EQ(Price(2033), QVariant());       // empty: stays empty
    EXPECT_EQ(Grid().CellText(1, 4), QStringLiteral("8.00"));
}

// 预算价＝定额价 takes each quota price as the decimal the library gives it: a
// quota price of 5.6 and one of 473.64 (the library keeps them as Singles) are
// stored 5.6 and 473.64, not 5.59999990463257 and 473.640014648438, which the
// analysis sheets would print.
TEST_F(DJPanesTest, InitDJTakesTheQuotaPricesAsTheirDecimals) {
    Tab("材料");
    Exec(QStringLiteral("UPDATE List_DEDJ SET Value = 5.6 WHERE Code = 2032"));
    Exec(QStringLiteral("UPDATE List_DEDJ SET Value = 473.64 WHERE Code = 2501"));
    List().initDJ();
    EXPECT_EQ(Price(2032).toDouble(), 5.6);
    EXPECT_EQ(Price(2501).toDouble(), 473.64);
}

TEST_F(DJPanesTest, RowChangeSetsTheCurrentCodesAndLocksShippedColumns) {
    Tab("人工");
    EXPECT_EQ(file->intRGCode, 2001);
    // A shipped resource: code to quota price are locked, the budget price is not.
    ASSERT_TRUE(Grid().MoveTo(0, 1));
    EXPECT_FALSE(Grid().AllowUpdate());
    ASSERT_TRUE(Grid().MoveTo(0, 4));
    EXPECT_TRUE(Grid().AllowUpdate());
    Tab("材料");
    ASSERT_TRUE(Grid().MoveTo(2, 0));
    EXPECT_EQ(file->intCLCode, 2033);
    ASSERT_TRUE(Grid().MoveTo(2, 1));
    EXPECT_TRUE(Grid().AllowUpdate());  // a user's resource
    // A column move on the same row changes nothing.
    file->intCLCode = 7;
    ASSERT_TRUE(Grid().MoveTo(2, 3));
    EXPECT_EQ(file->intCLCode, 7);
    Tab("机械");
    ASSERT_TRUE(Grid().MoveTo(1, 0));
    EXPECT_EQ(file->intJXCode, 2502);
}

TEST_F(DJPanesTest, CLComputInsertAddsEachSelectedMaterialOnceAndOnlyUnderMaterials) {
    Tab("人工");
    ASSERT_TRUE(Grid().ClickRecordSelector(0));
    List().CLComput_Insert();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CLComput")), 0);
    Tab("材料");
    frmSubList_CL& pane = frmSubList_CL::Instance();
    EXPECT_FALSE(pane.tbSubList_CL->isEnabled());  // no computed material yet
    rows->Material(dj, 2032, 7);
    ASSERT_TRUE(Grid().ClickRecordSelector(0));
    ASSERT_TRUE(Grid().ClickRecordSelector(1, true));
    ASSERT_TRUE(Grid().ClickRecordSelector(3, true));
    List().CLComput_Insert();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CLComput WHERE FID = %1").arg(dj)), 3);
    EXPECT_EQ(Count(QStringLiteral("SELECT GYValue FROM CLComput WHERE Code = 2032")), 7);  // kept
    EXPECT_EQ(Count(QStringLiteral("SELECT ZXCount FROM CLComput WHERE Code = 2393")), 1);
    EXPECT_EQ(Grid().GetSelBookmarks().Count(), 0);
    EXPECT_TRUE(pane.tbSubList_CL->isEnabled());
    EXPECT_EQ(Codes(*pane.tdbgSubList_CL), (QStringList{"2031", "2032", "2393"}));
}

// A material that joins the computation from anywhere (here the file object
// itself, as an import or another window would) enables the tabs of the
// material pane that shows the file.
TEST_F(DJPanesTest, AMaterialAddedByTheFileEnablesThePaneThatShowsIt) {
    Tab("材料");
    frmSubList_CL& pane = frmSubList_CL::Instance();
    ASSERT_FALSE(pane.tbSubList_CL->isEnabled());
    file->CLComput_Insert(2393);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CLComput WHERE FID = %1 AND Code = 2393").arg(dj)), 1);
    EXPECT_TRUE(pane.tbSubList_CL->isEnabled());
}

// A mouse user picks the materials to compute in the price list: a click on a
// row's record selector selects that row, Shift+click the rows from there to
// the row clicked, Ctrl+click on a cell adds or takes away one row; 添加计算材料
// adds the rows selected. With none selected it adds the current row, the row
// last clicked; so does a double click on a row.
TEST_F(DJPanesTest, TheRowsClickedWithCtrlAndShiftAreTheMaterialsAddedToTheComputation) {
    Tab("材料");  // 2031, 2032, 2033, 2393
    List().resize(900, 400);
    List().show();
    auto computed = [&] {
        return Query().Rows(QStringLiteral("SELECT Code FROM CLComput WHERE FID = %1 ORDER BY Code").arg(dj));
    };
    testsupport::ClickRecordSelector(Grid(), 0);
    testsupport::ClickRecordSelector(Grid(), 2, Qt::ShiftModifier);
    testsupport::ClickCell(Grid(), 3, 1, Qt::ControlModifier);
    testsupport::ClickCell(Grid(), 1, 1, Qt::ControlModifier);
    EXPECT_EQ(Grid().GetSelBookmarks().Count(), 3);
    List().CLComput_Insert();
    EXPECT_EQ(computed(), (QStringList{"2031", "2033", "2393"}));
    EXPECT_EQ(Grid().GetSelBookmarks().Count(), 0);

    Exec(QStringLiteral("DELETE FROM CLComput"));
    testsupport::ClickCell(Grid(), 1, 1);
    EXPECT_EQ(Grid().Row(), 1);
    EXPECT_EQ(Grid().GetSelBookmarks().Count(), 0);
    List().CLComput_Insert();
    EXPECT_EQ(computed(), QStringList{"2032"});
    testsupport::DoubleClickCell(Grid(), 3, 1);
    EXPECT_EQ(computed(), (QStringList{"2032", "2393"}));
    // The material pane shows the material of the current row.
    frmSubList_CL& pane = frmSubList_CL::Instance();
    EXPECT_EQ(pane.tdbgSubList_CL->CellText(pane.tdbgSubList_CL->Row(), 0), QStringLiteral("2393"));
}

// Selecting rows leaves what a click on a cell does for editing as it was: the
// clicked cell is current, and what is typed there is stored in it.
TEST_F(DJPanesTest, AClickOnACellStillEditsItWhileRowsAreSelected) {
    Tab("材料");
    List().resize(900, 400);
    List().show();
    testsupport::ClickRecordSelector(Grid(), 0);
    testsupport::ClickRecordSelector(Grid(), 2, Qt::ControlModifier);
    testsupport::ClickCell(Grid(), 1, 4);
    EXPECT_EQ(Grid().Row(), 1);
    EXPECT_EQ(Grid().Col(), 4);
    testsupport::TypeIntoCurrentCell(Grid(), QStringLiteral("9.5"));
    ASSERT_TRUE(Grid().Update());
    EXPECT_EQ(Price(2032), QVariant(9.5));
    EXPECT_EQ(Grid().GetSelBookmarks().Count(), 0);
}

// A budget price is a number of its range: emptied or negative it is refused
// with the field, and the cell stays; the stored price never becomes no price
// (a line priced at it would cost nothing).
TEST_F(DJPanesTest, AnEmptyOrNegativePriceIsRefusedAndTheStoredPriceStays) {
    Tab("材料");
    List().resize(900, 400);
    List().show();
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {" ", "“预算单价”的值为空。"},
        {"   ", "“预算单价”的值为空。"},
        {"-5", "输入的数字超出允许的范围，请重新输入！\n“预算单价”的值“-5”超出允许的范围（0～10000000000）。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        testsupport::ClickCell(Grid(), 0, 4);
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QString::fromUtf8(c.message), vb::vbOK);
        testsupport::TypeIntoCurrentCell(Grid(), QString::fromUtf8(c.typed));  // then Return
        EXPECT_TRUE(Grid().EditActive());
        Grid().CancelEdit();
        EXPECT_EQ(Price(2031), QVariant(12.5));
    }
}

TEST_F(DJPanesTest, DataDeleteDeletesTheFilesPriceRowsOnly) {
    Tab("材料");
    ASSERT_TRUE(Grid().ClickRecordSelector(0));
    List().Data_Delete();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM List_DJ WHERE FID = %1 AND Code = 2031").arg(dj)), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM List_DEDJ WHERE Code = 2031")), 1);
    // Without a selection the current row goes after the question.
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("您正删除当前行，是否继续？"), vb::vbYes);
    ASSERT_TRUE(Grid().MoveTo(0, 0));
    List().Data_Delete();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM List_DJ WHERE FID = %1").arg(dj)), 6);
}

// The computation runs on the selected file and the price grid shows the rows
// again after it: the machine table it rebuilds carries a trigger that writes a
// price the grid must show. A failing run shows its error, and the tab again.
TEST_F(DJPanesTest, DJComputShowsTheComputationsErrorAndShowsTheTabAgain) {
    Tab("材料");
    Exec(QStringLiteral("CREATE TABLE Runs (FID INTEGER)"));
    Db().connection()->Exec(
        QStringLiteral("CREATE TRIGGER Computed AFTER INSERT ON GYBB11 BEGIN INSERT INTO Runs VALUES (NEW.FID); "
                       "UPDATE List_DJ SET Value = 99 WHERE Code = 2032; END"));
    List().DJComput();
    EXPECT_EQ(Query().Rows(QStringLiteral("SELECT DISTINCT FID FROM Runs")), QStringList{QString::number(dj)});
    EXPECT_EQ(Grid().CellText(1, 4), QStringLiteral("99.00"));

    Db().connection()->Exec(QStringLiteral("DROP TRIGGER Computed"));
    Db().connection()->Exec(
        QStringLiteral("CREATE TRIGGER Fails BEFORE INSERT ON GYBB11 BEGIN SELECT RAISE(ABORT, '重复的值'); END"));
    testsupport::ScriptedMsgBox boxes;
    // The trigger's text reaches the user, in the box or behind its details.
    boxes.Expect(vb::vbOK);
    List().DJComput();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE((boxes.Last().text + boxes.Last().details).contains(QStringLiteral("重复的值")));
    EXPECT_EQ(Grid().RowCount(), 4);
    Db().connection()->Exec(QStringLiteral("DROP TRIGGER Fails"));
}

TEST_F(DJPanesTest, MachinePaneWarnsBeforeShippedDataAndRepricesFromColumnThreeOn) {
    Tab("机械");
    grid::DataGrid& jx = *frmSubList_JX::Instance().tdbgSubList_JX;
    // The labour price the shift quota's labour days are priced at.
    Resource(3, "人工", 50, false);
    rows->Price(dj, 3, 50);
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("建议您不要修改标准数据，是否继续？"), vb::vbNo);
        // Answering No leaves the row as it was.
        jx.TypeInto(0, 2, QStringLiteral("70"));
        jx.CommitCell();
        jx.Update();
        EXPECT_EQ(boxes.Shown().size(), 1u);
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT DEBBValue FROM DEJX WHERE JXCode = 2501")), 60);
    // A user's machine: 不变费用 is stored without repricing, 可变费用合计 reprices.
    ASSERT_TRUE(jx.TypeInto(1, 2, QStringLiteral("90")));
    ASSERT_TRUE(jx.CommitCell());
    EXPECT_EQ(Count(QStringLiteral("SELECT DEBBValue FROM DEJX WHERE JXCode = 2502")), 90);
    EXPECT_EQ(Grid().CellText(1, 3), QStringLiteral("200.00"));
    // 可变费用合计 typed reprices the machine from its shift quota: 2 labour days
    // at 50 give 100 of variable cost (the typed 5 is replaced), 90 + 100 = 190.
    ASSERT_TRUE(jx.TypeInto(1, 3, QStringLiteral("5")));
    ASSERT_TRUE(jx.CommitCell());
    EXPECT_EQ(Count(QStringLiteral("SELECT KBValue FROM DEJX WHERE JXCode = 2502")), 100);
    EXPECT_EQ(Grid().CellText(1, 3), QStringLiteral("190.00"));
}

TEST_F(DJPanesTest, MaterialPaneTabsSetTheQuotaGridAndTheSelectionTarget) {
    rows->Material(dj, 2031, 10);
    rows->Leg(dj, 2031, QStringLiteral("甲—乙"), 0, 5, 1);
    rows->Source(dj, 2031, QStringLiteral("甲厂"), 1, 9);
    rows->Material(dj, 2032, 10);
    rows->Leg(dj, 2032, QStringLiteral("丙—丁"), 2, 5, 1);
    file->List_Load();
    Tab("材料");
    frmSubList_CL& pane = frmSubList_CL::Instance();
    EXPECT_TRUE(pane.tbSubList_CL->isEnabled());
    struct Case {
        int row;
        const char* tab;
        bool quotas;
        int selectTo;
        int upperRows;
    };
    const Case cases[] = {{0, "运费计算", true, 1, 1},  {0, "原价计算", true, 2, 1},  {1, "运费计算", false, 0, 1},
                          {1, "原价计算", false, 0, 0}, {2, "运费计算", false, 0, 0}, {0, "单价计算", false, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(Grid().MoveTo(c.row, 0));
        ASSERT_TRUE(pane.tbSubList_CL->Select(QString::fromUtf8(c.tab)));
        EXPECT_EQ(pane.tdbgSubList_CL->RowCount(), c.upperRows);
        EXPECT_EQ(pane.tdbgCLComput_DE->isVisibleTo(&pane), c.quotas);
        EXPECT_EQ(basMain::intDESelectTo, c.selectTo);
    }
}

TEST_F(DJPanesTest, SaveCLYFOverwritesASavedPairOrAddsOneAndThePlaceListKeepsEveryRow) {
    rows->Material(dj, 2031, 10);
    rows->Leg(dj, 2031, QStringLiteral("甲—乙"), 1, 5, 1);
    Exec(QStringLiteral("INSERT INTO CLYFSave ([Where], ToolNo, kmValue) VALUES ('甲—乙', 2, 3)"));
    Exec(QStringLiteral("INSERT INTO CLYFSave ([Where], ToolNo, kmValue) VALUES ('甲—乙', 3, 3)"));
    file->List_Load();
    Tab("材料");
    frmSubList_CL& pane = frmSubList_CL::Instance();
    ASSERT_TRUE(pane.tbSubList_CL->Select(QStringLiteral("运费计算")));
    EXPECT_EQ(pane.tdbgSubList_CL->Columns(0)->GetValueItems().Count(), 2);
    pane.SaveCLYF();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CLYFSave")), 3);
    EXPECT_EQ(Count(QStringLiteral("SELECT kmValue FROM CLYFSave WHERE ToolNo = 1")), 5);
    EXPECT_EQ(pane.tdbgSubList_CL->Columns(0)->GetValueItems().Count(), 3);
    Exec(QStringLiteral("UPDATE CLYF_List SET kmValue = 8"));
    pane.datSubList_CL->Requery();
    pane.SaveCLYF();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CLYFSave")), 3);
    EXPECT_EQ(Count(QStringLiteral("SELECT kmValue FROM CLYFSave WHERE ToolNo = 1")), 8);
    // On another tab nothing is saved.
    ASSERT_TRUE(pane.tbSubList_CL->Select(QStringLiteral("单价计算")));
    Exec(QStringLiteral("DELETE FROM CLYFSave"));
    pane.SaveCLYF();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CLYFSave")), 0);
}

TEST_F(DJPanesTest, DeletingTheLastComputedMaterialTakesItsBuildUpAndDisablesTheTabs) {
    rows->Material(dj, 2031, 10);
    rows->Source(dj, 2031, QStringLiteral("甲厂"), 1, 9);
    file->List_Load();
    Tab("材料");
    frmSubList_CL& pane = frmSubList_CL::Instance();
    {
        // Nothing selected: the current row, after the question; 否 keeps it.
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("您正删除当前行，是否继续？\n计算材料 2031“材料甲”及其原价计算、运费计算将被删除。"), vb::vbNo);
        pane.Data_Delete();
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CLComput")), 1);
    testsupport::ShowGrid(*pane.tdbgSubList_CL);
    testsupport::ClickRecordSelector(*pane.tdbgSubList_CL, 0);
    pane.Data_Delete();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CLComput")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CLYJ_List")), 0);
    EXPECT_FALSE(pane.tbSubList_CL->isEnabled());
}

TEST_F(DJPanesTest, TheUnitPriceCommandsAreInTheTable) {
    CommandTable commands;
    djgui::Commands_Register(commands);
    for (const char* name : {"mnuDJComput", "mnuInitDJ", "mnuDataNew_CLComput", "mnuSaveCLYF", "mnuDJCheck",
                             "mnuDataNew_DJ", "mnuCLGYSelect", "mnuCLYFSave"})
        EXPECT_TRUE(commands.Contains(QString::fromLatin1(name))) << name;
}

// The picker's command shows both price grids' rows again after the picker,
// also when it failed.
TEST_F(DJPanesTest, ThePickerCommandRequeriesBothPriceGridsWhateverHappened) {
    rows->Material(dj, 2031, 10);
    file->List_Load();
    Tab("材料");
    CommandTable commands;
    djgui::Commands_Register(commands);
    frmSubList_CL& pane = frmSubList_CL::Instance();
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        const QString price = fails ? QStringLiteral("7") : QStringLiteral("6");
        frmCLGYSelect::Runner() = [&](frmCLGYSelect&) {
            Exec(QStringLiteral("UPDATE List_DJ SET Value = %1 WHERE Code = 2031").arg(price));
            Exec(QStringLiteral("UPDATE CLComput SET GYValue = %1 WHERE Code = 2031").arg(price));
            if (fails) throw platform::Error(5, QStringLiteral("中断"));
        };
        testsupport::ScriptedMsgBox boxes;
        if (fails) boxes.ExpectContaining(QStringLiteral("中断"), vb::vbOK);
        ASSERT_TRUE(commands.Run(QStringLiteral("mnuCLGYSelect")));
        EXPECT_EQ(boxes.Pending(), 0);
        EXPECT_EQ(Grid().CellText(0, 4), price + QStringLiteral(".00"));
        const int gy = pane.tdbgSubList_CL->Columns(QStringLiteral("GYValue"))
                           ? pane.tdbgSubList_CL->Columns(QStringLiteral("GYValue"))->ColIndex()
                           : -1;
        ASSERT_GE(gy, 0);
        EXPECT_EQ(pane.tdbgSubList_CL->CellValue(0, gy).ToDouble(), price.toDouble());
    }
    frmCLGYSelect::Runner() = nullptr;
}

class CLYFSaveTest : public DJPanesTest {
protected:
    void SetUp() override {
        DJPanesTest::SetUp();
        Exec(QStringLiteral("DELETE FROM CLYFSave"));
        Exec(QStringLiteral("INSERT INTO CLYFSave ([Where], ToolNo, t_kmDJ, kmValue) VALUES ('甲—乙', 2, 0.5, 3)"));
        Exec(QStringLiteral("INSERT INTO CLYFSave ([Where], ToolNo, t_kmDJ, kmValue) VALUES ('丙—丁', 6, 0.7, 4)"));
        Exec(QStringLiteral("INSERT INTO CLYFSave ([Where], ToolNo, t_kmDJ, kmValue) VALUES ('甲—乙', 0, 0.6, 5)"));
    }
    QStringList Shown(frmCLYFSave& window) {
        QStringList shown;
        grid::DataGrid& g = *window.tdbgCLYFSave;
        for (int r = 0; r < g.RowCount(); ++r)
            shown << g.CellText(r, 0) + "|" + g.CellText(r, 1) + "|" + g.CellText(r, 3);
        return shown;
    }
    // The freight grid's place list on "运费计算" of the material pane.
    int Places() { return frmSubList_CL::Instance().tdbgSubList_CL->Columns(0)->GetValueItems().Count(); }
};

TEST_F(CLYFSaveTest, ListsTheSavedRoutesInKeyOrderWithTheMeansByName) {
    frmCLYFSave window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("维护材料运输起迄地点数据"));
    const QStringList captions{"起迄地点",   "运输工具", "t·km运价", "km运距",
                               "装卸费单价", "装卸次数", "其他费用", "运价增加%"};
    for (int c = 0; c < captions.size(); ++c) EXPECT_EQ(window.tdbgCLYFSave->Columns(c)->Caption(), captions[c]);
    const QStringList expected = Query().Rows(QStringLiteral("SELECT [Where] FROM CLYFSave ORDER BY [Where], ToolNo"));
    ASSERT_EQ(expected.size(), 3);
    QStringList places;
    for (const QString& row : Shown(window)) places << row.section('|', 0, 0);
    EXPECT_EQ(places, expected);
    EXPECT_TRUE(Shown(window).contains(QStringLiteral("甲—乙|自办运输|5")));
    EXPECT_TRUE(Shown(window).contains(QStringLiteral("甲—乙|汽车|3")));
    EXPECT_TRUE(Shown(window).contains(QStringLiteral("丙—丁|拖拉机|4")));
    // An edit goes to the table.
    const int row = Shown(window).indexOf(QStringLiteral("丙—丁|拖拉机|4"));
    ASSERT_TRUE(window.tdbgCLYFSave->TypeInto(row, 3, QStringLiteral("9")));
    ASSERT_TRUE(window.tdbgCLYFSave->Update());
    EXPECT_EQ(Count(QStringLiteral("SELECT kmValue FROM CLYFSave WHERE ToolNo = 6")), 9);
}

TEST_F(CLYFSaveTest, DeletesSelectedRowsOrTheCurrentOneAfterTheQuestion) {
    frmCLYFSave window;
    grid::DataGrid& g = *window.tdbgCLYFSave;
    ASSERT_TRUE(g.MoveTo(0, 0));
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("您正删除当前行，是否继续？"), vb::vbNo);
        window.btnDel->click();
        EXPECT_EQ(boxes.Pending(), 0);
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CLYFSave")), 3);
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("您正删除当前行，是否继续？"), vb::vbYes);
        window.Data_Delete();
        EXPECT_EQ(boxes.Pending(), 0);
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CLYFSave")), 2);
    testsupport::ScriptedMsgBox none;  // selected rows go without a question
    testsupport::ShowGrid(g);
    testsupport::ClickRecordSelector(g, 0);
    testsupport::ClickRecordSelector(g, 1, Qt::ShiftModifier);
    g.PressDelete();  // the window's own deletion takes the key
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CLYFSave")), 0);
    EXPECT_EQ(g.RowCount(), 0);
}

TEST_F(CLYFSaveTest, ARepeatedKeyIsRefusedAndAnEmptiedPlaceIsTheEmptyText) {
    frmCLYFSave window;
    grid::DataGrid& g = *window.tdbgCLYFSave;
    const int row = Shown(window).indexOf(QStringLiteral("丙—丁|拖拉机|4"));
    g.GiveFocus();
    ASSERT_TRUE(g.TypeInto(row, 0, QStringLiteral("甲—乙")));
    ASSERT_TRUE(g.MoveTo(row, 1));
    ASSERT_TRUE(g.PickValueItem(2));  // 汽车: 甲—乙 by car is saved already
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(vb::vbOK);
        EXPECT_FALSE(g.TakeFocus());  // the user leaves the grid
        EXPECT_EQ(boxes.Pending(), 0);
    }
    EXPECT_TRUE(g.DataChanged());
    EXPECT_EQ(g.Row(), row);
    g.CancelEdit();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CLYFSave WHERE [Where] = '丙—丁'")), 1);
    // A place cleared is stored as the empty text.
    ASSERT_TRUE(g.MoveTo(row, 0));
    ASSERT_TRUE(g.TypeText(QString()));
    ASSERT_TRUE(g.CommitCell());
    ASSERT_TRUE(g.Update());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CLYFSave WHERE [Where] = '' AND ToolNo = 6")), 1);
}

TEST_F(CLYFSaveTest, ClosingRefillsTheFreightPlacesOnlyOnTheFreightTab) {
    rows->Material(dj, 2031, 10);
    rows->Leg(dj, 2031, QStringLiteral("甲—乙"), 1, 5, 1);
    file->List_Load();
    Tab("材料");
    frmSubList_CL& pane = frmSubList_CL::Instance();
    ASSERT_TRUE(pane.tbSubList_CL->Select(QStringLiteral("运费计算")));
    ASSERT_EQ(Places(), 3);
    Exec(QStringLiteral("INSERT INTO CLYFSave ([Where], ToolNo) VALUES ('戊—己', 1)"));
    {
        frmCLYFSave window;
        window.show();
        window.btnExit_Click();
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_EQ(Places(), 4);
    // An emptied table leaves the list as it was.
    {
        frmCLYFSave window;
        window.show();
        Exec(QStringLiteral("DELETE FROM CLYFSave"));
        window.close();
    }
    EXPECT_EQ(Places(), 4);
    // On another tab the freight grid's list is left alone.
    Exec(QStringLiteral("INSERT INTO CLYFSave ([Where], ToolNo) VALUES ('庚—辛', 1)"));
    ASSERT_TRUE(pane.tbSubList_CL->Select(QStringLiteral("单价计算")));
    const int before = pane.tdbgSubList_CL->Columns(0)->GetValueItems().Count();
    {
        frmCLYFSave window;
        window.show();
        window.btnExit_Click();
    }
    EXPECT_EQ(pane.tdbgSubList_CL->Columns(0)->GetValueItems().Count(), before);
}

TEST_F(CLYFSaveTest, TheCommandShowsTheWindow) {
    CommandTable commands;
    djgui::Commands_Register(commands);
    int shown = 0;
    frmCLYFSave::Runner() = [&](frmCLYFSave& window) {
        ++shown;
        EXPECT_EQ(Shown(window).size(), 3);
    };
    ASSERT_TRUE(commands.Run(QStringLiteral("mnuCLYFSave")));
    EXPECT_EQ(shown, 1);
    frmCLYFSave::Runner() = nullptr;
}

// The row of the upper grid whose first cell reads text (fails when none does).
int UpperRow(const QString& text) {
    grid::DataGrid& g = *frmSubList_CL::Instance().tdbgSubList_CL;
    for (int r = 0; r < g.RowCount(); ++r)
        if (g.CellText(r, 0) == text) return r;
    ADD_FAILURE() << "no row " << text.toStdString();
    return -1;
}

TEST_F(DJPanesTest, SourcesShowTheirQuotasWithTipsChecksAndTheSupplyPlace) {
    rows->Material(dj, 2031, 10);
    rows->Source(dj, 2031, QStringLiteral("甲厂"), 0.5, 9);
    rows->Source(dj, 2031, QStringLiteral("乙厂"), 0.5, 8);
    rows->SourceQuota(dj, 2031, QStringLiteral("甲厂"), 1001001, 2);
    rows->SourceConsumption(dj, 2031, QStringLiteral("甲厂"), 1001001, 2001, 1.5);
    rows->SourceConsumption(dj, 2031, QStringLiteral("甲厂"), 1001001, 2032, 2.25);
    rows->SourceConsumption(dj, 2031, QStringLiteral("甲厂"), 1001001, 2501, 0.1235);
    file->List_Load();
    Tab("材料");
    ASSERT_TRUE(Grid().MoveTo(0, 0));  // 2031
    frmSubList_CL& pane = frmSubList_CL::Instance();
    ASSERT_TRUE(pane.tbSubList_CL->Select(QStringLiteral("原价计算")));
    grid::DataGrid& upper = *pane.tdbgSubList_CL;
    grid::DataGrid& quotas = *pane.tdbgCLComput_DE;
    // Each source shows its own quotas; a move within the row changes nothing.
    ASSERT_TRUE(upper.MoveTo(UpperRow(QStringLiteral("乙厂")), 0));
    EXPECT_EQ(quotas.RowCount(), 0);
    EXPECT_EQ(basMain::intDESelectTo, 2);
    ASSERT_TRUE(upper.MoveTo(UpperRow(QStringLiteral("甲厂")), 0));
    ASSERT_EQ(quotas.RowCount(), 1);
    EXPECT_EQ(file->strWhere, QStringLiteral("甲厂"));
    basMain::intDESelectTo = 7;
    ASSERT_TRUE(upper.MoveTo(upper.Row(), 2));
    EXPECT_EQ(basMain::intDESelectTo, 7);
    // The new-row line hides the quota grid.
    ASSERT_TRUE(upper.MoveTo(upper.RowCount(), 0));
    EXPECT_FALSE(quotas.isVisibleTo(&pane));
    EXPECT_EQ(basMain::intDESelectTo, 0);
    ASSERT_TRUE(upper.MoveTo(UpperRow(QStringLiteral("甲厂")), 0));
    EXPECT_TRUE(quotas.isVisibleTo(&pane));
    // Tips: one line per consumption row, off the rows the hint.
    QStringList lines = quotas.CellTip(0, 0, 0).split(QStringLiteral("\r\n"));
    lines.sort();
    EXPECT_EQ(lines, (QStringList{"2001 人工甲 t 1.500", "2032 材料乙 t 2.250", "2501 机械甲 t 0.124"}));
    EXPECT_EQ(quotas.CellTip(0, 0, -1), QStringLiteral("要增加定额项，请在空记录行输入定额号或进入定额文件选择"));
    // The quota grid's checks.
    struct Check {
        bool newRow;
        int col;
        const char* typed;
        const char* message;  // "" refused silently
    };
    const Check checks[] = {
        {false, 0, "1001002", "要改用定额，删除本定额，再增加！"},
        {false, 3, "abc", "请输入数字！"},
        {false, 0, "abc", "请先输入定额编号！"},
        {true, 0, "1234567", "找不到定额 1234567"},
        // As the sheets print it: read into its code, told with what was typed.
        {true, 0, "1-2-9", "找不到定额 1-2-9"},
        {true, 0, "1～2～9", "找不到定额 1～2～9"},
        {true, 3, "5", "请先输入定额编号！"},
    };
    for (const Check& c : checks) {
        SCOPED_TRACE(c.typed);
        testsupport::ScriptedMsgBox boxes;
        if (*c.message) boxes.Expect(QString::fromUtf8(c.message), vb::vbOK);
        ASSERT_TRUE(quotas.TypeInto(c.newRow ? quotas.RowCount() : 0, c.col, QString::fromUtf8(c.typed)));
        EXPECT_FALSE(quotas.CommitCell());
        EXPECT_EQ(boxes.Pending(), 0);
        quotas.CancelEdit();
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CLYJ_SubList")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT DECode FROM CLYJ_SubList")), 1001001);
    // A quantity that is a number is stored.
    ASSERT_TRUE(quotas.TypeInto(0, 3, QStringLiteral("4.5")));
    ASSERT_TRUE(quotas.CommitCell());
    EXPECT_EQ(Query().Scalar(QStringLiteral("SELECT Value FROM CLYJ_SubList"), 0).ToDouble(), 4.5);
    // A source renamed becomes the material's supply place, and its quotas go along.
    ASSERT_TRUE(upper.TypeInto(UpperRow(QStringLiteral("甲厂")), 0, QStringLiteral("丙厂")));
    ASSERT_TRUE(upper.CommitCell());
    EXPECT_EQ(Text(QStringLiteral("SELECT [Where] FROM CLComput WHERE Code = 2031")), QStringLiteral("丙厂"));
    EXPECT_EQ(Text(QStringLiteral("SELECT [Where] FROM CLYJ_SubList")), QStringLiteral("丙厂"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CLYJ_Value WHERE [Where] = '丙厂'")), 3);
    EXPECT_EQ(file->strWhere, QStringLiteral("丙厂"));
    // An empty name is no supply place.
    ASSERT_TRUE(upper.MoveTo(UpperRow(QStringLiteral("乙厂")), 0));
    ASSERT_TRUE(upper.TypeText(QString()));
    ASSERT_TRUE(upper.CommitCell());
    EXPECT_EQ(Text(QStringLiteral("SELECT [Where] FROM CLComput WHERE Code = 2031")), QStringLiteral("丙厂"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CLYJ_List WHERE [Where] = ''")), 1);
}

TEST_F(DJPanesTest, FreightLegsKeepSelfOperatedWithQuotasAndFillFromSavedRoutes) {
    rows->Material(dj, 2031, 10);
    rows->Leg(dj, 2031, QStringLiteral("甲—乙"), 0, 5, 0.5);
    rows->LegQuota(dj, 2031, QStringLiteral("甲—乙"), 1001001, 1);
    rows->Leg(dj, 2031, QStringLiteral("丙—丁"), 3, 7, 0.5);
    Exec(
        QStringLiteral("INSERT INTO CLYFSave ([Where], ToolNo, t_kmDJ, kmValue, ZXDJ, ZXCount, QTDJ, AddRate) "
                       "VALUES ('丙—丁', 2, 0.45, 12, 3.5, 2, 1.25, 10)"));
    Exec(QStringLiteral("INSERT INTO CLYFSave ([Where], ToolNo, t_kmDJ, kmValue) VALUES ('丙—丁', 1, NULL, 3)"));
    file->List_Load();
    Tab("材料");
    ASSERT_TRUE(Grid().MoveTo(0, 0));
    frmSubList_CL& pane = frmSubList_CL::Instance();
    ASSERT_TRUE(pane.tbSubList_CL->Select(QStringLiteral("运费计算")));
    grid::DataGrid& upper = *pane.tdbgSubList_CL;
    const int own = UpperRow(QStringLiteral("甲—乙")), ship = UpperRow(QStringLiteral("丙—丁"));
    ASSERT_TRUE(upper.MoveTo(ship, 1));
    EXPECT_FALSE(pane.tdbgCLComput_DE->isVisibleTo(&pane));
    EXPECT_EQ(basMain::intDESelectTo, 0);
    ASSERT_TRUE(upper.MoveTo(own, 1));
    EXPECT_TRUE(pane.tdbgCLComput_DE->isVisibleTo(&pane));
    EXPECT_EQ(basMain::intDESelectTo, 1);
    EXPECT_EQ(pane.tdbgCLComput_DE->RowCount(), 1);
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("如改为非自办运输，必须先删除计算定额！"), vb::vbOK);
        ASSERT_TRUE(upper.PickValueItem(2));
        EXPECT_FALSE(upper.CommitCell());
        upper.CancelEdit();
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT ToolNo FROM CLYF_List WHERE [Where] = '甲—乙'")), 0);
    // A saved route fills the six values; the means decides the quota grid.
    ASSERT_TRUE(upper.MoveTo(ship, 1));
    ASSERT_TRUE(upper.PickValueItem(2));
    EXPECT_EQ(basMain::intDESelectTo, 0);
    ASSERT_TRUE(upper.Update());
    EXPECT_EQ(Query().Rows(QStringLiteral("SELECT ToolNo, t_kmDJ, kmValue, ZXDJ, ZXCount, QTDJ, AddRate FROM CLYF_List "
                                          "WHERE [Where] = '丙—丁'")),
              QStringList{"2|0.45|12|3.5|2|1.25|10"});
    ASSERT_TRUE(upper.MoveTo(ship, 1));
    ASSERT_TRUE(upper.PickValueItem(0));  // no saved route: only the quota grid
    EXPECT_TRUE(pane.tdbgCLComput_DE->isVisibleTo(&pane));
    EXPECT_EQ(basMain::intDESelectTo, 1);
    EXPECT_EQ(upper.CellText(ship, 3), QStringLiteral("12"));
    upper.CancelEdit();
    // A saved route with an empty value: a sentence, the error number behind the details.
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("所需的数据为空，操作未完成。"), vb::vbOK);
    ASSERT_TRUE(upper.MoveTo(ship, 1));
    ASSERT_TRUE(upper.PickValueItem(1));
    EXPECT_EQ(boxes.Pending(), 0);
    upper.CancelEdit();
}

// A leg's share is a fraction of the material: 100 typed for 100 % is
// questioned before it is stored (否 leaves the cell in editing, nothing
// stored), and 预算价计算 names the materials whose legs' shares do not add
// up to 1 before it runs (否 computes nothing).
TEST_F(DJPanesTest, ASharesAboveOneAndSharesNotAddingToOneAreQuestioned) {
    rows->Material(dj, 2031, 10);
    rows->Leg(dj, 2031, QStringLiteral("甲—乙"), 3, 7, 0.5);
    file->List_Load();
    Tab("材料");
    ASSERT_TRUE(Grid().MoveTo(0, 0));
    frmSubList_CL& pane = frmSubList_CL::Instance();
    ASSERT_TRUE(pane.tbSubList_CL->Select(QStringLiteral("运费计算")));
    grid::DataGrid& upper = *pane.tdbgSubList_CL;
    int share = -1;
    for (int col = 0; col < upper.ColumnCount(); ++col)
        if (upper.Columns(col)->DataField() == QLatin1String("SLRate")) share = col;
    ASSERT_GE(share, 0);
    const QString question = QStringLiteral(
        "运量比例是经该运输段运输的材料占该材料全部用量的比例，应为 0 到 1 之间的小数（60% 输入 0.6）。\r\n"
        "输入的 100 将使该段运费乘以 100，是否继续？");
    auto stored = [&] {
        return Query().Rows(QStringLiteral("SELECT SLRate FROM CLYF_List WHERE FID = %1 AND Code = 2031").arg(dj));
    };
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(question, vb::vbNo);
        ASSERT_TRUE(upper.TypeInto(0, share, QStringLiteral("100")));
        EXPECT_FALSE(upper.CommitCell());
        EXPECT_EQ(boxes.Pending(), 0);
        upper.CancelEdit();
    }
    EXPECT_EQ(stored(), QStringList{"0.5"});
    {
        // 0.8 is a share: no word.
        testsupport::ScriptedMsgBox boxes;
        ASSERT_TRUE(upper.TypeInto(0, share, QStringLiteral("0.8")));
        ASSERT_TRUE(upper.CommitCell());
        ASSERT_TRUE(upper.Update());
    }
    EXPECT_EQ(stored(), QStringList{"0.8"});
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("以下材料各运输段的运量比例之和不等于 1：\r\n2031 材料甲：0.8\r\n是否继续计算？"),
                 vb::vbNo);
    List().DJComput();
    EXPECT_EQ(boxes.Pending(), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GYBB09 WHERE FID = %1").arg(dj)), 0);
}

TEST_F(DJPanesTest, ANewSourceRowBelongsToTheMaterialWhichJoinsTheComputation) {
    rows->Material(dj, 2031, 10);
    file->List_Load();
    Tab("材料");
    frmSubList_CL& pane = frmSubList_CL::Instance();
    ASSERT_TRUE(Grid().MoveTo(1, 0));  // 2032, not computed yet
    ASSERT_EQ(file->intCLCode, 2032);
    ASSERT_TRUE(pane.tbSubList_CL->Select(QStringLiteral("原价计算")));
    grid::DataGrid& upper = *pane.tdbgSubList_CL;
    ASSERT_EQ(upper.RowCount(), 0);
    ASSERT_TRUE(upper.TypeInto(0, 0, QStringLiteral("新厂")));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CLComput WHERE Code = 2032")), 1);
    ASSERT_TRUE(upper.CommitCell());
    EXPECT_EQ(Query().Rows(QStringLiteral("SELECT FID, Code, [Where] FROM CLYJ_List")),
              QStringList{QStringLiteral("%1|2032|新厂").arg(dj)});
    EXPECT_EQ(Text(QStringLiteral("SELECT [Where] FROM CLComput WHERE Code = 2032")), QStringLiteral("新厂"));
    EXPECT_TRUE(pane.tdbgCLComput_DE->isVisibleTo(&pane));
    EXPECT_EQ(basMain::intDESelectTo, 2);
    EXPECT_EQ(file->strWhere, QStringLiteral("新厂"));
}

// The panes restored with the material pane at the bottom: on "单价计算" its
// quota grid stays hidden; on another tab it is left as it was.
TEST_F(DJPanesTest, RestoredPanesHideTheQuotaGridOnTheUnitPriceTab) {
    rows->Material(dj, 2031, 10);
    rows->Source(dj, 2031, QStringLiteral("甲厂"), 1, 9);
    file->List_Load();
    Tab("材料");
    frmSubList_CL& pane = frmSubList_CL::Instance();
    clsProject& project = *basMain::gclsProject;
    project.frmBottom_Last = &pane;
    pane.tdbgCLComput_DE->setVisible(true);
    project.RestorForm();
    EXPECT_EQ(Bottom(), &pane);
    EXPECT_FALSE(pane.tdbgCLComput_DE->isVisibleTo(&pane));
    ASSERT_TRUE(pane.tbSubList_CL->Select(QStringLiteral("原价计算")));
    ASSERT_TRUE(pane.tdbgCLComput_DE->isVisibleTo(&pane));
    project.RestorForm();
    EXPECT_TRUE(pane.tdbgCLComput_DE->isVisibleTo(&pane));
}

// Each tab of the material pane takes its layout from the program folder's
// SubList_CL.grx.
TEST_F(DJPanesTest, TheMaterialPaneTakesItsLayoutsFromTheProgramFolder) {
    rows->Material(dj, 2031, 10);
    file->List_Load();
    Tab("材料");
    frmSubList_CL& pane = frmSubList_CL::Instance();
    grid::DataGrid& upper = *pane.tdbgSubList_CL;
    struct Case {
        const char* tab;
        const char* layout;
        int columns;
        const char* firstCaption;
        bool addNew;
    };
    const Case cases[] = {{"运费计算", "CLYFComput", 13, "起迄地点", true},
                          {"原价计算", "CLYJComput", 8, "料场名称", true},
                          {"单价计算", "CLComput", 14, "代号", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(pane.tbSubList_CL->Select(QString::fromUtf8(c.tab)));
        EXPECT_EQ(upper.LoadedLayout(), QString::fromLatin1(c.layout));
        EXPECT_EQ(upper.ColumnCount(), c.columns);
        EXPECT_EQ(upper.Columns(0)->Caption(), QString::fromUtf8(c.firstCaption));
        EXPECT_EQ(upper.AllowAddNew(), c.addNew);
    }
    ASSERT_TRUE(pane.tbSubList_CL->Select(QStringLiteral("运费计算")));
    EXPECT_EQ(upper.Columns(1)->GetValueItems().Translate(platform::Variant(6)), QStringLiteral("拖拉机"));
    EXPECT_FALSE(upper.Columns(QStringLiteral("FID"))->Visible());
    EXPECT_TRUE(upper.Columns(9)->Locked());  // the computed freight
    ASSERT_TRUE(pane.tbSubList_CL->Select(QStringLiteral("单价计算")));
    for (int col : {0, 1, 2, 10, 12}) EXPECT_TRUE(upper.Columns(col)->Locked()) << col;
    EXPECT_FALSE(upper.Columns(3)->Locked());
}

// The project's budget library (FID 1) with section 1010 and quota 1010001
// (a source quota: labour 2001 1.5, machine 2501 0.25, base price 12) and
// section 1020 with quota 1020001 (a transport quota: labour 2001 0.5, base
// price 8).
void FillBudgetLibrary(const QString& folder) {
    QuotaLibraryDb::EnsureTemplates(folder);
    const QString path = QuotaLibraryDb::LibraryPath(folder, QStringLiteral("示例预算定额"), 1);
    dao::Database::DeleteDatabaseFile(path);
    dao::Database::CopyDatabaseFile(QuotaLibraryDb::TemplatePath(folder, 1), path);
    auto lib = dao::Database::OpenDatabase(path);
    for (const char* row :
         {"INSERT INTO List (Code, Name, Parent, SerialNo, First, Count) VALUES (1010, '采石', 1, 1, 1010001, 1)",
          "INSERT INTO List (Code, Name, Parent, SerialNo, First, Count) VALUES (1020, '运输', 1, 2, 1020001, 1)",
          "INSERT INTO SubList (Code, Name, Unit, DE999) VALUES (1010001, '开采片石', '100m3', 12)",
          "INSERT INTO SubList (Code, Name, Unit, DE999) VALUES (1020001, '汽车运输', '100t', 8)",
          "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1010001, 2001, 1.5)",
          "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1010001, 2501, 0.25)",
          "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1020001, 2001, 0.5)",
          "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1010001, 999, 12)",
          "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1020001, 999, 8)"})
        lib->Execute(QString::fromUtf8(row));
    lib->Close();
}

// A quota code of the project's budget library is taken on the new-row line:
// the row belongs to the current material and source.
TEST_F(DJPanesTest, AQuotaOfTheProjectsLibraryIsTakenForTheCurrentSource) {
    QuotaLibraryDb::EnsureTemplates(folder);
    const QString path = QuotaLibraryDb::LibraryPath(folder, QStringLiteral("示例预算定额"), 1);
    dao::Database::DeleteDatabaseFile(path);
    dao::Database::CopyDatabaseFile(QuotaLibraryDb::TemplatePath(folder, 1), path);
    {
        auto lib = dao::Database::OpenDatabase(path);
        for (const char* row :
             {"INSERT INTO List (Code, Name, Parent, SerialNo, First, Count) VALUES (1010, '采石', 1, 1, 1010001, 1)",
              "INSERT INTO SubList (Code, Name, Unit, DE999) VALUES (1010001, '开采片石', '100m3', 12)",
              "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1010001, 2001, 1.5)",
              "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1010001, 2501, 0.25)"})
            lib->Execute(QString::fromUtf8(row));
        lib->Close();
    }
    auto member = basMain::gclsProject->mFiles_DE().File_Add(basPublic::File_Key(FType::YSDE, 1));
    ASSERT_TRUE(member);
    rows->Material(dj, 2031, 10);
    rows->Source(dj, 2031, QStringLiteral("甲厂"), 1, 9);
    file->List_Load();
    Tab("材料");
    ASSERT_TRUE(Grid().MoveTo(0, 0));
    frmSubList_CL& pane = frmSubList_CL::Instance();
    ASSERT_TRUE(pane.tbSubList_CL->Select(QStringLiteral("原价计算")));
    grid::DataGrid& quotas = *pane.tdbgCLComput_DE;
    ASSERT_TRUE(quotas.isVisibleTo(&pane));
    {
        testsupport::ScriptedMsgBox boxes;  // no refusal
        ASSERT_TRUE(quotas.TypeInto(0, 0, QStringLiteral("1010001")));
        ASSERT_TRUE(quotas.CommitCell());
        ASSERT_TRUE(quotas.Update());
    }
    EXPECT_EQ(Query().Rows(QStringLiteral("SELECT FID, Code, [Where], DECode FROM CLYJ_SubList")),
              QStringList{QStringLiteral("%1|2031|甲厂|1010001").arg(dj)});
    // The pane is the active window: the row is completed from the library
    // with names, unit, consumption and the proposed quantity (one unit of the
    // material: 1 / 100).
    ASSERT_EQ(ShellHost_Get().ActiveForm(), &pane);
    {
        EXPECT_EQ(Query().Rows(QStringLiteral("SELECT ItemName, SubItemName, Unit, Value FROM CLYJ_SubList")),
                  QStringList{QStringLiteral("采石|开采片石|100m3|0.01")});
        EXPECT_EQ(Query().Rows(QStringLiteral("SELECT RCJCode, DEValue FROM CLYJ_Value ORDER BY RCJCode")),
                  (QStringList{"2001|1.5", "2501|0.25"}));
        EXPECT_EQ(basMain::intDESelectTo, 2);
    }
    // A code the library lacks.
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("找不到定额 1010002"), vb::vbOK);
    ASSERT_TRUE(quotas.TypeInto(quotas.RowCount(), 0, QStringLiteral("1010002")));
    EXPECT_FALSE(quotas.CommitCell());
    quotas.CancelEdit();
}

// As a new user would: a material joins the computation, gets a source with a
// quota typed by its code and a self-operated leg with a transport quota; the
// budget price computation gives it its budget price in the list and its row
// in table 09.
TEST_F(DJPanesTest, ANewUserPricesAMaterialFromItsSourceAndItsFreight) {
    FillBudgetLibrary(folder);
    ASSERT_TRUE(basMain::gclsProject->mFiles_DE().File_Add(basPublic::File_Key(FType::YSDE, 1)));
    Tab("材料");
    const int row = Codes(Grid()).indexOf(QStringLiteral("2032"));
    ASSERT_GE(row, 0);
    ASSERT_TRUE(Grid().MoveTo(row, 0));
    ASSERT_TRUE(Grid().ClickRecordSelector(row));
    List().CLComput_Insert();
    ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CLComput WHERE Code = 2032")), 1);
    frmSubList_CL& pane = frmSubList_CL::Instance();
    grid::DataGrid& upper = *pane.tdbgSubList_CL;
    grid::DataGrid& quotas = *pane.tdbgCLComput_DE;
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    // The source and its quota.
    ASSERT_TRUE(pane.tbSubList_CL->Select(QStringLiteral("原价计算")));
    ASSERT_TRUE(upper.TypeInto(0, 0, QStringLiteral("甲厂")));
    ASSERT_TRUE(upper.TypeInto(0, 1, QStringLiteral("1")));
    ASSERT_TRUE(upper.Update());
    ASSERT_TRUE(quotas.TypeInto(0, 0, QStringLiteral("1010001")));
    ASSERT_TRUE(quotas.Update());
    // The self-operated leg and its transport quota.
    ASSERT_TRUE(pane.tbSubList_CL->Select(QStringLiteral("运费计算")));
    ASSERT_TRUE(upper.TypeInto(0, 0, QStringLiteral("甲—乙")));
    ASSERT_TRUE(upper.MoveTo(0, 1));
    ASSERT_TRUE(upper.PickValueItem(0));
    ASSERT_TRUE(upper.TypeInto(0, 3, QStringLiteral("10")));
    ASSERT_TRUE(upper.TypeInto(0, 8, QStringLiteral("1")));
    ASSERT_TRUE(upper.Update());
    ASSERT_TRUE(quotas.isVisibleTo(&pane));
    ASSERT_TRUE(quotas.TypeInto(0, 0, QStringLiteral("1020001")));
    ASSERT_TRUE(quotas.Update());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CLYJ_Value WHERE Code = 2032")), 3);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CLYF_Value WHERE Code = 2032")), 2);
    // "预算价计算(&Y)".
    ASSERT_TRUE(pane.tbSubList_CL->Select(QStringLiteral("单价计算")));
    List().DJComput();
    EXPECT_EQ(boxes.Pending(), 0);
    const double price = Price(2032).toDouble();
    EXPECT_GT(price, 0);
    Tab("材料");
    EXPECT_EQ(Grid().CellText(Codes(Grid()).indexOf(QStringLiteral("2032")), 4), QString::number(price, 'f', 2));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GYBB09 WHERE FID = %1 AND Code = 2032").arg(dj)), 1);
}

}  // namespace
}  // namespace unitpricetest

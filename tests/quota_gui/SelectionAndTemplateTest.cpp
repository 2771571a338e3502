// The tab "定额选择" in a cost file's item, and the sub-item template dialog.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/basPublic_Codes.h"
#include "itemlist/ItemListView.h"
#include "platform/grid/Controls.h"
#include "platform/vb/App.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/GridModel.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_FL.h"
#include "project/clsFiles_XX.h"
#include "quota_gui/QuotaWindowsFixture.h"
#include "quota_gui/frmFXDESelect.h"
#include "support/gui/GridMouse.h"
#include "unitprice/clsDB_Tarvo_DJ.h"
#include "unitprice/clsFile_DJ.h"
#include "unitprice_gui/frmSubList_CL.h"

namespace quotagui {
namespace {

TEST_F(Selection, SelectingAddsLinesLastAndQuantitiesAreTypedInTheItemsUnit) {
    basMain::intDESelectTo = 3;
    basMain::intConv = 1;
    Activate();
    EXPECT_EQ(Grids().tbSubList_DE->SelectedKey(), QStringLiteral("定额选择"));
    EXPECT_FALSE(Grids().tdbgSelected->isHidden());
    Click(QStringLiteral("1.人工挖运土方"));
    ASSERT_TRUE(Grids().btnAdd->isEnabled());
    Grids().btnAdd_Click();
    {
        // A repeat is allowed once the user says so.
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("定额 1010001 已选入本项目，是否再次选入？"), vb::vbYes);
        Grids().btnAdd_Click();
    }
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("1|1010001|")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2|1010001|")));
    EXPECT_EQ(Grids().tdbgSelected->Col(), 2);
    EXPECT_TRUE(Grids().btnRemove->isEnabled());

    // 2500 in the item's unit is 2.500 of "1000m3".
    grid::DataGrid& selected = *Grids().tdbgSelected;
    ASSERT_TRUE(selected.TypeInto(0, 2, QStringLiteral("2500")));
    ASSERT_TRUE(selected.CommitCell());
    ASSERT_TRUE(selected.Update());
    EXPECT_EQ(SysQuery().Rows(QStringLiteral("SELECT Value FROM SubList WHERE FID = %1 AND DECount = 1").arg(xxFID)),
              QStringList{"2.5"});
    // An empty quantity is refused.
    ASSERT_TRUE(selected.TypeInto(0, 2, QString()));
    EXPECT_FALSE(selected.CommitCell());
}

// The window's grid captions ("定额子目", "定额消耗", "已选定额表"), as shown:
// none is drawn over another, on the first opening and after each tab.
TEST_F(Selection, TheGridCaptionsStandApartOnTheFirstOpeningAndAfterEachTab) {
    basMain::intDESelectTo = 3;
    Activate();
    Click(QStringLiteral("1.人工挖运土方"));
    frmSubList_DE& w = Grids();
    w.resize(1200, 600);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto overlaps = [&w] {
        QStringList found;
        QList<QLabel*> shown;
        for (QLabel* label : w.findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty()) shown << label;
        for (int i = 0; i < shown.size(); ++i)
            for (int j = i + 1; j < shown.size(); ++j) {
                const QRect a(shown[i]->mapTo(&w, QPoint()), shown[i]->size());
                const QRect b(shown[j]->mapTo(&w, QPoint()), shown[j]->size());
                if (a.intersects(b)) found << shown[i]->text() + QLatin1Char('/') + shown[j]->text();
            }
        return found;
    };
    auto captions = [&w] {
        QStringList texts;
        for (QLabel* label : w.findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty()) texts << label->text();
        texts.sort();
        return texts;
    };
    EXPECT_EQ(w.tbSubList_DE->SelectedKey(), QStringLiteral("定额选择"));
    EXPECT_EQ(overlaps(), QStringList());
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("定额子目"), QStringLiteral("已选定额表")}));
    w.tbSubList_DE->Select(QStringLiteral("定额管理"));
    EXPECT_EQ(overlaps(), QStringList());
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("定额子目"), QStringLiteral("定额消耗")}));
    w.tbSubList_DE->Select(QStringLiteral("定额选择"));
    EXPECT_EQ(overlaps(), QStringList());
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("定额子目"), QStringLiteral("已选定额表")}));
    // Another quota while the selection shows.
    w.tdbgSubList_DE->MoveTo(1, 1);
    EXPECT_EQ(overlaps(), QStringList());
}

// A fee-rate file of the project with two fee classes, named by the cost
// file's "综合费率文件".
class FeeClasses : public Selection {
protected:
    void SetUp() override {
        Selection::SetUp();
        const std::int32_t fl = Build().File(9, QStringLiteral("费率"));
        Build().TemplateProperties(fl, 0);
        Build().Link(pid, fl, 9);
        Sys().Execute(QStringLiteral("INSERT INTO List_FL (FID, Code, Name) VALUES (%1, 1, '人工土方')").arg(fl));
        Sys().Execute(QStringLiteral("INSERT INTO List_FL (FID, Code, Name) VALUES (%1, 2, '机械土方')").arg(fl));
        project->mFiles_FL().File_Add(basPublic::File_Key(FType::FL, fl));
        Xx().Property_Set(QStringLiteral("综合费率文件"), fl);
        ASSERT_EQ(Xx().Property_Get(QStringLiteral("综合费率文件")), fl);
        Build().QuotaLine(xxFID, "101", 1, 1010002);
        Sys().Execute(QStringLiteral("UPDATE SubList SET FLNo = 2 WHERE FID = %1").arg(xxFID));
        Xx().SubList_Load(QStringLiteral("101"));
        basMain::intDESelectTo = 3;
    }
    // Column 3 stands in the grid's right-hand split.
    grid::GridColumn& FeeColumn() { return *Grids().tdbgSelected->Columns(3); }
};

// The list is the item pane's own: "0)不计综合费" first, then every class of
// the fee-rate file; a line of class 0 shows "0)不计综合费", not a bare "0".
TEST_F(FeeClasses, TheColumnListsCodeAndNameOfEachClassAndShowsAStoredCodeAsItsEntry) {
    Activate();
    EXPECT_TRUE(FeeColumn().Visible(1));
    EXPECT_EQ(FeeColumn().Caption(), QStringLiteral("取费类"));
    const grid::ValueItems items = FeeColumn().GetValueItems();
    ASSERT_EQ(items.Count(), 3);
    EXPECT_EQ(items.Item(0).display, QStringLiteral("0)不计综合费"));
    EXPECT_EQ(items.Item(1).display, QStringLiteral("1)人工土方"));
    EXPECT_EQ(items.Item(2).display, QStringLiteral("2)机械土方"));
    EXPECT_EQ(items.maxComboItems, 7);
    EXPECT_EQ(Grids().tdbgSelected->CellText(0, 3), QStringLiteral("2)机械土方"));
    // Picking an entry stores its code.
    grid::DataGrid& selected = *Grids().tdbgSelected;
    ASSERT_TRUE(selected.MoveTo(0, 3));
    ASSERT_TRUE(selected.PickValueItem(0));
    ASSERT_TRUE(selected.CommitCell());
    ASSERT_TRUE(selected.Update());
    EXPECT_EQ(Grids().tdbgSelected->CellText(0, 3), QStringLiteral("0)不计综合费"));
    ASSERT_TRUE(selected.MoveTo(0, 3));
    ASSERT_TRUE(selected.PickValueItem(1));
    ASSERT_TRUE(selected.CommitCell());
    ASSERT_TRUE(selected.Update());
    EXPECT_EQ(SysQuery().Rows(QStringLiteral("SELECT FLNo FROM SubList WHERE FID = %1 AND DECount = 1").arg(xxFID)),
              QStringList{"1"});
}

TEST_F(FeeClasses, ProjectsOfKindSixHaveNoFeeClassColumn) {
    project->PType = 6;
    Activate();
    EXPECT_FALSE(FeeColumn().Visible(1));
    EXPECT_EQ(FeeColumn().GetValueItems().Count(), 0);
    // Another project's visit shows it again.
    project->PType = 0;
    Grids().Form_Load();
    Grids().Form_Activate();
    EXPECT_TRUE(FeeColumn().Visible(1));
    EXPECT_EQ(FeeColumn().GetValueItems().Count(), 3);
}

TEST_F(Selection, AQuantityOfALineWithoutUnitWarnsAndStaysAsTyped) {
    basMain::intDESelectTo = 3;
    basMain::intConv = 1;
    Build().QuotaLine(xxFID, "101", 1, 1010002);  // a line without unit
    Xx().SubList_Load(QStringLiteral("101"));
    Activate();
    grid::DataGrid& selected = *Grids().tdbgSelected;
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("警告：项目单位为空值，该项可能是非定额计算项！"), vb::vbOK);
    ASSERT_TRUE(selected.TypeInto(0, 2, QStringLiteral("2500")));
    ASSERT_TRUE(selected.CommitCell());
    ASSERT_TRUE(selected.Update());
    EXPECT_EQ(SysQuery().Rows(QStringLiteral("SELECT Value FROM SubList WHERE FID = %1 AND DECount = 1").arg(xxFID)),
              QStringList{"2500"});
    // A quantity that is not a number is refused, with its message.
    boxes.Expect(QStringLiteral("请输入数字！"), vb::vbOK);
    ASSERT_TRUE(selected.TypeInto(0, 2, QStringLiteral("abc")));
    EXPECT_FALSE(selected.CommitCell());
    EXPECT_EQ(boxes.Pending(), 0);
}

// A unit-price file whose material 61 has the source "甲料场" (mode 2) and the
// self-operated freight leg "甲料场-工地" (mode 1); the library window selects
// into the quotas of the current one.
class MaterialQuotas : public Selection {
protected:
    void SetUp() override {
        Selection::SetUp();
        dj = Build().File(8, QStringLiteral("单价"));
        Build().TemplateProperties(dj, basPublic::File_TableNo(FType::DJ, 0));
        Build().Link(pid, dj, 8);
        for (const char* sql : {"INSERT INTO CLComput (FID, Code, [Where], MZValue) VALUES (%1, 61, '甲料场', 1.5)",
                                "INSERT INTO CLYJ_List (FID, Code, [Where]) VALUES (%1, 61, '甲料场')",
                                "INSERT INTO CLYF_List (FID, Code, [Where], ToolNo) VALUES (%1, 61, '甲料场-工地', 0)"})
            Sys().Execute(QString::fromUtf8(sql).arg(dj));
        const QString key = basPublic::File_Key(FType::DJ, dj);
        project->mFiles_DJ().File_Add(key);
        project->mFiles_DJ().List_Load(key);
        File().intCLCode = 61;
    }
    clsFile_DJ& File() { return *project->mFiles_DJ().SelectedFile(); }
    // The quotas of the current source (mode 2) or leg (mode 1), as the
    // material pane opens them.
    void Target(int mode) {
        basMain::intDESelectTo = static_cast<std::int16_t>(mode);
        if (mode == 2) {
            File().strWhere = QStringLiteral("甲料场");
            File().rsCLYJ_SubList = unitprice::CLYJ_SubList_Load(*basMain::gclsDB_Tarvo, dj, 61, File().strWhere);
        } else {
            File().strWhere = QStringLiteral("甲料场-工地");
            File().rsCLYF_SubList = unitprice::CLYF_SubList_Load(*basMain::gclsDB_Tarvo, dj, 61, File().strWhere);
        }
    }
    std::int32_t dj = 0;
};

TEST_F(MaterialQuotas, ASourceTakesEachQuotaOnceCompletedFromTheLibraryShown) {
    Target(2);
    Activate();
    EXPECT_EQ(Grids().tbSubList_DE->SelectedKey(), QStringLiteral("定额选择"));
    EXPECT_EQ(Grids().datSelected->Recordset(), File().rsCLYJ_SubList);
    EXPECT_FALSE(Grids().btnRemove->isEnabled());
    Click(QStringLiteral("1.人工挖运土方"));
    ASSERT_TRUE(Grids().btnAdd->isEnabled());
    Grids().btnAdd_Click();
    // One unit of the material: 1 / 1000 of the quota's "1000m3".
    EXPECT_EQ(SysQuery().Rows(QStringLiteral("SELECT Code, [Where], DECode, SubItemName, Unit, Value FROM "
                                             "CLYJ_SubList WHERE FID = %1")
                                  .arg(dj)),
              QStringList{"61|甲料场|1010001|挖松土|1000m3|0.001"});
    EXPECT_EQ(SysQuery().Rows(QStringLiteral("SELECT RCJCode FROM CLYJ_Value WHERE FID = %1 ORDER BY RCJCode").arg(dj)),
              (QStringList{"1", "101", "999", "1401"}));
    EXPECT_TRUE(Grids().btnRemove->isEnabled());
    EXPECT_EQ(Grids().tdbgSelected->Col(), 2);

    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("定额已选择！"), vb::vbOK);
    Grids().btnAdd_Click();
    EXPECT_EQ(SysQuery().Rows(QStringLiteral("SELECT COUNT(*) FROM CLYJ_SubList WHERE FID = %1").arg(dj)),
              QStringList{"1"});
    // Another quota joins the source.
    Grids().tdbgSubList_DE->MoveTo(1, 1);
    Grids().btnAdd_Click();
    EXPECT_EQ(SysQuery().Rows(QStringLiteral("SELECT DECode FROM CLYJ_SubList WHERE FID = %1 ORDER BY DECode").arg(dj)),
              (QStringList{"1010001", "1010002"}));
}

// While the material pane is open, its quota data control decides the rows.
TEST_F(MaterialQuotas, TheProgramBindsTheRowsTheMaterialPaneShows) {
    Target(2);
    const auto shown = unitprice::CLYJ_SubList_Load(*basMain::gclsDB_Tarvo, dj, 61, File().strWhere);
    frmSubList_CL::Instance().datCLComput_DE->SetRecordset(shown);
    Activate();
    EXPECT_EQ(Grids().datSelected->Recordset(), shown);
    frmSubList_CL::Unload();
}

TEST_F(MaterialQuotas, AFreightLegTakesItsQuotasAndTheFeeClassesOfTheHighlandFile) {
    const std::int32_t fl = Build().File(9, QStringLiteral("高原"));
    Build().TemplateProperties(fl, 0);
    Build().Link(pid, fl, 9);
    Sys().Execute(QStringLiteral("INSERT INTO List_FL (FID, Code, Name) VALUES (%1, 5, '高原施工')").arg(fl));
    project->mFiles_FL().File_Add(basPublic::File_Key(FType::FL, fl));
    File().Property_Set(QStringLiteral("高原生产费率文件"), fl);
    ASSERT_EQ(File().Property_Get(QStringLiteral("高原生产费率文件")), fl);
    Target(1);
    Activate();
    EXPECT_EQ(Grids().datSelected->Recordset(), File().rsCLYF_SubList);
    const grid::ValueItems items = Grids().tdbgSelected->Columns(3)->GetValueItems();
    ASSERT_EQ(items.Count(), 1);
    EXPECT_EQ(items.Item(0).display, QStringLiteral("5)高原施工"));
    Click(QStringLiteral("1.人工挖运土方"));
    Grids().btnAdd_Click();
    EXPECT_EQ(SysQuery().Rows(QStringLiteral("SELECT Code, [Where], DECode FROM CLYF_SubList WHERE FID = %1").arg(dj)),
              QStringList{"61|甲料场-工地|1010001"});
}

TEST_F(Selection, WithoutAUnitPriceFileTheMaterialModesShowAnEmptySelectionTab) {
    basMain::intDESelectTo = 2;
    Activate();
    EXPECT_EQ(Grids().tbSubList_DE->SelectedKey(), QStringLiteral("定额管理"));
    ASSERT_TRUE(Grids().tbSubList_DE->Select(QStringLiteral("定额选择")));
    EXPECT_TRUE(Grids().tdbgSelected->isHidden());
    EXPECT_TRUE(Grids().btnAdd->isHidden());
}

// Choosing from the composite index library 4 for a cost file puts the
// quota grid on the first quota whose name holds the file's region (the
// display text of "工程所在地" after its ") "); the name is matched as it
// stands, wildcards and apostrophes included ("?区" matches no name).
TEST_F(Selection, TheCompositeIndexLibraryFindsTheQuotaOfTheFilesRegion) {
    Library(4, 7, QStringLiteral("综合指标"),
            {"INSERT INTO List (Code, Name, Parent, SerialNo, First, Count) VALUES (1, '路基', 0, 1, 1001, 3)",
             "INSERT INTO List (Code, Name, Parent, SerialNo, First, Count) VALUES (2, '路面', 0, 2, 2001, 1)",
             "INSERT INTO SubList (Code, Name, Unit, DE999) VALUES (1001, '河北 路基', 'km', 0)",
             "INSERT INTO SubList (Code, Name, Unit, DE999) VALUES (1002, '奥''区 路基', 'km', 0)",
             "INSERT INTO SubList (Code, Name, Unit, DE999) VALUES (1003, '北京 路基', 'km', 0)",
             "INSERT INTO SubList (Code, Name, Unit, DE999) VALUES (2001, '河北 路面', 'km', 0)"});
    Build().Link(pid, 4, 7);
    const int row = SysQuery()
                        .Scalar(QStringLiteral("SELECT Row FROM ParamXM WHERE TableNo = %1 AND Name = '工程所在地'")
                                    .arg(basPublic::File_TableNo(FType::LX, 0)),
                                -1)
                        .ToInt();
    ASSERT_GE(row, 0);
    Open(4, 7);
    basMain::intDESelectTo = 3;
    const struct {
        const char* region;
        int row;
    } cases[] = {{"3) 奥'区", 1}, {"北京", 2}, {"1) ?区", 0}, {"7) 上海", 0}};
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.region);
        Xx().PropertyArray->SetValue(row, 1, QString::fromUtf8(c.region));
        if (first) {
            Activate();  // handles chapter 1 as clicked
            first = false;
        } else {
            Click(QStringLiteral("2.路面"));
            Click(QStringLiteral("1.路基"));
        }
        EXPECT_EQ(Grids().tdbgSubList_DE->Row(), c.row);
    }
}

TEST_F(Templates, ATemplateLoadsTheQuotasItsLinesNameAndOkAppendsTheTickedOnes) {
    Template(QStringLiteral("a.txt"), "\xEF\xBB\xBF路基\r\n\r\n1010001\r\n 1020001 \r\n123\r\n99999999\r\n1010005\r\n");
    frmFXDESelect dialog;
    dialog.Form_Load();
    ASSERT_EQ(dialog.Table()->RowCount(), 3);
    EXPECT_EQ(dialog.Table()->Text(0, 0), QStringLiteral("1"));
    EXPECT_EQ(dialog.Table()->Text(0, 3), QStringLiteral("挖松土"));
    EXPECT_EQ(dialog.Table()->Text(0, 5), QStringLiteral("12"));
    EXPECT_EQ(dialog.Table()->Text(1, 2), QStringLiteral("1020001"));
    // Two lines already under the item: the ticked rows become lines 3 and 4.
    Build().QuotaLine(xxFID, "101", 1, 1010002, 0);
    Build().QuotaLine(xxFID, "101", 2, 1010002, 0);
    Xx().SubList_Load(QStringLiteral("101"));
    dialog.Table()->SetValue(1, 1, platform::Variant(false));
    dialog.btnOK_Click();
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 4) << lines.join(QStringLiteral(" / ")).toStdString();
    // No fee-rate file: FLNo is not written (the column's default 0 stays).
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("3|1010001|0|")));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("4|1010005|0|")));
}

TEST_F(Templates, AQuotaTheLibraryLacksIsNamedOnce) {
    Template(QStringLiteral("b.txt"), "1001001\r\n1010001\r\n");
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("找不到定额 1001001"), vb::vbOK);
    frmFXDESelect dialog;
    dialog.Form_Load();
    EXPECT_EQ(dialog.Table()->RowCount(), 1);
}

// Several codes the libraries lack are named in one message, in the template's
// order, instead of one box per line.
TEST_F(Templates, QuotasTheLibrariesLackAreNamedInOneMessage) {
    Template(QStringLiteral("c.txt"), "1001001\r\n1010001\r\n1001002\r\n1001003\r\n");
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("找不到定额 1001001、1001002、1001003"), vb::vbOK);
    frmFXDESelect dialog;
    dialog.Form_Load();
    EXPECT_EQ(dialog.Table()->RowCount(), 1);
}

// Another template reloads the table with every row ticked; "取消" appends nothing.
TEST_F(Templates, AnotherTemplateReloadsTickedAndCancelWritesNothing) {
    Template(QStringLiteral("a.txt"), "1010001\r\n1010002\r\n");
    Template(QStringLiteral("b.TXT"), "1020001\r\n1010005\r\n1010001\r\n");
    frmFXDESelect dialog;
    dialog.Form_Load();
    ASSERT_EQ(dialog.cbFileName->count(), 2);
    EXPECT_EQ(dialog.cbFileName->itemText(0), QStringLiteral("a.txt"));
    ASSERT_EQ(dialog.Table()->RowCount(), 2);
    dialog.Table()->SetValue(0, 1, platform::Variant(false));
    dialog.cbFileName->SetListIndex(1);
    ASSERT_EQ(dialog.Table()->RowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(dialog.Table()->Text(r, 0), QString::number(r + 1));
        EXPECT_TRUE(dialog.Table()->Value(r, 1).ToBool()) << r;
    }
    EXPECT_EQ(dialog.Table()->Text(0, 2), QStringLiteral("1020001"));
    dialog.btnCancel_Click();
    EXPECT_EQ(Lines(), QStringList());
}

// A double click on a quota selects it while "定额选择" is current.
TEST_F(Selection, ADoubleClickSelectsTheQuotaOnTheSelectionTabOnly) {
    basMain::intDESelectTo = 3;
    Activate();
    Click(QStringLiteral("1.人工挖运土方"));
    Grids().tdbgSubList_DE->MoveTo(2, 1);
    Grids().tdbgSubList_DE_DblClick();
    ASSERT_TRUE(Grids().tbSubList_DE->Select(QStringLiteral("定额管理")));
    Grids().tdbgSubList_DE_DblClick();
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("1|1010005|")));
}

// Enter on a quota chooses it as "选入" does while "定额选择" is current; on
// "定额管理" Enter is the grid's and chooses nothing.
TEST_F(Selection, EnterOnAQuotaSelectsItOnTheSelectionTabOnly) {
    basMain::intDESelectTo = 3;
    Activate();
    Click(QStringLiteral("1.人工挖运土方"));
    grid::DataGrid& quotas = *Grids().tdbgSubList_DE;
    testsupport::ShowGrid(quotas);
    struct Case {
        const char* tab;
        int downs;           // Down pressed after a click on the first quota
        const char* chosen;  // the quota line added ("" none)
    } cases[] = {{"定额选择", 2, "1010005"}, {"定额管理", 1, ""}, {"定额选择", 0, "1010001"}};
    QStringList expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(Grids().tbSubList_DE->Select(QString::fromUtf8(c.tab)));
        testsupport::ClickCell(quotas, 0, 1);
        for (int i = 0; i < c.downs; ++i) testsupport::Key(testsupport::ViewOf(quotas, 1), Qt::Key_Down);
        testsupport::Key(testsupport::ViewOf(quotas, 1), Qt::Key_Return);
        if (*c.chosen) expected << QString::fromLatin1(c.chosen);
        QStringList codes;
        for (const QString& line : Lines()) codes << line.section(QLatin1Char('|'), 1, 1);
        EXPECT_EQ(codes, expected);
    }
}

// Enter chooses the quota and hands the keys to 已选定额表: the keys that
// follow land on the new line's quantity, not on the quotas (a second Enter
// chose the quota again before). A quota the item has already is chosen
// again only after the question.
TEST_F(Selection, EnterHandsTheKeysToTheSelectedQuotas) {
    basMain::intDESelectTo = 3;
    Activate();
    Click(QStringLiteral("1.人工挖运土方"));
    grid::DataGrid& quotas = *Grids().tdbgSubList_DE;
    grid::DataGrid& selected = *Grids().tdbgSelected;
    testsupport::ShowGrid(quotas);
    QApplication::setActiveWindow(quotas.window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(quotas.window()));
    ASSERT_TRUE(Grids().tbSubList_DE->Select(QStringLiteral("定额选择")));
    testsupport::ClickCell(quotas, 0, 1);
    testsupport::ScriptedMsgBox boxes;  // fails on any other message
    testsupport::Key(testsupport::ViewOf(quotas, 1), Qt::Key_Return);
    ASSERT_EQ(Lines().size(), 1);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus && selected.isAncestorOf(focus));
    EXPECT_EQ(selected.Col(), 2);
    // Enter and Enter again: in 已选定额表, no quota chosen.
    QTest::keyClick(focus, Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Lines().size(), 1);
    // Back on the quota: the question; 否 chooses nothing, 是 the line again.
    testsupport::ClickCell(quotas, 0, 1);
    boxes.Expect(QStringLiteral("定额 1010001 已选入本项目，是否再次选入？"), vb::vbNo);
    testsupport::Key(testsupport::ViewOf(quotas, 1), Qt::Key_Return);
    EXPECT_EQ(Lines().size(), 1);
    testsupport::ClickCell(quotas, 0, 1);
    boxes.Expect(QStringLiteral("定额 1010001 已选入本项目，是否再次选入？"), vb::vbYes);
    testsupport::Key(testsupport::ViewOf(quotas, 1), Qt::Key_Return);
    EXPECT_EQ(Lines().size(), 2);
    EXPECT_EQ(boxes.Pending(), 0);
}

// 工程数量 of a chosen quota is typed in the item's unit and stored in the
// quota's, as in the sub-item pane: while the cell is current the status bar
// says in which unit the figure is read, and after it is entered what it
// became.
TEST_F(Selection, TheStatusBarSaysInWhichUnitTheSelectedQuantityIsTyped) {
    basMain::intDESelectTo = 3;
    basMain::intConv = 1;
    Activate();
    Click(QStringLiteral("1.人工挖运土方"));
    grid::DataGrid& quotas = *Grids().tdbgSubList_DE;
    grid::DataGrid& selected = *Grids().tdbgSelected;
    testsupport::ShowGrid(quotas);
    QApplication::setActiveWindow(quotas.window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(quotas.window()));
    ASSERT_TRUE(Grids().tbSubList_DE->Select(QStringLiteral("定额选择")));
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    testsupport::ClickCell(quotas, 0, 1);
    QStringList statuses;
    const vb::StatusTextSink previous = vb::SetStatusTextSink([&statuses](const QString& text) { statuses << text; });
    testsupport::Key(testsupport::ViewOf(quotas, 1), Qt::Key_Return);
    ASSERT_EQ(Lines().size(), 1);
    ASSERT_EQ(selected.Col(), 2);
    testsupport::ClickCell(selected, 0, 1);
    testsupport::ClickCell(selected, 0, 2);
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_EQ(statuses.last(), QStringLiteral("工程数量按“m3”输入，自动换算为定额单位“1000m3”的数量"));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus && selected.isAncestorOf(focus));
    // The first key opens the cell's editor, which takes the rest.
    testsupport::TypeKeys(focus, QStringLiteral("2"));
    testsupport::TypeKeys(QApplication::focusWidget(), QStringLiteral("500"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(selected.Update());
    EXPECT_TRUE(statuses.contains(QStringLiteral("工程数量 2500 m3 = 2.500 × 1000m3"))) << statuses.join('/').toStdString();
    EXPECT_EQ(SysQuery().Rows(QStringLiteral("SELECT Value FROM SubList WHERE FID = %1 AND DECount = 1").arg(xxFID)),
              QStringList{"2.5"});
    vb::SetStatusTextSink(previous);
}

// The item list's summary rows take no quota lines: "选入" follows the item
// selected there while the item list is in the top-left pane.
class ItemListStandIn final : public ItemListView {
public:
    bool inLeftTop = true, isSum = false;
    bool InLeftTop() const override { return inLeftTop; }
    bool SelectedIsSum() const override { return isSum; }
    void aDeepSeach() override {}
    void datList_Requery() override {}
};

TEST_F(Selection, SelectFollowsTheItemListsSummaryRows) {
    auto items = std::make_shared<ItemListStandIn>();
    ItemListView* const previous = ItemListView::Get();
    ItemListView::Install(items.get());
    basMain::intDESelectTo = 3;
    Activate();
    Click(QStringLiteral("1.人工挖运土方"));
    EXPECT_TRUE(Grids().btnAdd->isEnabled());
    items->isSum = true;
    Grids().BtnAdd_Refresh();
    EXPECT_FALSE(Grids().btnAdd->isEnabled());
    Grids().tdbgSubList_DE->MoveTo(1, 1);  // the row change asks again
    EXPECT_FALSE(Grids().btnAdd->isEnabled());
    items->inLeftTop = false;  // another window in the top-left pane
    Grids().BtnAdd_Refresh();
    EXPECT_TRUE(Grids().btnAdd->isEnabled());
    ItemListView::Install(previous);
}

// "删除" removes the selected lines, the others keep their numbers; the last
// one gone disables it. The current line is the cost file's current quota line.
TEST_F(Selection, RemovingLinesAndTheCurrentLine) {
    basMain::intDESelectTo = 3;
    Activate();
    Click(QStringLiteral("1.人工挖运土方"));
    for (int row = 0; row < 3; ++row) {
        Grids().tdbgSubList_DE->MoveTo(row, 1);
        Grids().btnAdd_Click();
    }
    grid::DataGrid& selected = *Grids().tdbgSelected;
    ASSERT_EQ(selected.RowCount(), 3);
    ASSERT_TRUE(selected.MoveTo(0, 2));
    const std::int32_t first =
        SysQuery()
            .Scalar(QStringLiteral("SELECT DEID FROM SubList WHERE FID = %1 AND DECount = 1").arg(xxFID), 0)
            .ToInt();
    EXPECT_EQ(Xx().DEID(), first);
    selected.ClickRecordSelector(1);
    Grids().btnRemove_Click();
    EXPECT_EQ(SysQuery().Rows(
                  QStringLiteral("SELECT DECount, DECode FROM SubList WHERE FID = %1 ORDER BY DECount").arg(xxFID)),
              (QStringList{"1|1010001", "3|1010005"}));
    EXPECT_TRUE(Grids().btnRemove->isEnabled());
    selected.ClickRecordSelector(0);
    selected.ClickRecordSelector(1, true);
    Grids().btnRemove_Click();
    EXPECT_EQ(Lines(), QStringList());
    EXPECT_FALSE(Grids().btnRemove->isEnabled());
}

}  // namespace
}  // namespace quotagui

// The sub-item pane's tabs: the layout of each, the rows bound, the caption of
// the unit-price column, the fee-category list and its messages, the kind
// without fee-rate files, and the tab the item made current selects.

#include <QToolButton>

#include "itemlist_gui/SubListFixture.h"
#include "project_gui/frmProperty.h"
#include "quota_gui/frmSubList_DE.h"
#include "shell/basMain.h"

namespace itemlisttest {
namespace {

class SubListTabs : public SubListFixture {};

TEST_F(SubListTabs, TheQuotaLayoutHasItsTwentyOneColumnsAtTheirPlaces) {
    testsupport::ScriptedMsgBox boxes;
    Show("1.1");
    ASSERT_EQ(TabKey(), QStringLiteral("定额计算类"));
    ASSERT_EQ(SG().LoadedLayout(), QStringLiteral("Ration"));
    const struct {
        int col;
        const char16_t* caption;
        const char* field;
        const char* format;
    } cases[] = {{0, u"序号", "DECount", ""},        {1, u"定额表号", "DECode", ""},
                 {2, u"工程细目", "SubItemName", ""}, {3, u"定额单位", "Unit", ""},
                 {4, u"工程数量", "Value", "0.000"},  {5, u"取费类", "FLNo", ""},
                 {6, u"调整状态", "TZText", ""},      {7, u"工程项目", "ItemName", ""},
                 {8, u"m3单价", "", "0.00"},          {9, u"建安单价", "JADJ", "0.00"},
                 // Money at the table's rounding, whole units.
                 {10, u"建安费", "JAValue", "0"},      {11, u"人工费", "RGValue", "0"},
                 {12, u"材料费", "CLValue", "0"},      {13, u"机械使用费", "JXValue", "0"},
                 {14, u"工料机合计", "RCJ999", "0"},   {15, u"现场经费", "XCValue", "0"},
                 {16, u"其他直接费", "ZJValue", "0"},  {17, u"间接费", "JJValue", "0"},
                 {18, u"技术装备费", "ZBValue", "0"},  {19, u"计划利润", "LRValue", "0"},
                 {20, u"税金", "SJValue", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        const grid::GridColumn* column = SG().Columns(c.col);
        ASSERT_TRUE(column);
        EXPECT_EQ(column->Caption(), QString::fromUtf16(c.caption));
        EXPECT_EQ(column->DataField(), QString::fromLatin1(c.field));
        EXPECT_EQ(column->NumberFormat(), QString::fromLatin1(c.format));
        EXPECT_TRUE(column->Visible());
    }
    // Beyond them only the hidden keys of a new row.
    for (int col = 21; col < SG().ColumnCount(); ++col) EXPECT_FALSE(SG().Columns(col)->Visible()) << col;
}

// WBS Let chooses the tab: quantity-times-price before formulas before quotas.
TEST_F(SubListTabs, TheItemsFlagsChooseItsTab) {
    testsupport::ScriptedMsgBox boxes;
    Show("1.1");
    const struct {
        int sldj, fml;
        const char* tab;
        const char* layout;
    } cases[] = {{1, 1, "数量单价类", "SLDJ"}, {0, 1, "列表计算类", "Fml"}, {1, 0, "数量单价类", "SLDJ"},
                 {0, 0, "定额计算类", "Ration"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        Exec(QStringLiteral("UPDATE List SET isLM_SLDJ = %1, isLM_Fml = %2 WHERE FID = %3 AND WBS = '1.2'")
                 .arg(c.sldj)
                 .arg(c.fml)
                 .arg(lx));
        File()->SetWBS(QStringLiteral("1.2"));
        EXPECT_EQ(TabKey(), QString::fromUtf8(c.tab));
        EXPECT_EQ(SG().LoadedLayout(), QString::fromUtf8(c.layout));
        EXPECT_EQ(P().strLoadedLayout, QString::fromUtf8(c.tab));
    }
    // The quota tab shows the file's own quota lines of the item (none here).
    EXPECT_EQ(P().datSelected->Recordset(), File()->rsSubList);
    EXPECT_EQ(SG().RowCount(), 0);
}

// A layout is loaded only when the tab's key differs from the one loaded last:
// a column width set by hand survives items of the same tab.
TEST_F(SubListTabs, ALayoutIsLoadedOnlyWhenTheTabChanges) {
    testsupport::ScriptedMsgBox boxes;
    Show("1.1");
    SG().Columns(2)->SetWidth(1234);
    Click("1.2");
    EXPECT_EQ(SG().Columns(2)->Width(), 1234);
    P().SelectTab(QStringLiteral("定额计算类"));
    EXPECT_EQ(SG().Columns(2)->Width(), 1234);
    P().SelectTab(QStringLiteral("列表计算类"));
    EXPECT_EQ(SG().Columns(2)->Caption(), QStringLiteral("计算式"));
    EXPECT_TRUE(SG().Columns(2)->Button());
    P().SelectTab(QStringLiteral("定额计算类"));
    EXPECT_EQ(SG().Columns(2)->Width(), 2000);
    EXPECT_EQ(SG().Columns(2)->Caption(), QStringLiteral("工程细目"));
}

// An item without a unit heads the column "单价", never with the unit of the
// item shown before it.
TEST_F(SubListTabs, TheUnitPriceColumnIsNamedAfterTheItemsUnit) {
    testsupport::ScriptedMsgBox boxes;
    Show("1.1");
    const struct {
        const char* unit;  // nullptr: Null
        const char16_t* caption;
    } cases[] = {{"m3/km", u"m3单价"}, {"km／处", u"km单价"}, {"m2", u"m2单价"}, {nullptr, u"单价"},
                 {"m3", u"m3单价"}, {"", u"单价"}, {nullptr, u"单价"}, {"t/km／处", u"t单价"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit ? c.unit : "Null");
        Exec(QStringLiteral("UPDATE List SET Unit = %1 WHERE FID = %2 AND WBS = '1.2'")
                 .arg(c.unit ? QStringLiteral("'%1'").arg(QString::fromUtf8(c.unit)) : QStringLiteral("NULL"))
                 .arg(lx));
        File()->SetWBS(QStringLiteral("1.2"));
        EXPECT_EQ(SG().Columns(8)->Caption(), QString::fromUtf16(c.caption));
    }
}

// Items directly under 15 (day work of a bid section) show "细目号" and hide
// the fee columns; the others the reverse, whatever the project kind.
TEST_F(SubListTabs, DayWorkItemsShowTheirItemNumberInsteadOfTheFeeColumns) {
    testsupport::ScriptedMsgBox boxes;
    Exec(QStringLiteral("UPDATE List SET isLM_SLDJ = 1 WHERE FID = %1 AND WBS IN ('1.1', '15.1')").arg(lx));
    Show("15.1");
    ASSERT_EQ(TabKey(), QStringLiteral("数量单价类"));
    for (bool dayWork : {true, false, true}) {
        SCOPED_TRACE(dayWork);
        File()->SetWBS(QString::fromLatin1(dayWork ? "15.1" : "1.1"));
        EXPECT_EQ(SG().Columns(QStringLiteral("细目号"))->Visible(), dayWork);
        for (const char16_t* caption : {u"取费类", u"技术装备费", u"计划利润", u"税金", u"备注"})
            EXPECT_EQ(SG().Columns(QString::fromUtf16(caption))->Visible(), !dayWork);
    }
}

TEST_F(SubListTabs, TheFeeCategoryListIsTheFeeRateFilesInItsOrder) {
    Line("1.1", 1, 1001001);
    Exec(QStringLiteral("UPDATE SubList SET FLNo = 7"));
    testsupport::ScriptedMsgBox boxes;
    Show("1.1");
    const grid::ValueItems& items = SG().Columns(5)->GetValueItems();
    QStringList texts;
    for (const grid::ValueItem& item : items.Items()) texts << item.value.ToString() + "=" + item.display;
    EXPECT_EQ(texts, (QStringList{"0=0)不计综合费", "1=1)一类", "2=2)二类", "7=7)七类"}));
    EXPECT_EQ(items.presentation, grid::ValuePresentation::ComboBox);
    EXPECT_TRUE(items.translate);
    EXPECT_EQ(items.maxComboItems, 7);
    EXPECT_EQ(SG().CellText(0, 5), QStringLiteral("7)七类"));
    // The quantity-times-price tab offers the same list.
    Exec(QStringLiteral("UPDATE List SET isLM_SLDJ = 1 WHERE FID = %1 AND WBS = '1.2'").arg(lx));
    Click("1.2");
    EXPECT_EQ(SG().Columns(QStringLiteral("取费类"))->GetValueItems().Count(), 4);
}

// No list while a file is being added or an import runs; the list kept is
// the one built before.
TEST_F(SubListTabs, NoListIsBuiltWhileAFileIsAddedOrAnImportRuns) {
    testsupport::ScriptedMsgBox boxes;
    Show("1.1");
    Exec(QStringLiteral("INSERT INTO List_FL (FID, Code, Name) VALUES (%1, 9, '九类')").arg(fl));
    basMain::gclsProject->mFiles_FL().Item(Key(9, fl))->List_Load();
    for (bool* flag : {&basMain::blnFileAdding, &basMain::blnImporting}) {
        *flag = true;
        P().SelectTab(QStringLiteral("定额计算类"));
        *flag = false;
        EXPECT_EQ(SG().Columns(5)->GetValueItems().Count(), 4);
    }
    P().SelectTab(QStringLiteral("定额计算类"));
    EXPECT_EQ(SG().Columns(5)->GetValueItems().Count(), 5);
}

// The shell host as the pane sees it, counting the requests to show the file
// property window (a modal window the test does not run).
class PropertyRecordingHost final : public ShellHost {
public:
    explicit PropertyRecordingHost(ShellHost& real) : real_(real) {}
    int propertyRequests = 0;
    void File_Properties() override { ++propertyRequests; }
    QString tbXS_Text() override { return real_.tbXS_Text(); }
    void Title_Set(const QString& text) override { real_.Title_Set(text); }
    void Status_SetSimple(bool simple) override { real_.Status_SetSimple(simple); }
    void Status_SetText(const QString& text) override { real_.Status_SetText(text); }
    QMenu* Menu_Popup(const QString& menuName) override { return real_.Menu_Popup(menuName); }
    QWidget* ActiveForm() override { return real_.ActiveForm(); }
    void Child_Show(QWidget* window) override { real_.Child_Show(window); }
    int Toolbar_Height() override { return real_.Toolbar_Height(); }
    void cbFX_SetVisible(bool visible) override { real_.cbFX_SetVisible(visible); }
    void chkDEShow_SetVisible(bool visible) override { real_.chkDEShow_SetVisible(visible); }
    void CustomMenuEnable(bool enable) override { real_.CustomMenuEnable(enable); }
    bool Menu_Visible(const QString& name) override { return real_.Menu_Visible(name); }
    bool Menu_Enabled(const QString& name) override { return real_.Menu_Enabled(name); }
    bool Menu_Checked(const QString& name) override { return real_.Menu_Checked(name); }
    void Menu_SetVisible(const QString& name, bool visible) override { real_.Menu_SetVisible(name, visible); }
    void Menu_SetEnabled(const QString& name, bool enabled) override { real_.Menu_SetEnabled(name, enabled); }
    void Menu_SetChecked(const QString& name, bool checked) override { real_.Menu_SetChecked(name, checked); }
    void Panes_Open() override { real_.Panes_Open(); }
    bool Panes_Exist() override { return real_.Panes_Exist(); }
    QObject* Pane_Window(Pane pane) override { return real_.Pane_Window(pane); }
    void Pane_Set(Pane pane, QObject* window) override { real_.Pane_Set(pane, window); }
    void Window_Hide(QObject* window) override { real_.Window_Hide(window); }
    void Window_Show(QObject* window) override { real_.Window_Show(window); }
    void Window_Unload(QObject* window) override { real_.Window_Unload(window); }
    void Project_Close() override { real_.Project_Close(); }

private:
    ShellHost& real_;
};

// A file without a fee-rate file: the message, and the property window opened
// only when the project has fee-rate files and the window is not shown; an
// empty fee-rate file: its message. Both keep the list as it was. The first
// case comes with the tab (the link changed), the others as the question
// asked again when the user goes to a quota line.
TEST_F(SubListTabs, AMissingOrEmptyFeeRateFileIsReportedAndTheListKept) {
    {
        testsupport::ScriptedMsgBox boxes;
        Show("1.1");
    }
    ShellHost& real = ShellHost_Get();
    PropertyRecordingHost host(real);
    ShellHost_Install(&host);
    const QString missing = QStringLiteral("请先建立并选择项目采用的综合费率文件！");
    SetProperty(lx, 1, QStringLiteral("综合费率文件"), 0);
    File()->Property_Load();
    const struct {
        bool windowShown;
        bool projectHasFeeRateFiles;
        int requests;
    } cases[] = {{false, true, 1}, {true, true, 0}, {false, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowShown << c.projectHasFeeRateFiles);
        host.propertyRequests = 0;
        basMain::Menu_SetChecked(QStringLiteral("mnuFileProperties"), c.windowShown);
        if (!c.projectHasFeeRateFiles)
            for (std::int32_t fid : {fl, feeRate}) basMain::gclsProject->mFiles_FL().File_Remove(Key(9, fid));
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(missing, vb::vbOK);
        if (&c == &cases[0])
            P().SelectTab(QStringLiteral("定额计算类"));
        else
            P().LoadFeeClassList(true);
        EXPECT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(host.propertyRequests, c.requests);
        EXPECT_EQ(SG().Columns(5)->GetValueItems().Count(), 4);
    }
    basMain::Menu_SetChecked(QStringLiteral("mnuFileProperties"), false);
    // An empty fee-rate file.
    const std::int32_t empty = NewFile(9, QStringLiteral("费率空"), pid);
    basMain::gclsProject->mFiles_FL().File_Add(Key(9, empty));
    SetProperty(lx, 1, QStringLiteral("综合费率文件"), empty);
    File()->Property_Load();
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("综合费率文件为空文件，请先建立并选择项目采用的综合费率文件！"), vb::vbOK);
        P().SelectTab(QStringLiteral("定额计算类"));
    }
    EXPECT_EQ(host.propertyRequests, 0);
    EXPECT_EQ(SG().Columns(5)->GetValueItems().Count(), 4);
    ShellHost_Install(&real);
}

// A file without a fee-rate file is asked for one once per opening: moving
// from item to item asks nothing more; typing a quota code into a line asks
// again; opening the file again after another asks again.
TEST_F(SubListTabs, AMissingFeeRateFileIsAskedOncePerOpening) {
    SetProperty(lx, 1, QStringLiteral("综合费率文件"), 0);
    const QString missing = QStringLiteral("请先建立并选择项目采用的综合费率文件！");
    basMain::Menu_SetChecked(QStringLiteral("mnuFileProperties"), true);  // no property window asked for
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(missing, vb::vbOK);
        Show("1.1");
        for (const char* wbs : {"1.2", "1.1", "1.2", "1.1"}) Click(wbs);
        EXPECT_EQ(boxes.Shown().size(), 1u);
    }
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(missing, vb::vbOK).Expect(QStringLiteral("找不到定额 12"), vb::vbOK);
        ASSERT_TRUE(SG().TypeInto(SG().RowCount(), 1, QStringLiteral("12")));
        EXPECT_FALSE(SG().CommitCell());
        EXPECT_EQ(boxes.Shown().size(), 2u);
        SG().CancelEdit();
    }
    {
        testsupport::ScriptedMsgBox boxes;
        Items(lx2, {"1", "1.1"});
        OpenFile(10, lx2);  // its fee-rate file is there: nothing asked
        Click("1.1");
        EXPECT_TRUE(boxes.Shown().empty());
        boxes.Expect(missing, vb::vbOK);
        OpenFile(10, lx);
        Click("1.2");
        EXPECT_EQ(boxes.Shown().size(), 1u);
    }
    basMain::Menu_SetChecked(QStringLiteral("mnuFileProperties"), false);
}

// A project kind without fee-rate files: no "取费类" on the quota tab, no
// list, no message; the quantity-times-price tab still shows its column.
TEST_F(SubListTabs, TheProposalEstimateHasNoFeeCategoryColumn) {
    const std::int32_t p6 = NewProject(6, QStringLiteral("P-6"));
    const std::int32_t route = NewFile(10, QStringLiteral("路线六"), p6);
    Items(route, {"1", "1.1", "1.2"});
    Exec(QStringLiteral("UPDATE List SET isLM_SLDJ = 1 WHERE FID = %1 AND WBS = '1.2'").arg(route));
    pid = p6;
    testsupport::ScriptedMsgBox boxes;  // no message about fee-rate files
    OpenFile(10, route);
    Click("1.1");
    ASSERT_EQ(TabKey(), QStringLiteral("定额计算类"));
    EXPECT_FALSE(SG().Columns(5)->Visible());
    EXPECT_EQ(SG().Columns(5)->GetValueItems().Count(), 0);
    Click("1.2");
    ASSERT_EQ(TabKey(), QStringLiteral("数量单价类"));
    EXPECT_TRUE(SG().Columns(QStringLiteral("取费类"))->Visible());
    Click("1.1");
    EXPECT_FALSE(SG().Columns(5)->Visible());
}

// An empty quota tab in a shown pane puts the cursor on the quota code.
TEST_F(SubListTabs, AnEmptyQuotaTabStartsOnTheQuotaCode) {
    testsupport::ScriptedMsgBox boxes;
    Show("1.1");
    ASSERT_TRUE(SubListShown());
    SG().SetCol(4);
    P().SelectTab(QStringLiteral("定额计算类"));
    EXPECT_EQ(SG().Col(), 1);
}

// A refused commit keeps the tab.
TEST_F(SubListTabs, ATabChangeWaitsForTheGridsCommit) {
    Line("1.1", 1, 1001001);
    testsupport::ScriptedMsgBox boxes;
    Show("1.1");
    Raw(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON SubList BEGIN SELECT RAISE(ABORT, '拒绝'); END"));
    ASSERT_TRUE(SG().TypeInto(0, 2, QStringLiteral("新名")));
    boxes.ExpectContaining(QStringLiteral("拒绝"), vb::vbOK);
    EXPECT_FALSE(P().tbSubList_XM->Select(QStringLiteral("列表计算类")));
    EXPECT_EQ(TabKey(), QStringLiteral("定额计算类"));
}

// The file's notice of a new fee-rate file, which the property window marks
// when the file's fee-rate file is chosen anew: the pane shows the quota tab
// again with the new file's fee categories.
TEST_F(SubListTabs, AChangedFeeRateFileRebuildsTheListOnTheFilesNotice) {
    testsupport::ScriptedMsgBox boxes;
    Show("1.1");
    ASSERT_EQ(TabKey(), QStringLiteral("定额计算类"));
    const std::int32_t other = NewFile(9, QStringLiteral("费率乙"), pid);
    Exec(QStringLiteral("INSERT INTO List_FL (FID, Code, Name) VALUES (%1, 3, '三类')").arg(other));
    basMain::gclsProject->mFiles_FL().File_Add(Key(9, other));
    SetProperty(lx, 1, QStringLiteral("综合费率文件"), other);
    File()->Property_Load();
    File()->Changes_Mark(clsFile_XX::Change::FeeRateFile);
    QStringList texts;
    for (const grid::ValueItem& item : SG().Columns(5)->GetValueItems().Items()) texts << item.display;
    EXPECT_EQ(texts, (QStringList{"0)不计综合费", "3)三类"}));
}

// The window in the bottom pane shows the item the file makes current: the
// sub-item pane takes the tab of the item's kind; with the library in the
// bottom pane the library binds the item's quota lines and the sub-item pane
// is not asked; with neither there, nothing changes.
TEST_F(SubListTabs, TheWindowInTheBottomPaneShowsTheItemMadeCurrent) {
    testsupport::ScriptedMsgBox boxes;
    Show("1.1");
    EXPECT_EQ(TabKey(), QStringLiteral("定额计算类"));
    Exec(QStringLiteral("UPDATE List SET isLM_Fml = 1 WHERE FID = %1 AND WBS = '1.2'").arg(lx));
    File()->rsList->Requery();
    File()->SetWBS(QStringLiteral("1.2"));
    EXPECT_EQ(TabKey(), QStringLiteral("列表计算类"));
    File()->SetWBS(QStringLiteral("1.1"));
    EXPECT_EQ(TabKey(), QStringLiteral("定额计算类"));
    EXPECT_EQ(frmSubList_XM::Instance().datSelected->Recordset(), File()->rsSubList);
    File()->SetWBS(QStringLiteral("1.2"));
    frmSubList_DE& library = frmSubList_DE::Instance();
    basMain::intDESelectTo = 3;
    library.Form_Activate();
    ShellHost_Get().Pane_Set(ShellHost::Pane::Bottom, &library);
    File()->SetWBS(QStringLiteral("1.1"));
    EXPECT_EQ(TabKey(), QStringLiteral("列表计算类"));  // the sub-item pane is not asked
    EXPECT_EQ(library.datSelected->Recordset(), File()->rsSubList);
    EXPECT_EQ(library.btnRemove->isEnabled(), File()->rsSubList->RecordCount() > 0);
    ShellHost_Get().Pane_Set(ShellHost::Pane::Bottom, nullptr);
    const auto bound = library.datSelected->Recordset();
    File()->SetWBS(QStringLiteral("1.2"));
    EXPECT_EQ(library.datSelected->Recordset(), bound);
    EXPECT_EQ(TabKey(), QStringLiteral("列表计算类"));
    delete &library;
}

}  // namespace
}  // namespace itemlisttest

// The file property window: the editor of each row type, the lists offered,
// the region filter of the fee-rate standards, the season tips, renaming, and
// what OK saves.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "project_gui/PropertyFixture.h"
#include "feerate_gui/frmFL23Comput.h"
#include "platform/grid/Controls.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/TreeView.h"
#include "platform/gui/FormGui.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_FL.h"
#include "project/clsFiles_XX.h"
#include "project_gui/frmProperty.h"
#include "support/ScriptedMsgBox.h"
#include "support/gui/GridMouse.h"

namespace projecttest {
namespace {

// A list entry picked in a sheet's row and the value OK stores for it.
struct ListPick {
    int row;
    const char16_t* entry;
    double stored;
};
// The picks made in one file's sheet (its tree root and FID).
struct SheetPicks {
    const char* root;
    std::int32_t fid;
    std::vector<ListPick> cases;
};

const QString kPickFromList = QStringLiteral("请点击右边下拉按钮，从列表框选择！");
const QString kNotANumber = QStringLiteral("请在英文或中文半角状态下输入数值！");

// The window opens wholly on the screen's free area, its title bar counted;
// with no main window it stands in the middle of the screen.
TEST_F(PropertyTest, TheWindowOpensWhollyOnTheScreen) {
    frmProperty& form = frmProperty::Instance();
    form.show();
    QCoreApplication::processEvents();
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    const int title = form.frameGeometry().height() > form.height()
                          ? 0
                          : form.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QRect outer = form.frameGeometry().adjusted(0, -title, 0, 0);
    EXPECT_GE(outer.left(), free.left());
    EXPECT_GE(outer.top(), free.top());
    EXPECT_LE(outer.right(), free.right());
    EXPECT_LE(outer.bottom(), free.bottom());
    EXPECT_LE(std::abs(outer.center().x() - free.center().x()), 1);
    EXPECT_LE(std::abs(outer.center().y() - free.center().y()), 1);
}

TEST_F(PropertyTest, ShowsTheSelectedFilesNameAndSheet) {
    frmProperty& form = Show(QStringLiteral("R路线"), route);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("属性表"));
    EXPECT_EQ(form.btnOK->toolTip(), QStringLiteral("选入"));
    EXPECT_EQ(form.tbName->Text(), QStringLiteral("路线一"));
    EXPECT_EQ(Grid().RowCount(), 19);
    EXPECT_EQ(Grid().CellText(kDJFile, 0), QStringLiteral("预算单价文件"));
    EXPECT_EQ(Grid().CellText(kRoadClass, 0), QStringLiteral("公路等级"));
    // The grid edits the file's own array.
    EXPECT_EQ(Grid().Array(), basMain::gclsProject->mFiles_XX().SelectedFile()->PropertyArray);
}

// The editor follows the row's type: lists with a button for choices, typed
// numbers without one, "i) name" of the project's files, "position) name" of
// the registered standards.
TEST_F(PropertyTest, EachRowTypeGetsItsEditor) {
    Show(QStringLiteral("R路线"), route);
    EXPECT_TRUE(ButtonOn(kRoadClass));
    const QStringList classes = ListOf(kRoadClass);
    ASSERT_FALSE(classes.isEmpty());
    auto opts = Db().OpenRecordset(
        QStringLiteral("SELECT PValue, Name FROM ParamOpt WHERE TableNo = 1 AND Row = 4 ORDER BY PValue"),
        dao::dbOpenSnapshot);
    QStringList expected;
    for (; !opts->IsEOF(); opts->MoveNext())
        expected << opts->Fields(0).Value().ToString() + QStringLiteral(") ") + opts->Fields(1).Value().ToString();
    EXPECT_EQ(classes, expected);
    EXPECT_EQ(Grid().Columns(1)->GetValueItems().maxComboItems, 20);

    EXPECT_FALSE(ButtonOn(kLength));
    EXPECT_EQ(ListOf(kDJFile), (QStringList{QStringLiteral("1) 单价甲"), QStringLiteral("2) 单价乙")}));
    EXPECT_EQ(ListOf(kFLFile), QStringList{QStringLiteral("1) 费率甲")});
    EXPECT_TRUE(ButtonOn(kProgressive));
    EXPECT_EQ(ListOf(kProgressive), (QStringList{QStringLiteral("0) 监理费累进办法（示例）"),
                                                 QStringLiteral("1) 建设单位管理费累进办法（示例一）"),
                                                 QStringLiteral("2) 建设单位管理费累进办法（示例二）")}));
}

// A text that is no number is refused with the sheet's words and, on the next
// line, the row and the text; a number outside the row's range with the range.
TEST_F(PropertyTest, NumbersAreTypedAndChecked) {
    Show(QStringLiteral("R路线"), route);
    testsupport::ScriptedMsgBox boxes;
    const QString row = Grid().CellText(kLength, 0);
    boxes.Expect(kNotANumber + QStringLiteral("\n“") + row + QStringLiteral("”的值“12,5km”不是数值。"), vb::vbOK);
    ASSERT_TRUE(Grid().TypeInto(kLength, 1, QStringLiteral("12,5km")));
    EXPECT_FALSE(Grid().CommitCell());
    EXPECT_TRUE(Grid().EditActive());
    Grid().CancelEdit();
    boxes.Expect(QStringLiteral("输入的数字超出允许的范围，请重新输入！\n“") + row +
                     QStringLiteral("”的值“99999999999”超出允许的范围（0～1000000000）。"),
                 vb::vbOK);
    ASSERT_TRUE(Grid().TypeInto(kLength, 1, QStringLiteral("99999999999")));
    EXPECT_FALSE(Grid().CommitCell());
    Grid().CancelEdit();
    ASSERT_TRUE(Grid().TypeInto(kLength, 1, QStringLiteral("12.5")));
    EXPECT_TRUE(Grid().CommitCell());
    EXPECT_EQ(boxes.Pending(), 0);
}

TEST_F(PropertyTest, TypingInAListRowIsRefused) {
    Show(QStringLiteral("R路线"), route);
    const QString before = Grid().CellText(kRoadClass, 1);
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(kPickFromList, vb::vbOK);
    ASSERT_TRUE(Grid().MoveTo(kRoadClass, 1));
    Grid().TypeText(QStringLiteral("3"));
    EXPECT_EQ(Grid().CellText(kRoadClass, 1), before);
}

// A mouse user opens a list row with the button of its value cell, as the
// message for a typed key tells: every row whose type offers a list (the
// project's unit-price and fee-rate files, an option such as the road class, a
// registered standard) shows the button, a click on it opens the list, and the
// entry clicked there is what OK stores. A click on the cell itself only makes
// the row current.
TEST_F(PropertyTest, TheButtonOfEveryListRowOpensItsListAndTheEntryChosenIsStored) {
    const auto fl2 = NewFile(9, QStringLiteral("费率乙"), 0);
    const auto scale = AddFile(17, QStringLiteral("累进办法二"));
    frmProperty& form = Show(QStringLiteral("R路线"), route);
    form.show();
    const QStringList classes = ListOf(kRoadClass);
    ASSERT_GE(classes.size(), 2);
    ASSERT_TRUE(Grid().MoveTo(kLength, 0));
    const struct {
        int row;
        QString entry;
    } cases[] = {{kDJFile, QStringLiteral("2) 单价乙")},
                 {kFLFile, QStringLiteral("2) 费率乙")},
                 {kRoadClass, classes.last()},
                 {kProgressive, QStringLiteral("3) 累进办法二")}};
    for (const auto& c : cases) {
        testsupport::ClickCell(Grid(), c.row, 1);
        ASSERT_EQ(Grid().Row(), c.row);
        ASSERT_EQ(Grid().Col(), 1);
        EXPECT_EQ(testsupport::OpenList(Grid()), nullptr) << c.row;
        EXPECT_TRUE(Grid().Columns(1)->Button()) << c.row;
        testsupport::ClickCellButton(Grid());
        ASSERT_NE(testsupport::OpenList(Grid()), nullptr) << "row " << c.row << ": the button opened no list";
        ASSERT_TRUE(testsupport::ChooseInOpenList(Grid(), c.entry)) << c.entry.toStdString();
        EXPECT_EQ(Grid().CellText(c.row, 1), c.entry);
    }
    form.btnOK->click();
    EXPECT_EQ(Property(route, kDJFile), dj2);
    EXPECT_EQ(Property(route, kFLFile), fl2);
    EXPECT_EQ(Property(route, kRoadClass), classes.last().section(QLatin1Char(')'), 0, 0).toDouble());
    EXPECT_EQ(Property(route, kProgressive), scale);
}

// Every list row of a fee-rate sheet and of a route sheet, worked with the
// mouse: a click on the value cell, a click on its button (shown whole, left
// of the scroll bar), a click on the entry. The cell shows the entry at once,
// the cursor stays on its row, and OK stores the entry's value: the number
// before ")" for a choice, the file's or standard's FID for a file row. The
// region comes first: it sets the classes of the rows below it, which are
// then picked over.
TEST_F(PropertyTest, APickInEachListRowIsShownAndStoredByOK) {
    const auto fl2 = NewFile(9, QStringLiteral("费率乙"), 0);
    const std::int32_t flStandard = FidOf(u"费率标准（示例）");
    const std::int32_t supervision = FidOf(u"监理费累进办法（示例）");
    const std::int32_t management = FidOf(u"建设单位管理费累进办法（示例二）");
    const SheetPicks sheets[] = {
        {"R费率", fl,
         {{kRegion, u"3) 辽宁", 3}, {kStandard, u"0) 费率标准（示例）", double(flStandard)},
          {kWinter, u"2) 冬二区", 2}, {kRain, u"3) Ⅲ区", 3}, {4, u"2) 海拔2501～3000m", 2}, {5, u"1) 计", 1},
          {6, u"2) 昼夜双向行车101～500辆", 2}, {7, u"0) 不计", 0}, {8, u"3) 三类地区", 3}, {9, u"2) 二类地区", 2},
          {11, u"2) 二类", 2}, {12, u"3) 二区", 3}, {14, u"0) 上级管理费扣减", 0}, {15, u"1) 计", 1},
          {16, u"3) 三类地区", 3}, {17, u"0) 共享（各项目均可选用）", 0}}},
        {"R路线", route,
         {{kDJFile, u"2) 单价乙", double(dj2)}, {kFLFile, u"2) 费率乙", double(fl2)}, {kRoadClass, u"0) 高速公路", 0},
          {5, u"1) 改建", 1}, {6, u"1) 山岭重丘", 1}, {7, u"3) 辽宁", 3},
          {kProgressive, u"2) 建设单位管理费累进办法（示例二）", double(management)},
          {18, u"0) 监理费累进办法（示例）", double(supervision)}}},
    };
    for (const auto& sheet : sheets) {
        SCOPED_TRACE(sheet.root);
        frmProperty& form = Show(QString::fromUtf8(sheet.root), sheet.fid);
        // Short enough for the rows to need the vertical scroll bar.
        form.resize(form.width(), basMain::Twips_ToPixels(4000));
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        grid::GridView* view = testsupport::ViewOf(Grid(), 1);
        ASSERT_TRUE(view);
        for (const ListPick& c : sheet.cases) {
            const QString entry = QString::fromUtf16(c.entry);
            SCOPED_TRACE(entry.toStdString());
            testsupport::ClickCell(Grid(), c.row, 1);
            ASSERT_EQ(Grid().Row(), c.row);
            const QRect cell = view->visualRect(Grid().Model()->index(c.row, 1));
            EXPECT_TRUE(view->verticalScrollBar()->isVisible());
            // Both columns fit beside the scroll bar: nothing to scroll sideways.
            EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
            EXPECT_TRUE(view->viewport()->rect().contains(grid::GridDelegate::ButtonRect(cell)))
                << "the button is cut at the view's edge: " << cell.right() << " of " << view->viewport()->width();
            testsupport::ClickCellButton(Grid());
            ASSERT_NE(testsupport::OpenList(Grid()), nullptr);
            ASSERT_TRUE(testsupport::ChooseInOpenList(Grid(), entry));
            EXPECT_EQ(Grid().CellText(c.row, 1), entry);
            EXPECT_EQ(Grid().Row(), c.row);
        }
        form.btnOK->click();
        for (const ListPick& c : sheet.cases) {
            EXPECT_EQ(Property(sheet.fid, c.row), c.stored) << sheet.root << " row " << c.row;
        }
    }
}

// OK saves: a typed number, the option number of a choice, the FID of the
// unit-price file at the chosen position and of the chosen standard; a file
// row left alone keeps its value.
TEST_F(PropertyTest, OKSavesTheSheetByRowType) {
    const auto scale = AddFile(17, QStringLiteral("累进办法二"));
    frmProperty& form = Show(QStringLiteral("R路线"), route);
    ASSERT_TRUE(Grid().TypeInto(kLength, 1, QStringLiteral("12.5")));
    ASSERT_TRUE(Grid().CommitCell());
    const QStringList classes = ListOf(kRoadClass);
    ASSERT_GE(classes.size(), 2);
    Pick(kRoadClass, classes.last());
    Pick(kDJFile, QStringLiteral("2) 单价乙"));
    Pick(kProgressive, QStringLiteral("3) 累进办法二"));
    EXPECT_EQ(Property(route, kDJFile), dj1);  // nothing is written before OK
    form.btnOK->click();
    EXPECT_FALSE(frmProperty::Exists());
    EXPECT_EQ(Property(route, kLength), 12.5);
    EXPECT_EQ(Property(route, kRoadClass), classes.last().section(QLatin1Char(')'), 0, 0).toDouble());
    EXPECT_EQ(Property(route, kDJFile), dj2);
    EXPECT_EQ(Property(route, kProgressive), scale);
    EXPECT_EQ(Property(route, kFLFile), fl);
}

// The fee-rate file chosen while the item list is open is saved at once, and
// the file tells the sub-item pane so.
TEST_F(PropertyTest, AFeeRateFileChosenWithTheItemListOpenIsSavedAtOnce) {
    const auto fl2 = NewFile(9, QStringLiteral("费率乙"), 0);
    Show(QStringLiteral("R路线"), route);
    const std::shared_ptr<clsFile_XX> file =
        basMain::gclsProject->mFiles_XX().Item(QStringLiteral("R路线") + QString::number(route));
    ASSERT_TRUE(file);
    QSignalSpy told(file.get(), &clsFile_XX::FeeRateFileChanged);
    basMain::intDESelectTo = 3;
    Pick(kFLFile, QStringLiteral("2) 费率乙"));
    EXPECT_EQ(Property(route, kFLFile), fl2);
    EXPECT_EQ(told.count(), 1);
}

// A unit-price file's fee-rate row waits for OK: no item list is open.
TEST_F(PropertyTest, AUnitPriceFilesFeeRateRowWaitsForOK) {
    const auto fl2 = NewFile(9, QStringLiteral("费率乙"), 0);
    frmProperty& form = Show(QStringLiteral("R单价"), dj1);
    const int row = 1;  // "高原生产费率文件", type 9
    Pick(row, QStringLiteral("2) 费率乙"));
    EXPECT_EQ(Property(dj1, row), 0);
    form.btnOK->click();
    EXPECT_EQ(Property(dj1, row), fl2);
}

// A save that fails shows the error's description; the window stays open and
// nothing of the sheet is stored.
TEST_F(PropertyTest, AFailingSaveIsShownAndTheWindowStaysOpen) {
    const auto fl2 = NewFile(9, QStringLiteral("费率乙"), 0);
    frmProperty& form = Show(QStringLiteral("R单价"), dj1);
    const int row = 1;  // "高原生产费率文件", type 9
    Pick(row, QStringLiteral("2) 费率乙"));
    Exec(QStringLiteral("ALTER TABLE Propertys RENAME TO Propertys_Away"));
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.ExpectContaining(QStringLiteral("Propertys"), vb::vbOK);
        form.btnOK->click();
    }
    EXPECT_TRUE(frmProperty::Exists());
    Exec(QStringLiteral("ALTER TABLE Propertys_Away RENAME TO Propertys"));
    EXPECT_EQ(Property(dj1, row), 0);
    form.btnOK->click();
    EXPECT_FALSE(frmProperty::Exists());
    EXPECT_EQ(Property(dj1, row), fl2);
}

TEST_F(PropertyTest, OKWithARootSelectedSavesNothing) {
    frmProperty& form = Show(QStringLiteral("R路线"), route);
    ASSERT_TRUE(Grid().TypeInto(kLength, 1, QStringLiteral("99")));
    ASSERT_TRUE(Grid().CommitCell());
    tree.SetSelectedItem(tree.Node(QStringLiteral("R路线")));
    form.btnOK->click();
    EXPECT_FALSE(frmProperty::Exists());
    EXPECT_EQ(Property(route, kLength), 0);
}

// Until a region row is entered every fee-rate standard is offered; a region
// of 厦门 offers the built-in standard and those of 福建, the shipped sample
// regional standard among them.
TEST_F(PropertyTest, TheRegionFiltersTheFeeRateStandards) {
    frmProperty& form = Show(QStringLiteral("R费率"), fl);
    EXPECT_TRUE(form.strRegion.isEmpty());
    EXPECT_EQ(ListOf(kStandard),
              (QStringList{QStringLiteral("0) 费率标准（示例）"), QStringLiteral("1) 福建地区费率标准（示例）"),
                           QStringLiteral("2) 福建费率标准"), QStringLiteral("3) 广东费率标准")}));
    Pick(kRegion, QStringLiteral("30) 厦门"));
    EXPECT_EQ(form.strRegion, QStringLiteral("福建"));
    EXPECT_EQ(Grid().Array()->Value(kRegion, 2).ToDouble(), 30);
    EXPECT_EQ(ListOf(kStandard),
              (QStringList{QStringLiteral("0) 费率标准（示例）"), QStringLiteral("1) 福建地区费率标准（示例）"),
                           QStringLiteral("2) 福建费率标准")}));
    Pick(kStandard, QStringLiteral("2) 福建费率标准"));
    EXPECT_EQ(Grid().Array()->Value(kStandard, 2).ToInt(), fujian);
    // OK takes the rates from the chosen standard, which holds no rows here:
    // the first parameter that needs one is reported.
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("'施工辅助'参数选择错误，可能是更换费率标准后缺少原选项，请更正后再保存！"), vb::vbOK);
    form.btnOK->click();
    EXPECT_EQ(Property(fl, kRegion), 30);
    EXPECT_EQ(Property(fl, kStandard), fujian);
}

TEST_F(PropertyTest, SpecialZonesCountWithTheirProvince) {
    const struct {
        const char* pick;
        const char* region;
    } cases[] = {{"31) 深圳", "广东"}, {"33) 汕头", "广东"}, {"11) 福建", "福建"}, {"2) 河北", "河北"}};
    frmProperty& form = Show(QStringLiteral("R费率"), fl);
    for (const auto& c : cases) {
        Pick(kRegion, QString::fromUtf8(c.pick));
        EXPECT_EQ(form.strRegion, QString::fromUtf8(c.region)) << c.pick;
    }
}

// The season rows' tips come from TipText_FL by the region value in the first row.
TEST_F(PropertyTest, SeasonRowsShowTheRegionsTips) {
    Exec(QStringLiteral("UPDATE TipText_FL SET Tip_DJ = '冬一区', Tip_YJ = NULL WHERE DQNo = 2"));
    frmProperty& form = Show(QStringLiteral("R费率"), fl);
    ASSERT_EQ(Grid().Array()->Value(kRegion, 2).ToDouble(), 2);
    const int first = Grid().FirstRow();
    EXPECT_EQ(form.tdbgProperty_FetchCellTips(kWinter - first), QStringLiteral("冬一区"));
    EXPECT_EQ(form.tdbgProperty_FetchCellTips(kRain - first), QString());
    EXPECT_EQ(form.tdbgProperty_FetchCellTips(kStandard - first), QString());
    EXPECT_EQ(form.tdbgProperty_FetchCellTips(-1), QString());
    Grid().Array()->SetValue(kRegion, 2, platform::Variant(5.0));
    EXPECT_EQ(form.tdbgProperty_FetchCellTips(kWinter - first), QStringLiteral("黑龙江（示例）：全境按冬三区计"));
    Grid().Array()->SetValue(kRegion, 2, platform::Variant(40.0));  // no such region
    EXPECT_EQ(form.tdbgProperty_FetchCellTips(kWinter - first), QString());
}

// The food-transport mileage row takes typed numbers and has a button.
TEST_F(PropertyTest, TheMileageRowIsTypedWithAButton) {
    frmProperty& form = Show(QStringLiteral("R费率"), fl);
    EXPECT_TRUE(ButtonOn(kMileage));
    EXPECT_TRUE(ListOf(kMileage).isEmpty());
    // The mileage dialog: 5.75 km for grain and 80 for vegetables give 12.345.
    frmFL23Comput::Runner() = [](frmFL23Comput& d) {
        const char* km[] = {"5.75", "0", "80", "0"};
        for (int i = 0; i < 4; ++i) d.tbIn[i]->setText(QString::fromLatin1(km[i]));
        d.btnOK->click();
    };
    ASSERT_TRUE(Grid().PressButton());
    frmFL23Comput::Runner() = nullptr;
    ASSERT_TRUE(Grid().CommitCell());
    EXPECT_EQ(Grid().CellText(kMileage, 1), QStringLiteral("12.35"));
    form.btnOK->click();
    EXPECT_DOUBLE_EQ(Property(fl, kMileage), 12.35);
}

// A name confirmed in the name box renames the file at once; a quota library keeps its name.
TEST_F(PropertyTest, TheNameBoxRenamesTheFile) {
    frmProperty& form = Show(QStringLiteral("R单价"), dj2);
    form.tbName->SetText(QStringLiteral("单价丙"));
    QTest::keyClick(form.tbName, Qt::Key_Return);
    EXPECT_EQ(Name(dj2), QStringLiteral("单价丙"));
    EXPECT_EQ(tree.Node(QStringLiteral("R单价%1").arg(dj2)).Text(), QStringLiteral("单价丙"));
    frmProperty::Unload();  // closing without OK keeps the new name
    EXPECT_EQ(Name(dj2), QStringLiteral("单价丙"));
}

// Keys typed into the name box rename nothing until the user confirms the
// name: with Enter, by leaving the box with Tab, or with √. Until then the
// file and its node keep the old name.
TEST_F(PropertyTest, TheNameBoxRenamesOnlyWhenTheNameIsConfirmed) {
    enum class Confirm { Enter, LeaveWithTab, OK };
    const struct {
        Confirm confirm;
        const char16_t* name;
    } cases[] = {{Confirm::Enter, u"单价丙"}, {Confirm::LeaveWithTab, u"单价丁"}, {Confirm::OK, u"单价戊"}};
    for (const auto& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        SCOPED_TRACE(name.toStdString());
        const QString before = Name(dj2);
        frmProperty& form = Show(QStringLiteral("R单价"), dj2);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QTest::mouseClick(form.tbName, Qt::LeftButton);
        ASSERT_TRUE(form.tbName->hasFocus());
        form.tbName->selectAll();
        testsupport::TypeKeys(form.tbName, name);
        EXPECT_EQ(form.tbName->Text(), name);
        EXPECT_EQ(Name(dj2), before);
        EXPECT_EQ(tree.Node(QStringLiteral("R单价%1").arg(dj2)).Text(), before);
        switch (c.confirm) {
            case Confirm::Enter: QTest::keyClick(form.tbName, Qt::Key_Return); break;
            case Confirm::LeaveWithTab: QTest::keyClick(form.tbName, Qt::Key_Tab); break;
            case Confirm::OK: QTest::mouseClick(form.btnOK, Qt::LeftButton); break;
        }
        EXPECT_EQ(Name(dj2), name);
        EXPECT_EQ(tree.Node(QStringLiteral("R单价%1").arg(dj2)).Text(), name);
        frmProperty::Unload();
    }
}

// An empty name is refused with the name box's message, as a name with a
// character no file name takes is; the box shows the name again.
TEST_F(PropertyTest, AnEmptyNameIsRefusedWithAMessage) {
    frmProperty& form = Show(QStringLiteral("R单价"), dj2);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::mouseClick(form.tbName, Qt::LeftButton);
    form.tbName->selectAll();
    QTest::keyClick(form.tbName, Qt::Key_Delete);
    ASSERT_EQ(form.tbName->Text(), QString());
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("文件名称为空、过长或含有不能用于文件名的字符（\\/:*?\"<>|），请改名！"), vb::vbOK);
    QTest::keyClick(form.tbName, Qt::Key_Return);
    EXPECT_EQ(form.tbName->Text(), QStringLiteral("单价乙"));
    EXPECT_EQ(Name(dj2), QStringLiteral("单价乙"));
}

// A sheet that opens while the user is typing elsewhere takes the keys into
// its grid, on the value column: the name box does not get them and the file
// keeps its name; the first row's value is chosen from its list, as a key
// typed there is told.
TEST_F(PropertyTest, TheSheetOpensWithTheFocusOnItsGrid) {
    Show(QStringLiteral("R路线"), route);
    frmProperty::Unload();
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("请点击右边下拉按钮，从列表框选择！"), vb::vbOK);
    QString focused;
    bool onGrid = false, active = false;
    QTimer::singleShot(0, [&focused, &onGrid, &active] {
        frmProperty& form = frmProperty::Instance();
        active = QTest::qWaitForWindowActive(&form);
        QWidget* focus = QApplication::focusWidget();
        if (focus) {
            focused = QString::fromLatin1(focus->metaObject()->className()) + QLatin1Char(' ') + focus->objectName();
            onGrid = focus == form.tdbgProperty || form.tdbgProperty->isAncestorOf(focus);
            QTest::keyClick(focus, '9');
        }
        form.close();
    });
    basProperty::Property_Show();
    EXPECT_TRUE(active);
    EXPECT_TRUE(onGrid) << "the keys go to " << focused.toStdString();
    EXPECT_EQ(Name(route), QStringLiteral("路线一"));
    EXPECT_EQ(tree.Node(QStringLiteral("R路线%1").arg(route)).Text(), QStringLiteral("路线一"));
}

// F4 and Alt+Down open the list of the current row, as the cell's button
// does; the entry chosen there is what OK stores.
TEST_F(PropertyTest, FourAndAltDownOpenTheCurrentRowsList) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char16_t* entry;
        double stored;
    } cases[] = {{Qt::Key_F4, Qt::NoModifier, u"0) 高速公路", 0}, {Qt::Key_Down, Qt::AltModifier, u"1) 一级公路", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.entry).toStdString());
        frmProperty& form = Show(QStringLiteral("R路线"), route);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        testsupport::ClickCell(Grid(), kRoadClass, 1);
        ASSERT_EQ(Grid().Row(), kRoadClass);
        ASSERT_EQ(testsupport::OpenList(Grid()), nullptr);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, c.key, c.modifiers);
        ASSERT_NE(testsupport::OpenList(Grid()), nullptr);
        ASSERT_TRUE(testsupport::ChooseInOpenList(Grid(), QString::fromUtf16(c.entry)));
        QTest::mouseClick(form.btnOK, Qt::LeftButton);
        EXPECT_EQ(Property(route, kRoadClass), c.stored);
    }
}

// Every list row of a fee-rate sheet and of a route sheet, worked by the
// keyboard alone, as the mouse works it in the test above: Down to the row, F4
// opens its list (Right first from the name column), Down/Up to the entry,
// Enter takes it; Tab goes on from the
// grid to √ and Space presses it. The sheet stores what the mouse stores.
TEST_F(PropertyTest, APickByTheKeysInEachListRowIsStoredByOKReachedByTab) {
    const auto fl2 = NewFile(9, QStringLiteral("费率乙"), 0);
    const std::int32_t flStandard = FidOf(u"费率标准（示例）");
    const std::int32_t management = FidOf(u"建设单位管理费累进办法（示例二）");
    const SheetPicks sheets[] = {
        {"R费率", fl,
         {{kRegion, u"3) 辽宁", 3}, {kStandard, u"0) 费率标准（示例）", double(flStandard)},
          {kWinter, u"2) 冬二区", 2}, {kRain, u"3) Ⅲ区", 3}, {5, u"1) 计", 1}, {7, u"0) 不计", 0},
          {9, u"2) 二类地区", 2}, {14, u"0) 上级管理费扣减", 0}, {16, u"3) 三类地区", 3}}},
        {"R路线", route,
         {{kDJFile, u"2) 单价乙", double(dj2)}, {kFLFile, u"2) 费率乙", double(fl2)}, {kRoadClass, u"1) 一级公路", 1},
          {5, u"1) 改建", 1}, {kProgressive, u"2) 建设单位管理费累进办法（示例二）", double(management)}}},
    };
    auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ASSERT_TRUE(testsupport::PressKey(k, modifiers)) << "no widget takes the key";
    };
    for (const auto& sheet : sheets) {
        SCOPED_TRACE(sheet.root);
        frmProperty& form = Show(QString::fromUtf8(sheet.root), sheet.fid);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        ASSERT_TRUE(form.tdbgProperty->isAncestorOf(QApplication::focusWidget()));
        for (const ListPick& c : sheet.cases) {
            const QString entry = QString::fromUtf16(c.entry);
            SCOPED_TRACE(entry.toStdString());
            for (int i = 0; i < 40 && Grid().Row() != c.row; ++i) key(Grid().Row() < c.row ? Qt::Key_Down : Qt::Key_Up);
            ASSERT_EQ(Grid().Row(), c.row);
            if (Grid().Col() == 0) key(Qt::Key_Right);  // from the name to the value
            ASSERT_EQ(Grid().Col(), 1);
            key(Qt::Key_F4);
            QComboBox* list = testsupport::OpenList(Grid());
            ASSERT_NE(list, nullptr) << "F4 opened no list";
            const int at = list->findText(entry);
            ASSERT_GE(at, 0);
            for (int i = 0; i < 40 && list->view()->currentIndex().row() != at; ++i)
                key(list->view()->currentIndex().row() < at ? Qt::Key_Down : Qt::Key_Up);
            ASSERT_EQ(list->view()->currentIndex().row(), at);
            key(Qt::Key_Return);
            EXPECT_EQ(testsupport::OpenList(Grid()), nullptr);
            EXPECT_EQ(Grid().CellText(c.row, 1), entry);
            EXPECT_EQ(Grid().Row(), c.row);
        }
        for (int i = 0; i < 10 && QApplication::focusWidget() != form.btnOK; ++i) key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), form.btnOK) << "Tab does not reach √";
        key(Qt::Key_Space);
        EXPECT_FALSE(frmProperty::Exists());
        for (const ListPick& c : sheet.cases) EXPECT_EQ(Property(sheet.fid, c.row), c.stored) << sheet.root << " row " << c.row;
        // The sheet keeps the name of a file picked, not the list's "2) "
        // before it: the property table prints what a reopened sheet shows.
        if (sheet.fid == route) {
            const std::shared_ptr<clsFile_XX> file =
                basMain::gclsProject->mFiles_XX().Item(QStringLiteral("R路线") + QString::number(route));
            ASSERT_TRUE(file);
            EXPECT_EQ(file->PropertyArray->Text(kDJFile, 1), QStringLiteral("单价乙"));
            EXPECT_EQ(file->PropertyArray->Text(kFLFile, 1), QStringLiteral("费率乙"));
        }
    }
}

// The progressive scales of a cost file show the scale in force when the
// sheet opens, whether or not one was picked since the program started; OK
// keeps them.
TEST_F(PropertyTest, TheProgressiveScaleRowsShowTheScaleInForce) {
    const struct {
        int row;
        const char16_t* scale;
    } cases[] = {{kProgressive, u"建设单位管理费累进办法（示例二）"}, {18, u"监理费累进办法（示例）"}};
    for (const auto& c : cases) {
        Exec(QStringLiteral("UPDATE Propertys SET PValue = %1 WHERE FID = %2 AND Row = %3")
                 .arg(FidOf(c.scale))
                 .arg(route)
                 .arg(c.row));
    }
    frmProperty& form = Show(QStringLiteral("R路线"), route);
    form.show();
    for (const auto& c : cases) EXPECT_EQ(Grid().CellText(c.row, 1), QString::fromUtf16(c.scale)) << c.row;
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
    for (const auto& c : cases) EXPECT_EQ(Property(route, c.row), FidOf(c.scale)) << c.row;
}

// The region of a fee-rate sheet sets the rows it decides (the classes of the
// winter and rain fee items) and leaves alone what the user picked or typed
// before it in the other rows: OK stores those picks.
TEST_F(PropertyTest, ARegionChosenAfterOtherPicksKeepsThemAndSetsOnlyTheRowsItDecides) {
    enum { kWinterClass = 8, kRainClass = 11 };
    frmProperty& form = Show(QStringLiteral("R费率"), fl);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto pick = [this](int row, const QString& entry) {
        testsupport::ClickCell(Grid(), row, 1);
        ASSERT_EQ(Grid().Row(), row);
        testsupport::ClickCellButton(Grid());
        ASSERT_TRUE(testsupport::ChooseInOpenList(Grid(), entry)) << entry.toStdString();
    };
    pick(kStandard, QStringLiteral("0) 费率标准（示例）"));
    pick(kWinter, QStringLiteral("2) 冬二区"));
    pick(kRain, QStringLiteral("3) Ⅲ区"));
    testsupport::ClickCell(Grid(), kMileage, 1);
    testsupport::TypeIntoCurrentCell(Grid(), QStringLiteral("12.5"));
    pick(kRegion, QStringLiteral("24) 青海"));
    EXPECT_EQ(Grid().CellText(kWinter, 1), QStringLiteral("2) 冬二区"));
    EXPECT_EQ(Grid().CellText(kRain, 1), QStringLiteral("3) Ⅲ区"));
    EXPECT_EQ(Grid().CellText(kMileage, 1), QStringLiteral("12.5"));
    EXPECT_EQ(Grid().CellText(kWinterClass, 1), QStringLiteral("3) 三类地区"));
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
    EXPECT_EQ(Property(fl, kRegion), 24);
    EXPECT_EQ(Property(fl, kWinter), 2);
    EXPECT_EQ(Property(fl, kRain), 3);
    EXPECT_EQ(Property(fl, kMileage), 12.5);
    EXPECT_EQ(Property(fl, kWinterClass), 3);
    EXPECT_EQ(Property(fl, kRainClass), 2);
}

TEST_F(PropertyTest, AQuotaLibraryKeepsItsName) {
    const auto library = AddFile(1, QStringLiteral("补充定额"));
    Link(pid, library, 1);
    testsupport::ScriptedMsgBox boxes;
    boxes.ExpectContaining(QStringLiteral("补充定额.DE1不存在，软件复制定额模板！"), vb::vbOK);
    clsProject& project = OpenProject();
    const QString key = QStringLiteral("R定额%1").arg(library);
    tree.SetSelectedItem(tree.Node(key));
    project.mFiles_DE().SelectedFile_Set(key);
    frmProperty& form = frmProperty::Instance();
    project.Property_Load(form);
    EXPECT_EQ(form.tbName->Text(), QStringLiteral("补充定额"));
    boxes.Expect(QStringLiteral("不允许更改定额标准的名称！"), vb::vbOK);
    form.tbName->SetText(QStringLiteral("改名"));
    QTest::keyClick(form.tbName, Qt::Key_Return);
    EXPECT_EQ(form.tbName->Text(), QStringLiteral("补充定额"));
    EXPECT_EQ(Name(library), QStringLiteral("补充定额"));
    form.btnOK->click();
    EXPECT_FALSE(frmProperty::Exists());
}

}  // namespace
}  // namespace projecttest

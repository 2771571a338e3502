#include <gtest/gtest.h>

#include <qpa/qwindowsysteminterface.h>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "feerate/clsFile_FL.h"
#include "feerate_gui/frmFL23Comput.h"
#include "feerate_gui/frmList_FL.h"
#include "feerate_gui/frmSubList_FL.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridModel.h"
#include "project/clsFiles_FL.h"
#include "project_gui/ProjectFixture.h"
#include "project_gui/frmProperty.h"
#include "support/ScriptedMsgBox.h"
#include "support/gui/GridMouse.h"

namespace feeratetest {
namespace {

enum Row { kRegion = 0, kWinter = 2, kTemporary = 8, kMileage = 10, kHomeLeave = 11, kManagement = 14 };

// The property window of a fee-rate file driven end to end against the
// shipped sample standard (number 9): region, zone, mileage through the
// dialog, OK.
class PropertyWindowTest : public projecttest::ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        basMain::FLClass_Init();
        pid = NewProject(0);
        fl = NewFile(9, QStringLiteral("费率甲"), pid);
        for (int code = 1; code <= 12; ++code)
            Exec(QStringLiteral("INSERT INTO List_FL (FID, Code, Name) VALUES (%1, %2, '%3')")
                     .arg(fl)
                     .arg(code)
                     .arg(basMain::strFLClass[code]));
        Open(pid);
        Tree().ClickNode(Tree().ItemByKey(Key(9, fl)));
        frmList_FL::Instance().Form_Activate();
        frmSubList_FL::Instance().Form_Activate();
    }
    void TearDown() override {
        frmFL23Comput::Runner() = nullptr;
        frmProperty::Unload();
        ProjectFixture::TearDown();
    }
    grid::DataGrid& Grid() { return *frmProperty::Instance().tdbgProperty; }
    void Pick(int row, const QString& text) {
        ASSERT_TRUE(Grid().MoveTo(row, 1));
        int index = -1;
        const auto& items = Grid().Columns(1)->GetValueItems().Items();
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            if (items[static_cast<size_t>(i)].display == text) index = i;
        ASSERT_GE(index, 0) << text.toStdString();
        ASSERT_TRUE(Grid().PickValueItem(index));
    }
    double Stored(int row) {
        return Query()
            .Scalar(QStringLiteral("SELECT PValue FROM Propertys WHERE FID = %1 AND Row = %2").arg(fl).arg(row))
            .ToDouble();
    }
    std::int32_t pid = 0, fl = 0;
};

TEST_F(PropertyWindowTest, OKSavesTheSheetAndTakesTheRatesFromTheStandard) {
    ASSERT_TRUE(frmSubList_FL::Instance().tdbgSubList_FL->MoveTo(4, 0));  // category 5 current in the panes
    frmProperty& form = frmProperty::Instance();
    basMain::gclsProject->Property_Load(form);
    clsFile_FL& file = *basMain::gclsProject->mFiles_FL().SelectedFile();

    // Region 24 shows classes 3 and 2 at once.
    Pick(kRegion, QStringLiteral("24) 青海"));
    EXPECT_EQ(file.PropertyArray->Value(kTemporary, 2).ToInt(), 3);
    EXPECT_EQ(file.PropertyArray->Text(kTemporary, 1), QStringLiteral("3) 三类地区"));
    EXPECT_EQ(file.PropertyArray->Value(kHomeLeave, 2).ToInt(), 2);
    Pick(kWinter, QStringLiteral("2) 冬二区"));
    // The mileage through the dialog: 10, 20, 30 and 40 km give 34.90.
    frmFL23Comput::Runner() = [](frmFL23Comput& d) {
        const char* km[] = {"10", "20", "30", "40"};
        for (int i = 0; i < 4; ++i) d.tbIn[i]->setText(QString::fromLatin1(km[i]));
        d.btnOK->click();
    };
    ASSERT_TRUE(Grid().MoveTo(kMileage, 1));
    ASSERT_TRUE(Grid().PressButton());
    ASSERT_TRUE(Grid().CommitCell());
    EXPECT_EQ(Grid().CellText(kMileage, 1), QStringLiteral("34.90"));
    // The panes are told to show their rows again: nothing else repaints the
    // parts of them the sheet did not cover.
    const grid::DataGrid& sums = *frmList_FL::Instance().tdbgList_FL;
    const grid::DataGrid& rates = *frmSubList_FL::Instance().tdbgSubList_FL;
    QSignalSpy sumsShown(sums.Model(), &QAbstractItemModel::modelReset);
    QSignalSpy ratesShown(rates.Model(), &QAbstractItemModel::modelReset);
    form.btnOK->click();
    EXPECT_GE(sumsShown.count(), 1);
    EXPECT_GE(ratesShown.count(), 1);

    EXPECT_EQ(Stored(kRegion), 24);
    EXPECT_EQ(Stored(kWinter), 2);
    EXPECT_EQ(Stored(kTemporary), 3);
    EXPECT_EQ(Stored(kHomeLeave), 2);
    EXPECT_EQ(Stored(kManagement), 3);
    EXPECT_DOUBLE_EQ(Stored(kMileage), 34.9);
    // Category 1 from the sample standard: winter zone 2 0.9, auxiliary 0.89;
    // class 3 1.82, 3.9; food transport between the points 30 km (0.43) and
    // 40 km (0.54): 0.43 + 4.9 / 10 * 0.11 = 0.484; home leave class 2 0.2;
    // class 3 3.78 and 0.27.
    EXPECT_EQ(Query().Rows(QStringLiteral("SELECT Value11, Value17, ZJFL, Value21, Value22, Value23, Value24, XCFL, "
                                          "Value31, Value32, JJFL FROM List_FL WHERE FID = %1 AND Code = 1")
                               .arg(fl)),
              QStringList{QStringLiteral("0.9|0.89|1.79|1.82|3.9|0.484|0.2|6.404|3.78|0.27|4.05")});
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM List_FL WHERE FID = %1 AND JJFL > 0").arg(fl)), 12);
    // Both panes show the new rates.
    EXPECT_EQ(sums.CellText(0, sums.Columns(QStringLiteral("ZJFL"))->ColIndex()), QStringLiteral("1.790"));
    EXPECT_EQ(rates.CellText(0, rates.Columns(QStringLiteral("Value11"))->ColIndex()), QStringLiteral("0.900"));
    EXPECT_EQ(rates.CellText(0, rates.Columns(QStringLiteral("Value23"))->ColIndex()), QStringLiteral("0.484"));
    // The panes stay on their row.
    EXPECT_EQ(file.rsList->Fields(QStringLiteral("Code")).Value().ToInt(), 5);
    frmSubList_FL::Instance().Form_Activate();
    EXPECT_EQ(frmSubList_FL::Instance().tdbgSubList_FL->Row(), 4);
}

// Rates typed into the list by hand and the sheet confirmed afterwards: a
// sheet confirmed as it was looks up no rate; with a parameter changed, the
// typed rates the new parameters would change are replaced only after the
// question that counts them and names their categories (否 keeps them, the
// other rates and the sheet follow the new parameters). Every way the sheet is
// stored: √, Ctrl+Enter, the close box answered 保存.
TEST_F(PropertyWindowTest, ConfirmingTheSheetKeepsTheRatesTypedByHandOrAsksFirst) {
    clsFile_FL& file = *basMain::gclsProject->mFiles_FL().SelectedFile();
    grid::DataGrid& rates = *frmSubList_FL::Instance().tdbgSubList_FL;
    const QString question = QString::fromUtf8(
        "费率参数已修改，按新参数查取费率将替换以下类别中手工输入的1个费率：\r\n机械土方\r\n"
        "是否替换？选“否”保留这些费率，其余费率按新参数查取。");
    const QString saveQuestion = QStringLiteral("属性表已修改，是否保存？");
    const auto rate = [&](int code, const char* column) {
        return Query()
            .Scalar(QStringLiteral("SELECT %1 FROM List_FL WHERE FID = %2 AND Code = %3")
                        .arg(QString::fromLatin1(column))
                        .arg(fl)
                        .arg(code))
            .ToDouble();
    };
    const struct {
        const char* name;
        bool typed;    // 机械土方 施工辅助 0.49 -> 0.600 in the lower pane
        bool changed;  // 综合里程km 30 -> 40 in the sheet
        int answer;    // to the question on the typed rate; 0: none asked
    } cases[] = {
        {"unchanged, a rate typed", true, false, 0},
        {"changed, a rate typed, 否", true, true, vb::vbNo},
        {"changed, a rate typed, 是", true, true, vb::vbYes},
        {"changed, nothing typed", false, true, 0},
    };
    const struct {
        const char* name;
        std::function<void(frmProperty&)> store;
        bool closeBox;
    } routes[] = {
        {"√", [](frmProperty& form) { QTest::mouseClick(form.btnOK, Qt::LeftButton); }, false},
        {"Ctrl+Enter", [](frmProperty&) { ASSERT_TRUE(testsupport::PressKey(Qt::Key_Return, Qt::ControlModifier)); },
         false},
        {"✕, 保存",
         [](frmProperty& form) {
             QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(form.windowHandle());
         },
         true},
    };
    for (const auto& c : cases) {
        for (const auto& route : routes) {
            SCOPED_TRACE(std::string(c.name) + " / " + route.name);
            // The rates of the sheet at 30 km, as a confirmation stored them.
            Exec(QStringLiteral("UPDATE Propertys SET PValue = 30 WHERE FID = %1 AND Row = %2").arg(fl).arg(kMileage));
            file.Property_Load();
            file.Property_Update();
            ASSERT_DOUBLE_EQ(rate(2, "Value17"), 0.49);
            ASSERT_DOUBLE_EQ(rate(2, "Value23"), 0.29);
            if (c.typed) {
                testsupport::ShowGrid(rates);
                testsupport::ClickCell(rates, 1, rates.Columns(QStringLiteral("Value17"))->ColIndex());
                testsupport::TypeIntoCurrentCell(rates, QStringLiteral("0.600"));
                ASSERT_DOUBLE_EQ(rate(2, "Value17"), 0.6);
            }
            frmProperty& form = frmProperty::Instance();
            basMain::gclsProject->Property_Load(form);
            form.show();
            form.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
            if (c.changed) {
                testsupport::ClickCell(Grid(), kMileage, 1);
                testsupport::TypeIntoCurrentCell(Grid(), QStringLiteral("40"));
                ASSERT_EQ(Grid().CellText(kMileage, 1), QStringLiteral("40"));
            }
            {
                testsupport::ScriptedMsgBox boxes;
                if (route.closeBox && c.changed) boxes.Expect(saveQuestion, vb::vbYes);
                if (c.answer != 0) boxes.Expect(question, c.answer);
                route.store(form);
                QCoreApplication::processEvents();
                if (c.answer != 0 && !boxes.Shown().empty()) {
                    EXPECT_EQ(boxes.Shown().back().buttons, vb::vbYesNo);
                }
            }
            EXPECT_FALSE(frmProperty::Exists());
            frmProperty::Unload();
            EXPECT_EQ(Stored(kMileage), c.changed ? 40 : 30);
            EXPECT_DOUBLE_EQ(rate(2, "Value17"), c.typed && c.answer != vb::vbYes ? 0.6 : 0.49);
            // The food transport of 机械土方 and 人工土方 at 30 km and at 40 km.
            EXPECT_DOUBLE_EQ(rate(2, "Value23"), c.changed ? 0.36 : 0.29);
            EXPECT_DOUBLE_EQ(rate(1, "Value23"), c.changed ? 0.54 : 0.43);
            // The sum of 机械土方 holds the rate it kept.
            EXPECT_NEAR(rate(2, "ZJFL") - rate(2, "Value17"),
                        rate(2, "Value11") + rate(2, "Value12") + rate(2, "Value13") + rate(2, "Value14") +
                            rate(2, "Value15") + rate(2, "Value16"),
                        1e-9);
        }
    }
}

}  // namespace
}  // namespace feeratetest

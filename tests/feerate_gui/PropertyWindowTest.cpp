#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

#include "feerate/clsFile_FL.h"
#include "feerate_gui/frmFL23Comput.h"
#include "feerate_gui/frmList_FL.h"
#include "feerate_gui/frmSubList_FL.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridModel.h"
#include "project/clsFiles_FL.h"
#include "project_gui/ProjectFixture.h"
#include "project_gui/frmProperty.h"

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

}  // namespace
}  // namespace feeratetest

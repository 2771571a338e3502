// As a new user works: the sample project opened, its route file computed,
// then through the report list and the navigator the estimate sheet of every
// item in turn, and tables 10 and 12 of its unit-price file.

#include <QHash>

#include "compute/clsFile_XX_Comput.h"
#include "database/basPublic_Codes.h"
#include "platform/VariantArray.h"
#include "project/basPublic.h"
#include "project/clsFiles_DE.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_FL.h"
#include "reportview_gui/ReportFixture.h"

namespace reportviewtest {
namespace {

class SheetsNewUser : public ReportFixture {
protected:
    SheetsNewUser() : ReportFixture(testsupport::SystemDb::kWithSampleProject) {}
    grid::ComboBox& Combo() { return *frmMain::Instance().cbFX(); }
    grid::DataGrid& Sheet() { return *Rep().tdbgReport_ST; }
};

TEST_F(SheetsNewUser, SeesTheEstimateSheetOfEveryItemAndTables10And12) {
    const auto file = OpenSample();
    ASSERT_TRUE(file);
    {
        testsupport::ScriptedMsgBox boxes;  // fails on any question
        compute::Comput(*file);
    }
    W().Form_Activate();
    W().tbList_XM->Select(QStringLiteral("报表"));

    // Per item of table 03 (its navigator entry's FXCount): its code, the
    // number of its quota sub-items and of its resource lines.
    QHash<int, QStringList> items;
    for (const QString& row : Q().Rows(QStringLiteral(
             "SELECT g.FXCount, g.WBS, (SELECT Count(*) FROM SubList s WHERE s.FID = g.FID AND s.WBS = g.WBS), "
             "(SELECT Count(*) FROM RCJList_08 r INNER JOIN List_DEDJ d ON r.RCJCode = d.Code WHERE r.FID = g.FID "
             "AND r.WBS = g.WBS) FROM GYBB03 g WHERE g.FID = 110 AND g.DECount = 0"))) {
        const QStringList parts = row.split(QLatin1Char('|'));
        items.insert(parts[0].toInt(), parts.mid(1));
    }
    ASSERT_FALSE(items.isEmpty());
    // The one item with a quota line of fee class 0 ("不计综合费"): a legal
    // class, whose sheet comes without a message like every other.
    const QString classZero =
        Q().Rows(QStringLiteral("SELECT WBS FROM SubList WHERE FID = 110 AND FLNo = 0")).value(0);
    ASSERT_FALSE(classZero.isEmpty());

    {
        testsupport::ScriptedMsgBox boxes;  // fails on any message
        Click("GY08");
    }
    ASSERT_EQ(Combo().ListCount(), items.size());
    for (int i = 0; i < Combo().ListCount(); ++i) {
        const QStringList item = items.value(Combo().ItemData(i));
        SCOPED_TRACE(item.value(0).toStdString());
        ASSERT_EQ(item.size(), 3);
        testsupport::ScriptedMsgBox boxes;  // fails on any message
        Combo().Pick(i);
        EXPECT_TRUE(boxes.Shown().empty());
        // The label column, a column per quota sub-item, the total column.
        EXPECT_EQ(Sheet().ColumnCount(), item[1].toInt() + 2);
        ASSERT_TRUE(Sheet().Array());
        EXPECT_EQ(Sheet().Array()->RowCount(), item[2].toInt() + 12);
        EXPECT_EQ(Sheet().Array()->ColCount(), item[1].toInt() + 2);
    }
    EXPECT_TRUE(items.contains(Q().Scalar(QStringLiteral("SELECT FXCount FROM GYBB03 WHERE FID = 110 AND DECount = 0 "
                                                       "AND WBS = '%1'")
                                            .arg(classZero))
                                   .ToInt()));

    // The sample's unit-price file has no self-produced and no
    // auxiliary-production materials: a grid without columns, no message.
    for (const char* key : {"GY10", "GY12"}) {
        SCOPED_TRACE(key);
        testsupport::ScriptedMsgBox boxes;
        Click(key);
        EXPECT_EQ(Sheet().ColumnCount(), 0);
        EXPECT_TRUE(boxes.Shown().empty());
    }
}

// The two keys of the bid analysis show one sheet for the same item.
TEST_F(SheetsNewUser, BothKeysOfTheBidAnalysisShowTheSameSheet) {
    OpenFile(0, 12, QStringLiteral("标段甲"));
    const auto deid = project->Line(fid, "1.1", 2, {{1, 1.5}}, 1);
    sys.db->Database()->Execute(
        QStringLiteral("UPDATE Value SET TZDEValue = 1.5, SLValue = 3 WHERE DEID = %1").arg(deid));
    sys.db->Database()->Execute(
        QStringLiteral("INSERT INTO BD04_4H (FID, WBS, DECount, FXCount, CodeText, Name, JAValue) VALUES "
                       "(%1, '1.1', 0, 1, '101-1', 'dig', 300), (%1, '1.1', 1, 1, '1-1-1', NULL, 300)")
            .arg(fid));
    sys.db->Database()->Execute(
        QStringLiteral("INSERT INTO BD04_4 (FID, WBS, RCJCode, SLValue, DJValue, JEValue) VALUES (%1, '1.1', 1, 3, "
                       "50, 150)")
            .arg(fid));
    W().tbList_XM->Select(QStringLiteral("报表"));
    const auto shown = [&] {
        QStringList texts;
        for (int c = 0; c < Sheet().ColumnCount(); ++c) texts << QString::number(c);
        const auto array = Sheet().Array();
        if (array)
            for (int r = 0; r < array->RowCount(); ++r)
                for (int c = 0; c < array->ColCount(); ++c) texts << array->Text(r, c);
        return texts;
    };
    testsupport::ScriptedMsgBox boxes;
    Click("BD04_3");
    const QStringList sheet = shown();
    EXPECT_EQ(Sheet().ColumnCount(), 2);
    ASSERT_TRUE(Sheet().Array());
    EXPECT_EQ(Sheet().Array()->RowCount(), 14);
    Click("BD04_3_hn");
    EXPECT_EQ(shown(), sheet);
}

}  // namespace
}  // namespace reportviewtest

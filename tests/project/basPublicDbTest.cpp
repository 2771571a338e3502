// The procedures of the shared helper module that read the system database:
// property rows of a template, prices, and the kind of the open project.

#include <gtest/gtest.h>

#include "database/Kinds.h"
#include "database/RegistryFixture.h"
#include "platform/VariantArray.h"
#include "support/ScriptedMsgBox.h"

using namespace basPublic;

namespace {

using testsupport::RegistryFixture;

class basPublicDb : public RegistryFixture {};

TEST_F(basPublicDb, TheOpenProjectIsTheRowTblProjectStandsOn) {
    OpenProject(4);
    EXPECT_EQ(File_TableNo(FType::LX), 5);
    EXPECT_EQ(File_TableNo(FType::DQ), 6);
    EXPECT_EQ(DE_Text(3, "31205"), "3～12～5");  // the sub-item index library is a feasibility project's own
    OpenProject(2);
    EXPECT_EQ(File_TableNo(FType::LX), 3);
    EXPECT_EQ(DE_Text(3, "31205"), "分3～12～5");
    // A registered project object answers first.
    SetOpenProjectReader([] { return OpenProjectInfo{true, 6, 10}; });
    EXPECT_EQ(File_TableNo(FType::LX), 7);
    SetOpenProjectReader({});
}

TEST_F(basPublicDb, ParamRowByTheTemplateOfTheOpenProject) {
    OpenProject(0);
    struct Case {
        std::int16_t fType;
        QString name;
        std::int16_t row;
    };
    const Case cases[] = {
        {10, "预算单价文件", 0}, {10, "汇总序号", 2}, {8, "文件共享", 6}, {9, "文件共享", 17}, {9, "费率标准", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Param_Row(FType{c.fType}, c.name), c.row) << c.name.toStdString();
}

TEST_F(basPublicDb, ParamRowOfAMissingNameIsShownAndWritesNowhere) {
    OpenProject(0);
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("ParamXM中找不到属性 '没有的属性'"), vb::vbOK);
    const std::int16_t row = Param_Row(FType::LX, "没有的属性");
    EXPECT_EQ(row, kNoParamRow);
    EXPECT_EQ(boxes.Last().buttons, vb::vbOKOnly);
    // No sheet has that row: a write through it reaches no property.
    VariantArray sheet;
    sheet.ReDim(3, 4);
    EXPECT_THROW(sheet.SetValue(row, 2, platform::Variant(1.0)), platform::Error);
}

TEST_F(basPublicDb, PricesOfAUnitPriceFileAndOfTheQuotaList) {
    AddFile(500, 8, "单价");
    Exec("INSERT INTO List_DJ (FID, Code, Value) VALUES (500, 31, 350.5)");
    Exec("UPDATE List_DEDJ SET Value = NULL WHERE Code = 999");
    EXPECT_FLOAT_EQ(DJ_Value(500, 31), 350.5f);
    EXPECT_FLOAT_EQ(DJ_Value(500, 51), 0.0f);
    EXPECT_FLOAT_EQ(DJ_Value(501, 31), 0.0f);
    EXPECT_FLOAT_EQ(DEDJ_Value(31), 320.0f);
    EXPECT_FLOAT_EQ(DEDJ_Value(1), 16.02f);
    EXPECT_FLOAT_EQ(DEDJ_Value(999), 0.0f);    // a row without a price
    EXPECT_FLOAT_EQ(DEDJ_Value(32000), 0.0f);  // no row
}

}  // namespace

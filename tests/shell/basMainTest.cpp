/*
 * Fills the fee category tables with FLClass_Init, then checks a few names and tips against their
 * exact text and the shape of entries 1 to 12 in a loop.
 */
#include <gtest/gtest.h>

#include "shell/basMain.h"
#include "support/TestSupport.h"

namespace {

TEST(FLClass, FeeCategoryNamesAndTips) {
    basMain::FLClass_Init();
    EXPECT_EQ(basMain::strFLClass[0], QStringLiteral("不计综合费"));
    EXPECT_EQ(basMain::strFLClass[1], QStringLiteral("人 工 土 方"));
    EXPECT_EQ(basMain::strFLClass[8], QStringLiteral("构 造 物 ") + QChar(0x2160));
    EXPECT_EQ(basMain::strFLClass[9], QStringLiteral("构 造 物 ") + QChar(0x2161));
    EXPECT_EQ(basMain::strFLClass[10], QStringLiteral("技术复杂大桥"));
    const QString tunnel =
        QStringLiteral("隧 ") + QChar(0x3000) + QLatin1Char(' ') + QChar(0x3000) + QStringLiteral(" 道");
    EXPECT_EQ(basMain::strFLClass[11], tunnel);
    for (int i = 1; i <= 12; ++i) {
        // Names are spaced out to seven characters, as entry 1 is with four signs and three
        // spaces; entry 10 has six signs and no spaces.
        const int expected = i == 10 ? 6 : 7;
        EXPECT_EQ(basMain::strFLClass[i].size(), expected) << i;
        EXPECT_TRUE(basMain::strFLClassTip[i].startsWith(QString::number(i) + QStringLiteral("）"))) << i;
    }
    EXPECT_EQ(basMain::strFLClassTip[0], QStringLiteral("请选择或输入综合费率取费类别"));
    EXPECT_EQ(basMain::strFLClassTip[11], QStringLiteral("11）隧道：系指隧道工程的洞门及洞内工程。"));
}

}  // namespace

/*
 * Checks that resizing a VariantArray drops its old cells and that reading outside its bounds
 * raises an error.
 */
#include <gtest/gtest.h>

#include "platform/VariantArray.h"
#include "support/TestSupport.h"

TEST(VariantArray, ReDimEmptiesEveryCellAndRaisesError9OutsideIt) {
    VariantArray a;
    a.ReDim(2, 4);
    a.SetValue(1, 3, platform::Variant(std::int16_t(8)));
    EXPECT_EQ(a.Text(1, 3), QStringLiteral("8"));
    a.ReDim(3, 5);
    EXPECT_EQ(a.RowCount(), 3);
    EXPECT_EQ(a.ColCount(), 5);
    EXPECT_TRUE(a.Value(1, 3).IsEmpty());
    // For 3 rows and 5 columns, each pair lies one step past one edge.
    for (auto [r, c] : std::vector<std::pair<int, int>>{{-1, 0}, {3, 0}, {0, 5}, {0, -1}}) {
        try {
            a.Value(r, c);
            ADD_FAILURE() << r << "," << c;
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.Number(), 9);
        }
    }
}

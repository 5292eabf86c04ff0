// Colour conversions and the label palette.

#include <gtest/gtest.h>

#include "ui/color_util.h"

namespace mavo {
namespace {

// Builds an expected colour from channels of 0 to 255; alpha is already a fraction and passes
// unscaled.
Color Rgb(int r, int g, int b, float a = 1) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, a); }

TEST(ColorUtil, ConvertsCodesAndNamesToColours) {
    EXPECT_EQ(ColorUtil::HexToColor(0xFF8000, 0.5f), Rgb(255, 128, 0, 0.5f));
    // Each channel has two bits, read as 0 to 3, and comes out as (value + 1) * 63: 0 gives 63 and
    // 3 gives 252.
    EXPECT_EQ(ColorUtil::IntToColor(0, 1), Rgb(63, 63, 63));
    EXPECT_EQ(ColorUtil::IntToColor(63, 1), Rgb(252, 252, 252));
    // Red takes bits 1 and 3, green bits 2 and 4, blue bits 0 and 5.
    EXPECT_EQ(ColorUtil::IntToColor(0b100010, 0.25f), Rgb(126, 63, 189, 0.25f));
    struct Case {
        LabelColor name;
        Color colour;
    };
    // The raw numbers 16 and -1 check that a value without a colour of its own gives white.
    for (const Case& c : {Case{LabelColor::Color_LvSe_OutLine, Rgb(40, 207, 40)},
                          Case{LabelColor::Color_def_HeiZongSe, Rgb(81, 54, 54)},
                          Case{LabelColor::Select, Color::white()},
                          Case{static_cast<LabelColor>(16), Color::white()},
                          Case{static_cast<LabelColor>(-1), Color::white()}}) {
        EXPECT_EQ(ColorUtil::GetColorByEnum(c.name), c.colour) << static_cast<int>(c.name);
    }
}

TEST(ColorUtil, BitsShiftBackArithmetically) {
    EXPECT_EQ(ColorUtil::bit(0b1010, 1), 1);
    EXPECT_EQ(ColorUtil::bit(0b1010, 2), 0);
    // 33 modulo 32 is 1, so this reads the same set bit as the first check.
    EXPECT_EQ(ColorUtil::bit(0b1010, 33), 1) << "the bit number is taken modulo 32";
    // Bit 31 alone is a negative int, and shifting it right copies the sign down, giving -1. Bit
    // 30 alone is positive and gives 1.
    EXPECT_EQ(ColorUtil::bit(-1, 31), -1) << "the sign bit of a negative number";
    EXPECT_EQ(ColorUtil::bit(-1, 30), 1);
}

}  // namespace
}  // namespace mavo

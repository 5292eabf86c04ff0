// The sample's list screens through the front door: the demo builds them from its templates,
// injected clicks and drags drive them, and the picture read back shows which entry sits where.

#include "list_fixture.h"

namespace mavo::testing {
namespace {

void ExpectColour(const std::array<int, 3>& want, const std::array<int, 3>& got, const std::string& where) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(want[c], got[c], 3) << where << " channel " << c;
}

TEST_F(ListGame, TheColumnShowsItsFirstRowsAndAClickSelectsOne) {
    Run("demo = require('demos.ui_lists').Start()");
    Frames(2);
    // The column's window spans x -320..-20 and y 450..-250; rows are 100 apart from its top.
    ExpectColour(HueColour(0), PixelAt({-250, 420}), "row 0");
    ExpectColour(HueColour(3), PixelAt({-250, 120}), "row 3");
    Run(R"(
        local column = demo.state.column
        expectEq(1000, column.dataList.Count)
        expectEq(9, column.content.transform.childCount - 2, "seven visible rows and one of margin each side")
    )");
    Click({-250, 130});
    Frames(1);
    Run(R"(expectEq(3, demo.state.selected, "the clicked row"))");
    ExpectColour({255, 255, 255}, PixelAt({-250, 120}), "the selected row");
    Screenshot(fs::temp_directory_path() / "mavo-ui-lists.png");
}

}  // namespace
}  // namespace mavo::testing

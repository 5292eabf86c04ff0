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

// Every other screen: what each shows where, by the colours of its entries.
TEST_F(ListGame, EachScreenDrawsItsEntriesWhereTheyBelong) {
    Run("demo = require('demos.ui_lists').Start()");
    auto show = [&](const std::string& name) {
        Run("demo.Show('" + name + "')");
        Frames(3);
        Screenshot(fs::temp_directory_path() / ("mavo-ui-lists-" + name + ".png"));
    };
    show("custom");
    // Scrolled to entry 20: it sits at the top of the window (y 350 down).
    ExpectColour(HueColour(20), PixelAt({-100, 340}), "entry 20 at the top");
    ExpectColour(HueColour(21), PixelAt({-100, 260}), "entry 21 below it");
    Run(R"(expectEq(true, demo.state.rendered >= 9, "the render callback saw the shown views"))");

    show("sizes");
    // Heights 40, 70, 100, 130 repeating from the window's top at y 450.
    ExpectColour(HueColour(0), PixelAt({-300, 430}), "entry 0");
    ExpectColour(HueColour(1), PixelAt({-300, 380}), "entry 1 below 40 units of entry 0");
    // The anchored column's 40 entries are taller than its window, so it stacks from the bottom.
    Run(R"(expectEq(true, demo.state.dict.bBackLoad))");

    show("stacks");
    ExpectColour(HueColour(0), PixelAt({-300, 440}), "the stack's first row");
    Run(R"(
        expectEq(6, demo.state.stack.Count)
        local before = #demo.state.chatEntries
        demo.Say(9, 1)
        expectEq(before + 1, #demo.state.chatEntries, "the script's table grows")
    )");

    show("drag");
    ExpectColour(HueColour(1), PixelAt({140, 250}), "the first page");
    Drag({-200, 300}, {-200, 160}, 8);
    Frames(2);
    ExpectColour(HueColour(2), PixelAt({-200, 300}), "the second slot took the first cell");
    ExpectColour(HueColour(0), PixelAt({-200, 160}), "the first slot landed in the second");
    Run(R"(expectEq(1, demo.state.releases))");
    Screenshot(fs::temp_directory_path() / "mavo-ui-lists-swapped.png");
    EXPECT_EQ(ListErrors(), 0);
}

}  // namespace
}  // namespace mavo::testing

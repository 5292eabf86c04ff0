// Tabs, toggle groups, the pager, the sprite clip and the leftward grid, driven by the scripts
// and by the toolkit's own toggle clicks.

#include "controls_fixture.h"

namespace mavo::testing {
namespace {

class SmallControlsTest : public ControlsGame {
protected:
    void SetUp() override {
        ControlsGame::SetUp();
        // The helpers are globals so that each test's own chunks can call them. Tabs and pages are
        // paired by their order as children, and both roots are set before Init. Tab names count
        // from 1 but indices from 0, so Tab2 goes with page(pages, 1). The prefix gives the tabs
        // of two views different names, by which Notify picks one.
        Run(R"(
            function Tabs(count, prefix)
                local view = Child(nil, (prefix or "") .. "Tabs")
                local bar, pages = Child(view, "Bar"), Child(view, "Pages")
                for i = 1, count do
                    local tab = Child(bar, (prefix or "") .. "Tab" .. i)
                    tab:AddComponent(TypeOf(UIBoxCollider))
                    tab:AddComponent(TypeOf(UIToggle))
                    Child(pages, "Page" .. i)
                end
                local panel = view:AddComponent(TypeOf(UITabPanel))
                panel.rootToggle = bar.transform
                panel.rootContent = pages.transform
                panel:Init()
                return panel, bar, pages
            end
            function page(pages, i) return pages.transform:GetChild(i).sceneObject.activeSelf end
        )");
    }
};

// An index of -1 means that no tab is chosen. Choosing 1 twice and then 7, with only three tabs,
// records one change; after OpenRepeatSelect the same index counts again. The handler reads
// UITabPanel.current, so that has to be set while onChange runs.
TEST_F(SmallControlsTest, ATabShowsItsPageAndRaisesChangeOnceUnlessRepeatsAreOpen) {
    Run(R"(
        panel, bar, pages = Tabs(3)
        changes = {}
        panel.onChange:Add(function() changes[#changes + 1] = UITabPanel.current.selectedIndex end)
        expectEq(-1, panel.selectedIndex)
        panel.selectedIndex = 1
        expectEq(true, page(pages, 1))
        expectEq(false, page(pages, 0))
        expectEq(true, bar.transform:GetChild(1).sceneObject:GetComponent("UIToggle").value)
        expectEq(false, panel.isFirstTime)
        panel.selectedIndex = 1
        panel.selectedIndex = 7
        expectEq("1", table.concat(changes, ","), "same tab and bad index are quiet")
        panel:OpenRepeatSelect()
        panel.selectedIndex = 1
        expectEq("1,1", table.concat(changes, ","))
        panel:CleanUpSelectedTag()
        expectEq(-1, panel.selectedIndex)
    )");
}

// Only one toggle of a group can be on, so two views sharing a group number would switch off each
// other's tabs. Each view needs a number of its own that all its tabs share.
TEST_F(SmallControlsTest, ClickingATabSwitchesPagesAndCopiesOfOneViewGetTheirOwnGroups) {
    Run(R"(
        a = Tabs(2, "A")
        b = Tabs(2, "B")
        local ga = a.tabButtons[0].group
        local gb = b.tabButtons[0].group
        expectEq(true, ga > 20000 and gb > 20000 and ga ~= gb)
        expectEq(ga, a.tabButtons[1].group)
        seen = {}
        a.onChange:Add(function() seen[#seen + 1] = a.selectedIndex end)
        a.selectedIndex = 0
    )");
    // The click reaches the toggle and nothing sets selectedIndex, so the panel has to take the
    // new index from the toggle. ATab2 is index 1, which extends the record from 0 to 0,1.
    Notify("ATab2", "OnClick");
    Run(R"(
        expectEq("0,1", table.concat(seen, ","))
        expectEq(1, a.selectedIndex)
        expectEq(false, a.tabButtons[0].value)
    )");
    Notify("ATab2", "OnClick");
    Run(R"(expectEq("0,1", table.concat(seen, ","), "clicking the selected tab changes nothing"))");
}

// The toggle is checked on a clone, whose label starts out blue. Switching on sets red to 1, and
// switching off must bring back that blue, so the toggle has to remember the colour from before.
TEST_F(SmallControlsTest, AnAdvancedToggleColoursItsLabelAndHidesItsOffMarkWhileOn) {
    Run(R"(
        local template = Child(templates, "Adv")
        local text = Child(template, "Text"):AddComponent(TypeOf(UILabel))
        text.color = Engine.Color(0, 0, 1, 1)
        local _, mark = Box(template, "OffMark", 10, 10)
        local toggle = template:AddComponent(TypeOf(UIToggleAdv))
        toggle.label, toggle.normalUIWidget = text, mark
        adv = Engine.Instantiate(template):GetComponent("UIToggleAdv")
    )");
    Frames(1);  // the toggle sets itself up at its start
    Run(R"(
        adv.value = true
        expectEq(1, adv.label.color.r, "selected colour")
    )");
    Seconds(0.3);
    Run(R"(
        expectEq(0, adv.normalUIWidget.alpha)
        adv.value = false
        expectEq(1, adv.label.color.b, "back to the label's own colour")
    )");
}

// A window's view is made hidden and its tab chosen before it first shows: the chosen
// advanced toggle shows as selected from its first frame.
TEST_F(SmallControlsTest, AnAdvancedTabChosenBeforeItsViewFirstShowsLooksSelected) {
    // The shelf is inactive while the clone is made and its tab chosen, so the choice comes before
    // the toggles have ever been active. Their start must neither undo it nor leave the chosen one
    // with the looks of a toggle that is off.
    Run(R"(
        local template = Child(templates, "AdvTabs")
        local bar, pages = Child(template, "Bar"), Child(template, "Pages")
        for i = 1, 3 do
            local tab = Child(bar, "Tab" .. i)
            local text = Child(tab, "Text"):AddComponent(TypeOf(UILabel))
            text.color = Engine.Color(0, 0, 1, 1)
            local _, mark = Box(tab, "OffMark", 10, 10)
            local toggle = tab:AddComponent(TypeOf(UIToggleAdv))
            toggle.label, toggle.normalUIWidget = text, mark
            Child(pages, "Page" .. i)
        end
        local panel = template:AddComponent(TypeOf(UITabPanel))
        panel.rootToggle, panel.rootContent = bar.transform, pages.transform
        shelf = Child(nil, "Shelf")
        shelf:SetActive(false)
        view = Engine.Instantiate(template, shelf.transform)
        view:GetComponent("UITabPanel").selectedIndex = 1
        shelf:SetActive(true)
    )");
    Frames(2);
    // After only two frames the chosen look must be complete: red 1 and mark alpha 0, against red
    // 0 and alpha 1 for the others. In Lua 0 counts as true, so "chosen and 0 or 1" does give 0
    // for the chosen tab.
    Run(R"(
        for i = 0, 2 do
            local tab = view.transform:Find("Bar"):GetChild(i).sceneObject:GetComponent("UIToggleAdv")
            local chosen = i == 1
            expectEq(chosen, tab.value, "tab " .. i)
            expectEq(chosen and 1 or 0, tab.label.color.r, "the label colour of tab " .. i)
            expectEq(chosen and 0 or 1, tab.normalUIWidget.alpha, "the off mark of tab " .. i)
        end
    )");
}

// InitPage takes the index and then the page count: index 3 of 2 pages is cut to 1 and shows as
// 2/2. Each InitPage call notifies, even when the index stays 0, which gives 1,0,0; the setter
// notifies only on a change, so the two assignments of 4 add one entry.
TEST_F(SmallControlsTest, ThePagerClampsItsPageAndEnablesOnlyTheWaysThatLead) {
    Run(R"(
        local view = Child(nil, "Pager")
        local function button(name)
            local o = Box(view, name, 20, 20)
            o:AddComponent(TypeOf(UIBoxCollider))
            return o:AddComponent(TypeOf(UIButton))
        end
        pager = view:AddComponent(TypeOf(UIPagePart))
        pager.btnFirst, pager.btnPrev, pager.btnNext, pager.btnLast = button("First"), button("Prev"), button("Next"), button("Last")
        pager.textLabel = Child(view, "Text"):AddComponent(TypeOf(UILabel))
        pager:Init()
        pages = {}
        pager.onChange:Add(function() pages[#pages + 1] = UIPagePart.current.currentIndex end)
        pager:InitPage(3, 2)
        expectEq(1, pager.currentIndex)
        expectEq("2/2", pager.text)
        expectEq(false, pager.btnNext.isEnabled)
        expectEq(true, pager.btnPrev.isEnabled)
        pager:InitPage(0, 0)
        expectEq("1/1", pager.text, "no pages count as one")
        pager:InitPage(0, 5)
        expectEq(false, pager.btnFirst.isEnabled)
        pager.currentIndex = 4
        pager.currentIndex = 4
        expectEq("1,0,0,4", table.concat(pages, ","), "a page set twice notifies once")
    )");
}

// A negative rate plays from the last frame down. Each frame has its own x of 1, 2 or 3, so the
// object's position tells which frame is shown: 3 right after Play, 1 at the end.
TEST_F(SmallControlsTest, ABackwardClipThatDoesNotLoopEndsOnItsFirstFrameOnce) {
    Run(R"(
        o = Box(nil, "Clip", 10, 10)
        clip = o:AddComponent(TypeOf(UIMovieClip))
        clip.framerate = -10
        clip.loop = false
        clip.isSnap = false
        clip:AddFrame(1, 0, "a")
        clip:AddFrame(2, 0, "b")
        clip:AddFrame(3, 0, "c")
        done = 0
        clip.onPlayComplete = function() done = done + 1 end
        clip:Play()
        expectEq(2, clip.frameIndex)
        expectEq(3, o.transform.localPosition.x)
    )");
    // Three frames at 10 a second need about 0.3 s, so a full second leaves time for another round
    // or a second onPlayComplete to show.
    Seconds(1);
    Run(R"(
        expectEq(1, done)
        expectEq(false, clip.isPlaying)
        expectEq(1, o.transform.localPosition.x, "the first frame stays")
    )");
}

// The children start at 7,7, which no cell uses, so a skipped child can be told from a placed one.
// With two cells per line, a and b fill the first line and c, the third one placed, opens the
// second at 0,-40. Adding 0 in the helper turns a negative zero into 0, which could otherwise
// print as -0.
TEST_F(SmallControlsTest, TheLeftwardGridSkipsLongNamesAndWrapsLines) {
    Run(R"(
        local view = Child(nil, "Grid")
        for i, name in ipairs({"a", "b", string.rep("x", 30), "c"}) do Child(view, name, 7, 7) end
        grid = view:AddComponent(TypeOf(UIGridRight))
        grid.cellWidth, grid.cellHeight, grid.maxPerLine = 50, 40, 2
        grid:Reposition()
        local function at(i) local p = view.transform:GetChild(i).localPosition return (p.x + 0) .. "," .. (p.y + 0) end
        expectEq("0,0", at(0))
        expectEq("-50,0", at(1))
        expectEq("7,7", at(2), "a long name keeps its place")
        expectEq("0,-40", at(3), "and the next child takes its cell")
    )");
}

// A button shaped by the alpha of its picture keeps that shape when drawn larger than the
// picture: the hit test reads the texel drawn under the point.
TEST_F(ControlsGame, AnAlphaTestedTextureTakesClicksOnItsOpaquePartAtAnySize) {
    // Columns 0 and 1 of the picture are opaque, 2 and 3 clear. At size 100 the point x = -25 lies
    // 25 from the left edge, and 25 / 100 * 4 gives column 1; x = 25 gives column 3. The point at
    // -size is outside because the left edge is at -size / 2.
    Run(R"(
        local picture = Engine.Texture2D(4, 4)
        for x = 0, 3 do
            for y = 0, 3 do picture:SetPixel(x, y, Engine.Color(1, 1, 1, x < 2 and 1 or 0)) end
        end
        picture:Apply()
        local object = Child(nil, "Shaped")
        local texture = object:AddComponent(TypeOf(UITexture))
        texture.mainTexture = picture
        texture:SetAlphaClickFilter(true, 0.5)
        local function Hit(x, y) return texture:HitAlphaCheck(object.transform:TransformPoint(Engine.Vector3(x, y, 0))) end
        for _, size in ipairs({4, 40, 100}) do
            texture:SetDimensions(size, size)
            local quarter = size / 4
            expectEq(true, Hit(-quarter, quarter), size .. ": the opaque left half, high")
            expectEq(true, Hit(-quarter, -quarter), size .. ": the opaque left half, low")
            expectEq(false, Hit(quarter, 0), size .. ": the clear right half")
            expectEq(false, Hit(-size, 0), size .. ": outside")
        end
    )");
}

}  // namespace
}  // namespace mavo::testing

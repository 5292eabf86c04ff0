// Dragging through the front door: slots swapped and dropped by injected drags, the page
// strip's swipes and timer, and pull to refresh at either end.

#include "list_fixture.h"

namespace mavo::testing {
namespace {

// Drives drags, swipes and waits frame by frame, then compares what the Lua scripts recorded with
// the expected calls, parents, positions and counts. The base `SetUp` has to run first, because it
// creates the Lua state into which `kListLua` loads the templates and helpers. The two fixtures
// derived from this one add a board of slots and a page strip. Tests alternate `Run`, which builds
// or checks, with calls that advance the clock by 1/30 s a frame. Whatever a later `Run` needs is
// kept in a Lua global, since locals end with their chunk.
class ListDragTest : public ListGame {
protected:
    void SetUp() override {
        ListGame::SetUp();
        Run(kListLua);
    }
};

// In UI points the slots rest at y 300, 160 and 20, and the empty cell is centred on (200, 300).
// Cells are children of the board in creation order, so `GetChild(0)` is the cell slot 0 started
// in. `Calls` is emptied last, which hides the `Change` calls that hand out the indices 0 to 2.
class SlotTest : public ListDragTest {
protected:
    void SetUp() override {
        ListDragTest::SetUp();
        // Cells 140 apart down from (0, 300), a slot in each of the first three, and an empty
        // cell to the right of the first.
        Run(R"(
            ListDemoSlot = {}
            ListDemoSlot.__index = ListDemoSlot
            function ListDemoSlot:Change(i) Calls[#Calls + 1] = self.tag .. ">" .. i end
            function ListDemoSlot:DragDropRelease() Calls[#Calls + 1] = "drop " .. self.tag end
            board = Engine.SceneObject("Board")
            board.transform:SetParent(Root.transform, false)
            board.transform.localPosition = Engine.Vector3(0, 300, 0)
            local function Cell(x, y)
                local cell = Engine.SceneObject("Cell")
                cell.transform:SetParent(board.transform, false)
                cell.transform.localPosition = Engine.Vector3(x, y, 0)
                cell:AddComponent(TypeOf(UIWidget))
                cell:AddComponent(TypeOf(UIBoxCollider)).size = Engine.Vector3(130, 130, 0)
                return cell
            end
            slots = {}
            for i = 0, 2 do
                local slot = T.ListSlot:Instantiate(Cell(0, -140 * i).transform)
                local swapper = slot:GetComponent(TypeOf(UIIDragDropItemChange))
                swapper.luaObj.tag = "s" .. i
                swapper:Change(i)
                slots[i] = slot
            end
            spare = Cell(200, 0)
            Calls = {}
        )");
        Frames(2);
    }
};

// The eight steps of 17.5 units end on the centre of the second cell. The swap is checked before
// the release because it belongs to the move, not to the drop. `Joined` empties `Calls`, so the
// check after the release sees only what the drop added.
TEST_F(SlotTest, DraggingOverAnotherSlotSwapsAtOnceAndTheDropLandsInTheCell) {
    Press({0, 300});
    MoveTo({0, 300}, {0, 160}, 8);
    Run(R"(
        expectEq("s0>1,s1>0", Joined(), "swapped while still dragging")
        expectEq(slots[1].transform.parent, board.transform:GetChild(0), "the other slot took the first cell")
        expectEq(0, slots[1].transform.localPosition.y)
        expectEq(220, slots[0]:GetComponent(TypeOf(UISprite)).depth, "the dragged slot draws on top")
    )");
    Release({0, 160});
    Run(R"(
        expectEq("drop s0", Joined())
        expectEq(slots[0].transform.parent, board.transform:GetChild(1), "dropped into the second cell")
        expectEq(0, slots[0].transform.localPosition.y)
        expectEq(20, slots[0]:GetComponent(TypeOf(UISprite)).depth, "depths back where they were")
        expectEq(1, slots[0]:GetComponent(TypeOf(UIIDragDropItemChange)).Index)
    )");
}

// The spare cell's collider is 130 wide around x 200 and ends at x 265, so a release at x 330 hits
// no cell. The first drag thus covers a drop that is taken and the second one that is refused.
TEST_F(SlotTest, AnEmptyCellTakesTheSlotAndNowhereSendsItHome) {
    Drag({0, 300}, {200, 300}, 8);
    Run(R"(
        expectEq("drop s0", Joined(), "a cell changes no index")
        expectEq(spare.transform, slots[0].transform.parent)
        expectEq(0, slots[0].transform.localPosition.x)
    )");
    // This drag starts at (200, 300) because the previous one left slot 0 there. "Home" is
    // therefore the spare cell, not the cell the slot was created in.
    Drag({200, 300}, {330, 300}, 8);
    Run(R"(
        expectEq("drop s0", Joined())
        expectEq(spare.transform, slots[0].transform.parent, "back where it started")
        expectEq(0, slots[0].transform.localPosition.y, "at the cell's centre")
        expectEq(20, slots[0]:GetComponent(TypeOf(UISprite)).depth)
    )");
}

// The child's 60 x 60 collider covers the press point, and its depth of 30 lies above the slot
// sprite's 20, so the press meets the child first. The expected calls are the same as for dragging
// the slot directly.
TEST_F(SlotTest, AChildWithItsOwnColliderDragsItsSlot) {
    Run(R"(
        local rich = Engine.SceneObject("Rich")
        rich.transform:SetParent(slots[0].transform, false)
        local widget = rich:AddComponent(TypeOf(UIWidget))
        widget.depth = 30
        rich:AddComponent(TypeOf(UIBoxCollider)).size = Engine.Vector3(60, 60, 0)
        richItem = rich:AddComponent(TypeOf(UIDragDropRichItem))
    )");
    Frames(1);
    Drag({0, 300}, {0, 160}, 8);
    Run(R"(
        expectEq("s0>1,s1>0,drop s0", Joined(), "the child's drag moved its slot")
        expectEq(true, richItem.boxCollider.enabled, "its collider is back on")
    )");
}

// `AddLuaComponent` looks a class up in `_G` by name when it is called, so replacing the global
// leaves the slots from `SetUp` with their old class. Only the slot created here in the spare cell
// has neither function.
TEST_F(SlotTest, AClassWithoutTheFunctionsIsToldNothing) {
    Run(R"(
        ListDemoSlot = {}
        ListDemoSlot.__index = ListDemoSlot
        local slot = T.ListSlot:Instantiate(spare.transform)
        local swapper = slot:GetComponent(TypeOf(UIIDragDropItemChange))
        swapper:Change(7)
        swapper:DragDropRelease()
        expectEq(7, swapper.Index, "the index is kept all the same")
    )");
    // Takes the same silent path through real input, where the direct calls above went straight to
    // the component.
    Drag({200, 300}, {330, 300}, 8);
    EXPECT_EQ(ListErrors(), 0);
}

// The strip's window spans x -300 to 300 and y 300 down to 0 in UI points. Only page 0 starts
// active. `arrivals` gets the sender's index once per report, and a turn gives two reports, so one
// turn to page 1 reads "1,1".
class PageStripTest : public ListDragTest {
protected:
    void Build(int pages) {
        // The count goes over in a `Run` of its own because the raw string below cannot take in a
        // C++ value.
        Run("pages = " + std::to_string(pages));
        Run(R"(
            local corner, scroll = Window(600, 300, UIScrollView.Movement.Horizontal, -300, 300)
            scroll.restrictWithinPanel = false
            strip = corner:AddComponent(TypeOf(UIDragPage))
            strip.spacingPos = Engine.Vector3(600, 0, 0)
            arrivals = {}
            strip.onChange:Add(function() arrivals[#arrivals + 1] = UIDragPage.current.currentIndex end)
            for i = 0, pages - 1 do
                local page = T.Page:Instantiate(corner.transform)
                page.transform.localPosition = Engine.Vector3(300, -150, 0)
                page:AddComponent(TypeOf(UIBoxCollider)).size = Engine.Vector3(600, 300, 0)
                page:AddComponent(TypeOf(UIListView_DragScrollView))
                page:SetActive(i == 0)
                strip:AddTexture(page)
            end
        )");
        Frames(1);
    }
};

// One unit separates the two swipes, which pins the flip distance at 50 with 50 itself included.
// Direction decides only the side the new page comes from: the swipe of 60 on page 1 leads to page
// 2, not back to page 0. The whole test lasts about 61 frames, some two seconds, so the
// five-second timer cannot add an arrival.
TEST_F(PageStripTest, ASwipeOfTheFlipDistanceTurnsThePageEitherWay) {
    Build(3);
    // A swipe as the scroll view reports it: drag started, moved, drag finished.
    Run(R"(
        function Swipe(dx)
            local view = strip.mScrollView
            view.onDragStarted()
            view:MoveRelative(Engine.Vector3(dx, 0, 0))
            view.onDragFinished()
        end
        Swipe(-49)
    )");
    // Twenty frames are 0.67 s, longer than a slide of half a second, so a turn that had wrongly
    // begun would have reported by now.
    Frames(20);
    Run(R"(
        expectEq(0, #arrivals, "49 units fall short of 50")
        Swipe(-50)
    )");
    Frames(20);
    Run(R"(
        expectEq("1,1", table.concat(arrivals, ","), "both slides report")
        expectEq(false, strip.adTextures[0].activeSelf, "the old page is put away")
        expectEq(0, strip.adTextures[1].transform.localPosition.x)
        arrivals = {}
        Swipe(60)
        expectEq(-1200, strip.adTextures[2].transform.localPosition.x, "a backward swipe brings it from the left")
    )");
    Frames(20);
    Run(R"(expectEq("2,2", table.concat(arrivals, ","), "still the next page in order"))");
}

// `Build` has already run one frame, so the first check comes after 148 frames, or 4.93 s, just
// short of the five seconds.
TEST_F(PageStripTest, TheTimerSwitchesAfterItsDelayAndFewPagesStayPut) {
    Build(2);
    Frames(147);
    Run(R"(expectEq(0, #arrivals, "not before five seconds"))");
    // Six frames carry the clock past five seconds, to 5.13 s, and twenty more let the slide end.
    // They stop early enough that the restarted timer still reads below 1.
    Frames(6 + 20);
    Run(R"(
        expectEq("1,1", table.concat(arrivals, ","))
        expectEq(true, strip.timer < 1, "the timer starts again")
    )");
}

// The swipe of 100 is twice the flip distance and 200 frames are 6.67 s, so either would turn a
// strip of several pages. After `ClearTexture` the switch is turned on by hand to make the timer
// run out over an empty list.
TEST_F(PageStripTest, AStripWithOnePageOrNoneNeverSwitches) {
    Build(1);
    Run(R"(expectEq(false, strip.autoSwitch, "one page"))");
    Run(R"(
        strip.mScrollView.onDragStarted()
        strip.mScrollView:MoveRelative(Engine.Vector3(-100, 0, 0))
        strip.mScrollView.onDragFinished()
    )");
    Frames(200);
    Run(R"(
        expectEq(0, #arrivals, "neither by swipe nor by time")
        strip:ClearTexture()
        strip.autoSwitch = true
    )");
    Frames(200);
    Run(R"(
        expectEq(0, #arrivals, "no pages: nothing to slide")
        expectEq(0, strip.currentIndex)
    )");
    EXPECT_EQ(ListErrors(), 0);
}

// A slide holds on to pages that vanish under it, and the strip must still start its next turn.
// `Replace` checks that a slide is running before it acts, and empties `arrivals` last so that
// only the new pages count.
TEST_F(PageStripTest, PagesReplacedDuringASlideStillTurnByThemselves) {
    Build(3);
    // Mid-slide the scripts replace the pages: with `ClearTexture`, or by destroying them and
    // emptying the list themselves.
    Run(R"(
        strip.delayTime = 1
        function Replace(byScript)
            expectEq(true, strip.isSpringMove, "sliding")
            if byScript then
                for i = 0, strip.adTextures.Count - 1 do Engine.Destroy(strip.adTextures[i]) end
                strip.adTextures:Clear()
            else
                strip:ClearTexture()
            end
            strip.currentIndex = 0
            for i = 0, 1 do
                local page = T.Page:Instantiate(strip.transform)
                page:SetActive(i == 0)
                strip:AddTexture(page)
            end
            arrivals = {}
        end
    )");
    // The values are strings because they are pasted into Lua source. The second round works on
    // the two pages the first one left behind.
    for (const char* byScript : {"false", "true"}) {
        // Into the next slide (one starts a second after the last arrival and lasts half of one).
        for (int i = 0; i < 60 && Text("strip.isSpringMove") != "true"; ++i) Frames(1);
        // Five frames are a third of the fifteen a slide takes, so the replacement falls well
        // inside it.
        Frames(5);
        Run(std::string("Replace(") + byScript + ")");
        // In these two seconds one turn fits: a second of delay and half a second of slide. The
        // next would start about 2.5 s in, so exactly one pair of reports is expected.
        Frames(60);
        Run(R"(
            expectEq("1,1", table.concat(arrivals, ","), "the next new page arrives a second later")
            expectEq(true, strip.adTextures[1].activeSelf)
        )");
    }
    EXPECT_EQ(ListErrors(), 0);
}

// Ten cells at a pitch of 100, the last 90 high, make 990 units under a window of 400, so the list
// scrolls by 590 and has two distinct ends. The first two drags are identical, which leaves
// `dragMode` as the only reason for their different results.
TEST_F(ListDragTest, PullingPastAnEndAndLettingGoRefreshes) {
    Run(R"(
        local corner, scroll = Window(300, 400, nil, -150, 300)
        local list = corner:AddComponent(TypeOf(UIListView))
        list.itemPrefab = T.ListItem
        for i = 0, 9 do list:AddData(i) end
        refresh = scroll.sceneObject:AddComponent(TypeOf(UIDragRefresh))
        refreshes = 0
        refresh.fnOnRefresh = function() refreshes = refreshes + 1 end
    )");
    Frames(1);
    Drag({-100, 250}, {-100, 150}, 5);
    // A second passes after each release, so that the pull has settled before the next one begins.
    Frames(30);
    Run(R"(
        expectEq(0, refreshes, "pulled down past the top: not the bottom end")
        refresh.dragMode = UIDragRefresh.DragMode.Top
    )");
    Drag({-100, 250}, {-100, 150}, 5);
    Frames(30);
    Run(R"(expectEq(1, refreshes, "the top end"))");
    // The move of 600 exceeds the 590 there are to scroll, which puts the list at its bottom
    // before the upward pull.
    Run(R"(
        refresh.dragMode = UIDragRefresh.DragMode.Bottom
        refresh.sceneObject:GetComponent(TypeOf(UIScrollView)):MoveRelative(Engine.Vector3(0, 600, 0))
    )");
    Drag({-100, 250}, {-100, 350}, 5);
    Frames(30);
    Run(R"(expectEq(2, refreshes, "pulled up past the bottom"))");
}

}  // namespace
}  // namespace mavo::testing

// Lists of entries of differing heights, driven from Lua: the dictionary list's pool and its
// two anchors, the different-size list's measuring cache, visible range and jumps.

#include "list_fixture.h"

namespace mavo::testing {
namespace {

// A variable that a later Run call reads, such as diff, column or exact, is written without local,
// because a Lua local ends with its chunk.
class SizedListTest : public ListGame {
protected:
    void SetUp() override {
        ListGame::SetUp();
        Run(kListLua);
    }
};

// Half as much again as the window of 400 is 600. Ten views of 60 only reach it, so an eleventh is
// made, and the other 19 of the 30 entries get no view.
TEST_F(SizedListTest, TheDictionaryPoolCoversOneAndAHalfWindowsFromEitherEnd) {
    // With bBackLoad set the list builds upward from index 0. The panel goes down by 399, one less
    // than the window's height, and its clip offset up by as much, so the two cancel and the
    // clipped area stays in place.
    Run(R"(
        local corner, scroll, panel = Window(300, 400)
        dict = corner:AddComponent(TypeOf(UIDictListView))
        dict.itemPrefab = T.ListTall
        dict:Init()
        for i = 0, 29 do dict:AddData({ hue = i, h = 60 }) end
        expectEq(0, dict.content.transform.childCount, "nothing shows before UpdateNow")
        dict:UpdateNow()
        expectEq(11, dict.content.transform.childCount, "after 11 views 660 first exceeds 600")
        for i = 0, 10 do
            expectEq(-60 * i, dict.content.transform:Find(tostring(i)).localPosition.y, "top-down")
        end
        local pos, clip = panel.transform.localPosition, panel.clipOffset
        dict.bBackLoad = true
        dict:UpdateNow()
        expectEq(60, dict.content.transform:Find("0").localPosition.y, "index 0 lowest")
        expectEq(120, dict.content.transform:Find("1").localPosition.y)
        expectEq(pos.y - 399, panel.transform.localPosition.y, "the panel moves down")
        expectEq(clip.y + 399, panel.clipOffset.y, "its clip offset up")
        local entries = {}
        for i = 1, 4 do entries[i] = { hue = i, h = 100 } end
        expectEq(false, dict:CheckBackLoad(entries), "exactly the window's height")
        entries[4].h = 101
        expectEq(true, dict:CheckBackLoad(entries), "one unit more")
    )");
}

// A scroll of 130 carries two whole heights of 60 past the top, so views 0 and 1 come back as 11
// and 12, with 11 at -60 * 11 = -660. The 40 further steps add 2400 to a content of 20 * 60 =
// 1200, far past its end.
TEST_F(SizedListTest, TheDictionaryMovesViewsAcrossAndStopsAtTheEnds) {
    Run(R"(
        local corner, scroll = Window(300, 400)
        dict = corner:AddComponent(TypeOf(UIDictListView))
        dict.itemPrefab = T.ListTall
        dict:Init()
        for i = 0, 19 do dict:AddData({ hue = i, h = 60 }) end
        dict:UpdateNow()
        scroll:MoveRelative(Engine.Vector3(0, 0.05, 0))
        expectEq(0, dict.svLastPos, "a move of 0.05 is not handled")
        Calls = {}
        scroll:MoveRelative(Engine.Vector3(0, 130, 0))
        expectEq("measure 11,measure 12", Joined(), "two views left at the top and came in at the bottom")
        expectEq(-660, dict.content.transform:Find("11").localPosition.y)
        for step = 1, 40 do scroll:MoveRelative(Engine.Vector3(0, 60, 0)) end
        local last = -1
        for i = 0, dict.content.transform.childCount - 1 do
            last = math.max(last, tonumber(dict.content.transform:GetChild(i).sceneObject.name))
        end
        expectEq(19, last, "no view beyond the last entry")
        expectEq(11, dict.content.transform.childCount, "views are moved, never made")
    )");
}

// The heights all differ, so a stale cached size would put a view at a wrong offset. The hue
// appears in the call log, so counting one hue tells how often that entry was measured.
TEST_F(SizedListTest, TheDifferentSizeListMeasuresOnceAndShiftsItsCache) {
    Run(R"(
        local corner = Window(300, 400)
        diff = corner:AddComponent(TypeOf(UIDiffSizeListView))
        diff.itemPrefab = T.ListTall
        diff:Init()
        for i = 0, 4 do diff:AddData({ hue = i, h = 40 + 10 * i }) end
    )");
    Frames(1);
    // The heights add up to 300, which fits the window of 400, so all five entries are shown; view
    // 3 lies at -(40 + 50 + 60) = -150.
    Run(R"(
        local measured = select(2, Joined():gsub("measure", ""))
        expectEq(10, measured, "five measured, five bound as shown")
        expectEq(40 + 50 + 60 + 70 + 80, diff.content:GetComponent(TypeOf(UIWidget)).height, "the extent")
        expectEq(-150, View(diff, 3).localPosition.y, "below the sizes before it")
        diff:InsertData({ hue = 9, h = 33 }, 2)
        diff:InsertData({ hue = 9, h = 33 }, 9)
    )");
    Frames(1);
    // The sizes are now 40, 50, 33, 60, 70 and 80, which puts view 3 at -(40 + 50 + 33) = -123.
    // Both inserts carry hue 9, so measuring the ignored one would raise the count.
    Run(R"(
        local calls = Joined()
        expectEq(1, select(2, calls:gsub("measure 9", "")) - 1, "only the new entry measured, then bound")
        expectEq(6, diff.dataList.Count, "an index past the end is ignored")
        expectEq(-123, View(diff, 3).localPosition.y, "old entry 2 moved down")
        diff:RemoveDataAt(0)
        diff:UpdateDataAt({ hue = 8, h = 10 }, 0)
    )");
    Frames(1);
    // The removal came first, so index 0 of the update was the former entry of 50. Had its cached
    // size stayed, view 1 would stand at -50.
    Run(R"(
        expectEq(2, select(2, Joined():gsub("measure 8", "")), "the replaced entry measured anew, then bound")
        expectEq(-10, View(diff, 1).localPosition.y)
    )");
}

TEST_F(SizedListTest, ShortListsShowEverythingAndJumpsMoveByTheSizes) {
    Run(R"(
        local function Make(movement)
            local corner = Window(400, 400, movement)
            local list = corner:AddComponent(TypeOf(UIDiffSizeListView))
            list.itemPrefab = T.ListTall
            list.layout = movement == UIScrollView.Movement.Horizontal and UIListViewLayout.Horizontal or UIListViewLayout.Vertical
            list:Init()
            for i = 0, 2 do list:AddData({ hue = i, h = 50, w = 50 }) end
            return list
        end
        column = Make(UIScrollView.Movement.Vertical)
        row = Make(UIScrollView.Movement.Horizontal)
    )");
    Frames(1);
    // Three entries of 50 take 150 of the 400, yet a jump still moves the view. An index equal to
    // the count is valid and means the end, 3 * 50 = 150.
    Run(R"(
        expectEq("0 1 2", Named(column))
        expectEq("0 1 2", Named(row))
        expectEq(50, View(row, 1).localPosition.x, "widths add up along x")
        local y = column.mScrollView.transform.localPosition.y
        column:JumpTo(3)
        expectEq(y + 150, column.mScrollView.transform.localPosition.y, "the sum of all heights")
        column:JumpTo(4)
        expectEq(y + 150, column.mScrollView.transform.localPosition.y, "past the count: ignored")
        column:ShowAllAddEffect(0.5, 10)
        local drag = View(column, 2).sceneObject:GetComponent(TypeOf(UIListView_DragScrollView))
        expectEq(false, drag.enabled, "item drags locked")
        expectEq(nil, Joined():find("effect"), "no effects")
        lockedDrag = drag
    )");
    Frames(16);
    Run(R"(expectEq(true, lockedDrag.enabled, "unlocked after half a second"))");
}

TEST_F(SizedListTest, AWindowReachingTheContentsEndShowsTheEntriesUpToTheLast) {
    // The window widened by 100 below ends exactly where the content does: ten entries of 50
    // under a window of 400, or a jump that brings the content's end there.
    Run(R"(
        local function Make(count, x)
            local corner = Window(300, 400, nil, x, 0)
            local list = corner:AddComponent(TypeOf(UIDiffSizeListView))
            list.itemPrefab = T.ListTall
            for i = 0, count - 1 do list:AddData({ hue = i, h = 50 }) end
            return list
        end
        exact = Make(10, 0)
        long = Make(20, 400)
    )");
    // No Init call is made on these lists, so they have to be set up by the end of these frames.
    Frames(2);
    Run(R"(
        expectEq("0 1 2 3 4 5 6 7 8 9", Named(exact))
        long:JumpTo(10)
    )");
    // The jump to entry 10 goes to 500, so the window covers 500 to 900 and, widened by 100 each
    // way, 400 to 1000. Entry 8 begins at 400 and is in; entry 7 ends at 400 and is out.
    Frames(1);
    Run(R"(expectEq("8 9 10 11 12 13 14 15 16 17 18 19", Named(long), "from 100 above the window to the end"))");
}

}  // namespace
}  // namespace mavo::testing

// Lists of equal cells, driven from Lua: which indices get views for a window, what the
// views are told and in which order, selection, refills, delayed removal, the drag lock,
// and the errors a list without its parts raises.

#include "list_fixture.h"

namespace mavo::testing {
namespace {

// Fills lists from Lua, scrolls, clicks and waits, then checks which indices have views and what
// those views were told. `MakeList` or `Window` builds the scene, `Frames` lets pending layout
// happen, `Shown` reads the indices back and `Joined` returns the recorded calls. `Joined` also
// empties the record, so each check covers only what happened since the last one. Rows lie 100
// apart unless a test sets another height, while the item template is 90 high. The Lua state is
// new for each test, but its globals last through all of that test's `Run` calls.
class ListViewTest : public ListGame {
protected:
    void SetUp() override {
        ListGame::SetUp();
        Run(kListLua);
    }
};

// At the top the window covers 0 to 350, so rows 0 to 3 are visible and row 4 is the margin.
// Scrolled by 250 it covers 250 to 600: row 2 is the first visible and row 1 its margin, row 6
// starts at 600 and row 7 is its margin. Views 1 to 4 stay and hear nothing, and each new view is
// told its position before its data.
TEST_F(ListViewTest, AWindowShowsItsCellsPlusOneOfMarginEachWay) {
    Run(R"(
        list = MakeList(UIListView, 10, 300, 350)
    )");
    Frames(1);
    Run(R"(
        expectEq("0 1 2 3 4", Shown(list), "0 .. 3 visible plus one")
        local top = list.content.transform:Find("Top").localPosition
        expectEq(-900, list.content.transform:Find("Bottom").localPosition.y - top.y, "Bottom at the last cell")
        Calls = {}
        list.mScrollView:MoveRelative(Engine.Vector3(0, 250, 0))
        expectEq("1 2 3 4 5 6 7", Shown(list), "window at -250 .. -600")
        expectEq("off 0,at -500,data 5,at -600,data 6,at -700,data 7", Joined(), "views that stay are not rebound")
    )");
}

// Both grids hold three cells to a line. By rows, entry 6 is row 2, column 0, at (0, -200). By
// columns, entry 5 is column 1, row 2, at (100, -200). Seven entries fill three lines, which puts
// the Bottom marker two rows below Top.
TEST_F(ListViewTest, GridsAndEmptyListsPlaceTheirMarkers) {
    Run(R"(
        local corner = Window(330, 700)
        grid = corner:AddComponent(TypeOf(UIListView))
        grid.itemPrefab = T.ListItem
        grid.layout = UIListViewLayout.Grid
        grid.itemWidth = 110
        for i = 0, 6 do grid:AddData(i) end
        local cols = Window(330, 700, UIScrollView.Movement.Horizontal, 0, -100)
        byColumns = cols:AddComponent(TypeOf(UIListView))
        byColumns.itemPrefab = T.ListItem
        byColumns.layout = UIListViewLayout.Grid
        byColumns.isCol = true
        for i = 0, 6 do byColumns:AddData(i) end
    )");
    Frames(1);
    Run(R"(
        local function Marker(list, name) return list.content.transform:Find(name).localPosition end
        expectEq(-200, Marker(grid, "Bottom").y - Marker(grid, "Top").y, "two rows below")
        expectEq("0 1 2 3 4 5 6", Shown(grid))
        expectEq(0, grid:GetItemRenderByInx(6).transform.localPosition.x, "the last row holds one view")
        expectEq(-200, grid:GetItemRenderByInx(6).transform.localPosition.y)
        expectEq(100, byColumns:GetItemRenderByInx(5).transform.localPosition.x, "columns side by side")
        expectEq(-200, byColumns:GetItemRenderByInx(5).transform.localPosition.y)
        Calls = {}
        grid:ClearAll()
    )");
    // `ClearAll` takes effect on the next frame. The child count then leaves out the two markers,
    // so the seven views must have been kept for reuse, not destroyed.
    Frames(1);
    Run(R"(
        expectEq("", Shown(grid))
        local function Marker(name) return grid.content.transform:Find(name).localPosition.y end
        expectEq(Marker("Top"), Marker("Bottom"), "Bottom on Top")
        expectEq(nil, Joined():find("data"), "no view is bound")
        expectEq(7, grid.content.transform.childCount - 2, "parked views stay as children")
    )");
}

// With five entries the index accepts -1 to 4, where -1 means nothing is selected. A write of 5 is
// ignored and does not clamp. The event total of 3 is the first write of 2, its repeat once
// repeats are open, and a single event from the writes of -1 and 1 together.
TEST_F(ListViewTest, SelectionFollowsItsRulesAndNamesTheSender) {
    Run(R"(
        list = MakeList(UIListView, 5, 300, 400)
        events = {}
        list.onChange:Add(function() events[#events + 1] = UIListView.current.selectedIndex end)
    )");
    // The views must exist before the selection is written, otherwise there would be no view to
    // record "on 2".
    Frames(1);
    Run(R"(
        expectEq(true, list.isFirstTime)
        Calls = {}
        list.selectedIndex = 2
        expectEq("on 2", Joined())
        expectEq(false, list.isFirstTime)
        expectEq(nil, UIListView.current, "restored after the handlers")
        list.selectedIndex = 2
        expectEq(1, #events, "the same index again fires nothing")
        list:OpenRepeatSelect()
        list.selectedIndex = 2
        expectEq(2, #events, "until repeats are open")
        list.selectedIndex = 5
        expectEq(2, list.selectedIndex, "an index past the data changes nothing")
        expectEq(2, #events)
        expectEq(2, list.selectedData, "the data at the index")
        Calls = {}
        list.selectedIndex = -1
        expectEq("off 2", Joined(), "the old view shows as not selected")
        expectEq(nil, list.selectedData)
        list.selectedIndex = 1
        list:AddData(5)
        expectEq(-1, list.selectedIndex, "a data change drops the selection")
        expectEq(3, #events, "and fires nothing")
    )");
}

// Entries go straight into `dataList`, which does not tell the list by itself, hence the call to
// `Invalidate`. The window stands at (-150, 300), so its second row takes the click at (-100,
// 150).
TEST_F(ListViewTest, AClickSelectsOnlyOnceTheScriptsHaveTouchedTheSelection) {
    Run(R"(
        local corner = Window(300, 400, nil, -150, 300)
        list = corner:AddComponent(TypeOf(UIListView))
        list.itemPrefab = T.ListItem
        list.dataList:Add(0); list.dataList:Add(1); list.dataList:Add(2)
        list:Invalidate()
        events = 0
        list.onChange:Add(function() events = events + 1 end)
    )");
    Frames(1);
    Click({-100, 150});  // the second row: y 200..110 below the window's top at 300
    // The read into `_` looks idle but is the step under test: reading `selectedIndex` is what
    // makes later clicks count. Without it the second click would fire nothing, like the first.
    Run(R"(
        expectEq(0, events, "no event before the scripts read or wrote the index")
        local _ = list.selectedIndex
    )");
    // This is the same click as before, so only the read in between can explain the event.
    Click({-100, 150});
    Run(R"(
        expectEq(1, events)
        expectEq(1, list.selectedIndex)
    )");
}

// The list is scrolled to 3000 and then refilled with twenty entries. These end at 19 x 100 + 90 =
// 1990, which under a window of 400 allows a scroll of 1590. Row 15 is then the first visible, row
// 14 its margin and row 19 the last.
TEST_F(ListViewTest, ARefillRebindsOncePerFrameAndKeepsThePlace) {
    Run(R"(
        list = MakeList(UIListView, 50, 300, 400)
    )");
    Frames(1);
    Run(R"(
        local scroll = list.mScrollView
        scroll:MoveRelative(Engine.Vector3(0, 3000, 0))
        Calls = {}
        list:ClearAll()
        for i = 100, 119 do list:AddData(i) end
        expectEq("", Joined(), "nothing is bound inside the calls")
    )");
    // One frame settles the clear and the twenty additions together. Binding inside each call
    // would give far more than the six bindings counted here.
    Frames(1);
    Run(R"(
        local binds = select(2, Joined():gsub("data", ""))
        expectEq("14 15 16 17 18 19", Shown(list), "the place kept as far as twenty entries allow")
        expectEq(6, binds, "one binding of each shown view")
        expectEq(119, list:GetLastRender().data, "the last entry at the bottom")
    )");
}

// Index 12 lies outside the shown rows 0 to 5, so its removal does nothing, now or later. Index 1
// has a view, which is told at once while its entry stays in the data until the half second is
// over. `drag` is taken from row 0 because that view outlives the removal.
TEST_F(ListViewTest, RemovingAShownNodeWaitsAndLocksItemDrags) {
    Run(R"(
        list = MakeList(UIListView, 20, 300, 400)
    )");
    Frames(1);
    Run(R"(
        Calls = {}
        list:RemoveNodeByInx(12, 0.5)
        expectEq(20, list.dataList.Count, "an index with no view leaves the data")
        expectEq("", Joined())
        list:RemoveNodeByInx(1, 0.5)
        expectEq("leaving 1", Joined())
        drag = list:GetItemRenderByInx(0).sceneObject:GetComponent(TypeOf(UIListView_DragScrollView))
        expectEq(false, drag.enabled, "item drags are locked")
        expectEq(20, list.dataList.Count, "removed only after the wait")
        list:ShowAllAddEffect(0, 0)
        expectEq("", Joined(), "no effects below 0")
        list:ShowAllAddEffect(0, 3)
        expectEq("effect 0,effect 1,effect 2", Joined())
    )");
    // Fifteen frames are exactly the half second of the wait, and the sixteenth puts the clock
    // clearly past it.
    Frames(16);
    Run(R"(
        expectEq(19, list.dataList.Count)
        expectEq(2, list.dataList[1], "entry 1 went")
        expectEq(true, drag.enabled, "unlocked again")
    )");
}

// Two lists take the same pair of locks in opposite order, one second and 0.2 s. Neither the end
// of the short lock nor the order of the calls may free the drags while the long one runs.
TEST_F(ListViewTest, OverlappingDragLocksHoldItemDragsUntilTheLastEnds) {
    // An effect's lock of a second, then a short one; and the other way round.
    Run(R"(
        long = MakeList(UIListView, 20, 300, 400)
        short = MakeList(UIListView, 20, 300, 400, 400)
    )");
    Frames(1);
    Run(R"(
        function Drag(list) return list:GetItemRenderByInx(0).sceneObject:GetComponent(TypeOf(UIListView_DragScrollView)) end
        long:ShowAllAddEffect(1, 0)
        long:DelayDragEnabled(0.2)
        short:DelayDragEnabled(0.2)
        short:ShowAllAddEffect(1, 0)
    )");
    // Twelve frames are 0.4 s: the short lock is over and the long one has 0.6 s left.
    Frames(12);
    Run(R"(
        expectEq(false, Drag(long).enabled, "the short lock ended first")
        expectEq(false, Drag(short).enabled, "the short lock came first")
    )");
    // Now 32 frames, or 1.07 s, have passed since the locks were taken, so both have run out.
    Frames(20);
    Run(R"(
        expectEq(true, Drag(long).enabled, "free once the last lock ended")
        expectEq(true, Drag(short).enabled)
    )");
}

// The press at y 250 falls on row 0, which covers 300 down to 210. The pointer then moves up 300
// units in steps of 25. From a scroll of 200 on, row 2 is the first visible and row 1 the margin,
// so the view under the finger is parked while the button is still down.
TEST_F(ListViewTest, DraggingOffTheRowUnderTheFingerEndsTheDrag) {
    Run(R"(
        list = MakeList(UIListView, 50, 300, 400, -150, 300)
    )");
    Frames(1);
    Press({-100, 250});
    Run(R"(expectEq("0", list.pressObj.name, "the pressed row"))");
    MoveTo({-100, 250}, {-100, 550}, 12);
    Run(R"(
        expectEq(nil, list:GetItemRenderByInx(0), "row 0 scrolled out and was parked")
        expectEq(true, IsNull(list.pressObj), "the press forgotten")
        expectEq(false, list.isDraging, "the drag ended")
    )");
    // The button was still held during the checks, so the end of the drag they saw did not come
    // from a release.
    Release({-100, 550});
}

// The scripts assign the panel's clip-move field and the scroll view's drag fields to follow
// the scrolling themselves; the list under them still lays its cells out as the window moves
// and still knows when a drag starts and ends.
TEST_F(ListViewTest, ScrollFieldsTheScriptsAssignLeaveTheListItsOwnEvents) {
    // The three fields are assigned, not added to, so a list that kept its own handlers in them
    // would lose them here. Each handler sets a flag that is never cleared, and one check after
    // the release is enough for the whole gesture.
    Run(R"(
        list = MakeList(UIListView, 50, 300, 400, -150, 300)
        heard = {}
        local function saw(what) return function() heard[what] = true end end
        list.mPanel.onClipMove = saw("clip")
        list.mScrollView.onDragStarted = saw("started")
        list.mScrollView.onDragFinished = saw("finished")
    )");
    Frames(1);
    Press({-100, 250});
    // Forty units are enough to begin a drag but leave row 0 partly in the window. This gives a
    // moment at which `isDraging` can be seen true before the list ends the drag.
    MoveTo({-100, 250}, {-100, 290}, 4);
    Run(R"(expectEq(true, list.isDraging, "the drag began"))");
    // The pressed row scrolls out: the list ends the drag, as it does for a drag it heard begin.
    MoveTo({-100, 290}, {-100, 550}, 10);
    Run(R"(
        expectEq(nil, list:GetItemRenderByInx(0), "row 0 scrolled out and was parked")
        expectEq(true, list:GetItemRenderByInx(5) ~= nil, "rows further down shown")
        expectEq(false, list.isDraging, "the drag ended")
    )");
    Release({-100, 550});
    Run(R"(expectEq(true, heard.clip and heard.started and heard.finished, "the script heard all three"))");
}

// The requirements are met one at a time, so each call gets past the previous error and stops at
// the next: panel, template, row height, columns. The final count of 1 also shows that a refused
// `AddData` leaves no entry behind.
TEST_F(ListViewTest, AListWithoutItsPartsSaysWhatIsMissing) {
    // `InsertData` takes the data first and the index second, so 5 and -1 are the bad indices in
    // the two ignored calls. The last insert puts 0 at index 0, ahead of the entry already there.
    Run(R"(
        local loose = Engine.SceneObject("Loose"):AddComponent(TypeOf(UIListView))
        expectError("no panel above the list", function() loose:AddData(1) end)
        local corner = Window(300, 400)
        local bare = corner:AddComponent(TypeOf(UIListView))
        expectError("no item template", function() bare:AddData(1) end)
        bare.itemPrefab = T.ListItem
        bare.itemHeight = 0
        expectError("itemHeight must be positive", function() bare:AddData(1) end)
        bare.itemHeight = 100
        bare.layout = UIListViewLayout.Grid
        bare.colMax = -1
        expectError("colMax must be positive", function() bare:AddData(1) end)
        bare.colMax = 3
        bare:AddData(1)
        bare:InsertData(2, 5); bare:InsertData(2, -1)
        bare:UpdateDataAt(2, 1); bare:RemoveDataAt(3)
        expectEq(1, bare.dataList.Count, "bad indices are ignored")
        bare:InsertData(0, 0)
        expectEq(0, bare.dataList[0])
    )");
}

// `hideList` chooses whether the list's own object is hidden or the panel above it. The selection
// is made after filling, because a data change drops it. Under a window of 400, rows 0 to 4 are in
// range and row 5 is the margin.
TEST_F(ListViewTest, ListsFilledWhileTheirWindowIsHiddenShowOnceItIs) {
    // A window's scripts fill its lists before they show it: the lists' objects are not
    // created yet, and their panel is hidden (or the list's own object is).
    Run(R"(
        local function Entry(i) return { hue = i, h = 50 } end
        local function Hidden(class, template, hideList)
            local corner, scroll, panel = Window(300, 400)
            local hidden = hideList and corner or panel.sceneObject
            hidden:SetActive(false)
            local list = corner:AddComponent(TypeOf(class))
            list.itemPrefab = template
            for i = 0, 9 do list:AddData(Entry(i)) end
            return { list = list, hidden = hidden }
        end
        cases = {
            fixed = Hidden(UIListView, T.ListItem, false),
            ownObject = Hidden(UIListView, T.ListItem, true),
            custom = Hidden(UICustomScrollView, T.ListItem, false),
            sized = Hidden(UIDiffSizeListView, T.ListTall, false),
            dict = Hidden(UIDictListView, T.ListTall, false),
        }
        cases.fixed.list.selectedIndex = 1
    )");
    // Frames pass while the windows are still hidden, so an early layout would show up in the
    // check that follows, or later as a wrong scroll position.
    Frames(2);
    Run(R"(
        expectEq("", Shown(cases.fixed.list), "nothing shows while hidden")
        for _, case in pairs(cases) do case.hidden:SetActive(true) end
        Calls = {}
    )");
    // The lists catch up on their own after being activated, without new data or a call from the
    // script. The dictionary list is the exception here, and gets an explicit `UpdateNow` before
    // it is counted.
    Frames(2);
    Run(R"(
        expectEq("0 1 2 3 4 5", Shown(cases.fixed.list))
        expectEq(1, cases.fixed.list.selectedIndex, "the selection made while hidden")
        expectEq(true, Joined():find("on 1") ~= nil, "and its view shows it")
        expectEq("0 1 2 3 4 5", Shown(cases.ownObject.list))
        expectEq("0 1 2 3 4 5", Shown(cases.custom.list), "not scrolled by the bounds it had while hidden")
        expectEq("0 1 2 3 4 5 6 7 8 9", Named(cases.sized.list))
        cases.dict.list:UpdateNow()
        expectEq(10, cases.dict.list.content.transform.childCount)
    )");
    // The list may have worked without its panel or views for a while, and that must not have
    // logged an error either.
    EXPECT_EQ(ListErrors(), 0);
}

// A copy of an inactive object starts inactive too, so each list has to activate the views it
// creates. `ActiveViews` counts active children with a number for a name, which leaves out the
// markers and the hidden template. The chat list is counted on its own object, the others on their
// `content`.
TEST_F(ListViewTest, AnItemTemplateKeptHiddenInTheWindowGivesShownViews) {
    // The item template is a hidden child of the window, as views often keep them.
    Run(R"(
        ListDemoChatLine = { InitWidget = function() end,
                             SetInfo = function(self, entry) Calls[#Calls + 1] = "info " .. entry.hue end }
        ListDemoChatLine.__index = ListDemoChatLine
        local function Hidden(corner, asset)
            local template = asset:Instantiate(corner.transform)
            template:SetActive(false)
            return template
        end
        local function Make(class, asset, entry)
            local corner = Window(300, 400)
            local list = corner:AddComponent(TypeOf(class))
            list.itemPrefab = Hidden(corner, asset)
            for i = 0, 9 do list:AddData(entry(i)) end
            return list
        end
        local tall = function(i) return { hue = i, h = 60 } end
        lists = {
            { list = Make(UIListView, T.ListItem, tostring), shown = 6 },
            { list = Make(UICustomScrollView, T.ListItem, tostring), shown = 6 },
            { list = Make(UIDiffSizeListView, T.ListTall, tall), shown = 9 },
        }
        dict = Make(UIDictListView, T.ListTall, tall)
        Calls = {}
        dict:UpdateNow()
        expectEq(10, select(2, Joined():gsub("measure", "")), "each view measured by its script")
        lists[#lists + 1] = { list = dict, shown = 10 }
        local corner = Window(400, 800)
        chat = corner:AddComponent(TypeOf(UIProgressiveCycleListView))
        chat.modelObjLists:Add(Hidden(corner, T.ChatLine))
        chat.cacheLists:Add(Engine.SceneObject("Parked0"))
        local entries, kinds = {}, {}
        for i = 1, 20 do entries[i] = { hue = i - 1 }; kinds[i] = 0 end
        chat:InitData({ entries, T.ChatLine:Instantiate(corner.transform), kinds, true })
        expectEq("info 0,info 1,info 2,info 3,info 4,info 5", Joined())
        function ActiveViews(object)
            local n, t = 0, object.transform
            for i = 0, t.childCount - 1 do
                local o = t:GetChild(i).sceneObject
                if o.activeSelf and tonumber(o.name) then n = n + 1 end
            end
            return n
        end
        expectEq(6, ActiveViews(chat.sceneObject), "the chat lines")
    )");
    // The chat and dictionary lists filled themselves inside their calls above. The others wait
    // for a frame, so the final count comes after it.
    Frames(2);
    Run(R"(
        for _, case in ipairs(lists) do
            expectEq(case.shown, ActiveViews(case.list.content), tostring(case.list) .. " views")
        end
    )");
}

// Thirty entries end at 29 x 100 + 90 = 2990, so 2600 scrolls past the limit of 2590. Each removal
// takes the current last entry, reading the count again, until five remain. Those end at 490,
// which leaves 90 to scroll under a window of 400.
TEST_F(ListViewTest, ListsThatLoseEntriesWhileScrolledDownComeBackInsideTheirEnd) {
    Run(R"(
        lists = { MakeList(UIListView, 30, 300, 400), MakeList(UICustomScrollView, 30, 300, 400, 400) }
    )");
    Frames(2);
    Run(R"(
        for _, list in ipairs(lists) do list.mScrollView:MoveRelative(Engine.Vector3(0, 2600, 0)) end
    )");
    Frames(1);
    Run(R"(
        for _, list in ipairs(lists) do
            expectEq(true, list:GetItemRenderByInx(29) ~= nil, "scrolled to the end")
            for i = 1, 25 do list:RemoveDataAt(list.dataList.Count - 1) end
        end
    )");
    // The offset has to come back within one frame of the removals, with no further input to
    // prompt it.
    Frames(1);
    Run(R"(
        for _, list in ipairs(lists) do
            expectEq("0 1 2 3 4", Shown(list))
            -- Five cells of the 90-high template under a window of 400: scrolled 90 at most.
            expectEq(-90, list.mPanel.clipOffset.y, "at the new end")
        end
    )");
}

// Multiplying by 7 modulo 40 gives each hue from 0 to 39 once, in mixed order: i = 1 gives 7 and i
// = 6 gives 2. A lost or doubled entry therefore leaves a gap in `seen`. The random comparison
// contradicts itself, and its fixed seed makes a failure repeatable. `RemoveData` has to find the
// entry by table identity after both sorts.
TEST_F(ListViewTest, SortingKeepsEveryEntryWhateverTheComparisonSays) {
    Run(R"(
        local corner = Window(300, 400)
        list = corner:AddComponent(TypeOf(UIListView))
        list.itemPrefab = T.ListItem
        local entries = {}
        for i = 1, 40 do entries[i] = { hue = (i * 7) % 40 }; list:AddData(entries[i]) end
        list:SortData(function(a, b) return a.hue - b.hue end)
        for i = 0, 39 do expectEq(i, list.dataList[i].hue, "sorted") end
        math.randomseed(3)
        list:SortData(function() return math.random(-1, 1) end)
        local seen = {}
        for i = 0, 39 do seen[list.dataList[i].hue] = true end
        for i = 0, 39 do expectEq(true, seen[i], "still there after an inconsistent comparison") end
        list:RemoveData(entries[5])
        expectEq(39, list.dataList.Count, "the same table is the same entry")
    )");
}

// Unlike `UIListView`, this list binds every shown view again on each move, even one of 10 units.
// With rows of 80 under a window of 400, the margin reaches down to 480, where row 6 starts, which
// gives seven views.
TEST_F(ListViewTest, TheCustomListRebindsOnMovesAndScrollsToAnIndex) {
    Run(R"(
        local corner = Window(300, 400)
        list = corner:AddComponent(TypeOf(UICustomScrollView))
        list.itemPrefab = T.ListItem
        list.itemHeight = 80
        rendered = 0
        list.renderCallBack = function() rendered = rendered + 1 end
        moved = 0
        list.onMove = function() moved = moved + 1 end
        for i = 0, 29 do list:AddData(i) end
    )");
    Frames(1);
    // `moved` is compared with its value just before the scroll, since the first layout may
    // already have raised it. `updateView(3)` goes to 3 x 80 = 240: the panel rises by 240 and its
    // clip offset falls by the same amount, so the window itself stays in place.
    Run(R"(
        -- The first show stands at the top: the bounds the scroll view keeps it in are the
        -- laid-out cells', not what the markers held before the first layout.
        expectEq(0, list.mPanel.clipOffset.y, "the first cell shows whole")
        expectEq("0 1 2 3 4 5 6", Shown(list), "down to 80 below the window")
        expectEq(7, list.currentShows.Count)
        Calls = {}
        local before = moved
        list.mScrollView:MoveRelative(Engine.Vector3(0, 10, 0))
        expectEq(before + 1, moved, "told of the move")
        local binds = select(2, Joined():gsub("data", ""))
        expectEq(7, binds, "every shown view is bound again")
        list:updateView(3)
        local panel = list.mScrollView.sceneObject:GetComponent(TypeOf(UIPanel))
        expectEq(-240, panel.clipOffset.y)
        expectEq(0, panel.clipOffset.x)
        expectEq(45, panel.transform.localPosition.x, "the panel rests at x 45")
        expectEq(240, panel.transform.localPosition.y)
    )");
}

}  // namespace
}  // namespace mavo::testing

namespace mavo::testing {
namespace {

// The roller: an item's label grows towards the middle of the window while the list is
// dragged; an item it cannot work on is removed.
TEST_F(ListViewTest, TheRollerScalesTheLabelByItsPlaceInTheWindow) {
    // Both items are created at the middle of the 300 x 400 window, (150, -200), and the one
    // without a label is then moved down to keep it clear of the press. Rotation is turned off so
    // that scaling alone acts on the label.
    Run(R"(
        local corner = Window(300, 400)
        local function Item(withLabel)
            local item = Engine.SceneObject("Rolled")
            item.transform:SetParent(corner.transform, false)
            item.transform.localPosition = Engine.Vector3(150, -200, 0)
            local widget = item:AddComponent(TypeOf(UIWidget))
            widget.width, widget.height = 300, 80
            item:AddComponent(TypeOf(UIBoxCollider)).size = Engine.Vector3(300, 80, 0)
            item:AddComponent(TypeOf(UIListView_DragScrollView))
            if withLabel then
                local label = Engine.SceneObject("Label")
                label.transform:SetParent(item.transform, false)
                label:AddComponent(TypeOf(UILabel))
            end
            local roller = item:AddComponent(TypeOf(UIListItemRoller))
            roller.isScaleRoller, roller.isRotateRoller = true, false
            return item
        end
        rolled = Item(true)
        bare = Item(false)
        bare.transform.localPosition = Engine.Vector3(150, -390, 0)
        label = rolled.transform:Find("Label")
    )");
    Frames(2);
    // The global `bare` still holds a reference after its object is destroyed, so the check uses
    // `IsNull` and not a comparison with nil.
    Run(R"(
        expectEq(true, IsNull(bare), "no label: the roller takes its item away")
        expectEq(1, label.localScale.y, "nothing before a drag")
    )");
    Press({150, -200});
    // The ten units of movement start the drag yet keep the item close to the middle, where the
    // label's height is expected between 1.16 and 1.2 times its own.
    MoveTo({150, -200}, {150, -190}, 2);
    Run(R"(
        local s = label.localScale
        expectEq(true, math.abs(s.y - 1.18) < 0.02, "near the middle the label grows: " .. s.y)
        expectEq(1, s.x, "outside the band the width keeps its scale")
    )");
    // The release comes after the check because the scale is to be read while the list is being
    // dragged.
    Release({150, -190});
}

}  // namespace
}  // namespace mavo::testing

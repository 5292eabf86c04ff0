// Stacks of whole objects and the recycling chat log, driven from Lua: placement by pivot,
// the one-frame cache, the window's fit, the start index, recycling at the ends and entries
// appended to the scripts' own tables.

#include "list_fixture.h"

namespace mavo::testing {
namespace {

// Runs Lua chunks against the game that ListGame brings up and checks a stack of whole objects and
// a recycling chat log from inside the scripts. SetUp loads the list helpers, then defines Block,
// a chat line class that records its calls in `Calls`, and ShortLog. Names a chunk sets without
// `local` stay global, so a later chunk of the same test can read them after frames have passed.
// The chat log tests mostly compare the names of the shown objects, which are zero-based entry
// indices.
class ProgressiveTest : public ListGame {
protected:
    // The base game must be up before the first chunk runs. ChatLines and ListDemoChatLine are
    // plain global tables, so assigning them here replaces whatever an earlier chunk put under
    // those names.
    void SetUp() override {
        ListGame::SetUp();
        Run(kListLua);
        Run(R"(
            function Block(h, pivot)
                local o = Engine.SceneObject("Block")
                local w = o:AddComponent(TypeOf(UIWidget))
                w.pivot = pivot or UIWidget.Pivot.TopLeft
                w.width, w.height = 100, h
                return o
            end
            ChatLines = {}
            ListDemoChatLine = {}
            ListDemoChatLine.__index = ListDemoChatLine
            function ListDemoChatLine:InitWidget() Calls[#Calls + 1] = "init" end
            function ListDemoChatLine:SetInfo(entry, kind) Calls[#Calls + 1] = "info " .. entry.hue .. "/" .. kind end
            -- A log of three entries of one kind in a window where six fit: `chat`, `entries`, `kinds`.
            function ShortLog()
                local corner, scroll = Window(400, 800)
                chat = corner:AddComponent(TypeOf(UIProgressiveCycleListView))
                chat.modelObjLists:Add(T.ChatLine)
                chat.cacheLists:Add(Engine.SceneObject("Parked0"))
                entries, kinds = { { hue = 1 }, { hue = 2 }, { hue = 3 } }, { 0, 0, 0 }
                local probe = T.ChatLine:Instantiate(corner.transform)
                chat:InitData({ entries, probe, kinds, true })
                return scroll
            end
        )");
    }
};

// Each top-left object starts where the heights before it end: 0, then -40, then -40 - 60 = -100,
// for a total of 40 + 60 + 30 = 130. A centred object of height 50 is placed by its middle, so it
// lands at -25. Removal hands the objects over in a cache list, and whatever the script has not
// reparented by then is destroyed.
TEST_F(ProgressiveTest, AStackPlacesTopLeftCornersAndHandsRemovedObjectsBackForAFrame) {
    Run(R"(
        local corner = Window(300, 400)
        stack = corner:AddComponent(TypeOf(UIProgressiveListView))
        a, b, c = Block(40), Block(60), Block(30)
        stack:addObjToLast(a); stack:addObjToLast(b); stack:addObjToLast(c)
        expectEq(0, a.transform.localPosition.y)
        expectEq(-40, b.transform.localPosition.y)
        expectEq(-100, c.transform.localPosition.y)
        expectEq(130, stack.height)
        local centred = corner:AddComponent(TypeOf(UIProgressiveListView))
        local ball = Block(50, UIWidget.Pivot.Center)
        centred:addObjToFirst(ball)
        expectEq(-25, ball.transform.localPosition.y, "an empty stack takes the first as the last")
        stack:addObjToLast(Engine.SceneObject("Bare"))
        expectEq(3, stack.Count, "no widget, not stacked")
        cached = stack:removeFromHead(5)
        expectEq(3, cached.Count, "fewer than asked when the stack runs out")
        expectEq(0, stack.Count)
        expectEq(nil, stack:removeFromLast(0))
        b.transform:SetParent(Root.transform, false)
    )");
    // One warning comes from adding "Bare", which has no widget, and the other from
    // removeFromLast(0), which also returns nil. The texts are compared as the list logs them,
    // curly quote included.
    EXPECT_EQ(CountLogLines(
                  logs, LogLevel::Warning,
                  "The Item add to UIProgressiveListView not contain UIWidget or UIWidget\u2018s successor"),
              1);
    EXPECT_EQ(CountLogLines(logs, LogLevel::Warning, "Can not remove item for number less than 0"), 1);
    // `b` went to another parent in the chunk above, while `a` stayed in the cache, so these
    // frames must destroy one and spare the other. `cached` is the list's own object, not a copy,
    // which is why it is empty afterwards.
    Frames(2);
    Run(R"(
        expectEq(true, IsNull(a), "left in the cache: destroyed")
        expectEq(false, IsNull(b), "taken back by the script")
        expectEq(0, cached.Count, "the cache list the script holds is emptied")
    )");
}

// The error has to come before the item is stored, so a failed add leaves Count at 0. The last
// argument of string.find turns patterns off, because the message holds brackets and parentheses
// that a Lua pattern would read as syntax.
TEST_F(ProgressiveTest, ItemsThatScrollAViewNeedOneAboveTheList) {
    Run(R"(
        local loose = Engine.SceneObject("Loose"):AddComponent(TypeOf(UIProgressiveListView))
        local item = Block(40)
        item:AddComponent(TypeOf(UIListView_DragScrollView))
        local ok, err = pcall(function() loose:addObjToLast(item) end)
        expectEq(false, ok)
        expectEq(true, string.find(tostring(err), "[UIProgressiveListView::addObjToList()] Not find UIListView_DragScrollView form self and parent !", 1, true) ~= nil, tostring(err))
        expectEq(0, loose.Count, "the item is not placed")
    )");
}

// With `direction` false the log opens at its end: 800 / 500 + 4 = 5.6 gives six lines, so entries
// 14 to 19 of 20 are shown. `direction` is set before InitData, which builds the lines. Kinds
// alternate between 0 and 1, hence two models and two cache objects. UpdateOneData counts from one
// like Lua, so 2 replaces the entry whose hue was 1.
TEST_F(ProgressiveTest, TheChatLogFitsItsWindowAndStartsWhereItIsTold) {
    Run(R"(
        local corner, scroll = Window(400, 800)
        chat = corner:AddComponent(TypeOf(UIProgressiveCycleListView))
        chat.modelObjLists:Add(T.ChatLine)
        chat.modelObjLists:Add(T.ChatLine)
        chat.cacheLists:Add(Engine.SceneObject("Parked0"))
        chat.cacheLists:Add(Engine.SceneObject("Parked1"))
        entries, kinds = {}, {}
        for i = 1, 20 do entries[i] = { hue = i - 1 }; kinds[i] = (i - 1) % 2 end
        local probe = T.ChatLine:Instantiate(corner.transform)
        chat.direction = false
        Calls = {}
        chat:InitData({ entries, probe, kinds, true })
        expectEq(6, chat.mFitNumb, "800 / 500 + 4, rounded up")
        expectEq(18, chat.mStartMaxIndex)
        expectEq("14 15 16 17 18 19", NamedIn(chat.sceneObject), "the last entries")
        expectEq("init,info 14/0,init,info 15/1", table.concat(Calls, ",", 1, 4))
        chat:UpdateOneData(2, { hue = 77 })
        expectEq(77, entries[2].hue, "the script's own table")
    )");
}

// Both tables grow with each append, entries and kinds alike. The loop brings four entries to
// nine, but only indices 4 and 5 still fit and get an object.
TEST_F(ProgressiveTest, AShortLogShowsAllAndAppendsToTheScriptsTables) {
    Run(R"(
        local scroll = ShortLog()
        expectEq("0 1 2", NamedIn(chat.sceneObject))
        expectEq(true, scroll.restrictWithinPanel)
        expectEq(true, scroll.disableDragIfFits, "a log that fits does not drag")
        chat:AddChatItemToLast({ hue = 4 }, 0)
        expectEq(4, #entries, "appended to the script's entries")
        expectEq(0, kinds[4])
        expectEq("0 1 2 3", NamedIn(chat.sceneObject))
        for i = 5, 9 do chat:AddChatItemToLast({ hue = i }, 0) end
        expectEq(9, #entries)
        expectEq("0 1 2 3 4 5", NamedIn(chat.sceneObject), "past the fit only recorded")
    )");
}

// The two calls count differently. CreateOneItem takes zero-based indices, so 3 is already past
// three entries, while UpdateOneData takes Lua's one-based ones, so 3 is the last entry and 0 is
// outside.
TEST_F(ProgressiveTest, IndicesOutsideTheEntriesShowNothingAndChangeNothing) {
    Run(R"(
        ShortLog()
        expectEq(3, chat.Count)
        for _, index in ipairs({ -1, 3, 99 }) do
            expectEq(nil, chat:CreateOneItem(index), "entry " .. index)
        end
        expectEq(3, chat.Count, "no item for an entry the log does not hold")
        expectEq("0 1 2", NamedIn(chat.sceneObject))
        for _, index in ipairs({ 0, 4, 99 }) do chat:UpdateOneData(index, { hue = 50 }) end
        expectEq(3, #entries, "the scripts' table keeps its length")
        expectEq(nil, rawget(entries, 0))
        expectEq(nil, rawget(entries, 99))
        chat:UpdateOneData(3, { hue = 30 })
        expectEq(30, entries[3].hue, "an entry it holds is replaced")
    )");
}

// A single move of 560 passes more than four lines of 120, yet the window advances by one entry
// only, because recycling happens once per move. The way back is longer, 560 - 690 = -130, so that
// entry 0 returns above entry 1. restrictWithinPanel is off while entries remain beyond the window
// and comes on again once the first entry is reached.
TEST_F(ProgressiveTest, RecyclingSlidesTheWindowOneEntryPerMoveAndStopsAtTheEnds) {
    Run(R"(
        local corner, scroll = Window(400, 800)
        chat = corner:AddComponent(TypeOf(UIProgressiveCycleListView))
        chat.modelObjLists:Add(T.ChatLine)
        chat.cacheLists:Add(Engine.SceneObject("Parked0"))
        entries, kinds = {}, {}
        for i = 1, 20 do entries[i] = { hue = i - 1 }; kinds[i] = 0 end
        local probe = T.ChatLine:Instantiate(corner.transform)
        chat:InitData({ entries, probe, kinds, true })
        expectEq("0 1 2 3 4 5", NamedIn(chat.sceneObject))
        -- Lines are 120 high in a window of 800: once the first has left, entry 6 comes in
        -- after the last, and back again.
        scroll:MoveRelative(Engine.Vector3(0, 560, 0))
        expectEq("1 2 3 4 5 6", NamedIn(chat.sceneObject), "one entry further")
        expectEq(false, scroll.restrictWithinPanel)
        scroll:MoveRelative(Engine.Vector3(0, -690, 0))
        expectEq("0 1 2 3 4 5", NamedIn(chat.sceneObject), "back to the start")
        expectEq(0, chat.transform:Find("0").localPosition.y, "above entry 1")
        scroll:MoveRelative(Engine.Vector3(0, -100, 0))
        expectEq(true, scroll.restrictWithinPanel, "entry 0 is the anchor: the data ends here")
    )");
}

}  // namespace
}  // namespace mavo::testing

// Red dots driven by a script checker: waits counted down by the one-second tick, the
// first due type winning, coalesced re-checks and destroyed items.

#include "ui/red_dot.h"
#include "widget_game.h"

namespace mavo::testing {
namespace {

// Drives the red dot manager with a Lua checker whose answers each test sets in `Waits` and whose
// questions are logged in `Asked`. Register ties a type to the one shared button and badge, so
// several types end up on a single RedDotItem. A positive answer is a wait in seconds, 0 means due
// now and -1, given for types without an entry, means nothing is due.
class RedDotTest : public WidgetGame {
protected:
    // The manager is a single shared instance, so it is reset before registering anything;
    // otherwise items of an earlier test would still be listed. The badge starts inactive so that
    // a visible one proves the item showed it.
    void SetUp() override {
        WidgetGame::SetUp();
        RedDotManager::ResetInstance();
        Run(R"(
            Waits = {}     -- type -> seconds the checker answers
            Asked = {}     -- types asked, in order
            MainRedDotHelp = {}
            MainRedDotHelp.__index = MainRedDotHelp
            function MainRedDotHelp:CheckRedDot(t)
                Asked[#Asked + 1] = t
                if Waits[t] == "boom" then error("checker broke") end
                return Waits[t] or -1
            end
            function AddLuaComponent(object, className)
                local instance = setmetatable({__cname = className}, _G[className])
                LuaBehaviourProxy.AddLuaBehavior(object, instance)
                return instance
            end
            button = Engine.SceneObject("Button")
            badge = Engine.SceneObject("Badge")
            badge:SetActive(false)
            function Register(t) RedDotManager.Instance:LuaRegisterRedDot(t, button, badge) end
            function Item() return button:GetComponent(TypeOf(RedDotItem)) end
        )");
    }
    // The manager lets go of its items while the game they belong to is still up.
    void TearDown() override {
        RedDotManager::ResetInstance();
        WidgetGame::TearDown();
    }
    bool Badge() { return Text("badge.activeSelf") == "true"; }
    void Ticks(int n) { Seconds(n); }
};

TEST_F(RedDotTest, TheShortestWaitShowsTheBadgeAfterThatManyTicks) {
    Run(R"(
        Waits.mail, Waits.shop = 5, 3
        Register("mail")
        Register("shop")
        expectEq(3, Item().leftTime)
        expectEq("", Item().curShowType)
    )");
    // Before its first frame the item checks and counts once more; then one a second.
    Frames(1);
    // The smaller wait, 3, wins over 5 and the first frame takes it to 2. The next second leaves 1
    // and the badge hidden, the one after reaches 0 and shows it. The extra 0.05 keeps the checks
    // clear of the tick's own instant.
    Run(R"(expectEq(2, Item().leftTime))");
    Seconds(1.05);
    EXPECT_FALSE(Badge());
    Seconds(1);
    EXPECT_TRUE(Badge());
    Run(R"(expectEq("", Item().curShowType, "a wait that ran out names no type"))");
}

// `a` answers -1 and the check goes on, `b` answers 0 and ends it, so `c` is not reached. `Asked`
// is emptied just before Init to hold that one check.
TEST_F(RedDotTest, TheFirstDueTypeStopsTheCheckAndShowsAtOnceWhenRegistering) {
    Run(R"(
        Waits.b = 0
        local item = button:AddComponent(TypeOf(RedDotItem))
        item:SetRedDotNode(badge)
        item:AddRedDotType("a"); item:AddRedDotType("b"); item:AddRedDotType("c")
        Asked = {}
        item:Init()
        expectEq(0, item.leftTime)
        expectEq("b", item.curShowType)
        expectEq("a,b", table.concat(Asked, ","), "the third type is not asked")
        expectEq(true, badge.activeSelf, "shown as the item initialises")
    )");
}

TEST_F(RedDotTest, NothingDueHidesTheBadgeAndTwoTypesCountDownOncePerTick) {
    Run(R"(
        Register("x")
        expectEq(-1, Item().leftTime)
        Waits.y = 4
        Register("y")
        RedDotManager.Instance:LuaNotifyAll("y", nil, true)
        expectEq(4, Item().leftTime)
    )");
    EXPECT_FALSE(Badge());
    Frames(1);  // the start step counts once: 3
    // Two ticks take 3 to 1. Counting once for each of the two types would have taken four steps
    // and passed zero.
    Seconds(2.05);
    Run(R"(expectEq(1, Item().leftTime, "registered under two types, counted once a second"))");
}

TEST_F(RedDotTest, NotificationsInOneFrameReCheckOnceAtTheNextTimerStep) {
    Run(R"(
        Register("bag")
    )");
    // Lets the item's own start check pass first, so that it is not mistaken for an answer to the
    // notifications. The last argument of LuaNotifyAll, false here, defers the check; true runs it
    // within the call.
    Frames(1);
    Run(R"(
        Asked = {}
        for i = 1, 3 do RedDotManager.Instance:LuaNotifyAll("bag", nil, false) end
        expectEq(0, #Asked, "not yet")
    )");
    Frames(2);
    Run(R"(expectEq(1, #Asked, "once for three notifications"))");
}

TEST_F(RedDotTest, ADestroyedItemLeavesEveryList) {
    Run(R"(
        Waits.a = 2
        Register("a"); Register("b")
        Engine.DestroyImmediate(Item())
        Asked = {}
        RedDotManager.Instance:LuaNotifyAll("a", nil, true)
        RedDotManager.Instance:LuaNotifyAll("b", nil, true)
        expectEq(0, #Asked)
    )");
    // Both types keep their key in the dictionary; only the item is taken out of their lists.
    EXPECT_EQ(RedDotManager::Instance().RedDotObjDict.size(), 2u);
    for (auto& [type, items] : RedDotManager::Instance().RedDotObjDict) EXPECT_TRUE(items.empty()) << type;
}

// A type here only decides which notices reach the item; what gets asked is the item's own type,
// "own". Since `Asked` holds exactly two entries, registering an existing item this way runs no
// check by itself. Registering under "q" twice still gives one check per notice.
TEST_F(RedDotTest, ATableOrListOfTypesRegistersTheItemUnderEachWithoutGivingItThoseTypes) {
    Run(R"(
        Register("own")
        Asked = {}
        RedDotManager.Instance:RegisterRedDot({"p"}, Item())
        RedDotManager.Instance:RegisterRedDot(LuaTools.luaTableToList_string({"q"}), Item())
        RedDotManager.Instance:LuaNotifyAll("q", nil, true)
        RedDotManager.Instance:LuaNotifyAll("p", nil, true)
        expectEq("own,own", table.concat(Asked, ","), "each notice checks the item's own types")
        RedDotManager.Instance:RegisterRedDot("q", Item())
        Asked = {}
        RedDotManager.Instance:LuaNotifyAll("q", nil, true)
        expectEq(1, #Asked, "an item is held once per type")
    )");
}

// The failing answer is set after Register, because registering already asks the checker once.
TEST_F(RedDotTest, ACheckerErrorReachesTheCaller) {
    Run(R"(
        Register("ok")
        Waits.ok = "boom"
        expectError("checker broke", function() Item():CheckRedDot() end)
    )");
}

}  // namespace
}  // namespace mavo::testing

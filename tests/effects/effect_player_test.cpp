// The effect player driven from scripts: keys, loading, the play clock and its end, speeds,
// pause, layers, actions, render queues and the template cache.

#include "effects_world.h"

namespace mavo::testing {
namespace {

// Drives effect players through Lua and checks them from both sides. Each test runs this chunk
// first to define MakePlayer, which puts a player with its key on a new holder object. Loading
// takes frames, so the tests step the game until isLoaded is true before they look at the
// instance, which hangs as the first child under the holder. Players and counters that must
// outlive one Lua call are globals, because locals end with their chunk and the C++ side reads
// them back by expression.
constexpr const char* kMakePlayer = R"(
    function MakePlayer(key)
        local holder = Engine.SceneObject("holder")
        local player = holder:AddComponent(TypeOf(UEffectMovie))
        player:SetEffectKey(key)
        return player
    end
)";

// The part of a key before the @ becomes the bundle path and the part after it the template name;
// the id joins both again with @. Without an @ the template name stays empty and the id is the
// bundle path alone.
TEST_F(EffectsWorld, KeysNameTheBundleTheTemplateAndTheId) {
    Lua(kMakePlayer);
    Lua(R"(
        local plain = MakePlayer("fx_hit")
        expectEq("Effect/fx_hit.mavo3d", plain.bundleName, "bundle")
        expectEq("", plain.prefabName, "template")
        expectEq("Effect/fx_hit.mavo3d", plain.id, "id")
        local named = MakePlayer("fx_pack@fx_fire")
        expectEq("Effect/fx_pack.mavo3d", named.bundleName, "bundle")
        expectEq("fx_fire", named.prefabName, "template")
        expectEq("Effect/fx_pack.mavo3d@fx_fire", named.id, "id")
    )");
}

TEST_F(EffectsWorld, AOneShotEffectLoadsPlaysAndEndsOncePerPlay) {
    Lua(kMakePlayer);
    Lua(R"(
        ends, loaded = 0, 0
        player = MakePlayer("fx_hit")
        player.fnPlayEnd = function(p) ends = ends + 1 end
        player.fnLoaded = function(p) loaded = loaded + 1 end
        player:Play()
    )");
    ASSERT_TRUE(FramesUntil("player.isLoaded and loaded == 1"));
    EXPECT_EQ(LuaText("player.lifeTime"), "0.5") << "the template's own lifetime";
    // The holder is renamed after its bundle and owner; the owner is 0 here because none was set.
    EXPECT_EQ(LuaText("player.sceneObject.name"), "Effect/fx_hit.mavo3d__OWNERID:0");
    EXPECT_EQ(LuaText("player.sceneObject.transform:GetChild(0).name"), "fx_hit");
    // Loading took frames, so play again to count from a known clock: 0.5 s is 15 frames.
    Lua("player:Play()");
    // 14 frames are about 0.467 s, just short of the 0.5 s lifetime; the next frame reaches it.
    Frames(14);
    EXPECT_EQ(LuaText("ends"), "0");
    Frames(1);
    EXPECT_EQ(LuaText("ends"), "1");
    // A further second, twice the lifetime, in which a repeating end would show up.
    Frames(30);
    EXPECT_EQ(LuaText("ends"), "1") << "the end fires once; the effect keeps playing";
    EXPECT_TRUE(LuaTrue("player.isPlay"));
    Lua("player:Play()");
    Frames(15);
    EXPECT_EQ(LuaText("ends"), "2") << "a new play restarts the clock";
}

// The end comes when played time, scaled by the rate, reaches the lifetime. With 0.5 s at rate
// 0.5, frame 29 has played 0.483 s and frame 30 the full 0.5 s; at rate 2, frame 8 has played
// 0.533 s. A lifetime of 2.5 s falls on frame 75, so 73 and 77 leave two frames either side. Rate
// 0, lifetime 0 and the loop flag each mean no end.
TEST_F(EffectsWorld, TheClockRateLifetimeAndLoopDecideWhenTheEndComes) {
    Lua(kMakePlayer);
    // rate, configured lifetime (nil: the template's), loop flag, frames, expected ends
    Lua(R"(
        cases = {
            {rate = 0.5, frames = 29, ends = 0}, {rate = 0.5, frames = 30, ends = 1},
            {rate = 2, frames = 8, ends = 1}, {rate = 0, frames = 60, ends = 0},
            {rate = 1, life = 2.5, frames = 73, ends = 0}, {rate = 1, life = 2.5, frames = 77, ends = 1},
            {rate = 1, life = 0, frames = 60, ends = 0}, {rate = 1, loop = true, frames = 60, ends = 0},
        }
        for i, c in ipairs(cases) do
            local p = MakePlayer("fx_hit")
            c.player, c.count = p, 0
            p.isLoop = c.loop == true
            if c.life then p.lifeTime = c.life end
            p.fnPlayEnd = function() c.count = c.count + 1 end
            p:Load()
        end
    )");
    // Every player must be loaded before the next chunk plays them all without a frame between, so
    // that one frame counter can serve all the cases.
    ASSERT_TRUE(FramesUntil("(function() for _, c in ipairs(cases) do if not c.player.isLoaded then return false end end return true end)()"));
    Lua(R"(
        for _, c in ipairs(cases) do
            c.player:Play()
            c.player.actOutSpeed = c.rate
            if c.life then expectEq(c.life, c.player.lifeTime, "a caller's lifetime survives loading") end
        end
    )");
    // Runs to the largest frame number in the table; a case with a later one would never be
    // checked. Each case is compared only at its own frame.
    for (int frame = 1; frame <= 77; ++frame) {
        Frames(1);
        Lua("for i, c in ipairs(cases) do if c.frames == " + std::to_string(frame) +
            " then expectEq(c.ends, c.count, 'case ' .. i) end end");
    }
}

TEST_F(EffectsWorld, ActionsPauseAndLooksWaitForTheInstance) {
    Lua(kMakePlayer);
    Lua(R"(
        player = MakePlayer("fx_hit")
        player:SetShow(false)              -- before loading: nothing
        player:PlayAction("Spin")
        player.ownerID = 0
        local before = player.sceneObject.layer
        player.ownerID = 7
        fight = Engine.LayerMask.NameToLayer("FightEffect")
        expectEq(fight, player.sceneObject.layer, "an owner moves the holder to FightEffect")
        player:Play()
    )");
    ASSERT_TRUE(FramesUntil("player.isLoaded"));
    // Hiding moves the instance to the Hide layer and leaves it active, whereas Stop deactivates
    // it. Play is called while paused, without resetting isPause first, to show that it lifts the
    // pause by itself.
    Lua(R"(
        local instance = player.sceneObject.transform:GetChild(0).sceneObject
        expectEq(fight, instance.layer, "the instance takes the holder's layer")
        player:SetShow(false)
        expectEq(Engine.LayerMask.NameToLayer("Hide"), instance.layer, "hidden")
        player:SetShow(true)
        expectEq(fight, instance.layer, "shown again on the layer captured at creation")
        local particles = instance:GetComponent("ParticleSystem")
        player.isPause = true
        assert(particles.isPaused, "pausing pauses the particles")
        player:Play()
        assert(not player.isPause and particles.isPlaying, "play always clears the pause")
        player:Stop()
        assert(not instance.activeSelf, "stopping deactivates the instance")
    )");
}

// Distinct queues are ranked, and equal ones stay equal. From a start of 2600, the queues 3000,
// 3000, 3100, 4000 become 2600, 2600, 2601, 2602. With a floor of 2101, 2000 rises to 2101 and
// pushes 2100 to 2102 and 2101 to 2103, which keeps their order, while 3000 is high enough to
// stay. If the lowest queue already reaches the floor, nothing changes.
TEST_F(EffectsWorld, RenderQueuesAreRenumberedFromTheStartOrRaisedToTheFloor) {
    Lua(kMakePlayer);
    Lua(R"(
        player = MakePlayer("fx_hit")
        player.isLoop = true
        player:Play()   -- only renderers on active objects are renumbered
    )");
    // The checks below follow the assignment without a frame between and read the very materials
    // given as shared, so setting either property must renumber those materials at once. Both
    // properties go back to 0 before each case so that the previous one does not carry over.
    ASSERT_TRUE(FramesUntil("player.isLoaded"));
    // queues before, start or floor, queues after
    Lua(R"(
        local shader = Engine.Shader.Find("Mavo/Unlit")
        local instance = player.sceneObject.transform:GetChild(0).sceneObject
        local function withQueues(queues)
            for i = instance.transform.childCount - 1, 0, -1 do Engine.DestroyImmediate(instance.transform:GetChild(i).sceneObject) end
            local mats = {}
            for i, q in ipairs(queues) do
                local o = Engine.SceneObject("part" .. i)
                o.transform:SetParent(instance.transform, false)
                local m = Engine.Material(shader)
                m.renderQueue = q
                o:AddComponent("MeshRenderer").sharedMaterial = m
                mats[i] = m
            end
            return mats
        end
        local cases = {
            {queues = {3000, 3000, 3100, 4000}, start = 2600, expect = {2600, 2600, 2601, 2602}},
            {queues = {2000, 2100, 2101, 3000}, floor = 2101, expect = {2101, 2102, 2103, 3000}},
            {queues = {2500, 2600}, floor = 2101, expect = {2500, 2600}},
            {queues = {2000, 2000, 2450, 3000}, floor = 2101, expect = {2101, 2101, 2450, 3000}},
        }
        for n, c in ipairs(cases) do
            local mats = withQueues(c.queues)
            player.startRenderQ, player.minRenderQ = 0, 0
            if c.start then player.startRenderQ = c.start else player.minRenderQ = c.floor end
            for i, m in ipairs(mats) do expectEq(c.expect[i], m.renderQueue, "case " .. n .. " material " .. i) end
        end
    )");
}

TEST_F(EffectsWorld, TemplatesAreFetchedOncePerIdAndPreCachedOnlyFromALoadedBundle) {
    Lua(kMakePlayer);
    Lua(R"(
        UEffectMovie.LoadDicCachePrefab("fx_pack@fx_ice")   -- bundle not loaded: nothing stored
        first = MakePlayer("fx_pack@fx_ice")
        first:Play()
    )");
    ASSERT_TRUE(FramesUntil("first.isLoaded"));
    // The cache is keyed by the full id, so templates of the same bundle have separate entries.
    EXPECT_EQ(UEffectMovie::dicCachePrefab.count("Effect/fx_pack.mavo3d@fx_ice"), 1u);
    // The second player is checked in the same chunk that loads it, so a cached template has to
    // give an instance with no frame in between.
    Lua(R"(
        second = MakePlayer("fx_pack@fx_ice")
        second:Load()
        assert(second.isLoaded, "a cached template makes the view at once")
        expectEq("fx_ice", second.sceneObject.transform:GetChild(0).name, "the named template")
        missing = MakePlayer("fx_pack@fx_none")
        missing:Play()
    )");
    ASSERT_TRUE(FramesUntil("true"));
    Frames(3);
    // The bundle is there but has no such template: the error is logged once with the full id and
    // the player stays unloaded.
    EXPECT_EQ(Logged(LogLevel::Error, "无特效\tEffect/fx_pack.mavo3d@fx_none"), 1);
    EXPECT_FALSE(LuaTrue("missing.isLoaded"));
}

TEST_F(EffectsWorld, APlayerWhoseBundleCannotLoadDisposesOfItself) {
    Lua(kMakePlayer);
    Lua(R"(
        lost = MakePlayer("fx_absent")
        ended = false
        lost.fnPlayEnd = function() ended = true end
        lost:Play()
    )");
    // The Lua variable still holds its reference after the player is destroyed, so IsNull is what
    // tells that it is gone. The end callback is not called on this path, so a script waiting for
    // it would hear nothing.
    ASSERT_TRUE(FramesUntil("IsNull(lost)"));
    EXPECT_EQ(LuaText("ended"), "false");
}

}  // namespace
}  // namespace mavo::testing

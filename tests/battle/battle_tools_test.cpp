// The battle tools as the scripts use them: ground probes against real colliders, capsule
// sweeps, layers, transforms, angles and the text parsers.

#include "battle/battle_tools.h"
#include "battle_fixture.h"
#include "harness.h"
#include "lua_checks.h"
#include "platform/runtime/files.h"
#include "scratch.h"
#include "character/fighter_kinds.h"
#include "effects/bind_info.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"

namespace mavo::test {
namespace {

// The slabs are 4 wide and at least 10 apart, so each probe meets one slab or none. Ground below
// the ray's start counts, while a slab on another layer or one above the start doesn't.
TEST_F(BattleTest, GroundProbeFindsOnlyGroundBetweenItsLimits) {
    auto low = Slab(5, kGroundLayer, {4, 1, 4});
    auto high = Slab(1200, kGroundLayer, {4, 1, 4}, 10, 0);
    auto wall = Slab(7, kCharacterLayer, {4, 1, 4}, 20, 0);
    auto level = Slab(0, kGroundLayer, {4, 1, 4}, 0, 40);
    auto raised = Slab(20, kGroundLayer, {4, 1, 4}, 0, 50);
    auto deep = Slab(-500, kGroundLayer, {4, 1, 4}, 0, 60);
    // The height is the surface plus offsetGroundHeight, 0.1 here: a top at 5 gives 5.1, one at
    // -500 gives -499.9. A miss gives false and 0, so GetGroundHeight alone can't tell a miss from
    // ground whose height comes out at 0; GetGroundHeightCheck can. The offset goes back to 0.1 at
    // the end because it outlives the chunk and the C++ checks below count on it.
    Lua(R"lua(
        local found, height = BattleTools.GetGroundHeightCheck(0, 0)
        expectEq(true, found, "over the slab")
        -- A box's top is found where it is, however far down the 2000-unit ray meets it.
        for _, at in ipairs({ {0, 5.1}, {40, 0.1}, {50, 20.1}, {60, -499.9} }) do
            local hit, h = BattleTools.GetGroundHeightCheck(0, at[1])
            expectEq(true, hit, "slab at z " .. at[1])
            assert(math.abs(h - at[2]) < 1e-4, "slab at z " .. at[1] .. ": height " .. h)
        end
        for _, at in ipairs({ {10, "above the ray's start"}, {20, "not ground"}, {100, "empty space"} }) do
            local hit, h = BattleTools.GetGroundHeightCheck(at[1], 0)
            expectEq(false, hit, at[2])
            expectEq(0, h, at[2])
            expectEq(0, BattleTools.GetGroundHeight(at[1], 0), at[2])
        end
        -- The offset is read at each probe.
        BattleTools.offsetGroundHeight = 1
        assert(math.abs(BattleTools.GetGroundHeight(0, 0) - 6) < 1e-4)
        BattleTools.offsetGroundHeight = 0.1
    )lua");
    auto body = SceneObject::Create("Body");
    body->transform().SetPosition({0, 8, 0});
    auto sunk = SceneObject::Create("Sunk");
    sunk->transform().SetPosition({0, 2, 0});
    // The body at 8 stands over the slab's 5 plus the 0.1 offset: 8 - 5.1 = 2.9.
    EXPECT_NEAR(BattleTools::GetHeightRole(body.Get()), 2.9f, 0.01f);
    // Below the ground the difference is negative, 2 - 5.1 = -3.1, and the answer is held at 0.
    EXPECT_EQ(BattleTools::GetHeightRole(sunk.Get()), 0.0f);
}

TEST_F(BattleTest, PointsWithoutANavigationMeshFixToZero) {
    // The slab under the point makes no difference: without a navigation mesh even x and z, given
    // as 1 and 2, come back as 0. A caller must not take the result for a point near the one it
    // gave.
    auto ground = Slab(5, kGroundLayer);
    Lua(R"lua(
        local p = BattleTools.GetFixYPosintion(Engine.Vector3(1, 0, 2))
        expectEq(0, p.x) expectEq(0, p.y) expectEq(0, p.z)
    )lua");
}

TEST_F(BattleTest, CapsuleProbeReportsTheNearestHitOfItsOwnSweep) {
    // The wall is 1 thick around x = 5 and reaches from y -3 to 3, so it covers the full height of
    // the capsule, which stands from y 0 to 2.
    auto wall = Slab(3, kGroundLayer, {1, 6, 10}, 5, 0);
    auto mover = SceneObject::Create("Mover");
    auto& controller = mover->AddComponent<CharacterController>();
    controller.SetHeight(2);
    controller.SetRadius(0.5f);
    controller.SetCenter({0, 1, 0});
    int ground = BattleTools::GetLayerMask(kGroundLayer);

    float towards = BattleTools::CapsuleCast(&controller, Vector3::right(), 20, ground);
    EXPECT_NEAR(towards, 4.0f, 0.05f);  // the wall's face at x = 4.5, less the radius
    // The scripts read the sweep's hits and may hand the buffer back.
    Lua(R"lua(
        local hits = BattleTools.helpHits
        expectEq(30, hits.Count, "the whole buffer")
        assert(math.abs(hits[0].distance - 4) < 0.05, "the wall first, at " .. hits[0].distance)
        assert(hits[0].collider ~= nil, "with its collider")
        hits[0] = Engine.RaycastHit()
        BattleTools.helpHits = hits
    )lua");
    EXPECT_EQ(BattleTools::helpHits[0].collider.Get(), nullptr);
    // With nothing in the way the sweep answers the distance it was asked for, so a result equal
    // to it means a free path. The two sweeps below do the same: the wall at 4 is beyond a reach
    // of 2, and it isn't on the character layer.
    float away = BattleTools::CapsuleCast(&controller, Vector3::left(), 20, ground);
    EXPECT_EQ(away, 20.0f);
    EXPECT_EQ(BattleTools::CapsuleCast(&controller, Vector3::right(), 2, ground), 2.0f);
    EXPECT_EQ(BattleTools::CapsuleCast(&controller, Vector3::right(), 20, BattleTools::GetLayerMask(kCharacterLayer)), 20.0f);
}

TEST_F(BattleTest, LayerMasksFollowTheLayerTable) {
    // A mask is 1 shifted by the layer number: layer 9 gives 512, and 35 wraps at 32 to 3 and
    // gives 8. A missing name gives bit 31 alone, negative as a signed 32-bit number, so it is
    // neither zero nor an error. The child is made inactive before ChangeAllLayer runs, so that
    // the last check proves the walk goes through inactive objects.
    Lua(R"lua(
        expectEq(2 ^ 9, BattleTools.GetLayerMask("Ground"))
        expectEq(2 ^ 9, BattleTools.GetLayerMask(BattleTools.layer_Ground))
        expectEq(-2147483648, BattleTools.GetLayerMask("NoSuchLayer"), "a missing layer")
        expectEq(2 ^ 3, BattleTools.GetLayerMask(35), "layer ids wrap")
        expectEq(20, BattleTools.GetCharacterLayer(), "twice the layer number")
        expectEq("Layer8", BattleTools.layer_UIToolkit)
        local root = Engine.SceneObject("Root")
        local child = Engine.SceneObject("Child")
        local grandChild = Engine.SceneObject("GrandChild")
        child.transform:SetParent(root.transform)
        grandChild.transform:SetParent(child.transform)
        child:SetActive(false)
        BattleTools.ChangeAllLayer(root.transform, 10)
        expectEq(10, root.layer) expectEq(10, child.layer) expectEq(10, grandChild.layer, "under an inactive child")
    )lua");
}

TEST_F(BattleTest, AnglesTurnServerRadiansIntoYawsAndSnapToFifteenDegrees) {
    // RoundAngle picks the nearest multiple of 15 within one turn, with halves going up: 7.5 gives
    // 15, -8 counts as 352 and gives 345, and 352.5 goes up to 360, which is 0 again.
    // GetServerAngleToClient matches 450 minus the angle in degrees, so 0 gives 450 and a caller
    // can't count on a yaw below 360. For -pi/2 the angle counts as 270, and 450 - 270 = 180.
    Lua(R"lua(
        for _, case in ipairs({ {7.4, 0}, {7.5, 15}, {-8, 345}, {725, 0}, {352.5, 0}, {100, 105} }) do
            expectEq(case[2], BattleTools.RoundAngle(case[1]), "RoundAngle(" .. case[1] .. ")")
        end
        -- Far below zero it still answers, on the grid.
        local far = BattleTools.RoundAngle(-1e30)
        assert(far >= 0 and far < 360 and far % 15 == 0, "far angle " .. far)
        for _, case in ipairs({ {0, 450}, {math.pi / 2, 360}, {math.pi, 270}, {-math.pi / 2, 180} }) do
            local yaw = BattleTools.GetServerAngleToClient(case[1])
            assert(math.abs(yaw - case[2]) < 1e-3, "server angle " .. case[1] .. " gives " .. yaw)
        end
    )lua");
}

// Bad text is met in two ways. The vector readers raise an error, while FixParseFloat and
// FixParseInt answer 0, so their callers can't tell bad text from a real zero. FixParseInt also
// gives 0 for 4.5, which it doesn't round, and for 99999999999, which is beyond 32 bits.
TEST_F(BattleTest, TextParsersReadCommaSeparatedNumbers) {
    // The second argument picks the default. With true, missing, empty or all-zero text gives
    // ones, so a zero vector can't be read that way; ReadVector3ForStr takes zeros as written. The
    // three-part readers ignore parts after the third but raise an error for fewer.
    // ReadTransformInfo wants nine numbers, for position, rotation and scale in turn, or empty
    // text for the unit pose.
    Lua(R"lua(
        local function same(v, x, y, z, what)
            expectEq(x, v.x, what) expectEq(y, v.y, what)
            if z then expectEq(z, v.z, what) end
        end
        same(BattleTools.ReadVector3("0,0,0", true), 1, 1, 1, "zero text, one default")
        same(BattleTools.ReadVector3("", false), 0, 0, 0, "empty text")
        same(BattleTools.ReadVector3(nil, true), 1, 1, 1, "no text")
        same(BattleTools.ReadVector3("1,2,3", true), 1, 2, 3, "numbers")
        same(BattleTools.ReadVector3("1.5,-2,3,9", false), 1.5, -2, 3, "extra parts")
        same(BattleTools.ReadVector3ForStr("0,0,0"), 0, 0, 0, "zero text")
        same(BattleTools.ReadVector3ForStr(""), 0, 0, 0, "empty text")
        same(BattleTools.ReadVector2("", false), 0, 0, nil, "empty 2D")
        same(BattleTools.ReadVector2("0,0", true), 1, 1, nil, "zero 2D")
        same(BattleTools.ReadVector2("4,5", true), 4, 5, nil, "2D")
        local p, r, s = BattleTools.ReadTransformInfo("1,2,3,0,90,0,2,2,2")
        same(p, 1, 2, 3, "position") same(r, 0, 90, 0, "rotation") same(s, 2, 2, 2, "scale")
        p, r, s = BattleTools.ReadTransformInfo("")
        same(p, 0, 0, 0, "no position") same(r, 0, 0, 0, "no rotation") same(s, 1, 1, 1, "unit scale")

        expectError("comma-separated", BattleTools.ReadVector3, "1,2", false)
        expectError("is not a number", BattleTools.ReadVector3ForStr, "1,x,3")
        expectError("is not a number", BattleTools.ReadVector2, "1,,", false)
        expectError("comma-separated", BattleTools.ReadTransformInfo, "1,2,3")

        for _, case in ipairs({ {"2.5", 2.5}, {" 7 ", 7}, {"abc", 0}, {"", 0}, {"1e", 0}, {"+3", 3} }) do
            expectEq(case[2], BattleTools.FixParseFloat(case[1]), "float " .. case[1])
        end
        for _, case in ipairs({ {"42", 42}, {"-3", -3}, {"4.5", 0}, {"x", 0}, {"99999999999", 0} }) do
            expectEq(case[2], BattleTools.FixParseInt(case[1]), "int " .. case[1])
        end
    )lua");
}

TEST_F(BattleTest, ProtocolVectorsConvertBothWays) {
    // The values hold a fraction and a negative number, so a conversion that rounded or lost the
    // sign would show. They are exact in binary, which is why plain equality will do. A nil
    // protocol vector is taken as zero.
    Lua(R"lua(
        local p = BattleTools.ConvertVec3ToPVec3(Engine.Vector3(1, 2.5, -3))
        expectEq(2.5, p.y)
        local v = BattleTools.ConvertPVec3ToVec3(p)
        expectEq(1, v.x) expectEq(2.5, v.y) expectEq(-3, v.z)
        local zero = BattleTools.ConvertPVec3ToVec3(nil)
        expectEq(0, zero.x) expectEq(0, zero.z)
        local v2 = BattleTools.ConvertPVec2ToVec2(BattleTools.ConvertVec2ToPVec2(Engine.Vector2(4, 5)))
        expectEq(4, v2.x) expectEq(5, v2.y)
    )lua");
}

TEST_F(BattleTest, ChildrenAreFoundByNameOrPathAtAnyDepthInIndexOrder) {
    // Two objects are called Bone: one under Root/A/Arm, the other nearer the top under Root/B.
    // The deeper one is found, so the search goes through the whole of A before it looks at B. The
    // path Arm/Bone doesn't begin at a child of Root, so a path is tried from objects further down
    // as well.
    Lua(R"lua(
        local function make(name, parent)
            local o = Engine.SceneObject(name)
            if parent then o.transform:SetParent(parent.transform) end
            return o
        end
        local root = make("Root")
        local a = make("A", root)
        local b = make("B", root)
        local deepInA = make("Bone", make("Arm", a))
        make("Bone", b)
        expectEq(deepInA.transform, BattleTools.FindChildRecursive(root.transform, "Bone"), "first child first")
        expectEq(deepInA.transform, BattleTools.FindChildRecursive(root.transform, "Arm/Bone"), "a path")
        expectEq(nil, BattleTools.FindChildRecursive(root.transform, "Tail"))
    )lua");
}

TEST_F(BattleTest, TransformsBindResetAndReparent) {
    auto bone = SceneObject::Create("Bone");
    bone->transform().SetPosition({10, 0, 0});
    auto effect = SceneObject::Create("Effect");
    effect->transform().SetPosition({3, 3, 3});

    BindInfo bind;
    bind.position = {0, 1, 0};
    bind.eulerAngle = {0, 90, 0};
    bind.scale = {2, 2, 2};
    // The binding sets local values: the extra offset is added to the bind position, (0, 1, 0) +
    // (1, 0, 0) = (1, 1, 0), and the effect's old place at (3, 3, 3) has no part in it.
    BattleTools::SetTransformBind(&effect->transform(), &bone->transform(), bind, {1, 0, 0});
    EXPECT_EQ(effect->transform().parent(), &bone->transform());
    EXPECT_EQ(effect->transform().localPosition(), Vector3(1, 1, 0));
    EXPECT_NEAR(effect->transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(effect->transform().localScale(), Vector3(2, 2, 2));

    auto other = SceneObject::Create("Other");
    other->transform().SetPosition({-5, 0, 0});
    Vector3 world = effect->transform().position();
    // With false the local position is worked out anew: the effect is at (11, 1, 0) in the world,
    // so under a parent at (-5, 0, 0) it becomes (16, 1, 0).
    BattleTools::SetTransformParent(&effect->transform(), &other->transform(), false);
    EXPECT_NEAR((effect->transform().position() - world).Magnitude(), 0, 1e-4) << "keeps its world pose";
    // With true the local pose is reset, which puts the effect exactly on the bone; the scale of 2
    // from the binding goes too.
    BattleTools::SetTransformParent(&effect->transform(), &bone->transform(), true);
    EXPECT_EQ(effect->transform().localPosition(), Vector3::zero());
    EXPECT_EQ(effect->transform().localScale(), Vector3::one());
    EXPECT_EQ(effect->transform().localRotation(), Quaternion::identity());
}

TEST_F(BattleTest, DestroyObjectTakesTheWholeObjectOfAComponent) {
    // The calls with nothing to destroy pass simply by raising no error: nil, a number, a table
    // and a protocol vector are let through. held is a global because locals end with the chunk,
    // and the next chunk has to look at the same objects.
    Lua(R"lua(
        local holder = Engine.SceneObject("Holder")
        local collider = holder:AddComponent(Engine.BoxCollider)
        local plain = Engine.SceneObject("Plain")
        BattleTools.DestroyObject(collider)
        BattleTools.DestroyObject(plain)
        BattleTools.DestroyObject(nil)
        BattleTools.DestroyObject(42)
        BattleTools.DestroyObject({ plain })
        BattleTools.DestroyObject(BattleTools.ConvertVec3ToPVec3(Engine.Vector3(0, 0, 0)))
        held = { holder = holder, plain = plain }
    )lua");
    // The objects are looked at after a whole frame, so the test doesn't ask for destruction to
    // take effect within the chunk that called for it.
    Frames(1);
    Lua(R"lua(
        assert(IsNull(held.holder), "the component's object")
        assert(IsNull(held.plain), "a scene object")
        BattleTools.DestroyObject(held.plain)
    )lua");
}

TEST_F(BattleTest, PointHelpIsOnePersistentInactivePoseObject) {
    auto source = SceneObject::Create("Source");
    source->transform().SetPosition({1, 2, 3});
    source->transform().SetEulerAngles({0, 45, 0});
    source->transform().SetLocalScale({2, 2, 2});
    // The helper takes over the position, rotation and scale of the given transform. It is one
    // shared object, so its pose must be used or copied before a call with another transform
    // overwrites it.
    SceneObject& help = BattleTools::GetPointHelpObject(&source->transform());
    EXPECT_EQ(help.name(), "PointHelp");
    EXPECT_FALSE(help.activeSelf());
    EXPECT_EQ(help.transform().childCount(), 1);
    EXPECT_EQ(help.scene(), &SceneManager::PersistentScene());
    EXPECT_NEAR((help.transform().position() - Vector3(1, 2, 3)).Magnitude(), 0, 1e-5);
    EXPECT_NEAR(help.transform().eulerAngles().y, 45, 1e-3);
    EXPECT_EQ(help.transform().localScale(), Vector3(2, 2, 2));
    // Null is accepted and gives the same object, so the helper can be reached without a source.
    EXPECT_EQ(&BattleTools::GetPointHelpObject(nullptr), &help);
    EXPECT_EQ(help.transform().position(), BattleTools::GetPointHelpObject(nullptr).transform().position());
    Lua("expectEq('PointHelp', BattleTools.pointHelp.name)");
}

TEST_F(BattleTest, FightersAreFoundFromTheirCollidersAndMeasuredToTheirEdge) {
    auto fighterObject = SceneObject::Create("Fighter");
    auto& fighter = fighterObject->AddComponent<DummyCharacter>();
    auto& own = fighterObject->AddComponent<BoxCollider>();
    auto box = SceneObject::Create("Box");
    box->transform().SetParent(&fighterObject->transform(), false);
    auto& bearBox = box->AddComponent<BoxCollider>();
    auto stray = SceneObject::Create("Stray");
    auto& strayCollider = stray->AddComponent<BoxCollider>();

    EXPECT_EQ(BattleTools::GetRoleForCollider(&own), &fighter);
    EXPECT_EQ(BattleTools::GetRoleForCollider(&bearBox), nullptr) << "not a bear box: its own object has no fighter";
    // The layer alone changes the answer: the collider and its parent stay as they were, yet the
    // fighter above is found once the box is on this layer. A box left on its default layer finds
    // none.
    box->SetLayer(kBearBoxLayer);
    EXPECT_EQ(BattleTools::GetRoleForCollider(&bearBox), &fighter) << "a bear box sits under its fighter";
    EXPECT_EQ(BattleTools::GetRoleForCollider(&strayCollider), nullptr);

    fighterObject->transform().SetPosition({3, 7, 4});
    fighter.radius = 2;
    // The height of 7 is left out: across x and z the distance is sqrt(9 + 16) = 5, and less the
    // radius of 2 that gives 3.
    EXPECT_NEAR(BattleTools::GetDistanceFor2DByRadius({0, 0, 0}, &fighter), 3.0f, 1e-5f);
    // Here the centre is 1 away, and 1 - 2 = -1 is held at 0, so a caller gets no negative
    // distance.
    EXPECT_EQ(BattleTools::GetDistanceFor2DByRadius({3, 0, 5}, &fighter), 0.0f) << "inside the radius";
}

// The probe as a packed game's script sees it: ground far below the probe's start, near it,
// and of every solid kind, found where its surface is, and the physics layer's long rays,
// sphere casts and capsule casts, 3D and 2D, landing on the surface whatever their length.
TEST(GroundProbeInAGame, FindsTheSurfaceWhateverTheRaysLength) {
    namespace fs = std::filesystem;
    fs::path content = testing::ScratchFolder("ground-probe-game");
    ASSERT_TRUE(files::Replace(content / "Lua/Main.lua", "require 'Base'\n"));
    testing::Harness game({"sample/base", content.string()});
    // The chunks below use the running game's script state, so start-up has to be over first.
    ASSERT_TRUE(testing::FramesUntilStartedUp(game));
    // The long chunk below calls expectEq, so the checks are run into the game's state before it.
    game.Lua(testing::kLuaChecks);
    // Expected values come from geometry. A flat top at 5 stops a cast of radius 0.25 after 1000 -
    // 5 - 0.25 = 994.75. On the sphere, with core height 4 and radius 1, the cores stop 1.25
    // apart. The capsule lying aside passes the axis at sqrt(0.08), so its core rests sqrt(1.5625
    // - 0.08) = 1.2176 above 4, after 994.7824, and touches at 4 + 1.2176 / 1.25 = 4.974. The
    // slanted casts use the same 1.5625. The solids stand 10 apart, so that CapsuleCastAll finds
    // exactly one.
    game.Lua(R"lua(
        local V3, V2 = Engine.Vector3, Engine.Vector2
        local ground = Engine.LayerMask.NameToLayer("Ground")
        local mask = BattleTools.GetLayerMask("Ground")
        local function Place(name, kind, x, centreY, setUp)
            local o = Engine.SceneObject(name)
            o.layer = ground
            o.transform.position = V3(x, centreY, 0)
            setUp(o:AddComponent(kind))
        end
        local function Near(expected, actual, what, within)
            if math.abs(expected - actual) > (within or 5e-4) then
                error(what .. ": expected " .. expected .. ", got " .. string.format("%.6f", actual), 2)
            end
        end
        -- Each solid's top, centred at x; the probe adds 0.1.
        local cases = {
            { "box top 5", "Engine.BoxCollider", 0, 4.5, 5, function(c) c.size = V3(4, 1, 4) end },
            { "box top -999", "Engine.BoxCollider", 10, -999.5, -999, function(c) c.size = V3(4, 1, 4) end },
            { "box top 999", "Engine.BoxCollider", 20, 998.5, 999, function(c) c.size = V3(4, 1, 4) end },
            { "sphere top 5", "Engine.SphereCollider", 30, 4, 5, function(c) c.radius = 1 end, { 4, 1 } },
            { "capsule top 5", "Engine.CapsuleCollider", 40, 3.5, 5, function(c) c.radius = 0.5; c.height = 3 end, { 4.5, 0.5 } },
        }
        for _, case in ipairs(cases) do
            -- A round top's core height and radius: a cast that passes its axis aside lands off it.
            local name, kind, x, centreY, top, setUp, round = unpack(case)
            Place(name, kind, x, centreY, setUp)
            local found, height = BattleTools.GetGroundHeightCheck(x, 0)
            expectEq(true, found, name)
            Near(top + 0.1, height, name)
            -- A sphere cast from as far lands on the top with its lowest point.
            local hit, sphere = Engine.Physics.SphereCast(V3(x, 1000, 0), 0.25, V3(0, -1, 0), 2000, mask)
            expectEq(true, hit, name .. ", sphere cast")
            Near(1000 - top - 0.25, sphere.distance, name .. ", sphere cast distance")
            Near(top, sphere.point.y, name .. ", sphere cast point")
            -- So does a capsule, upright or lying across the top, and one whose end lands
            -- beside the top (0.2 off in x and z: on a round top, lower down its side).
            local capsules = {
                { "upright", V3(x, 1000, 0), V3(x, 1001, 0), 0 },
                { "lying", V3(x, 1000, -1), V3(x, 1000, 1), 0 },
                { "lying aside", V3(x - 0.2, 1000, 0.2), V3(x + 0.6, 1000, 1.8), math.sqrt(0.08) },
            }
            for _, capsule in ipairs(capsules) do
                local what = name .. ", " .. capsule[1] .. " capsule cast"
                local coreY, pointY, normalY = top + 0.25, top, 1
                if round then
                    local reach = round[2] + 0.25
                    local rise = math.sqrt(reach * reach - capsule[4] * capsule[4])
                    coreY, pointY, normalY = round[1] + rise, round[1] + rise * round[2] / reach, rise / reach
                end
                local hit, cast = Engine.Physics.CapsuleCast(capsule[2], capsule[3], 0.25, V3(0, -1, 0), 2000, mask)
                expectEq(true, hit, what)
                Near(1000 - coreY, cast.distance, what .. " distance")
                Near(pointY, cast.point.y, what .. " point")
                Near(normalY, cast.normal.y, what .. " normal")
                local all = Engine.Physics.CapsuleCastAll(capsule[2], capsule[3], 0.25, V3(0, -1, 0), 2000, mask)
                expectEq(1, #all, what .. ", every hit")
                Near(1000 - coreY, all[1].distance, what .. ", every hit distance")
            end
        end
        -- A ray along the ground from far away stops at the box's side.
        local side, sideHit = Engine.Physics.Raycast(V3(-1500, 4.5, 0), V3(1, 0, 0), 2000, mask)
        expectEq(true, side, "side ray")
        Near(-2, sideHit.point.x, "side ray point")
        Near(1498, sideHit.distance, "side ray distance")
        local sideCapsule, sideCast = Engine.Physics.CapsuleCast(V3(-1500, 4.5, -1), V3(-1500, 4.5, 1), 0.5, V3(1, 0, 0), 2000, mask)
        expectEq(true, sideCapsule, "side capsule cast")
        Near(1497.5, sideCast.distance, "side capsule cast distance")
        Near(-2, sideCast.point.x, "side capsule cast point")

        -- Capsules cast aslant at the sphere (centre (30, 4, 0), radius 1), trailing their
        -- lead point or lying across their way, land where the closed form says.
        local slants = {
            { V3(30.180, 4.231, -16.629), V3(-0.0401, -0.0070, 0.9992) },
            { V3(21.688, 22.143, -14.118), V3(0.3296, -0.7310, 0.5974) },
            { V3(11.510, 8.856, -0.511), V3(0.9718, -0.2345, 0.0232) },
            { V3(14.273, 5.822, -9.966), V3(0.8299, -0.1158, 0.5458) },
            { V3(25.803, 33.213, -13.071), V3(0.1211, -0.9034, 0.4114) },
        }
        for i, slant in ipairs(slants) do
            local start, way = slant[1], slant[2].normalized
            local across = Engine.Vector3.Cross(way, V3(0, 1, 0)).normalized
            for _, shape in ipairs({ { "trailing", way * -1.5 }, { "across", across * 1.5 } }) do
                local what = "slant " .. i .. ", " .. shape[1]
                -- The nearest point of the moving segment to the centre keeps its place along
                -- `across`; it meets the sphere when the rest of the offset closes to 1.25.
                local w = start - V3(30, 4, 0)
                local along = Engine.Vector3.Dot(w, way)
                local side = shape[1] == "across" and math.max(0, math.min(1.5, -Engine.Vector3.Dot(w, across))) or 0
                local offset = w + across * side - way * along
                local expected = -along - math.sqrt(1.5625 - offset.sqrMagnitude)
                local hit, cast = Engine.Physics.CapsuleCast(start, start + shape[2], 0.25, way, 100, mask)
                expectEq(true, hit, what)
                Near(expected, cast.distance, what .. " distance", 1e-4)
                Near(1, (cast.point - V3(30, 4, 0)).magnitude, what .. " point on the sphere", 1e-4)
            end
        end

        local flat = Engine.SceneObject("Flat")
        flat.layer = ground
        flat.transform.position = V3(0, 4.5, 0)
        flat:AddComponent("Engine.BoxCollider2D").size = V2(4, 1)
        local ray = Engine.Physics2D.Raycast(V2(0, 1000), V2(0, -1), 2000, mask)
        expectEq(false, IsNull(ray.collider), "2D ray")
        Near(5, ray.point.y, "2D ray point")
        Near(995, ray.distance, "2D ray distance")
    )lua");
}

}  // namespace
}  // namespace mavo::test

// Pooled effects: taking and returning per key, the limit of the pool, placement by seat,
// status ids, owners that are gone, references kept from an earlier use, tints and flashes.

#include "character/fighter_kinds.h"
#include "character/simple_character.h"
#include "effects/effect_logic.h"
#include "effects/effect_material.h"
#include "effects_world.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/renderer.h"

namespace mavo::testing {
namespace {

// A scene thing of the simplest kind, as a bullet is: its own transform for every bone.
class Thing final : public Behaviour, public IBaseThing {
public:
    // Made with the component, so it already exists when OnCreate reaches into it. The tests also
    // use it directly as `thing.logic`.
    Ref<EffectLogic> logic = Make<EffectLogic>();
    // The logic gets its owner and its root here, so a Thing can carry effects as soon as
    // AddComponent has returned it.
    void OnCreate() override {
        logic->SetOwner(this);
        logic->SetRootTrans(&Component::transform());
    }
    // The qualified name matters: a bare transform() in this body would call itself without end.
    Transform& transform() const override { return Component::transform(); }
    // The bone's name is ignored, so an effect attached to any bone must end up with
    // `thing.transform()` as its parent. The tests compare against exactly that.
    Transform* FindBone(std::string_view) override { return &Component::transform(); }
    EffectLogic* GetEffectLogic() override { return logic.Get(); }
    CharacterController* characterController() override { return nullptr; }
};

// The result of Create is not kept here. Callers get a reference to the component and rely on the
// scene object living on until it is destroyed, as one test does by hand.
Thing& MakeThing(const std::string& name) { return SceneObject::Create(name)->AddComponent<Thing>(); }

// Counts the idle effects under one key. It uses find and not the index operator, so that asking
// about an unknown key answers 0 without adding an entry to the cache.
int Pooled(const std::string& key) {
    auto& cache = EffectManager::ins().effectPool.dicCache;
    auto found = cache.find(key);
    return found == cache.end() ? 0 : static_cast<int>(found->second.size());
}

// Twenty-two effects are out at once, so none of them can be a reused one. Returned in order, the
// first 21 fill the pool and number 22 finds it full.
TEST_F(EffectsWorld, AKeyKeepsTwentyOneIdleEffectsAndDestroysTheNext) {
    Lua(R"(
        manager = EffectManager.ins
        taken = {}
        for i = 1, 22 do taken[i] = manager:CreateEffectByName("fx_hit") end
        expectEq(22, manager.activeCount, "every effect made is listed")
        for i = 1, 22 do manager:RecoverEffect(taken[i]) end
    )");
    EXPECT_EQ(Pooled("fx_hit"), 21);
    EXPECT_TRUE(LuaTrue("IsNull(taken[22])")) << "refused by a full pool, destroyed at once";
    // 22 - 1 = 21: effects waiting in the pool still count as listed, and only the destroyed one
    // has left. Later checks on the list's size depend on this too.
    EXPECT_EQ(LuaText("manager.activeCount"), "21");
    // taken[1] was returned first and comes back first, so the pool is a queue. Taking an effect
    // by name only activates it; moving it out from under CacheEffect is left to whoever places
    // it.
    Lua(R"(
        local again = manager:CreateEffectByName("fx_hit")
        assert(again == taken[1], "the oldest idle effect comes back first")
        assert(again.sceneObject.activeSelf, "active again")
        expectEq("CacheEffect", again.transform.parent.name, "still where it waited")
    )");
}

// The effect goes through a whole life first: it loads, plays out and returns by itself. Only then
// does a second use show whether the loaded instance is kept. The Lua variables are global because
// later chunks read them.
TEST_F(EffectsWorld, ReplayingAPooledEffectInstantiatesNothing) {
    Lua(R"(
        manager = EffectManager.ins
        first = manager:AddEffectToScene("fx_hit", Engine.Vector3(1, 0, 0), Engine.Vector3(0, 0, 0), Engine.Vector3(1, 1, 1))
        first:SetAutoRecover()
    )");
    // Waiting for the load first makes sure there is an instance to compare; an effect that went
    // back unloaded would have no child 0.
    ASSERT_TRUE(FramesUntil("first.isLoaded"));
    ASSERT_TRUE(FramesUntil("not first.sceneObject.activeSelf")) << "the one-shot effect went back by itself";
    // The instance is noted while the effect is idle, before it is taken again, so the comparison
    // spans the reuse. Position 2 in place of the earlier 1 shows that the new placement is
    // applied to the old object.
    Lua(R"(
        instance = first.sceneObject.transform:GetChild(0).sceneObject
        again = manager:AddEffectToScene("fx_hit", Engine.Vector3(2, 0, 0), Engine.Vector3(0, 0, 0), Engine.Vector3(1, 1, 1))
        assert(again == first, "the same effect")
        assert(again.isLoaded and again.sceneObject.transform.childCount == 1, "loaded already, one instance")
        assert(again.sceneObject.transform:GetChild(0).sceneObject == instance, "the same instance")
        expectEq(2, again.transform.position.x, "placed anew")
    )");
}

// An effect object outlives its single uses, so a kept reference can point to a live object that
// now serves someone else. Each part below builds such a reference and checks that acting on it
// changes nothing for the later user.
TEST_F(EffectsWorld, AStatusHoldsOneEffectAndAnEarlierUseNeverActsOnALaterOne) {
    Thing& thing = MakeThing("thing");
    EffectManager& manager = EffectManager::ins();
    EffectThing* first = manager.AddEffectToRole("fx_hit", &thing, BindInfo::Create(), 5, true, 0);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isLoop) << "a status effect loops";
    EXPECT_EQ(first->transform().parent(), &thing.transform()) << "attached to the bone";
    // The new effect is taken before the old holder of status 5 goes back. In the other order the
    // pool would hand out `first` again and the two pointers would be equal.
    EffectThing* second = manager.AddEffectToRole("fx_hit", &thing, BindInfo::Create(), 5, true, 0);
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->sceneObject().activeSelf()) << "the earlier holder of the status went back";
    EXPECT_EQ(thing.logic->StatusEffect(5), second);

    // The status effect goes back by another road and is taken by someone else.
    second->Recover();
    Thing& other = MakeThing("other");
    // The pool now holds `first`, returned when it was displaced, and then `second`. It takes two
    // requests to reach `second`, the one that status 5 still refers to.
    EffectThing* reused = manager.AddEffectToRole("fx_hit", &other, BindInfo::Create(), -1, true, 0);
    ASSERT_EQ(reused, first) << "the oldest idle effect";
    reused = manager.AddEffectToRole("fx_hit", &other, BindInfo::Create(), -1, true, 0);
    ASSERT_EQ(reused, second);
    // The object is alive and active at this point, so a check for destruction alone would not be
    // enough; the entry must also notice that its use has ended.
    EXPECT_EQ(thing.logic->StatusEffect(5), nullptr) << "the old status entry reads as gone";
    // Both ways of removing are tried, by status and all at once. Either one would pull the effect
    // off `other` if it followed the old entry.
    thing.logic->RemoveEffect(5);
    thing.logic->ClearAllEffect();
    EXPECT_TRUE(reused->sceneObject().activeSelf()) << "the later user keeps its effect";
    EXPECT_EQ(reused->transform().parent(), &other.transform());

    // Unattached effects: the status points to the newer one, both stay.
    EffectThing* a = manager.CreateEffectByName("fx_hit");
    EffectThing* b = manager.CreateEffectByName("fx_hit");
    thing.logic->AddEffectNoAttach(a, 9);
    thing.logic->AddEffectNoAttach(b, 9);
    // This differs from the attached case above, where a second effect on a status sends the first
    // one back. The count of 2 is of effects, not of status ids, as both share status 9.
    EXPECT_EQ(thing.logic->StatusEffect(9), b);
    EXPECT_TRUE(a->sceneObject().activeSelf());
    EXPECT_EQ(thing.logic->UnattachedCount(), 2);
}

TEST_F(EffectsWorld, TheScenesRecordsOfEndedEffectsNeverRecoverTheirNextUsers) {
    // The scene's logic records each scene effect and keeps the record after the effect ends.
    EffectManager& manager = EffectManager::ins();
    // This logic has neither owner nor root, which is enough for effects that are only recorded
    // and not attached.
    Ref<EffectLogic> sceneLogic = Make<EffectLogic>();
    EffectThing* placed = manager.AddEffectToScene("fx_hit", Vector3{}, Vector3{}, Vector3::one());
    ASSERT_TRUE(placed);
    sceneLogic->AddEffectNoAttach(placed);
    placed->Recover();
    Thing& thing = MakeThing("thing");
    // The only idle effect under this key is the one just recovered, so it must be the one handed
    // out, while the scene's logic still has its record.
    EffectThing* worn = manager.AddEffectToRole("fx_hit", &thing, BindInfo::Create(), 4, true, 0);
    ASSERT_EQ(worn, placed) << "the ended scene effect is taken again";
    sceneLogic->Clear();
    EXPECT_TRUE(worn->sceneObject().activeSelf())
        << "clearing the scene leaves the later user's effect alone";
    EXPECT_EQ(worn->transform().parent(), &thing.transform());
    EXPECT_EQ(thing.logic->StatusEffect(4), worn);

    // A client thing's looping effect taken back by a bulk recovery and worn by someone else.
    Ref<SceneObject> body = SceneObject::Create("client thing");
    // The client thing starts its own effect from the key given to Create. The same key is asked
    // for again below, so that the pool can hand that effect to another wearer.
    auto& client = body->AddComponent<ClientThingCharacter>();
    client.Create(false, "fx_pack@fx_fire");
    manager.RecoverActiveEffectList();
    EffectThing* taken = manager.AddEffectToRole("fx_pack@fx_fire", &thing, BindInfo::Create(), 6, true, 0);
    ASSERT_TRUE(taken);
    // The client's clean-up runs late on purpose, after its effect has changed hands.
    client.OnRemoveFromScene();
    EXPECT_TRUE(taken->sceneObject().activeSelf())
        << "the client thing's removal leaves the new user's effect alone";
    EXPECT_EQ(thing.logic->StatusEffect(6), taken);
}

TEST_F(EffectsWorld, TheMapEffectOfAnEarlierMapNeverDisposesALaterUsersEffect) {
    // Stands in for the script-side table lookup: map 1 has the effect fx_hit, map 2 has an empty
    // name, and other tables or fields give nil.
    Lua(R"(
        function LuaPort_GetLuaDBDataByField(table, id, field)
            if table == "DB_Map" and field == "mapEffect" then return ({[1] = "fx_hit", [2] = ""})[id] end
        end
        manager = EffectManager.ins
        manager:PlayerMapEffect(1)
    )");
    EffectManager& manager = EffectManager::ins();
    // A handle reads as false once its object is destroyed, so it can show a disposal later on. A
    // plain pointer could not.
    Handle<EffectThing> mapEffect(manager.mapEffect());
    ASSERT_TRUE(mapEffect);
    EXPECT_TRUE(mapEffect->isLoop);
    // The map effect went back to the pool (a bulk recovery) and was taken by a skill.
    manager.RecoverActiveEffectList();
    EffectThing* skill = manager.CreateEffectByName("fx_hit");
    ASSERT_EQ(skill, mapEffect.Get());
    // The manager reports no map effect although the handle is still valid: what ended is the use,
    // not the object.
    EXPECT_EQ(manager.mapEffect(), nullptr);
    Lua("manager:PlayerMapEffect(2)");
    // The frame gives a destruction that was put off the time to happen, so the handle is not
    // checked too early.
    Frames(1);
    EXPECT_TRUE(mapEffect) << "not disposed under its new user";
    EXPECT_EQ(manager.mapEffect(), nullptr) << "an empty map effect shows none";
}

// Covers both orders of dying: an owner that goes before its effect is recovered, and an effect
// destroyed while the manager still lists it.
TEST_F(EffectsWorld, RecoveringSkipsOwnersThatAreGoneAndDestroyedEffectsLeaveTheList) {
    EffectManager& manager = EffectManager::ins();
    Thing& thing = MakeThing("thing");
    // The `false` asks for following in place of attaching. A plain Thing is no fighter, so
    // nothing is made.
    EffectThing* effect = manager.AddEffectToRole("fx_hit", &thing, BindInfo::Create(), 3, false, 0);
    EXPECT_EQ(effect, nullptr) << "following needs a fighter";
    effect = manager.AddEffectToRole("fx_hit", &thing, BindInfo::Create(), -1, true, 0);
    ASSERT_TRUE(effect);
    // The owner goes while the effect is parked elsewhere: recovering must not reach it.
    effect->transform().SetParent(nullptr, true);
    Handle<EffectThing> kept(effect);
    // The owner must be gone before Recover runs, hence the immediate form. The effect was
    // detached first because destroying an object takes its children with it.
    DestroyImmediate(&thing.sceneObject());
    effect->Recover();
    EXPECT_EQ(Pooled("fx_hit"), 1);
    EXPECT_TRUE(kept);

    // The recovered effect is idle but still listed, so the list is not empty here and the checks
    // compare with this size.
    size_t listed = manager.activeEffectList.size();
    EffectThing* doomed = manager.CreateEffectByName("fx_pack@fx_fire");
    ASSERT_EQ(manager.activeEffectList.size(), listed + 1);
    DestroyImmediate(&doomed->sceneObject());
    EXPECT_EQ(manager.activeEffectList.size(), listed) << "a destroyed effect leaves the live list";
    // Recovery comes before the clearing, because emptying the pool reaches idle effects and
    // whatever is in use has to become idle first.
    manager.RecoverActiveEffectList();
    manager.ClearAllCacheEffect();
    EXPECT_TRUE(manager.activeEffectList.empty());
    EXPECT_FALSE(kept) << "emptying the pool destroys the idle effects";
}

TEST_F(EffectsWorld, AFollowingEffectGoesBackWhenItsFighterIsNotInTheMap) {
    Ref<SceneObject> body = SceneObject::Create("fighter");
    auto& fighter = body->AddComponent<DummyCharacter>();
    fighter.info = Make<CCharacterInfo_Fight>();
    fighter.info->id = 7;
    fighter.Init();
    fighter.effectLogic = Make<EffectLogic>();
    fighter.effectLogic->SetOwner(static_cast<BaseCharacter*>(&fighter));
    fighter.effectLogic->SetRootTrans(&fighter.container->transform());
    EffectThing* effect = EffectManager::ins().AddEffectToRole("fx_hit", static_cast<BaseCharacter*>(&fighter),
                                                               BindInfo::Create(), -1, false, 7);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->followTargetId, 7u);
    // A following effect is not a child of its fighter, so the logic counts it among the
    // unattached ones.
    EXPECT_EQ(fighter.effectLogic->UnattachedCount(), 1);
    Frames(1);
    EXPECT_FALSE(effect->sceneObject().activeSelf()) << "no map holds fighter 7";
    // The target is wiped on return; a pooled effect that kept id 7 would carry it into its next
    // use.
    EXPECT_EQ(effect->followTargetId, 0u);
    EXPECT_EQ(fighter.effectLogic->UnattachedCount(), 0);
}

TEST_F(EffectsWorld, PauseShowAndSpeedFollowTheOwnerFilters) {
    // The last argument is the owner's id, which the filters go by. For pause and speed the list
    // names the owners to leave out: {7} pauses only the effect of 8, and {8} speeds up only the
    // effect of 7.
    Lua(R"(
        manager = EffectManager.ins
        local zero = Engine.Vector3(0, 0, 0)
        local one = Engine.Vector3(1, 1, 1)
        mine = manager:AddEffectToScene("fx_hit", zero, zero, one, 7)
        theirs = manager:AddEffectToScene("fx_hit", zero, zero, one, 8)
        manager:SetEffectsPause(true, {7})
        assert(not mine.isPause and theirs.isPause, "all but the filtered owner pause")
        manager:SetEffectsPause(false)
        assert(not theirs.isPause, "no filter: everyone")
        manager:SetEffectsSpeedByFilter(2, {8})
        expectEq(2, mine.actOutSpeed, "sped up")
        expectEq(1, theirs.actOutSpeed, "filtered out")
    )");
    // The layer is read from the loaded instance, child 0, so both effects must be loaded before
    // the next script. Pause and speed were checked without waiting for it.
    ASSERT_TRUE(FramesUntil("mine.isLoaded and theirs.isLoaded"));
    // Here the list has the opposite sense: it names the owners to act on, so an empty one acts on
    // nobody.
    Lua(R"(
        local hide = Engine.LayerMask.NameToLayer("Hide")
        local function layer(e) return e.sceneObject.transform:GetChild(0).sceneObject.layer end
        manager:SetEffectsShow(false, {})
        assert(layer(mine) ~= hide and layer(theirs) ~= hide, "an empty list hides nobody")
        manager:SetEffectsShow(false, {8})
        assert(layer(mine) ~= hide and layer(theirs) == hide, "only the listed owner")
    )");
}

TEST_F(EffectsWorld, ATintMultipliesTheMaterialsColourAndRecoveryTakesItBack) {
    Lua(R"(
        manager = EffectManager.ins
        local zero = Engine.Vector3(0, 0, 0)
        effect = manager:AddEffectToScene("fx_hit", zero, zero, Engine.Vector3(1, 1, 1))
        effect.isLoop = true
        effect:Play()
    )");
    // "Glow" is a child in the template and can be found only once the instance exists.
    ASSERT_TRUE(FramesUntil("effect.isLoaded"));
    // The tint multiplies channel by channel: (0.5, 0.5, 0.5, 1) by (1, 0, 0, 1) gives (0.5, 0, 0,
    // 1). It is read from the property block, not from the shared material. After recovery green
    // is the telling channel, going from 0 back to 0.5, while red is 0.5 either way.
    Lua(R"(
        local glow = effect.sceneObject.transform:GetChild(0):Find("Glow").sceneObject
        local shader = Engine.Shader.Find("Mavo/Unlit")
        local m = Engine.Material(shader)
        m:SetColor("_TintColor", Engine.Color(0.5, 0.5, 0.5, 1))
        renderer = glow:AddComponent("MeshRenderer")
        renderer.sharedMaterial = m
        effect:GetEffectMaterial():SetColor(Engine.Color(1, 0, 0, 1))
        block = Engine.MaterialPropertyBlock()
        renderer:GetPropertyBlock(block)
        local c = block:GetColor("_TintColor")
        expectEq(0.5, c.r, "red") expectEq(0, c.g, "green") expectEq(1, c.a, "alpha")
        manager:RecoverEffect(effect)
        renderer:GetPropertyBlock(block)
        expectEq(0.5, block:GetColor("_TintColor").g, "back to the material's own colour")
    )");
}

TEST_F(EffectsWorld, AFlashRunsFromThePreviousHitToTheNextOfOneAttacker) {
    AddEffectRow(51, "fx_pack@fx_fire", 0);
    Ref<SceneObject> body = SceneObject::Create("target");
    auto& target = body->AddComponent<DummyCharacter>();
    target.info = Make<CCharacterInfo_Fight>();
    target.info->headY = 2.5f;
    EffectManager& manager = EffectManager::ins();
    // Counts everything the manager lists. No other effects are made in this test, so the size
    // equals the number of flashes.
    auto flashes = [&] { return static_cast<int>(manager.activeEffectList.size()); };

    HitFlashEffectUtil::hitFlash(1, Vector3(9, 9, 9), 40, 51, Vector3{}, &target);
    EXPECT_EQ(flashes(), 0) << "the first hit only records the target's point";
    // The chain runs from the target's place at the origin to (3, 0, 4), a flat distance of sqrt(9
    // + 16) = 5. The height is 0.8 * 2.5 = 2. The first hit's own point (9, 9, 9) plays no part.
    HitFlashEffectUtil::hitFlash(1, Vector3(3, 0, 4), 40, 51, Vector3{}, &target);
    ASSERT_EQ(flashes(), 1);
    EffectThing* flash = manager.activeEffectList.back().Get();
    EXPECT_FLOAT_EQ(flash->transform().localScale().x, 5) << "stretched over the distance";
    EXPECT_FLOAT_EQ(flash->transform().position().y, 2) << "starts at the first point, 0.8 of the head up";
    HitFlashEffectUtil::hitFlash(1, Vector3(3, 0, 4), 40, 51, Vector3{}, &target);
    EXPECT_EQ(flashes(), 1) << "no flash between two hits at one point";
    // Id 2 starts a chain of its own. Its first hit draws nothing, so only the second one looks
    // for effect 77, and the error is logged once.
    HitFlashEffectUtil::hitFlash(2, Vector3(1, 0, 0), 40, 77, Vector3{}, &target);
    HitFlashEffectUtil::hitFlash(2, Vector3(5, 0, 0), 40, 77, Vector3{}, &target);
    EXPECT_EQ(Logged(LogLevel::Error, "特效未找到_effectId:77"), 1) << "a missing record draws nothing";
    EXPECT_EQ(HitFlashEffectUtil::flashEffectDic.at(2)->posList.size(), 2u) << "but the point is kept";
    EXPECT_EQ(HitFlashEffectUtil::flashEffectDic.at(1)->posList.size(), 3u) << "attackers keep their own chains";

    Frames(75);  // 2.5 s: the next hit of any attack retires both records
    HitFlashEffectUtil::hitFlash(1, Vector3(7, 0, 0), 40, 51, Vector3{}, &target);
    // The one counted is the earlier flash, which stays listed even when idle.
    EXPECT_EQ(flashes(), 1) << "a fresh record draws nothing";
    EXPECT_EQ(HitFlashEffectUtil::flashEffectDic.count(2), 0u);
    // Two records go into the pool and the new hit of id 1 takes one out again: 2 - 1 = 1.
    EXPECT_EQ(HitFlashEffectUtil::flashDataPool.size(), 1u) << "one record retired, one reused";
}

}  // namespace
}  // namespace mavo::testing

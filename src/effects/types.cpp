// The effects as the scripts see them: the effect players, the pooled effects and their
// manager, the placement record, effect sets, tints and the hit flash.

#include "effects/types.h"

#include "character/base_character.h"
#include "effects/action_effect_control.h"
#include "effects/effect_container.h"
#include "effects/effect_logic.h"
#include "effects/effect_manager.h"
#include "effects/effect_material.h"
#include "effects/effect_thing.h"
#include "effects/hit_flash_effect_util.h"
#include "effects/u_effect_movie.h"
#include "effects/u_effect_scene.h"
#include "platform/animation/animator.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/collections.h"
#include "platform/script/lua_ref.h"
#include "platform/script/types.h"

namespace mavo {

namespace {

// Scripts hand over characters, bullets and other things as plain objects.
IBaseThing* ThingOf(Object* object) {
    if (!object) return nullptr;
    // Characters reach `IBaseThing` through two bases, so a direct cast from `Object` would be
    // ambiguous and give null. Going through `BaseCharacter` first settles which base is meant;
    // other things take the plain cast below and come out null if they are no `IBaseThing`.
    if (auto* character = dynamic_cast<BaseCharacter*>(object)) return static_cast<IBaseThing*>(character);
    return dynamic_cast<IBaseThing*>(object);
}

// Returns a copy, so changes made by the callee do not reach the script's record. Any value that
// is not a boxed `BindInfo` gives the default record instead of an error.
BindInfo BindOf(const Value& value) {
    const BindInfo* info = value.AsBoxed<BindInfo>();
    return info ? *info : BindInfo::Create();
}

// Anything that is not a boxed vector, null included, reads as the zero vector.
Vector3 VectorOf(const Value& value) {
    const Vector3* vector = value.AsBoxed<Vector3>();
    return vector ? *vector : Vector3{};
}

// An id array from the scripts; null stays "no filter".
struct IdFilter {
    // `given` keeps a missing table apart from an empty one: no table gives a null pointer from
    // `get`, while an empty table gives a pointer to an empty list.
    explicit IdFilter(const LuaTableRef& table) : given(static_cast<bool>(table)) {
        // Script arrays count from 1, so the loop runs up to and including the length; a table {7,
        // 9} becomes the ids 7 and 9. The `table` test comes first so that the length of a null
        // reference is never asked for.
        for (int i = 1; table && i <= table.Length(); ++i) ids.push_back(static_cast<uint32_t>(table.GetAt<double>(i)));
    }
    // The pointer leads into this object and is valid only while the filter lives. The bindings
    // below build the filter inside the call expression, so it lasts until the manager's method
    // returns; a method that kept the pointer would be left with a dangling one.
    const std::vector<uint32_t>* get() const { return given ? &ids : nullptr; }
    bool given;
    std::vector<uint32_t> ids;
};

// The quoted names here and in the other groups are what scripts use. They are separate from the
// C++ identifiers, so a member can be renamed in C++ freely, but changing the string breaks the
// scripts that use it.
void RegisterPlayers(Types& types) {
    types.Value<BindInfo>("BindInfo")
        .Field("eulerAngle", &BindInfo::eulerAngle)
        .Field("position", &BindInfo::position)
        .Field("scale", &BindInfo::scale)
        .Field("boneName", &BindInfo::boneName)
        .Field("isFaceScreen", &BindInfo::isFaceScreen)
        .Static("Create", +[] { return BindInfo::Create(); });

    // Names the callback signature for scripts: a handler takes the player concerned, so one
    // function can serve many effects.
    types.Delegate<void(UEffectMovie*)>("Action_UEffectMovie");
    // `playSpeed` is for writing: its getter answers 0 whatever speed was set, so scripts must
    // remember the speed themselves. Properties given without a setter, such as `isPlay` and
    // `isLoaded`, can only be read. `PlayAction` may be called without its last argument, which is
    // then false.
    types.Class<UEffectMovie, Behaviour>("UEffectMovie")
        .Constructor<>()
        .Field("ignoreLoadTime", &UEffectMovie::ignoreLoadTime)
        .Field("bundleName", &UEffectMovie::bundleName)
        .Field("prefabName", &UEffectMovie::prefabName)
        .Field("fnPlayEnd", &UEffectMovie::fnPlayEnd)
        .Field("fnLoaded", &UEffectMovie::fnLoaded)
        .Field("isLoop", &UEffectMovie::isLoop)
        .Property("ownerID", &UEffectMovie::ownerID, &UEffectMovie::SetOwnerID)
        .Property("startRenderQ", &UEffectMovie::startRenderQ, &UEffectMovie::SetStartRenderQ)
        .Property("minRenderQ", &UEffectMovie::minRenderQ, &UEffectMovie::SetMinRenderQ)
        .Property("playSpeed", +[](UEffectMovie&) { return 0.0f; }, &UEffectMovie::SetPlaySpeed)
        .Property("lifeTime", &UEffectMovie::lifeTime, &UEffectMovie::SetLifeTime)
        .Property("isPause", &UEffectMovie::isPause, &UEffectMovie::SetIsPause)
        .Property("actOutSpeed", &UEffectMovie::actOutSpeed, &UEffectMovie::SetActOutSpeed)
        .Property("id", +[](UEffectMovie& player) { return player.id(); })
        .Property("isPlay", &UEffectMovie::isPlay)
        .Property("isLoaded", &UEffectMovie::isLoaded)
        .Property("animator", &UEffectMovie::animator)
        .Method("SetEffectKey", &UEffectMovie::SetEffectKey)
        .Method("Load", &UEffectMovie::Load)
        .Method("Play", &UEffectMovie::Play)
        .Method("Stop", &UEffectMovie::Stop)
        .Method("UpdateLifeTime", &UEffectMovie::UpdateLifeTime)
        .Method("PlayAction", &UEffectMovie::PlayAction, {Value(false)})
        .Method("SetShow", &UEffectMovie::SetShow)
        .Method(
            "SetEffectLayer",
            +[](UEffectMovie& player, const Value& layer) {
                // The C++ side has one overload for a layer name and one for a layer number, and a
                // script call cannot choose between them by static type. Text goes to the name
                // overload; anything else is converted to a number and truncated, so 5.0 selects
                // layer 5.
                if (layer.IsText()) {
                    player.SetEffectLayer(layer.Text());
                } else {
                    player.SetEffectLayer(static_cast<int>(layer.ToDouble()));
                }
            })
        .Method("UpdateStartRenderQ", &UEffectMovie::UpdateStartRenderQ)
        .Method("UpdateMinRenderQ", &UEffectMovie::UpdateMinRenderQ)
        .Method("Dispose", &UEffectMovie::Dispose)
        .Method("Clear", &UEffectMovie::Clear)
        .Static("ClearAllCache", &UEffectMovie::ClearAllCache)
        .Static("LoadDicCachePrefab", &UEffectMovie::LoadDicCachePrefab);

    // This class is bound beside `UEffectMovie`, not under it, so none of the player members above
    // apply to it; it has its own load callback and error callback.
    types.Class<UEffectScene, Behaviour>("UEffectScene")
        .Constructor<>()
        .Field("bundleName", &UEffectScene::bundleName)
        .Field("prefabName", &UEffectScene::prefabName)
        .Field("fnCallBack", &UEffectScene::fnCallBack)
        .Field("fnIOError", &UEffectScene::fnIOError)
        .Method("SetEffectKey", &UEffectScene::SetEffectKey)
        .Method("SetSceneOffSet", &UEffectScene::SetSceneOffSet)
        .Method("Load", &UEffectScene::Load)
        .Method("Clear", &UEffectScene::Clear)
        .Method("Dispose", &UEffectScene::Dispose);
}

void RegisterPool(Types& types) {
    // Declared with `UEffectMovie` as its base, so only what the pooled effect adds or overrides
    // is listed. `owner` is exchanged as a plain object: reading casts the interface back to
    // `Object`, and writing goes through `ThingOf`, so assigning null or an object that is no
    // thing clears the owner. `SetCacheKey` turns a value that is not text into an empty key.
    types.Class<EffectThing, UEffectMovie>("EffectThing")
        .Constructor<>()
        .Field("maxLifeTime", &EffectThing::maxLifeTime)
        .Field("container", &EffectThing::container)
        .Field("followBindInfo", &EffectThing::followBindInfo)
        .Field("followTargetId", &EffectThing::followTargetId)
        .Property(
            "owner", +[](EffectThing& effect) { return effect.owner() ? dynamic_cast<Object*>(effect.owner()) : nullptr; },
            +[](EffectThing& effect, Object* thing) { effect.SetOwner(ThingOf(thing)); })
        .Method("Recover", &EffectThing::Recover)
        .Method("SetAutoRecover", &EffectThing::SetAutoRecover)
        .Method("GetEffectMaterial", &EffectThing::GetEffectMaterial, {Value(true)})
        .Method("GetPlayTotalTime", &EffectThing::GetPlayTotalTime)
        .Method("GetCacheKey", &EffectThing::GetCacheKey)
        .Method(
            "SetCacheKey",
            +[](EffectThing& effect, const Value& key) { effect.SetCacheKey(key.IsText() ? key.Text() : std::string()); })
        .Method("Clear", &EffectThing::Clear)
        .Static("Create", &EffectThing::Create);

    // No constructor is bound, so scripts reach the manager through `ins`, which is evaluated at
    // each read. Several methods are wrapped in lambdas, either to choose between C++ overloads or
    // to turn plain objects and tables into the types the manager takes.
    types.Class<EffectManager>("EffectManager")
        .StaticProperty("ins", +[] { return &EffectManager::ins(); })
        .Method("CreateEffectByName", &EffectManager::CreateEffectByName)
        .Method(
            "CreateEffectCommon",
            +[](EffectManager& manager, const Value& effect, const Value& second, const Value& third, const Value& fourth,
                const Value& fifth) -> EffectThing* {
                // The first argument decides how the rest are read. Text means name, bind record,
                // role, seat type and owner id; otherwise the order is effect id, role,
                // auto-recover and owner id.
                if (effect.IsText()) {
                    BindInfo info = second.IsNull() ? BindInfo::Create() : BindOf(second);
                    // An omitted seat type becomes 0, which is `SeatType::Scene`; an omitted owner
                    // id is 0 as well.
                    return manager.CreateEffectCommon(effect.Text(), info, ThingOf(third.AsObject()),
                                                      fourth.IsNull() ? 0 : static_cast<int>(fourth.ToDouble()),
                                                      fifth.IsNull() ? 0 : static_cast<uint32_t>(fifth.ToDouble()));
                }
                // The fifth argument is ignored in this form. A call with just 12 and a role
                // creates effect 12 on that role, recovering itself at its end, with owner id 0.
                return manager.CreateEffectCommon(static_cast<int>(effect.ToDouble()), ThingOf(second.AsObject()),
                                                  third.IsNull() ? true : third.ToBool(),
                                                  fourth.IsNull() ? 0 : static_cast<uint32_t>(fourth.ToDouble()));
            },
            {Value(), Value(), Value(), Value()})
        .Method(
            "AddEffectToScene",
            +[](EffectManager& manager, const std::string& name, const Value& second, const Value& third,
                const Value& fourth, const Value& fifth) -> EffectThing* {
                // Three arguments mean name, bind record and owner id; a fourth or fifth selects
                // the vector form. So ("a", info, 7) uses the record with owner 7, while ("a",
                // position, angles, scale) uses the vectors. A caller of the vector form must pass
                // the scale or an owner id, or the angles are taken for an id.
                if (!third.IsNull() && fourth.IsNull() && fifth.IsNull()) {
                    return manager.AddEffectToScene(name, BindOf(second),
                                                    static_cast<uint32_t>(third.ToDouble()));
                }
                return manager.AddEffectToScene(name, VectorOf(second), VectorOf(third),
                                                VectorOf(fourth),
                                                fifth.IsNull() ? 0 : static_cast<uint32_t>(fifth.ToDouble()));
            },
            {Value(), Value(), Value()})
        .Method(
            "AddEffectSceneWithBone",
            +[](EffectManager& manager, const std::string& name, Object* role, const BindInfo& info, uint32_t ownerId) {
                // Only the owner id may be left out here; role and bind record have no default.
                return manager.AddEffectSceneWithBone(name, ThingOf(role), info, ownerId);
            },
            {Value(0)})
        .Method(
            "AddEffectToRole",
            +[](EffectManager& manager, const std::string& name, Object* role, const BindInfo& info, int statusId,
                bool isAttach, uint32_t ownerId) {
                // The defaults -1, true and 0 repeat those in the C++ declaration, because default
                // arguments do not carry over to a binding. Change both together, or scripts and
                // C++ callers will behave differently.
                return manager.AddEffectToRole(name, ThingOf(role), info, statusId, isAttach, ownerId);
            },
            {Value(-1), Value(true), Value(0)})
        .Method("RecoverEffect", &EffectManager::RecoverEffect)
        .Method(
            "RecoverEffectListByOwnerID",
            +[](EffectManager& manager, const LuaTableRef& ids) { manager.RecoverEffectListByOwnerID(IdFilter(ids).get()); })
        .Method("RecoverActiveEffectList", &EffectManager::RecoverActiveEffectList)
        .Method("RecoverActiveEffect", &EffectManager::RecoverActiveEffect)
        .Method("ClearAllCacheEffect", &EffectManager::ClearAllCacheEffect)
        .Method(
            "SetEffectsPause",
            +[](EffectManager& manager, bool isPause, const LuaTableRef& ids) {
                // Leaving out the table passes a null filter, the same as the default in the C++
                // declaration. The next three bindings work the same way.
                manager.SetEffectsPause(isPause, IdFilter(ids).get());
            },
            {Value()})
        .Method(
            "SetEffectsShowByFilter",
            +[](EffectManager& manager, bool isShow, const LuaTableRef& ids) {
                manager.SetEffectsShowByFilter(isShow, IdFilter(ids).get());
            },
            {Value()})
        .Method(
            "SetEffectsSpeedByFilter",
            +[](EffectManager& manager, float speed, const LuaTableRef& ids) {
                manager.SetEffectsSpeedByFilter(speed, IdFilter(ids).get());
            },
            {Value()})
        .Method(
            "SetEffectsShow",
            +[](EffectManager& manager, bool isShow, const LuaTableRef& ids) {
                manager.SetEffectsShow(isShow, IdFilter(ids).get());
            },
            {Value()})
        .Method("PlayerMapEffect", &EffectManager::PlayerMapEffect)
        .Method("ClearMapEffect", &EffectManager::ClearMapEffect)
        .Property("activeCount", +[](EffectManager& manager) { return static_cast<int>(manager.activeEffectList.size()); })
        .Property(
            "pooledCount",
            +[](EffectManager& manager) {
                // Adds up the idle effects over all keys on each read: 3 under one key and 2 under
                // another give 5. The loop walks the whole cache, so the cost grows with the
                // number of keys.
                int count = 0;
                for (const auto& [key, items] : manager.effectPool.dicCache) count += static_cast<int>(items.size());
                return count;
            });
}

// Binds the classes that keep track of placed effects, along with tints, the action control and
// the hit flash.
void RegisterBookkeeping(Types& types) {
    types.Class<EffectLogic>("EffectLogic")
        .Constructor<>()
        .Method(
            "AddEffect",
            +[](EffectLogic& logic, EffectThing* effect, int statusId, const Value& info) {
                // With no bind record given, the effect is added with the default one, and the
                // status id is -1 unless the script passes it.
                logic.AddEffect(effect, statusId, info.IsNull() ? BindInfo::Create() : BindOf(info));
            },
            {Value(-1), Value()})
        .Method("AddEffectNoAttach", &EffectLogic::AddEffectNoAttach, {Value(-1)})
        .Method(
            "RemoveEffect",
            +[](EffectLogic& logic, const Value& what, bool isRecover) {
                // An effect object selects the overload that takes a player, and `isRecover`
                // counts only there. Anything else is converted to an integer for the other
                // overload, so `RemoveEffect(5)` passes 5 and drops the flag. The cast of a null
                // object gives null, so plain numbers fall through to that branch.
                if (auto* effect = dynamic_cast<UEffectMovie*>(what.AsObject())) {
                    logic.RemoveEffect(effect, isRecover);
                } else {
                    logic.RemoveEffect(static_cast<int>(what.ToDouble()));
                }
            },
            {Value(true)})
        .Method("FindBone", &EffectLogic::FindBone)
        .Method("GetBonePos", &EffectLogic::GetBonePos)
        .Method("BindAll", &EffectLogic::BindAll)
        .Method("UnBindAll", &EffectLogic::UnBindAll)
        .Method("UpdateAllEffectLayer", &EffectLogic::UpdateAllEffectLayer)
        .Method("ClearAllEffect", &EffectLogic::ClearAllEffect)
        .Method("Clear", &EffectLogic::Clear)
        .Method("StatusEffect", &EffectLogic::StatusEffect);

    types.Class<EffectContainer>("EffectContainer")
        .Constructor<>()
        .Method("AddEffect", &EffectContainer::AddEffect)
        .Method("RemoveEffect", &EffectContainer::RemoveEffect)
        .Method("PauseAll", &EffectContainer::PauseAll)
        .Method("Clear", &EffectContainer::Clear)
        .Method("OnPlayEnd", &EffectContainer::OnPlayEnd)
        .Property("Count", &EffectContainer::Count);

    // Scripts normally get this from `GetEffectMaterial`, which also sets the owner. `owner` is
    // not bound, and without one `SetColor` applies the tint at once instead of waiting for a
    // load.
    types.Class<EffectMaterial, Behaviour>("EffectMaterial")
        .Constructor<>()
        .Method("SetColor", &EffectMaterial::SetColor, {Value(false)})
        .Method("Reset", &EffectMaterial::Reset);

    types.Class<ActionEffectControl, BaseComControl>("ActionEffectControl")
        .Constructor<>()
        .Field("moveEffectId", &ActionEffectControl::moveEffectId)
        .Field("triggerTime", &ActionEffectControl::triggerTime)
        .Field("effectOffset", &ActionEffectControl::effectOffset)
        .Field("nextTriggerTime", &ActionEffectControl::nextTriggerTime);

    // Bound as bare functions, since the flash records are static and there is no instance to
    // hold. `CreateFlashEffect` is left out: it needs a `FlashData`, which scripts have no type
    // for, so they draw flashes through `hitFlash`.
    types.Statics("HitFlashEffectUtil")
        .Static(
            "hitFlash", +[](int id, Vector3 pos, int hitEffectId, int flashEffectId, Vector3 attackDir, BaseCharacter* target) {
                HitFlashEffectUtil::hitFlash(id, pos, hitEffectId, flashEffectId, attackDir, target);
            })
        .Static("ClearOldFlash", &HitFlashEffectUtil::ClearOldFlash);
}

}  // namespace

void RegisterEffectsTypes(Types& types) {
    // The players go first because the later groups build on them: `EffectThing` names
    // `UEffectMovie` as its base, and the effect logic takes pooled effects. Keep a base ahead of
    // the classes derived from it when adding types.
    RegisterPlayers(types);
    RegisterPool(types);
    RegisterBookkeeping(types);
}

}  // namespace mavo

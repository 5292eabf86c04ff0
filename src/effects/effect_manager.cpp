/*
 * Takes effects from a keyed pool, places them in the scene or on a role, and brings them back.
 * The placing methods start at CreateEffectByName, which begins a new use and activates the
 * object; they then set the owner id and the pose or parent before calling Play. RecoverEffect
 * undoes the look, parks the object under a shared root and offers the effect to the pool, with
 * DestroyEffect as the way out when the pool declines. `activeEffectList` gains an effect when it
 * is made and loses it when it is destroyed, so parked effects stay listed too; the bulk methods
 * walk that list.
 */
#include "effects/effect_manager.h"

#include <algorithm>

#include "battle/battle_tools.h"
#include "character/fight_character.h"
#include "character/things_container.h"
#include "config/config_manager.h"
#include "core/game_vars.h"
#include "effects/effect_logic.h"
#include "effects/effect_material.h"
#include "effects/effects_links.h"
#include "lua_host/lua_config_help.h"
#include "platform/engine/engine.h"
#include "platform/graphics/camera.h"
#include "platform/records/record.h"
#include "platform/runtime/log.h"
#include "ui/ui_tools.h"

namespace mavo {

namespace {

// One slot shared by ins and Reset, so after a reset the next ins call builds a fresh manager.
Ref<EffectManager>& Singleton() {
    static Ref<EffectManager> instance;
    return instance;
}

// A null list contains no id, so a null filter exempts nobody in the bulk calls below.
bool Listed(const std::vector<uint32_t>* ids, uint32_t id) {
    return ids && std::find(ids->begin(), ids->end(), id) != ids->end();
}

ThingsContainer* SceneRegistry() { return ThingsContainer::Current(); }

}  // namespace

EffectManager& EffectManager::ins() {
    Ref<EffectManager>& instance = Singleton();
    if (!instance) instance = Make<EffectManager>();
    return *instance;
}

void EffectManager::Reset() { Singleton().Reset(); }

EffectManager::EffectManager() {
    effectPool.maxCacheCount = kMaxCacheCount;
    // The pool reaches the manager through these two hooks, one to make an effect for a key and
    // one to destroy an effect it lets go.
    effectPool.fnCreateItem = [this](const std::string& key) { return CreateEffectByCache(key); };
    effectPool.fnClearTitem = [this](Ref<EffectThing> effect) { DestroyEffect(std::move(effect)); };
}

SceneObject* EffectManager::effectRoot() {
    if (!effectRoot_) {
        Ref<SceneObject> root = SceneObject::Create("CacheEffect");
        root->transform().SetParent(&GameVars::getCommonObj().transform(), false);
        effectRoot_ = root.Get();
        // Stays true after the root is gone, which is how RecoverEffect tells a root never made
        // from one made and destroyed.
        madeRoot_ = true;
    }
    return effectRoot_.Get();
}

// ---- taking --------------------------------------------------------------------------------

Ref<EffectThing> EffectManager::CreateEffectByCache(const std::string& key) {
    Ref<EffectThing> effect = EffectThing::Create();
    effect->SetEffectKey(key);
    // Listed when made, not each time it is taken, so an effect reused from the pool has a single
    // entry.
    activeEffectList.emplace_back(effect.Get());
    return effect;
}

EffectThing* EffectManager::CreateEffectByName(const std::string& key) {
    // Idle effects that were destroyed meanwhile are dropped on the way.
    Ref<EffectThing> effect;
    // Each pass takes one effect; the loop ends with a live one or with null when the pool yields
    // nothing.
    while (!effect) {
        effect = effectPool.CreateObject(key);
        if (!effect) break;
        if (effect->IsDestroyed()) effect.Reset();
    }
    if (!effect) {
        Log::Error("EffectManager: cannot make the effect " + key);
        return nullptr;
    }
    // Begins the use before any caller can record the effect, since EffectUse records tell one use
    // from another.
    effect->BeginUse();
    // RecoverEffect switched the object off, so a reused one has to be switched on again.
    effect->sceneObject().SetActive(true);
    return effect.Get();
}

// ---- placing -------------------------------------------------------------------------------

EffectThing* EffectManager::CreateEffectCommon(const std::string& effectName, const BindInfo& bindInfo,
                                               IBaseThing* role, int seatType, uint32_t ownerId) {
    // The scene seats set the pose once, AttachRole parents the effect to a bone, and followTarget
    // only records whom to follow. Just the plain scene seat works without a role. An unknown seat
    // gives null before anything is taken from the pool.
    switch (seatType) {
        case SeatType::Scene:
            return AddEffectToScene(effectName, bindInfo.position, bindInfo.eulerAngle, bindInfo.scale, ownerId);
        case SeatType::SceneWithRoleBone:
            return AddEffectSceneWithBone(effectName, role, bindInfo, ownerId);
        case SeatType::AttachRole:
            return AddEffectToRole(effectName, role, bindInfo, -1, true, ownerId);
        case SeatType::followTarget:
            return AddEffectToRole(effectName, role, bindInfo, -1, false, ownerId);
        case SeatType::SceneWithRoleBone_OnGround: {
            EffectThing* effect = AddEffectSceneWithBone(effectName, role, bindInfo, ownerId);
            if (!effect) return nullptr;
            Transform& placed = effect->transform();
            Vector3 position = placed.position();
            // Only the height changes, and only where ground is found: an effect placed at (3,
            // 1.6, 7) over ground at 0.2 ends at (3, 0.2, 7). Otherwise it keeps the height the
            // bone gave it.
            if (float height = 0; BattleTools::GetGroundHeightCheck(position.x, position.z, height)) {
                placed.SetPosition(Vector3(position.x, height, position.z));
            }
            return effect;
        }
        default:
            return nullptr;
    }
}

EffectThing* EffectManager::CreateEffectCommon(int effectId, IBaseThing* role, bool isAutoRecover, uint32_t ownerId) {
    Record* row = ConfigManager::GetConfigData_ItemById("ConfigData.EffectInfo", effectId);
    if (!row) {
        Log::Error("特效未找到_effectId:" + std::to_string(effectId));
        return nullptr;
    }
    BindInfo bindInfo = BindInfo::Create();
    bindInfo.FillData(*row);
    EffectThing* effect =
        CreateEffectCommon(row->GetText("imgId"), bindInfo, role, static_cast<int>(row->GetInt("seatType")), ownerId);
    if (!effect) return nullptr;
    // The role seats pass no status and have already set this in AddEffectToRole. For the scene
    // seats it is set only here, so a caller that passes false has to see to the recovery itself.
    if (isAutoRecover) effect->SetAutoRecover();
    effect->Play();
    return effect;
}

void EffectManager::PlaceInScene(EffectThing& effect) {
    // Without a current registry the effect still plays, just unregistered.
    if (ThingsContainer* things = SceneRegistry()) things->AddEffect(effect);
    effect.Play();
}

EffectThing* EffectManager::AddEffectToScene(const std::string& effectName, Vector3 position, Vector3 eulerAngles,
                                             Vector3 scale, uint32_t ownerId) {
    EffectThing* effect = CreateEffectByName(effectName);
    if (!effect) return nullptr;
    // The bulk calls match effects by this id, so it is set on every take, before the effect
    // plays.
    effect->SetOwnerID(ownerId);
    Transform& placed = effect->transform();
    placed.SetPosition(position);
    placed.SetEulerAngles(eulerAngles);
    placed.SetLocalScale(scale);
    PlaceInScene(*effect);
    return effect;
}

EffectThing* EffectManager::AddEffectToScene(const std::string& effectName, const BindInfo& bindInfo, uint32_t ownerId) {
    return AddEffectToScene(effectName, bindInfo.position, bindInfo.eulerAngle, bindInfo.scale, ownerId);
}

EffectThing* EffectManager::AddEffectSceneWithBone(const std::string& effectName, IBaseThing* role,
                                                   const BindInfo& bindInfo, uint32_t ownerId) {
    // Refused before an effect is taken, so there is nothing to give back.
    if (!role) return nullptr;
    EffectThing* effect = CreateEffectByName(effectName);
    if (!effect) return nullptr;
    effect->SetOwnerID(ownerId);
    EffectLogic* logic = role->GetEffectLogic();
    if (Transform* bone = logic ? logic->FindBone(bindInfo.boneName) : nullptr) {
        // The bone's world pose composed with the record's local one; the effect keeps it and
        // does not follow the bone afterwards.
        Quaternion rotation = bone->rotation();
        Vector3 lossy = bone->lossyScale();
        Transform& placed = effect->transform();
        // The offset is scaled, then turned, then added: an unrotated bone at (10, 0, 0) with
        // scale 2 and an offset of (0, 1, 0) puts the effect at (10, 2, 0). The record's scale is
        // doubled as well.
        placed.SetPositionAndRotation(bone->position() + rotation * Vector3::Scale(lossy, bindInfo.position),
                                      rotation * Quaternion::Euler(bindInfo.eulerAngle));
        placed.SetLocalScale(Vector3::Scale(lossy, bindInfo.scale));
    }
    PlaceInScene(*effect);
    return effect;
}

EffectThing* EffectManager::AddEffectToRole(const std::string& effectName, IBaseThing* role, const BindInfo& bindInfo,
                                            int statusId, bool isAttach, uint32_t ownerId) {
    if (!role) return nullptr;
    auto* fighter = dynamic_cast<FightCharacter*>(role);
    // Following needs the id from a fighter's info, so other roles are refused here. This check
    // and its neighbours run before the pool is touched.
    if (!isAttach && !fighter) return nullptr;
    EffectLogic* logic = role->GetEffectLogic();
    if (!logic) return nullptr;
    EffectThing* effect = CreateEffectByName(effectName);
    if (!effect) return nullptr;
    effect->SetOwnerID(ownerId);
    if (isAttach) {
        logic->AddEffect(effect, statusId, bindInfo);
    } else {
        logic->AddEffectNoAttach(effect, statusId);
        // The effect gets its own copy of the placement, so the head correction below leaves the
        // caller's record as it was.
        effect->followBindInfo = bindInfo;
        effect->followTargetId = fighter->info ? fighter->info->id : 0;
        // Adds the head's height above the role to the offset: a role at y 1 with its head at y
        // 2.8 adds 1.8.
        if (bindInfo.boneName == EffectLogic::HeadBoneName) {
            effect->followBindInfo.position.y +=
                logic->GetBonePos(EffectLogic::HeadBoneName).y - role->transform().position().y;
        }
    }
    effect->SetOwner(role);
    // Without a status the effect plays once and recovers itself. With one it loops with no end
    // handlers, until the status is removed or its owner's effects are cleared. Both are settled
    // before Play.
    if (statusId == -1) {
        effect->isLoop = false;
        effect->SetAutoRecover();
    } else {
        effect->isLoop = true;
        effect->fnPlayEnd.Clear();
    }
    effect->Play();
    return effect;
}

// ---- recovering ----------------------------------------------------------------------------

void EffectManager::RecoverEffect(EffectThing* obj) {
    if (!obj || obj->IsDestroyed()) return;
    // Made on first need; once made and gone (its common object destroyed), nothing is parked.
    SceneObject* root = madeRoot_ ? effectRoot_.Get() : effectRoot();
    if (!root) return;
    SceneObject& holder = obj->sceneObject();
    // The layer and the material changes are undone here, so the next user of the pooled effect
    // does not inherit them.
    UITools::SetAllLayerCheck(holder.transform(), 0);
    if (EffectMaterial* material = obj->GetEffectMaterial(false)) material->Reset();
    holder.SetActive(false);
    holder.transform().SetParent(&root->transform(), true);
    holder.transform().SetLocalPosition(Vector3{});
    obj->Clear();
    // The Ref keeps the effect alive through the hand-over. A false result means the pool did not
    // take it, so it is destroyed rather than left parked.
    Ref<EffectThing> keep(obj);
    if (!effectPool.RecoverObject(keep)) DestroyEffect(keep);
}

void EffectManager::DestroyEffect(Ref<EffectThing> effect) {
    if (!effect) return;
    // An effect may arrive here already destroyed: clearing is then skipped, but its list entry
    // still has to go, and the holder object is asked for in a way that allows null.
    if (!effect->IsDestroyed()) effect->Clear();
    RecoverActiveEffect(effect.Get());
    if (SceneObject* holder = effect->SceneObjectOrNull()) DestroyImmediate(holder);
}

void EffectManager::RecoverActiveEffect(EffectThing* obj) {
    // Compares through GetEvenDestroyed, so the entry of a destroyed effect is found too. Erasing
    // one is enough, as each effect is listed once.
    auto found = std::find_if(activeEffectList.begin(), activeEffectList.end(),
                              [obj](const Handle<EffectThing>& h) { return h.GetEvenDestroyed() == obj; });
    if (found != activeEffectList.end()) activeEffectList.erase(found);
}

template <class F>
void EffectManager::ForEachActive(F&& f) {
    // A snapshot, walked from the end: recovering may destroy an effect and shrink the list.
    std::vector<Handle<EffectThing>> snapshot = activeEffectList;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        // Tested at each step, because an earlier call of `f` may have destroyed this effect.
        if (EffectThing* effect = it->Get()) f(*effect);
    }
}

void EffectManager::RecoverEffectListByOwnerID(const std::vector<uint32_t>* ownerIdList) {
    // A null list recovers nothing, as an empty one would; RecoverActiveEffectList is the call
    // that takes them all.
    if (!ownerIdList) return;
    ForEachActive([&](EffectThing& effect) {
        if (Listed(ownerIdList, effect.ownerID())) RecoverEffect(&effect);
    });
}

void EffectManager::RecoverActiveEffectList() {
    ForEachActive([&](EffectThing& effect) { RecoverEffect(&effect); });
}

void EffectManager::ClearAllCacheEffect() {
    // Empties the pool and the cache that UEffectMovie keeps. `activeEffectList` is not walked
    // here.
    effectPool.ClearPool();
    UEffectMovie::ClearAllCache();
}

// ---- bulk looks ----------------------------------------------------------------------------

void EffectManager::SetEffectsPause(bool isPause, const std::vector<uint32_t>* filterIdList) {
    ForEachActive([&](EffectThing& effect) {
        // The filter names exemptions: with the list {7}, owner 7's effects keep their state and
        // the others change. Effects already in the wanted state are left alone.
        if (Listed(filterIdList, effect.ownerID())) return;
        if (effect.isPause() != isPause) effect.SetIsPause(isPause);
    });
}

void EffectManager::SetEffectsShowByFilter(bool isShow, const std::vector<uint32_t>* filterIdList) {
    ForEachActive([&](EffectThing& effect) {
        if (!Listed(filterIdList, effect.ownerID())) effect.SetShow(isShow);
    });
}

void EffectManager::SetEffectsSpeedByFilter(float speed, const std::vector<uint32_t>* filterIdList) {
    ForEachActive([&](EffectThing& effect) {
        if (!Listed(filterIdList, effect.ownerID())) effect.SetPlaySpeed(speed);
    });
}

void EffectManager::SetEffectsShow(bool isShow, const std::vector<uint32_t>* heroIdList) {
    ForEachActive([&](EffectThing& effect) {
        // Here the list names the effects to change, the reverse of SetEffectsShowByFilter: {7}
        // touches owner 7 alone, and null means every effect.
        if (!heroIdList || Listed(heroIdList, effect.ownerID())) effect.SetShow(isShow);
    });
}

// ---- the map effect ------------------------------------------------------------------------

void EffectManager::ClearMapEffect() {
    if (EffectThing* effect = m_mapEffect.Get()) {
        // The map effect is ended through Stop and Dispose, not through RecoverEffect.
        effect->Stop();
        effect->Dispose();
    }
    m_mapEffect.Reset();
}

void EffectManager::PlayerMapEffect(int mapId) {
    std::string name = LuaConfigHelp::GetLuaConfigStringField("DB_Map", mapId, "mapEffect");
    // Runs before the name is checked, so the old effect also goes when the new map names none.
    ClearMapEffect();
    if (name.empty()) return;
    EffectThing* effect = CreateEffectByName(name);
    if (!effect) return;
    m_mapEffect = effect;
    Transform& placed = effect->transform();
    if (Camera* camera = GameVars::mainCamera.Get()) placed.SetParent(&camera->transform(), false);
    // A negative number means there is no such layer, and the object then keeps the one it has.
    if (int layer = LayerMask::NameToLayer(BattleTools::layer_Scene); layer >= 0) effect->sceneObject().SetLayer(layer);
    // Set after the parenting, so the numbers are relative to the camera, 2 along y and 15 along
    // z, and the effect moves with it.
    placed.SetLocalPosition(Vector3(0, 2, 15));
    placed.SetLocalEulerAngles(Vector3(90, 0, 0));
    // Gets no auto recovery: it loops until ClearMapEffect ends it through `m_mapEffect`.
    effect->isLoop = true;
    effect->Play();
}

}  // namespace mavo

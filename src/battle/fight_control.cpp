/*
 * Finds fighters through the current ThingsContainer, composes a parent placement with a local
 * one, hands out bullet rows, and runs or drops delayed calls. The composing functions write one
 * shared scratch pair of scene objects and read the outcome back from it, so a result has to be
 * read before the next composition. Delayed calls sit in a static table keyed by id, and an entry
 * that has run or been cancelled goes back to a pool.
 */
#include "battle/fight_control.h"

#include "battle/battle_tools.h"
#include "battle/records/fight_config_schemas.h"
#include "battle/shadow_thing.h"
#include "character/base_character.h"
#include "character/fight_character.h"
#include "character/nav_path_utils.h"
#include "character/things_container.h"
#include "config/config_manager.h"
#include "core/game_vars.h"
#include "core/tick_utils.h"
#include "config/records/config_schemas.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/records/record.h"

namespace mavo {

namespace {

constexpr std::string_view kBulletRow = "ConfigData.BulletInfo";

// The scratch pair: the parent placed in the world, its child at the local placement.
Transform& PlaceScratch(Vector3 pPosition, Vector3 pEulerAngle, Vector3 pScale, Vector3 localPosition,
                        Vector3 localEulerAngle, Vector3 localScale) {
    SceneObject& help = BattleTools::GetPointHelpObject(nullptr);
    Transform& parent = help.transform();
    parent.SetPosition(pPosition);
    parent.SetEulerAngles(pEulerAngle);
    parent.SetLocalScale(pScale);
    // The help object must have a child at index 0. Writing local values leaves the composing to
    // the transform hierarchy: under an unrotated parent at (10, 0, 0) with scale 2, a local (1,
    // 0, 0) ends at (12, 0, 0).
    Transform& child = parent.GetChild(0);
    child.SetLocalPosition(localPosition);
    child.SetLocalEulerAngles(localEulerAngle);
    child.SetLocalScale(localScale);
    return child;
}

}  // namespace

FightCharacter* FightControl::GetFightRole(uint32_t id) {
    ThingsContainer* things = ThingsContainer::Current();
    return things ? things->GetFightRole(id) : nullptr;
}

Ref<FightControl::IdList> FightControl::GetFightRoleIdList(const IdList* filterIdList) {
    ThingsContainer* things = ThingsContainer::Current();
    return things ? things->GetFightRoleIdList(filterIdList) : Ref<IdList>();
}

ShadowThing* FightControl::CreateShadow(FightCharacter& role) {
    ShadowThing* shadow = role.CreateShadow();
    if (!shadow) return nullptr;
    Transform& placed = shadow->transform();
    placed.SetPositionAndRotation(role.transform().position(), role.transform().rotation());
    // The size comes from the role's container, not from the role's own transform; without a
    // container the shadow keeps the scale it was created with.
    if (SceneObject* container = role.container.Get()) placed.SetLocalScale(container->transform().localScale());
    return shadow;
}

BindInfo FightControl::GetTransInfo(Vector3 pPosition, Vector3 pEulerAngle, Vector3 pScale, Vector3 localPosition,
                                    Vector3 localEulerAngle, Vector3 localScale) {
    Transform& child = PlaceScratch(pPosition, pEulerAngle, pScale, localPosition, localEulerAngle, localScale);
    BindInfo info;
    info.eulerAngle = child.eulerAngles();
    info.position = child.position();
    info.scale = child.lossyScale();
    return info;
}

// Reads bindInfo as a placement local to trans. The world scale of trans is passed because the
// scratch parent does not inherit the scales above trans.
BindInfo FightControl::GetTransInfo(Transform& trans, const BindInfo& bindInfo) {
    return GetTransInfo(trans.position(), trans.eulerAngles(), trans.lossyScale(), bindInfo.position,
                        bindInfo.eulerAngle, bindInfo.scale);
}

void FightControl::SetTransformForRelatively(Transform& trans, Vector3 pPosition, Vector3 pEulerAngle, Vector3 pScale,
                                             Vector3 localPosition, Vector3 localEulerAngle, Vector3 localScale) {
    Transform& child = PlaceScratch(pPosition, pEulerAngle, pScale, localPosition, localEulerAngle, localScale);
    trans.SetPositionAndRotation(child.position(), child.rotation());
    // Position and rotation are world values, but the scale is the local one: pScale stretches the
    // offset and does not enter the size. With pScale 2 and localScale 1 the offset doubles and
    // trans gets local scale 1.
    trans.SetLocalScale(child.localScale());
}

Record* FightControl::GetBulletInfo(int32_t bulletId) {
    if (Record* row = ConfigManager::GetConfigData_ItemById(kBulletRow, bulletId)) return row;
    // A bullet without a row flies on a zero row, kept so that later lookups find it.
    Ref<Record> row = ConfigSchemas().Get(kBulletRow).New();
    row->SetInt("id", bulletId);
    ConfigRows* rows = ConfigManager::GetConfigData_Dic(kBulletRow);
    if (!rows) {
        auto made = Make<ConfigRows>();
        rows = made.Get();
        // The cache takes a reference before made goes out of scope, which keeps rows valid for
        // the Set below.
        ConfigManager::dbCache[std::string(kBulletRow)] = made;
    }
    rows->Set(bulletId, row);
    return row.Get();
}

void FightControl::FixedWalk(BaseCharacter& character) {
    Vector3 nearest;
    if (NavPathUtils::SampleNavPosition(character.transform().position(), nearest, -1, 100)) {
        character.transform().SetPosition(nearest);
    }
}

void FightControl::HandlerDelayCall(uint32_t id) {
    auto it = dicDelay.find(id);
    if (it == dicDelay.end()) return;
    DelayData delay = std::move(it->second);
    // The entry is moved out and erased before the call, so the callback may add or clear delayed
    // calls, even under this same id, without touching a record in use.
    dicDelay.erase(it);
    if (delay.fn) delay.fn(delay.data);
    // Drops the argument and the function with whatever it captured, so a pooled record keeps
    // nothing alive.
    delay.Clear();
    dataPools.RecoverObject(std::move(delay));
}

void FightControl::ClearCallForId(uint32_t id) {
    auto it = dicDelay.find(id);
    if (it == dicDelay.end()) return;
    it->second.Clear();
    // Recovering moves the record out of the map node, so it has to come before the erase. An id
    // that is not in the table returned above and leaves the timer alone.
    dataPools.RecoverObject(std::move(it->second));
    dicDelay.erase(it);
    if (GameVars::tickUtils) GameVars::tickUtils->ClearForId(id);
}

void FightControl::ClearAllDelay() {
    clearAllDelayIds.clear();
    // The ids are copied first because ClearCallForId erases from dicDelay, which would invalidate
    // the iterator of a loop running over it.
    for (const auto& [id, delay] : dicDelay) clearAllDelayIds.push_back(id);
    for (uint32_t id : clearAllDelayIds) ClearCallForId(id);
    clearAllDelayIds.clear();
}

void FightControl::Reset() {
    // Cancelling puts the records into dataPools, so the pool is emptied afterwards.
    ClearAllDelay();
    dataPools.Clear();
    dataPools = ObjectPoolUtil<DelayData>();
}

}  // namespace mavo

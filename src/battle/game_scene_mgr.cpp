/*
 * Passes fight-wide switches such as speed, pause, visibility and camera rotation on to the
 * fighters, effects, bullets, damage tips or camera of the current scene. Id lists come in two
 * kinds: a filter list is handed on for the receiver to apply, while a role, hero or target list
 * names its subjects directly, and a null one does nothing. The rest moves a fighter to a new id,
 * sums action times, and keeps a registry of event-created models that are killed one by one or
 * together.
 */
#include "battle/game_scene_mgr.h"

#include <stdexcept>

#include "battle/battle_links.h"
#include "battle/fight_control.h"
#include "battle/skill_act_table.h"
#include "character/avatar_control.h"
#include "character/avatar_material.h"
#include "character/base_character.h"
#include "character/character_info.h"
#include "character/fight_character.h"
#include "character/fighter_links.h"
#include "character/things_container.h"
#include "core/game_vars.h"
#include "effects/effect_manager.h"
#include "lua_host/lua_facade.h"
#include "platform/graphics/camera.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/records/record.h"
#include "platform/runtime/log.h"
#include "render/camera_controller.h"
#include "render/camera_rotate.h"
#include "scene/main_city_module.h"

namespace mavo {

namespace {

// A null list stays a null pointer, so the effect manager can tell no filter from an empty one.
const std::vector<uint32_t>* Ids(const List<uint32_t>* list) { return list ? &list->items : nullptr; }

// Every fight character of the scene whose id the filter leaves in.
template <class F>
void ForEachFighter(const List<uint32_t>* filterIdList, F&& apply) {
    ThingsContainer* things = ThingsContainer::Current();
    if (!things) return;
    Ref<List<Handle<FightCharacter>>> fighters = things->GetFightRoleList(filterIdList);
    for (const Handle<FightCharacter>& handle : fighters->items) {
        // The handle is resolved at each step, because acting on one fighter may remove another
        // that is still ahead in the list.
        if (FightCharacter* fighter = handle.Get()) apply(*fighter);
    }
}

// Every listed fight character that is in the scene.
template <class F>
void ForEachListed(const List<uint32_t>* idList, F&& apply) {
    if (!idList) return;
    for (uint32_t id : idList->items) {
        // Each id is looked up when its turn comes. An id not in the scene is skipped, and one
        // listed twice gets the action twice.
        if (FightCharacter* fighter = FightControl::GetFightRole(id)) apply(*fighter);
    }
}

CameraRotate* SceneCameraRotate() {
    MainCityModule* host = MainCityModule::instance.Get();
    CameraController* controller = host ? host->cameraController.Get() : nullptr;
    // Null when the host, its controller or the controller's rotate part is missing, so the camera
    // methods below need a single check.
    return controller ? controller->cameraRotate() : nullptr;
}

AvatarMaterial* MaterialOf(FightCharacter& fighter) {
    return fighter.avatarControl ? fighter.avatarControl->avatarMaterial.Get() : nullptr;
}

}  // namespace

void GameSceneMgr::SetCharactersAnimSpeedByFilter(float speed, const IdList* filterIdList) {
    ForEachFighter(filterIdList, [speed](FightCharacter& f) { f.SetAnimationSpeed(speed); });
}

void GameSceneMgr::SetEffectsSpeedByFilter(float speed, const IdList* filterIdList) {
    EffectManager::ins().SetEffectsSpeedByFilter(speed, Ids(filterIdList));
}

void GameSceneMgr::SetEffectsShow(bool isShow, const IdList* filterIdList) {
    EffectManager::ins().SetEffectsShowByFilter(isShow, Ids(filterIdList));
}

void GameSceneMgr::SetEffectsPause(bool isPause, const IdList* filterIdList) {
    EffectManager::ins().SetEffectsPause(isPause, Ids(filterIdList));
}

void GameSceneMgr::SetEffectsRecover(const IdList* roleIdList) {
    if (!roleIdList) return;
    EffectManager::ins().RecoverEffectListByOwnerID(&roleIdList->items);
}

void GameSceneMgr::SetDamageTipShow(bool isShow, const IdList* filterIdList) {
    // The link is a replaceable function that may be unset; the request is then dropped.
    if (BattleLinks::setDamageTipShow) BattleLinks::setDamageTipShow(isShow, filterIdList);
}

void GameSceneMgr::SetDamageTipPause(bool isPause, const IdList* filterIdList) {
    if (BattleLinks::setDamageTipPause) BattleLinks::setDamageTipPause(isPause, filterIdList);
}

void GameSceneMgr::SetBulletsShow(bool isShow, const IdList* filterIdList) {
    if (ThingsContainer* things = ThingsContainer::Current()) things->SetBulletsShowByFilter(isShow, filterIdList);
}

void GameSceneMgr::SetBulletsPause(bool isPause, const IdList* filterIdList) {
    if (ThingsContainer* things = ThingsContainer::Current()) things->SetBulletsPause(isPause, filterIdList);
}

void GameSceneMgr::SetSkillPause(bool isPause, const IdList* filterIdList) {
    ForEachFighter(filterIdList, [isPause](FightCharacter& f) {
        // Runs for pausing and resuming alike, before the flag is changed.
        f.SetPauseTime(10000);
        f.SetIsPause(isPause);
    });
}

void GameSceneMgr::SetInterruptSkill(const IdList* filterIdList) {
    ForEachFighter(filterIdList, [](FightCharacter& f) {
        if (f.skillControl) f.skillControl->TryInterruptSkill();
    });
}

void GameSceneMgr::InterruptFightRoleSkill(uint32_t id) {
    FightCharacter* fighter = FightControl::GetFightRole(id);
    if (!fighter) return;
    Handle<FightCharacter> alive(fighter);
    // The pause is lifted first, so that the interruption and the forced hurt do not start on a
    // paused fighter.
    fighter->SetIsPause(false);
    if (fighter->skillControl) fighter->skillControl->TryInterruptSkill();
    // The stop notice may have removed the fighter.
    if (FightCharacter* still = alive.Get()) still->PlayHurtForced();
}

void GameSceneMgr::SetFightRolesShow(bool isShow, const IdList* filterIdList) {
    ForEachFighter(filterIdList, [isShow](FightCharacter& f) {
        // Showing and hiding work through the material's starting render queue alone; the fighter
        // stays active, and one without a material is passed over.
        if (AvatarMaterial* material = MaterialOf(f)) material->SetStartRenderQ(isShow ? 2501 : 2000);
    });
}

void GameSceneMgr::AddCharactersRenderQ(bool isAdd, const IdList* targetIdList) {
    if (!targetIdList) return;
    for (uint32_t id : targetIdList->items) {
        FightCharacter* fighter = FightControl::GetFightRole(id);
        if (!fighter) {
            Log::Info("AddCharactersRenderQ_获取不到角色_id:{}", id);
            continue;
        }
        // A signed step, not an absolute value: +400 and a later -400 cancel out, so each call
        // with true needs one with false for the same fighters.
        if (AvatarMaterial* material = MaterialOf(*fighter)) material->AddRenderQ(isAdd ? 400 : -400);
    }
}

void GameSceneMgr::SetFightRolesPlayStun(const IdList* heroIdList) {
    ForEachListed(heroIdList, [](FightCharacter& f) { f.PlayStun(); });
}

void GameSceneMgr::SetFightRolesDispaly(bool isShow, const IdList* heroIdList) {
    ForEachListed(heroIdList, [isShow](FightCharacter& f) {
        f.SetIsAvatarShowFight(isShow);
        f.SetIsAvatarShowUniversal(isShow);
    });
}

void GameSceneMgr::SetCheckCameraRotate(bool check) {
    if (CameraRotate* rotate = SceneCameraRotate()) rotate->SetCheckCameraRotate(check);
}

void GameSceneMgr::OpenRotateCamera(bool open) {
    if (CameraRotate* rotate = SceneCameraRotate()) rotate->OpenRotateCamera(open);
}

void GameSceneMgr::CanRotateCamera(bool can) {
    if (CameraRotate* rotate = SceneCameraRotate()) rotate->canRotateCamera = can;
}

void GameSceneMgr::RecordCameraPosAngle(bool) {
    if (CameraRotate* rotate = SceneCameraRotate()) rotate->RecordCameraPosAngle();
}

void GameSceneMgr::CloseCurtain() {
    Camera* camera = GameVars::fightCamera.Get();
    if (!camera) return;
    // Looked up by name under the fight camera on every call, so nothing cached can go stale when
    // the camera changes. A missing curtain counts as closed.
    Transform* curtain = camera->transform().Find(curtainName);
    if (curtain && curtain->sceneObject().activeSelf()) curtain->sceneObject().SetActive(false);
}

// Gives a fighter new info and moves its container entry to the id in that info. Without a
// container, a fighter under oldId or an info, nothing changes.
void GameSceneMgr::UpdateFightCharacterInfo(uint32_t oldId, const Ref<CCharacterInfo_Fight>& fInfo) {
    ThingsContainer* things = ThingsContainer::Current();
    FightCharacter* fighter = FightControl::GetFightRole(oldId);
    if (!things || !fighter || !fInfo) return;
    // A character already holding the new id would lose its only entry and stay in the scene
    // for good: it leaves first, with its remove notices, as a replacement does on creation.
    if (fInfo->id != oldId && things->ContainCharacter(fInfo->id)) things->DelCharacter(fInfo->id);
    fighter->info = fInfo;
    fighter->sceneObject().SetName("slot:" + std::to_string(fInfo->slot) + "id:" + std::to_string(fInfo->id));
    // Remove comes before Set because the two ids may be equal; the other order would then delete
    // the entry just written. Going from 7 to 12, entry 7 disappears and 12 leads to the same
    // fighter.
    things->dicCharacters.Remove(oldId);
    things->dicCharacters.Set(fInfo->id, Handle<BaseCharacter>(fighter));
    // Sent last, so a listener that looks up the new id already finds the fighter with its new
    // info.
    LuaFacade::SendNotification("NEW_CHARACTER_ENTER_VIEW", Value(fInfo->id));
}

float GameSceneMgr::GetSkillActTotalTime(int32_t skillPlayID) {
    Record* record = SkillActTable::Get(skillPlayID);
    // Throws instead of returning 0, since 0 is also the honest total of a record with no
    // sections.
    if (!record) throw std::runtime_error("no skill action record " + std::to_string(skillPlayID));
    float total = 0;
    const RecordList& sections = record->GetList("sectionList");
    // Sections add up: two of 0.5 and 1.25 seconds give 1.75.
    for (int i = 0; i < sections.Count(); ++i) total += static_cast<float>(sections.At(i).GetNumber("totalTime"));
    return total;
}

void GameSceneMgr::SaveListInEventCreateModel(BaseCharacter* c) {
    if (!c || !c->info) return;
    // One model per id: saving a second under the same id replaces the first handle without
    // killing that model. A character without info has no key and is not kept.
    dicEventCreateModel[c->info->id] = Handle<BaseCharacter>(c);
}

// Works in two ways. A live character is taken out of the registry and killed alone; a null or
// already destroyed one means the whole registry, so a caller with a stale pointer ends every
// registered model.
void GameSceneMgr::ClearListInEventCreateModel(BaseCharacter* c) {
    if (c && !c->IsDestroyed()) {
        // Erased before the death, so code that the death sets off no longer finds this id here.
        if (c->info) dicEventCreateModel.erase(c->info->id);
        if (auto* fighter = dynamic_cast<FightCharacter*>(c)) fighter->DeadImmediately();
        return;
    }
    // Copied first: a death may reach back into the registry.
    std::vector<Handle<BaseCharacter>> models;
    for (const auto& [id, model] : dicEventCreateModel) models.push_back(model);
    // Emptied before the first death, so a model registered while the others die is kept and not
    // wiped with them.
    dicEventCreateModel.clear();
    for (const Handle<BaseCharacter>& model : models) {
        // A model destroyed meanwhile yields null, and the cast of null is null, so it is skipped.
        // Characters that are not fighters only leave the registry.
        if (auto* fighter = dynamic_cast<FightCharacter*>(model.Get())) fighter->DeadImmediately();
    }
}

}  // namespace mavo

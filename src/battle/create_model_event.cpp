/*
 * Brings a temporary fighter into the scene by notification, waits for its animator and then has
 * it cast a skill at the running cast's targets. Start picks the place and requests the fighter,
 * Update polls for its readiness and clears up when lifeTime is over, and Done clears up as well,
 * for an event that is cut off. The static roleId is shared by these events and names the newest
 * fighter, so an older event's lookups find the newer one.
 */
#include "battle/create_model_event.h"

#include "battle/share_act_data.h"

#include <limits>

#include "battle/fight_control.h"
#include "battle/fight_data.h"
#include "battle/game_scene_mgr.h"
#include "character/character_info.h"
#include "character/fighter_kinds.h"
#include "config/config_manager.h"
#include "core/app_facade.h"
#include "lua_host/lua_config_help.h"
#include "platform/engine/transform.h"
#include "platform/records/record.h"

namespace mavo {

namespace {

constexpr const char* kHeroTemplateRow = "ConfigData.herotemplate";
/// An `AirCharacter`: placed exactly where the event says.
constexpr int32_t kAirType = 5;
constexpr float kMoveSpeed = 6;

CCharacterInfo_Fight* FightInfo(FightCharacter* fighter) {
    return fighter ? dynamic_cast<CCharacterInfo_Fight*>(fighter->info.Get()) : nullptr;
}

}  // namespace

void AEvent_CreateModel::Start() {
    Record* data = Payload("data_CreateModel");
    modelId = data ? static_cast<int32_t>(data->GetInt("modelId")) : 0;
    skillPlayId = data ? static_cast<int32_t>(data->GetInt("skillPlayId")) : 0;
    lifeTime = data ? static_cast<float>(data->GetNumber("lifeTime")) : 0;
    // Advanced before the fighter is made, because creation, polling and clean-up all look it up
    // by this id.
    ++roleId;
    timeCount = 0;
    checkAirTime = kCheckInterval;
    hadCheckAirTime = false;
    airCharacter = nullptr;
    FightData* cast = fightData();
    FightCharacter* launcher = cast ? FightControl::GetFightRole(cast->launchId) : nullptr;
    if (data && launcher) {
        CCharacterInfo_Fight* info = FightInfo(launcher);
        // Only camp 1 takes posSelf; a launcher of another camp, or one without fight info, takes
        // posEnemy.
        const bool ownSide = info && info->camp == 1;
        const Vector3 mapPos = ReadVector(*data, ownSide ? "posSelf" : "posEnemy");
        modelPosReal = LuaHelps::GetWorldPosByCurMapPos(mapPos);
    } else if (data) {
        // Without a launcher in the scene the fighter stands at the event's own-side point.
        modelPosReal = LuaHelps::GetWorldPosByCurMapPos(ReadVector(*data, "posSelf"));
    }
    if (data) CreateModel();
}

void AEvent_CreateModel::CreateModel() {
    Record* row = ConfigManager::GetConfigData_ItemById(kHeroTemplateRow, modelId);
    AppFacade* facade = AppFacade::instance();
    if (!row || !facade) return;
    Ref<CCharacterInfo_Fight> info = Make<CCharacterInfo_Fight>();
    info->id = roleId;
    info->camp = 1;
    info->grade = 1;
    info->hp = info->maxHp = info->energy = info->maxEnergy = 1;
    info->type = kAirType;
    info->state = 1;
    info->heroTmpId = modelId;
    info->headY = static_cast<float>(row->GetNumber("headY"));
    const RecordList& avatarYs = row->GetList("avatarYs");
    // The second entry is the one used, so a shorter list leaves avatarY at its default.
    if (avatarYs.Count() >= 2) info->avatarY = static_cast<float>(avatarYs.Number(1));
    info->anID = row->GetText("aniId");
    info->modelID = row->GetText("modelId");
    info->moveSpeed = kMoveSpeed;
    info->lodLevel = LODMaterial_Level::low;
    info->name = "H" + std::to_string(roleId);
    info->angle = 0;
    info->pos = modelPosReal;
    facade->SendNotification("SC_ADD_PLAYER_TO_SCENE_FROM_LUA", Value(Ref<Object>(info)));
    // Listed from its entry, not from its model's load: checks and clean-up follow the kind's
    // newest id, so a fighter overtaken by a newer one (two events in one step) or one whose
    // model never loads would otherwise be known to no clean-up and stay for good.
    if (FightCharacter* made = FightControl::GetFightRole(roleId)) GameSceneMgr::SaveListInEventCreateModel(made);
}

// The readiness check comes before the life check. Starting the skill may run code that ends this
// event, hence the isLive test before going on. A lifeTime of 0 clears the fighter at the first
// step.
bool AEvent_CreateModel::Update(float, float deltaTime) {
    timeCount += deltaTime;
    if (timeCount >= checkAirTime) {
        CheckCreateRoleDone();
        if (!isLive()) return false;
    }
    if (timeCount < lifeTime) return true;
    ClearModel();
    return false;
}

// Polls at 0.05, 0.10, 0.15 and so on until the fighter has its animator, since the skill cannot
// be started before that. One further call after success pushes the threshold out of reach and
// ends the polling.
void AEvent_CreateModel::CheckCreateRoleDone() {
    if (hadCheckAirTime) {
        checkAirTime = std::numeric_limits<float>::max();
        return;
    }
    checkAirTime += kCheckInterval;
    auto* air = dynamic_cast<AirCharacter*>(FightControl::GetFightRole(roleId));
    if (!air || !air->HadAnimator()) return;
    airCharacter = air;
    GameSceneMgr::SaveListInEventCreateModel(air);
    hadCheckAirTime = true;
    Ref<List<uint32_t>> ids = Make<List<uint32_t>>();
    ids->Add(roleId);
    GameSceneMgr::AddCharactersRenderQ(true, ids.Get());
    PlaySkill();
}

// Builds a separate cast, so the launcher, start position and facing can be the temporary
// fighter's own while the running cast stays unchanged. Targets are copied over one by one.
void AEvent_CreateModel::PlaySkill() {
    AirCharacter* air = airCharacter.Get();
    FightData* current = fightData();
    if (!air || !current) return;
    Ref<FightData> cast = Make<FightData>();
    cast->Clear();
    cast->launchId = roleId;
    cast->targetId = current->targetId;
    cast->sPosition = air->transform().position();
    cast->tPosition = current->tPosition;
    cast->mPosition = current->tPosition;
    cast->lookEuler = air->transform().eulerAngles();
    cast->isHideDamageTip = true;
    for (uint32_t id : current->targetList->items) cast->AddTarget(id, false);
    for (uint32_t id : current->ownTargetList->items) cast->AddOwnTarget(id, false);
    cast->playID = skillPlayId;
    air->UseSkill(*cast);
}

// Can run twice for one event, from Update at the end of life and again from Done.
void AEvent_CreateModel::ClearModel() {
    FightCharacter* newest = FightControl::GetFightRole(roleId);
    GameSceneMgr::ClearListInEventCreateModel(newest);
}

void AEvent_CreateModel::Done() {
    ClearModel();
    airCharacter = nullptr;
    AEvent_Base::Done();
}

}  // namespace mavo

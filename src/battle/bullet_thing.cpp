/*
 * Places a bullet from its spawn info and plays a skill record on the bullet's own time line until
 * the record finishes or the life time runs out. `SetInfo` has to come before either readying
 * method, since both rely on the info; they differ only in where the configuration comes from.
 * Both ways of ending lead to `Done`, which takes effect once, releases the parts and sends the
 * end notice. `helpFightData` is the cast data given to the time line, and it also fills that
 * notice.
 */
#include "battle/bullet_thing.h"

#include <string>

#include "assets/general_object_pool.h"
#include "battle/action_time_line.h"
#include "battle/battle_tools.h"
#include "battle/fight_control.h"
#include "battle/fight_data.h"
#include "battle/move_event_support.h"
#include "battle/share_act_data.h"
#include "character/fight_character.h"
#include "character/nav_path_utils.h"
#include "character/things_container.h"
#include "config/config_manager.h"
#include "config/records/config_schemas.h"
#include "core/app_facade.h"
#include "effects/effect_logic.h"
#include "lua_host/lua_facade.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/character_controller.h"
#include "platform/records/record.h"
#include "platform/runtime/log.h"

namespace mavo {

// One packet shared by all bullets and refilled at each end, so its contents last only until the
// next bullet ends.
Ref<HitPacketData> BulletThing::hitPacketData = Make<HitPacketData>();

namespace {

constexpr const char* kSkillActRow = "PBFightConfig.PBSkillActInfo";
constexpr const char* kBulletInfoType = "ConfigData.BulletInfo";
constexpr const char* kBulletEndNotice = "FIGHT_HIT_EFFECT_START_DO_TO_LUA";
/// Life of a server bullet, and of a local one whose record has no length.
constexpr float kDefaultLife = 3;
/// Added to the record's length for a local bullet without a configured life.
constexpr float kLifeBeyondRecord = 1;
constexpr float kNavSearchDistance = 20;

enum BulletPosType { kPosNone = 0, kPosWalkArea = 1, kPosOnGround = 2, kPosAir = 3 };

/// The sum of the record's section lengths; 0 for a record that does not exist.
float RecordLength(int skillId) {
    const Record* record = ConfigManager::GetConfigData_ItemById(kSkillActRow, skillId);
    if (!record) return 0;
    float total = 0;
    const RecordList& sections = record->GetList("sectionList");
    for (int i = 0; i < sections.Count(); ++i)
        total += static_cast<float>(sections.At(i).GetNumber("totalTime"));
    return total;
}

}  // namespace

BulletThing::BulletThing() : helpFightData(Make<FightData>()), info(Make<BulletThingInfo>()) {}

BulletThing::~BulletThing() = default;

// A local bullet takes the registry's next local id; with no registry it keeps the default one.
Ref<BulletThingInfo> BulletThing::CreateBulletInfo(bool isLocal) {
    Ref<BulletThingInfo> made = Make<BulletThingInfo>();
    if (!isLocal) return made;
    made->isLocal = true;
    if (ThingsContainer* registry = ThingsContainer::Current()) made->id = registry->maxLocalId++;
    return made;
}

BulletThing* BulletThing::Create() {
    Ref<SceneObject> object = SceneObject::Create("Bullet");
    return &object->AddComponent<BulletThing>();
}

void BulletThing::OnCreate() {
    skTimeLine = Make<ActionTimeLine>();
    effectLogic = GeneralObjectPool::CreateObject<EffectLogic>();
    effectLogic->SetOwner(static_cast<IBaseThing*>(this));
    effectLogic->SetRootTrans(&transform());
    if (const int layer = LayerMask::NameToLayer(BattleTools::layer_Character); layer >= 0)
        sceneObject().SetLayer(layer);
}

CharacterController* BulletThing::characterController() {
    if (!_characterController) _characterController = sceneObject().GetComponent<CharacterController>();
    return _characterController.Get();
}

// A value of the wrong type is logged and replaced by default info, so the readying code still has
// an object to read.
void BulletThing::SetInfo(const Value& value) {
    if (auto* given = value.As<BulletThingInfo>()) {
        info = Ref<BulletThingInfo>(given);
        return;
    }
    Log::Error("Bullet: its spawn record is not a BulletThingInfo");
    info = Make<BulletThingInfo>();
}

// ---- Readying

void BulletThing::Ready() {
    configInfo = Ref<Record>(FightControl::GetBulletInfo(info->temp_Id));
    ReadyCommon();
}

void BulletThing::RedayByCustom(int startSkillId, float length, float lifeTimePro, float offsetY,
                                int posType) {
    // Builds a configuration record with the field names `ReadyCommon` reads, so the steps after
    // this are the same as for a stored one.
    configInfo = Make<Record>(ConfigSchemas().Get(kBulletInfoType));
    configInfo->SetInt("id", startSkillId);
    configInfo->SetInt("startSkill", startSkillId);
    configInfo->SetNumber("length", length);
    configInfo->SetNumber("lifeTime", lifeTimePro);
    configInfo->SetNumber("offsetY", offsetY);
    configInfo->SetInt("posType", posType);
    ReadyCommon();
}

void BulletThing::ReadyCommon() {
    const int startSkill = static_cast<int>(configInfo->GetInt("startSkill"));
    lifeTime = kDefaultLife;
    if (info->isLocal) {
        lifeTime = move_rules::ReadFloat(*configInfo, "lifeTime");
        // Both 0 and -1 ask for a life taken from the record: sections of 0.5 and 1.2 give 1.7 + 1
        // = 2.7. The extra second lets the record finish before the life runs out.
        if (lifeTime == 0 || lifeTime == -1) {
            const float length = RecordLength(startSkill);
            lifeTime = length == 0 ? kDefaultLife : length + kLifeBeyondRecord;
        }
    }
    // Rotation and position are set before `UseSkill`, which copies both into the cast data.
    transform().SetEulerAngles({0, info->angle, 0});
    PlaceAtBirth();
    UseSkill(startSkill);
}

void BulletThing::PlaceAtBirth() {
    Vector3 position = info->pos;
    switch (configInfo->GetInt("posType")) {
        case kPosWalkArea: {
            Vector3 onMesh;
            // When no mesh point is found within the search distance, the given position stays.
            if (NavPathUtils::SampleNavPosition(position, onMesh, -1, kNavSearchDistance)) position = onMesh;
            break;
        }
        case kPosOnGround: {
            float ground = 0;
            if (BattleTools::GetGroundHeightCheck(position.x, position.z, ground)) position.y = ground;
            break;
        }
        // With the ground at 4 and an `offsetY` of 1.5 the bullet starts at height 5.5; the height
        // in `info->pos` is dropped.
        case kPosAir: {
            // Above the ground under the shooter, or above the shooter where there is none.
            float ground = 0;
            const Vector3 shooter = info->fight_heroPos;
            const float base =
                BattleTools::GetGroundHeightCheck(shooter.x, shooter.z, ground) ? ground : shooter.y;
            position.y = move_rules::ReadFloat(*configInfo, "offsetY") + base;
            break;
        }
        default:
            break;
    }
    transform().SetPosition(position);
}

// ---- Playing

void BulletThing::UseSkill(int skillId) {
    // The record is looked up before the old one is stopped, so a missing one throws with the
    // current play untouched.
    Record* record = ConfigManager::GetConfigData_ItemById(kSkillActRow, skillId);
    if (!record) {
        throw ArgumentError("Bullet 技能不存在\t" + std::to_string(info->temp_Id) +
                            "\tskillId:" + std::to_string(skillId));
    }
    StopSkill();
    FillFightData();
    isRunSkill = true;
    skTimeLine->shareActData->SetOwner(this);
    skTimeLine->shareActData->fightData = helpFightData;
    skTimeLine->skActData = Ref<Record>(record);
    // A fresh callback, so that playing again does not stack a second `SkillFinish`.
    skTimeLine->fnSkillFinish = Callback<void()>();
    skTimeLine->fnSkillFinish.Add(this, &BulletThing::SkillFinish);
    skTimeLine->Start();
}

void BulletThing::FillFightData() {
    FightData& cast = *helpFightData;
    cast.Clear();
    cast.launchId = info->heroId;
    cast.skillId = info->realSkillId;
    cast.bulletId = info->id;
    cast.sPosition = transform().position();
    cast.lookEuler = transform().eulerAngles();
    cast.targetId = info->fight_TargetId;
    // A target that is found gives its present position; otherwise the cast's point is used, set
    // on the ground where there is any. The air offset is then added in both cases: a target at
    // height 2 with an `offsetY` of 1.5 is aimed at 3.5.
    if (FightCharacter* target = FightControl::GetFightRole(info->fight_TargetId)) {
        cast.tPosition = target->transform().position();
    } else {
        cast.tPosition = info->fight_tPosition;
        float ground = 0;
        if (BattleTools::GetGroundHeightCheck(cast.tPosition.x, cast.tPosition.z, ground))
            cast.tPosition.y = ground;
    }
    if (configInfo->GetInt("posType") == kPosAir)
        cast.tPosition.y += move_rules::ReadFloat(*configInfo, "offsetY");
}

void BulletThing::Play() {
    UseSkill(static_cast<int>(configInfo->GetInt("startSkill")));
}

void BulletThing::StopSkill() {
    if (!isRunSkill) return;
    isRunSkill = false;
    skTimeLine->Stop();
}

void BulletThing::SkillFinish() {
    // Lowered first, so that `Done` does not stop a time line that is finishing by itself.
    isRunSkill = false;
    Done();
}

void BulletThing::Update() {
    if (isPause || isDone_) return;
    const float frameTime = Time::deltaTime();
    // The bullet's own clock: the scaled frame time, not the cast's playback speed.
    if (isRunSkill) skTimeLine->Update(frameTime);
    // The record may have ended the bullet in that update: it must not end (and report) again.
    if (isDone_) return;
    // Life runs down even when no record is playing; a pause holds both clocks.
    lifeTime -= frameTime;
    if (lifeTime <= 0) Done();
}

// ---- The end

void BulletThing::Done() {
    if (isDone_) return;
    // Set before anything else, so a call that comes back here during the removal or the notice
    // sends no second one.
    isDone_ = true;
    SetEnabled(false);
    // The registry goes first. If its removal released the parts, `effectLogic` is null and the
    // block below is skipped; if it is still held, the bullet has not been taken down yet.
    if (ThingsContainer* registry = ThingsContainer::Current()) registry->DelBullet(info->id);
    // A bullet the registry does not hold is taken down here.
    if (effectLogic) {
        OnRemoveFromScene();
        Destroy(&sceneObject());
    }
    // The notice reads `helpFightData` after the take-down, so releasing the parts must leave that
    // data filled.
    hitPacketData->FillData(*helpFightData);
    const Value body(hitPacketData);
    LuaFacade::SendNotification(kBulletEndNotice, body);
    if (AppFacade* facade = AppFacade::instance()) facade->SendNotification(kBulletEndNotice, body);
}

void BulletThing::OnRemoveFromScene() {
    ReleaseParts();
    SetEnabled(false);
}

// Reached from scene removal and again from `OnDestroy`; the null test keeps the effect logic from
// going back to the pool twice. The record is stopped first, while the effect logic is still
// there.
void BulletThing::ReleaseParts() {
    StopSkill();
    if (effectLogic) {
        effectLogic->Clear();
        GeneralObjectPool::RecoverObject(std::move(effectLogic));
        effectLogic = nullptr;
    }
}

void BulletThing::OnDestroy() {
    ReleaseParts();
}

void BulletThing::SetShow(bool isShow) {
    sceneObject().SetActive(isShow);
}

// Sets the factory behind `BulletLink`, so a bullet can be made through that link without naming
// this class.
void InstallBulletLinks() {
    BulletLink::create = []() -> IRegistryBullet* { return BulletThing::Create(); };
}

}  // namespace mavo

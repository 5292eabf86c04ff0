/*
 * Builds characters and bullets from records, files them in id tables of weak handles and hangs
 * them under one root object. A new character passes through a type check, instantiation,
 * initialisation, registration and parenting before its arrival is announced; removal takes the id
 * out of the table first and announces it before the object is destroyed. Init has to run before
 * anything is created, since it loads the template and makes the root. A handle can outlive its
 * object, so lookups and loops test what they get. Bulk clears copy the ids first, because each
 * deletion changes the table.
 */
#include "character/things_container.h"

#include <string>

#include "battle/battle_tools.h"
#include "character/avatar_control.h"
#include "character/character_constants.h"
#include "character/fight_character.h"
#include "character/fighter_kinds.h"
#include "character/simple_character.h"
#include "config/config_manager.h"
#include "core/app_facade.h"
#include "effects/effect_logic.h"
#include "effects/effect_thing.h"
#include "lua_host/lua_facade.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/character_controller.h"
#include "platform/runtime/log.h"
#include "render/game_quality_commands.h"
#include "render/game_quality_manager.h"
#include "scene/base_scene_logic.h"
#include "scene/main_city_module.h"

namespace mavo {

namespace {

constexpr const char* kHeroTemplateRow = "ConfigData.herotemplate";
// How many ids ResetCharacterID can hand out; deadIndex runs from 1 to this number.
constexpr uint32_t kDeadBodySlots = 999;

// The facade is skipped while it has no instance; the scripts are told either way.
void SendToFacadeAndScripts(Notice name, const Value& body) {
    if (AppFacade* facade = AppFacade::instance()) facade->SendNotification(name, body);
    LuaFacade::SendNotification(name, body);
}

}  // namespace

void MsgAddThing::Reset() {
    listCharacter->Clear();
    listBullet->Clear();
}

ThingsContainer::ThingsContainer() : effectLogic(Make<EffectLogic>()) {}

ThingsContainer::~ThingsContainer() = default;

// Also null when the host's container is of another class.
ThingsContainer* ThingsContainer::Current() {
    MainCityModule* host = MainCityModule::instance.Get();
    return host ? dynamic_cast<ThingsContainer*>(host->thingsContainer.Get()) : nullptr;
}

void ThingsContainer::Init(SceneObject& sceneRoot) {
    auto things = SceneObject::Create("Things");
    things->transform().SetParent(&sceneRoot.transform(), false);
    thingContainer_ = &things->transform();
    effectLogic->SetRootTrans(&things->transform());
    CreateHeroPrefab();
    AvatarControl::tmpRoot();
}

// A missing template is only logged here; CreateNetRole then refuses every character.
void ThingsContainer::CreateHeroPrefab() {
    rolePrefab = Resources::Load<Prefab>("HeroPrefab");
    if (!rolePrefab) Log::Error("the packaged character template \"HeroPrefab\" is missing");
}

// Null until Init has made the root, and again once that object is gone.
SceneObject* ThingsContainer::thingContainer() const {
    Transform* root = thingContainer_.Get();
    return root ? &root->sceneObject() : nullptr;
}

// Null covers both an id that is not in the table and an entry whose character has been destroyed.
BaseCharacter* ThingsContainer::GetCharacter(uint32_t id) const {
    const Handle<BaseCharacter>* found = dicCharacters.Find(id);
    return found ? found->Get() : nullptr;
}

FightCharacter* ThingsContainer::GetFightRole(uint32_t id) const { return dynamic_cast<FightCharacter*>(GetCharacter(id)); }

// Scans the whole table and returns the first live match, so with several characters of one
// template the table's order decides.
BaseCharacter* ThingsContainer::GetCharacterByTemplateId(int32_t templateId) const {
    for (const Handle<BaseCharacter>& entry : dicCharacters.Values()) {
        BaseCharacter* character = entry.Get();
        if (character && character->info && character->info->tmpId == templateId) return character;
    }
    return nullptr;
}

// Takes each id in the table that the filter does not name, whatever the character's class and
// without testing whether it is still alive. A null filter leaves nothing out.
Ref<ThingsContainer::IdList> ThingsContainer::GetFightRoleIdList(const IdList* filterIdList) const {
    auto ids = Make<IdList>();
    for (uint32_t id : dicCharacters.Keys()) {
        if (!filterIdList || !filterIdList->Contains(id)) ids->Add(id);
    }
    return ids;
}

Ref<List<Handle<FightCharacter>>> ThingsContainer::GetFightRoleList(const IdList* filterIdList) const {
    auto roles = Make<List<Handle<FightCharacter>>>();
    const auto& keys = dicCharacters.Keys();
    // Keys and values are parallel, so one index serves both.
    for (size_t i = 0; i < keys.size(); ++i) {
        if (filterIdList && filterIdList->Contains(keys[i])) continue;
        // A character that is no fighter, or is gone, adds an empty handle. The list thus lines up
        // with GetFightRoleIdList for the same filter and an unchanged table, and callers must
        // test each entry.
        roles->Add(dynamic_cast<FightCharacter*>(dicCharacters.Values()[i].Get()));
    }
    return roles;
}

bool ThingsContainer::CreateCharacter(const Value& info) {
    auto* record = dynamic_cast<CCharacterInfo*>(info.AsObject());
    if (!record) return false;
    CreateCharacter(Ref<CCharacterInfo>(record));
    // True says that the record had the right type; CreateNetRole may still have refused it.
    return true;
}

void ThingsContainer::CreateCharacter(const Ref<CCharacterInfo>& info) {
    if (!info) {
        Log::Warning("Create Character with null Info !!");
        return;
    }
    BaseCharacter* existing = GetCharacter(info->id);
    if (!existing) {
        CreateNetRole(info);
        return;
    }
    // A fighter is replaced by the new record; any other class keeps its place.
    if (dynamic_cast<FightCharacter*>(existing)) {
        DelCharacter(info->id);
        // The id has left the table by now, so this second call finds no character and goes
        // straight to CreateNetRole.
        CreateCharacter(info);
    }
}

BaseCharacter* ThingsContainer::CreateNetRole(const Ref<CCharacterInfo>& info) {
    const bool isNpc = info->type == CharacterType::Npc;
    // Any type but Npc needs the fighter record: CreateNormalCharacter casts to it without a check
    // of its own. Both refusals come before instantiation, so a failure leaves no object behind.
    if (!isNpc && !dynamic_cast<CCharacterInfo_Fight*>(info.Get())) {
        Log::Error("Create Character: the fighter " + std::to_string(info->id) +
                   " needs a CCharacterInfo_Fight; nothing was created");
        return nullptr;
    }
    if (!rolePrefab) {
        Log::Error("Create Character: no \"HeroPrefab\" to build the character " + std::to_string(info->id) + " from");
        return nullptr;
    }
    Ref<SceneObject> obj = rolePrefab->Instantiate();
    obj->SetName("slot:" + std::to_string(info->slot) + " id:" + std::to_string(info->id));
    // The capsule stands on the object's origin.
    if (auto* controller = obj->GetComponent<CharacterController>()) {
        const Vector3 c = controller->center();
        // A capsule of height 1.8 gets its centre at 0.9, which puts its lower end at 0.
        controller->SetCenter(Vector3(c.x, controller->height() * 0.5f, c.z));
    }

    BaseCharacter* character = nullptr;
    // The record is attached before Init runs, the same order as in CreateNormalCharacter.
    auto initialise = [&](BaseCharacter& made) {
        made.info = info;
        made.Init();
        return &made;
    };
    switch (info->type) {
    case CharacterType::Fake: character = initialise(obj->AddComponent<FackeCharacter>()); break;
    case CharacterType::Air: character = initialise(obj->AddComponent<AirCharacter>()); break;
    case CharacterType::Npc: character = initialise(obj->AddComponent<NpcCharacter>()); break;
    // Every type not named above becomes a DummyCharacter.
    default: character = CreateNormalCharacter(info, *obj); break;
    }

    // Registered before the notices below go out, so a listener can already look the character up
    // by id. An entry left by a destroyed character is overwritten.
    dicCharacters.Set(info->id, character);
    obj->SetLayer(LayerMask::NameToLayer(BattleTools::layer_Character));
    UpdateDefaultModelScale(*character);
    if (info->lodLevel != LODMaterial_Level::none) {
        if (auto* fighter = dynamic_cast<FightCharacter*>(character); fighter && fighter->avatarControl &&
                                                                      fighter->avatarControl->avatarMaterial) {
            fighter->avatarControl->avatarMaterial->SetLodLevel(info->lodLevel);
        }
    }
    AddScene(*obj);

    // The scene logic receives the whole record, while the facade and the scripts get only the id.
    BaseSceneLogic::sceneEventDispatcher().DispatcherEvent("SceneLogic_Event_AddCharacter", Value(info.Get()));
    SendToFacadeAndScripts("NEW_CHARACTER_ENTER_VIEW", Value(info->id));
    return character;
}

BaseCharacter* ThingsContainer::CreateNormalCharacter(const Ref<CCharacterInfo>& info, SceneObject& obj) {
    auto& character = obj.AddComponent<DummyCharacter>();
    character.info = info;
    character.Init();
    character.CreateModel(info->modelID, info->anID);
    character.PlayStand(false);
    if (info->limitNavArea) {
        // Only x and z come from the record here, and gravity is switched on; the other branch
        // takes the recorded height as well.
        character.SetPosition(info->pos.x, info->pos.z);
        character.enableAutoGravity = true;
    } else {
        character.SetPosition(info->pos);
    }
    character.LookAtEuler(Vector3(0, info->angle, 0));
    // Valid because CreateNetRole has checked the record's class and sends no Npc here.
    auto* fight = static_cast<CCharacterInfo_Fight*>(info.Get());
    if (fight->state == CCharacterInfo_State::dead || fight->state == CCharacterInfo_State::waitRelive) {
        character.isDead = true;
        // The stand started above is stopped before the dead pose plays. With isDead set,
        // CharactyerMove ignores the character from the start.
        character.StopAllState(true);
        character.Play(std::string(ActionType::DeadPose));
    }
    return &character;
}

void ThingsContainer::SendRemoveNotices(uint32_t id) {
    BaseSceneLogic::sceneEventDispatcher().DispatcherEvent("SceneLogic_Event_RemoveCharacter", Value(id));
    LuaFacade::SendNotification("REMOVE_CHARACTER_FROM_SCENE", Value(id));
}

// The notices go out even for an id that is not in the table. Listeners run after the entry is
// removed but while the object still exists.
void ThingsContainer::DelCharacter(uint32_t id) {
    // This reference keeps the component alive through the notices and the removal hook.
    Ref<BaseCharacter> character(GetCharacter(id));
    dicCharacters.Remove(id);
    SendRemoveNotices(id);
    if (!character) return;
    character->OnRemoveFromScene();
    // At once, so that the avatar is disposed and the counters are right when this returns.
    DestroyImmediate(&character->sceneObject());
}

// Moves a character to a dead-body id, which frees its old id for a new character while the body
// stays in the scene. Returns the id now in use, or 0 when there is no such character.
uint32_t ThingsContainer::ResetCharacterID(uint32_t id) {
    Ref<BaseCharacter> character(GetCharacter(id));
    if (!character) return 0;
    dicCharacters.Remove(id);
    // With every dead-body id taken the fighter keeps its own id rather than looping forever.
    uint32_t newId = id;
    for (uint32_t tried = 0; tried < kDeadBodySlots; ++tried) {
        // Steps 1, 2 and so on to 999, then back to 1: from 999 the next value would be 1000,
        // which is over the limit. Going on from the last slot means that a freed id is not reused
        // at once.
        deadIndex = deadIndex + 1 > kDeadBodySlots ? 1 : deadIndex + 1;
        const uint32_t candidate = CCharacterUtil::DeadCharacterId + deadIndex;
        if (!dicCharacters.Contains(candidate)) {
            newId = candidate;
            break;
        }
    }
    // The record itself is changed, so every holder of it sees the new id.
    character->info->id = newId;
    dicCharacters.Set(newId, character.Get());
    // Listeners hear that the old id has left, although the object lives on under the new one. If
    // the id did not change, nothing is announced.
    if (newId != id) SendRemoveNotices(id);
    return newId;
}

void ThingsContainer::ClearAllCharacter() {
    clearAllCharacterIds->Clear();
    // DelCharacter removes entries from the table, so the loop that deletes must run over a copy
    // of the ids.
    for (uint32_t id : dicCharacters.Keys()) clearAllCharacterIds->Add(id);
    for (uint32_t id : clearAllCharacterIds->items) DelCharacter(id);
    clearAllCharacterIds->Clear();
}

// Ignored for an unknown id, a dead character or one that is not a DummyCharacter. The last
// argument is not used.
void ThingsContainer::CharactyerMove(uint32_t id, Vector3 startPos, Vector3 endPos, int) {
    auto* dummy = dynamic_cast<DummyCharacter*>(GetCharacter(id));
    if (dummy && !dummy->isDead) dummy->NetGotoPosition(startPos, endPos);
}

void ThingsContainer::UpdateDefaultModelScale(BaseCharacter& c) {
    // Without a template row for the hero, both the scale and the capsule stay as they are.
    if (!c.info || !ConfigManager::GetConfigData_ItemById(kHeroTemplateRow, c.info->heroTmpId)) return;
    c.UpdateScale(c.info->baseScale);
    if (auto* controller = c.characterController()) {
        // Height 2 with the centre at 1 puts the lower end at 1 - 2 / 2 = 0. This replaces the
        // centre that CreateNetRole worked out from the prefab's own height.
        controller->SetHeight(2);
        const Vector3 centre = controller->center();
        controller->SetCenter(Vector3(centre.x, 1, centre.z));
    }
}

// Without a live root the object keeps the parent it has.
void ThingsContainer::AddScene(SceneObject& obj) {
    if (Transform* root = thingContainer_.Get()) obj.transform().SetParent(root, true);
}

void ThingsContainer::AddEffect(EffectThing& effect) {
    if (Transform* root = thingContainer_.Get()) effect.transform().SetParent(root, true);
    effectLogic->AddEffectNoAttach(&effect, -1);
}

void ThingsContainer::ClearEffectLogic() { effectLogic->Clear(); }

// Shared first half of both creation calls: the bullet is registered and parented but not started,
// which is left to the caller. Null when no factory is set or the factory yields nothing.
IRegistryBullet* ThingsContainer::MakeBullet(const Value& info) {
    if (!BulletLink::create) {
        Log::Error("Create Bullet: bullets are not available");
        return nullptr;
    }
    IRegistryBullet* bullet = BulletLink::create();
    if (!bullet) return nullptr;
    // Must come before StoreBullet, which asks the bullet for its id and for the table it belongs
    // in.
    bullet->SetInfo(info);
    StoreBullet(*bullet);
    AddScene(bullet->BulletObject());
    return bullet;
}

// The cast turns the interface into the Object that the tables' handles hold; LiveBullet goes the
// other way when they are read.
void ThingsContainer::StoreBullet(IRegistryBullet& bullet) {
    (bullet.IsLocal() ? dicLocalBullets : dicBullets).Set(bullet.BulletId(), dynamic_cast<Object*>(&bullet));
}

IRegistryBullet* ThingsContainer::CreateBullet(const Value& info) {
    IRegistryBullet* bullet = MakeBullet(info);
    // Starts only once the bullet is in its table and under the root.
    if (bullet) bullet->Ready();
    return bullet;
}

IRegistryBullet* ThingsContainer::CreateBulletByCustom(const Value& info, int startSkillId, float length,
                                                      float lifeTimePro, float offsetY, int posType) {
    IRegistryBullet* bullet = MakeBullet(info);
    if (bullet) bullet->RedayByCustom(startSkillId, length, lifeTimePro, offsetY, posType);
    return bullet;
}

void ThingsContainer::DelBullet(uint32_t id) { RemoveBullet(dicBullets, dicLocalBullets, id); }

void ThingsContainer::ClearAllBullet() {
    clearAllBulletIds->Clear();
    // The ids are copied first, as in ClearAllCharacter, so that deleting does not disturb the
    // loop.
    for (uint32_t id : dicBullets.Keys()) clearAllBulletIds->Add(id);
    for (uint32_t id : clearAllBulletIds->items) DelBullet(id);
    clearAllBulletIds->Clear();
}

// The filter holds hero ids, not bullet ids, and names those whose bullets are left alone. With a
// null filter every live bullet in both tables is changed.
void ThingsContainer::SetBulletsPause(bool isPause, const IdList* filterIdList) {
    for (auto* table : {&dicBullets, &dicLocalBullets}) {
        for (const Handle<Object>& entry : table->Values()) {
            IRegistryBullet* bullet = LiveBullet(entry);
            if (bullet && (!filterIdList || !filterIdList->Contains(bullet->HeroId()))) bullet->SetPause(isPause);
        }
    }
}

// Same filter rule as SetBulletsPause: the listed heroes are the exceptions.
void ThingsContainer::SetBulletsShowByFilter(bool isShow, const IdList* filterIdList) {
    for (auto* table : {&dicBullets, &dicLocalBullets}) {
        for (const Handle<Object>& entry : table->Values()) {
            IRegistryBullet* bullet = LiveBullet(entry);
            if (bullet && (!filterIdList || !filterIdList->Contains(bullet->HeroId()))) bullet->SetShow(isShow);
        }
    }
}

// The reverse of SetBulletsShowByFilter: only bullets of the listed heroes change, so an empty
// list changes nothing.
void ThingsContainer::SetBulletsShow(bool isShow, const IdList& heroIdList) {
    for (auto* table : {&dicBullets, &dicLocalBullets}) {
        for (const Handle<Object>& entry : table->Values()) {
            IRegistryBullet* bullet = LiveBullet(entry);
            if (bullet && heroIdList.Contains(bullet->HeroId())) bullet->SetShow(isShow);
        }
    }
}

void ThingsContainer::UpdateShadowShow() {
    // Read once, so every character gets the same answer in this pass.
    const bool limited = GameQualityManager::ins().GetIsLimitItem(GameQualityItem::QUALITY_ITEM_SHADOW);
    for (const Handle<BaseCharacter>& entry : dicCharacters.Values()) {
        if (BaseCharacter* character = entry.Get()) character->ShowBottomShadow(limited);
    }
}

}  // namespace mavo

/*
 * Runs the stage on which animation plots play, from building its camera, character registry,
 * shake and click overlay to tearing them down. `ModuleAwake` sets all of this up and fills a
 * table of handlers; each notification is then looked up there by name, and its handler decodes
 * the body. Starting, jumping, stopping and quitting are passed on to `AnimationModuleLogic`,
 * while object operations change the characters in `m_things` directly. Appearance records wait in
 * `cacheCharacter` between an equip update and the making of the character, and a stop or quit
 * drops those left over.
 */
#include "story/animation_module.h"

#include <charconv>

#include "character/base_character.h"
#include "character/character_info.h"
#include "character/fight_character.h"
#include "config/config_manager.h"
#include "core/game_vars.h"
#include "lua_host/lua_facade.h"
#include "lua_host/lua_tools.h"
#include "platform/content/prefab.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/mvc/notification.h"
#include "platform/records/record.h"
#include "platform/runtime/log.h"
#include "platform/script/lua_ref.h"
#include "render/camera_field_view.h"
#include "story/ani_node_actions.h"
#include "story/animation_module_event.h"
#include "story/animation_module_logic.h"
#include "story/animation_shake_camera.h"
#include "story/animation_things_container.h"
#include "story/plot_records.h"

namespace mavo {

namespace {

constexpr const char* kHeroTemplateRow = "ConfigData.herotemplate";
constexpr int32_t kMonsterCamp = 4;

/// An id from a body whose text is an integer; nothing (logged) otherwise.
std::optional<int32_t> IdOf(const Value& body, std::string_view notice) {
    // Going through text lets a number and a numeric string both serve as an id. The whole text
    // must be used up: "67" gives 67, while "67a" stops at the "a" and is refused, as are a
    // leading space and a value too large for 32 bits.
    std::string text = body.ToString();
    int32_t id = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return id;
    Log::Error(std::string(notice) + ": \"" + text + "\" is not a plot id");
    return std::nullopt;
}

/// The array items of a body: a Lua table's 1..n, or a host list's.
std::vector<Value> ItemsOf(const Value& body) {
    // A script table is read through its Lua reference, a host list item by item. Any other body
    // gives an empty vector, not an error.
    if (auto* script = body.As<LuaValueObject>()) {
        LuaTableRef table;
        static_cast<LuaRef&>(table) = script->ref;
        return LuaArrayValues(table);
    }
    std::vector<Value> items;
    if (auto* list = body.As<ListBase>())
        for (int i = 0; i < list->Count(); ++i) items.push_back(list->GetValue(i));
    return items;
}

// An index past the end gives an empty `Value`, so callers can read optional positions without
// checking the length first.
Value ItemAt(const std::vector<Value>& items, size_t index) { return index < items.size() ? items[index] : Value(); }

/// The record of "ANIMATION_OPERATE_ONE_OBJECT": our own node's, or one the scripts decoded.
Ref<OperateObjectProto> OperateRecordOf(const Value& body) {
    // `AniOperateObjectNode` sends its record already typed, so that object is used as it is; a
    // script's generic record is converted first. Null tells the caller that the body was neither.
    if (auto* typed = body.As<OperateObjectProto>()) return Ref<OperateObjectProto>(typed);
    if (auto* record = body.As<Record>()) return OperateObjectFromRecord(*record);
    return nullptr;
}

}  // namespace

// ---- appearance records ----

AnimationCharaterInfo& AnimationCharaterInfo::Create(const Value& luaTable) {
    // The same object is refilled until `InsToUse` takes it away. Every field is assigned below,
    // so nothing of an earlier record survives a refill.
    if (!ins) ins = Make<AnimationCharaterInfo>();
    std::vector<Value> items = ItemsOf(luaTable);
    auto number = [&](size_t i) { return static_cast<int32_t>(ItemAt(items, i).ToInt()); };
    // Indexes here count from 0 and Lua positions from 1: item 0 is position 1, the player id, and
    // item 7 is position 8, the hair.
    ins->playerId = static_cast<uint32_t>(ItemAt(items, 0).ToInt());
    ins->job = number(1);
    ins->sex = number(2);
    ins->body = number(3);
    ins->weapon = number(4);
    ins->hat = number(5);
    ins->wing = number(6);
    ins->hair = number(7);
    return *ins;
}

// Leaves `ins` null, so the next `Create` makes a new object and cannot overwrite the record just
// handed over.
Ref<AnimationCharaterInfo> AnimationCharaterInfo::InsToUse() { return std::exchange(ins, nullptr); }

// ---- the module ----

void AnimationModule::ModuleAwake() {
    Module::ModuleAwake();
    ins = Handle<AnimationModule>(this);
    AnimationShakeCamera* shake = GetComponent<AnimationShakeCamera>();
    if (!shake) shake = &sceneObject().AddComponent<AnimationShakeCamera>();
    shakeCamera = Handle<AnimationShakeCamera>(shake);
    m_things = Make<AnimationThingsContainer>();
    m_things->Init(sceneObject());
    CreateCamera();
    UIPanelAnimation& overlay = UIPanelAnimation::Create();
    overlay.sceneObject().SetActive(false);
    overlay.animationModule = this;
    overlay.animationModuleObject = Handle<Object>(this);
    uiAnimation = Handle<UIPanelAnimation>(&overlay);
    // These names must match the list in `GetListNotificationInterests`: a name only listed there
    // arrives and finds no handler, and one only entered here is never asked for by this module.
    m_dicRegHandle = {
        {AnimationNotice::START_ANIMATION_WITH_ID, [this](const Value& body) { OnStartWithId(body); }},
        {AnimationNotice::START_ANIMATION_WITH_ID_INDEX, [this](const Value& body) { OnStartWithIdIndex(body); }},
        {AnimationNotice::NODE_JUMP_BY_NODE_ID, [this](const Value& body) { OnNodeJump(body); }},
        {AnimationNotice::PLAYER_EQUIP_UPDATE, [this](const Value& body) { OnEquipUpdate(body); }},
        {AnimationNotice::STOP_ANIMATION_WITH_ID, [this](const Value& body) { OnStop(body); }},
        {AnimationNotice::QUIT_ANIMATION, [this](const Value& body) { OnQuit(body); }},
        {AnimationNotice::OPERATE_ONE_OBJECT, [this](const Value& body) { OnOperateObject(body); }},
    };
    m_CameraDepthAdjust = {{67, -1.0f}, {68, -1.0f}};
}

void AnimationModule::CreateCamera() {
    Ref<SceneObject> object = SceneObject::Create(kCameraName);
    object->transform().SetParent(&transform(), false);
    object->SetActive(true);
    Camera& aniCamera = object->AddComponent<Camera>();
    // A package without the layer gives a camera that sees nothing rather than everything.
    const int layer = LayerMask::NameToLayer(kLayer);
    // The mask has one bit for the layer: layer 8, for example, gives 1 << 8 = 256.
    aniCamera.cullingMask = layer >= 0 ? 1 << layer : 0;
    aniCamera.orthographic = false;
    aniCamera.depth = 1;
    aniCamera.allowHDR = false;
    aniCamera.allowMSAA = true;
    // Clears depth but not colour, so the plot's characters are drawn over the picture that is
    // already there.
    aniCamera.clearFlags = CameraClearFlags::Depth;
    aniCamera.nearClipPlane = 0.3f;
    aniCamera.farClipPlane = 300;
    aniCamera.SetFieldOfView(40);
    aniCamera.backgroundColor = Color(0, 0, 0, 0);
    object->transform().SetLocalRotation(Quaternion::Euler(0, 180, 0));
    object->transform().SetLocalPosition(Vector3(0, 0, -5));
    aniCamera.SetEnabled(false);
    // The field of view that the plots' camera nodes set is this camera's: without a target
    // the component would hold the main and fight cameras' every frame instead. It gets its
    // target before it is enabled, so it never counts itself among the main camera's users.
    object->SetActive(false);
    CameraFieldView& fieldView = object->AddComponent<CameraFieldView>();
    fieldView.m_camera = Handle<Camera>(&aniCamera);
    // Read back after `SetFieldOfView(40)` above, so the base is the plot camera's own 40 degrees;
    // taken earlier it would be the camera's default.
    fieldView.m_baseField = aniCamera.fieldOfView();
    // Activates the object only: the camera's own enabled flag stays false from above, so nothing
    // is drawn yet.
    object->SetActive(true);
    m_camera = Handle<Camera>(&aniCamera);
    // The plot camera stays out of the main camera's stack; the stack still re-checks.
    if (Camera* main = GameVars::mainCamera.Get()) main->sceneObject().SendMessage("OnCameraStackChange");
}

std::optional<std::vector<std::string>> AnimationModule::GetListNotificationInterests() {
    return std::vector<std::string>{
        AnimationNotice::START_ANIMATION_WITH_ID, AnimationNotice::START_ANIMATION_WITH_ID_INDEX,
        AnimationNotice::NODE_JUMP_BY_NODE_ID,    AnimationNotice::PLAYER_EQUIP_UPDATE,
        AnimationNotice::STOP_ANIMATION_WITH_ID,  AnimationNotice::QUIT_ANIMATION,
        AnimationNotice::OPERATE_ONE_OBJECT,
    };
}

// A name without an entry in the table is ignored silently.
void AnimationModule::HandleNotification(const mvc::Notification& notification) {
    auto handler = m_dicRegHandle.find(notification.Name());
    if (handler != m_dicRegHandle.end()) handler->second(notification.Body());
}

void AnimationModule::OnDestroy() {
    // The overlay is an object made separately in `ModuleAwake`, so it is destroyed by hand here.
    // It also holds a plain pointer to this module and must not outlast it.
    if (uiAnimation) Destroy(&uiAnimation->sceneObject());
    // Cleared only if it still points here, so a newer module that has already registered itself
    // stays registered.
    if (ins.Get() == this) ins = nullptr;
    Module::OnDestroy();
}

Camera* AnimationModule::camera() const { return m_camera.Get(); }

BaseCharacter* AnimationModule::GetObject(int32_t id) const { return m_things ? m_things->GetCharacter(id) : nullptr; }

void AnimationModule::ClearAll() {
    if (m_things) {
        m_things->ClearAllBullet();
        m_things->ClearAllCharacter();
    }
    // Plot effects live in the static pool of `AniOperateObjectNode`, not in `m_things`, so they
    // are cleared even when there is no container.
    AniOperateObjectNode::RemoveAll();
}

// Runs at every start with a valid id, so a special depth does not leak into the next plot: 67
// sets -1, and a following plot 12, which is not listed, sets 1 again.
void AnimationModule::AdjustCameraDepth(int32_t plotId) {
    Camera* aniCamera = camera();
    if (!aniCamera) return;
    auto it = m_CameraDepthAdjust.find(plotId);
    aniCamera->depth = it != m_CameraDepthAdjust.end() ? it->second : 1.0f;
}

// The id travels to the scripts as text, for example "1001".
void AnimationModule::OnClickCharacter(uint32_t characterId) {
    LuaFacade::SendNotification(AnimationNotice::CHARACTER_CLICKED, Value(std::to_string(characterId)));
}

void AnimationModule::OnStartWithId(const Value& body) {
    std::optional<int32_t> id = IdOf(body, AnimationNotice::START_ANIMATION_WITH_ID);
    if (!id) return;
    AdjustCameraDepth(*id);
    AnimationModuleLogic::ins().StartOnAnimation(*id, 0);
}

// The body is a list of plot id and optional start index: {67, 3} starts plot 67 at 3, and {67}
// starts it at 0. Without a valid id nothing starts and the depth stays as it was.
void AnimationModule::OnStartWithIdIndex(const Value& body) {
    std::vector<Value> items = ItemsOf(body);
    std::optional<int32_t> id = IdOf(ItemAt(items, 0), AnimationNotice::START_ANIMATION_WITH_ID_INDEX);
    if (!id) return;
    Value start = ItemAt(items, 1);
    AdjustCameraDepth(*id);
    AnimationModuleLogic::ins().StartOnAnimation(*id, start.IsNull() ? 0 : static_cast<int32_t>(start.ToInt()));
}

void AnimationModule::OnNodeJump(const Value& body) {
    std::vector<Value> items = ItemsOf(body);
    AnimationModuleLogic& logic = AnimationModuleLogic::ins();
    SingleAnimationLogic* running = logic.runningAniLogic.Get();
    if (!running) return;
    // The jump may end the animation and drop the logic's own reference to it; this one keeps the
    // object alive for the call after the jump.
    Ref<SingleAnimationLogic> keep(running);
    running->JumpNode(static_cast<int32_t>(ItemAt(items, 0).ToInt()));
    // Cancelling follows the jump, so the target's own delayed start goes too.
    if (ItemAt(items, 1).ToBool()) keep->ClearDelayTimerIds();
}

void AnimationModule::OnEquipUpdate(const Value& body) {
    AnimationCharaterInfo& info = AnimationCharaterInfo::Create(body);
    // A character already on the stage needs no waiting record. The shared instance is then not
    // detached, and the next `Create` simply refills it.
    if (m_things && m_things->GetFightRole(info.playerId)) return;
    uint32_t playerId = info.playerId;
    Ref<AnimationCharaterInfo> kept = AnimationCharaterInfo::InsToUse();
    // `try_emplace` keeps the first record for a player id; a later one for the same id is dropped
    // while that entry exists.
    cacheCharacter.try_emplace(playerId, std::move(kept));
}

void AnimationModule::OnStop(const Value& body) {
    std::optional<int32_t> id = IdOf(body, AnimationNotice::STOP_ANIMATION_WITH_ID);
    // Waiting records are dropped even when the id could not be read; only the stop itself needs a
    // valid one.
    cacheCharacter.clear();
    if (id) AnimationModuleLogic::ins().StopAnimation(*id);
}

void AnimationModule::OnQuit(const Value&) {
    cacheCharacter.clear();
    AnimationModuleLogic::ins().QuitAnimation();
}

void AnimationModule::OnOperateObject(const Value& body) {
    Ref<OperateObjectProto> record = OperateRecordOf(body);
    if (!record) {
        Log::Error("{}: the body is no object record", AnimationNotice::OPERATE_ONE_OBJECT);
        return;
    }
    // Operation 1 creates, 2 deletes, 3 shows the character or creates it if absent, 4 hides and 5
    // shows. Other values do nothing.
    switch (record->operateType) {
        case 1:
            if (record->objectType >= 11 && record->objectType <= 13) CreateMonsterObject(*record);
            break;
        case 2:
            if (m_things) m_things->DelCharacter(record->objectID);
            break;
        case 3:
            if (GetObject(record->objectID))
                SetShown(record->objectID, true);
            else
                CreateMonsterObject(*record);
            break;
        case 4:
            SetShown(record->objectID, false);
            break;
        case 5:
            SetShown(record->objectID, true);
            break;
        default:
            break;
    }
}

void AnimationModule::SetShown(int32_t objectId, bool shown) {
    if (!m_things) return;
    // -1 stands for all characters. Any other id touches one, and an id with no fight character
    // behind it is ignored.
    if (objectId != -1) {
        if (FightCharacter* character = m_things->GetFightRole(objectId)) character->SetIsShow(shown);
        return;
    }
    // The handles are copied first, so the loop that calls `SetIsShow` does not depend on the
    // registry staying unchanged. Characters that are gone or are no `FightCharacter` fail the
    // cast and are skipped.
    std::vector<Handle<BaseCharacter>> all;
    for (const Handle<BaseCharacter>& character : m_things->dicCharacters.Values()) all.push_back(character);
    for (const Handle<BaseCharacter>& character : all)
        if (auto* fighter = dynamic_cast<FightCharacter*>(character.Get())) fighter->SetIsShow(shown);
}

void AnimationModule::CreateMonsterObject(const OperateObjectProto& record) {
    // The template row supplies the template id, model, animation and head height; the plot record
    // supplies the id, type, name, place, angle and speed. Without a row no character is made.
    Record* row = ConfigManager::GetConfigData_ItemById(kHeroTemplateRow, record.tempID);
    if (!row || !m_things) return;
    auto info = Make<CCharacterInfo_Fight>();
    info->id = static_cast<uint32_t>(record.objectID);
    info->hp = 1;
    info->maxHp = 1;
    info->tmpId = info->heroTmpId = static_cast<int32_t>(row->GetInt("id"));
    info->state = 1;
    // Fewer than three numbers give no position: the character is born at the origin.
    info->pos = PlotXYZ(record.bornPos).value_or(Vector3());
    info->type = record.objectType;
    info->moveSpeed = record.moveSpeed;
    info->headY = static_cast<float>(row->GetNumber("headY"));
    info->modelID = row->GetText("modelId");
    info->anID = row->GetText("aniId");
    info->name = record.objectName;
    info->angle = static_cast<float>(record.bornDirY);
    info->camp = kMonsterCamp;
    m_things->CreateNetRole(info);
    // Erased only after `CreateNetRole` has returned, so the appearance record is still in the
    // cache while the character is being made.
    cacheCharacter.erase(static_cast<uint32_t>(record.objectID));
}

}  // namespace mavo

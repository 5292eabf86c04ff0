/*
 * Connects the facade's story notifications and the story bus to the stage where plot characters
 * stand. ModuleAwake builds the stage, finds the shake component, subscribes to the bus and fills
 * the handler map, so it has to run before a notification or a create request can have an effect.
 * Notifications go through that map to the manager or out on the bus; create requests come in from
 * the bus, become character infos and end in the things container. Dispose takes back the
 * subscriptions and empties the stage.
 */
#include "story/story_city_module.h"

#include "character/base_character.h"
#include "character/character_constants.h"
#include "character/character_info.h"
#include "config/config_manager.h"
#include "core/notice_const.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/mvc/notification.h"
#include "platform/records/record.h"
#include "story/plot_records.h"
#include "story/story_bus.h"
#include "story/story_event_const.h"
#include "story/story_module_logic.h"
#include "story/story_shake_camera.h"
#include "story/story_things_container.h"

namespace mavo {

namespace {

constexpr const char* kHeroTemplateRow = "ConfigData.herotemplate";

// Object types that are built as characters; a create request for another type, such as 3, makes
// nothing.
bool IsPlotCharacterType(int32_t objectType) {
    switch (objectType) {
        case 1:
        case 5:
        case 11:
        case 12:
        case 13: return true;
        default: return false;
    }
}

// The body of "OPERATE_CREATE_ONE_OBJECT": the node's record, or a decoded record from
// elsewhere.
Ref<OperateObjectProto> OperateRecordOf(const Value& body) {
    // A body of neither kind gives null, which the bus handler ignores.
    if (auto* typed = body.As<OperateObjectProto>()) return Ref<OperateObjectProto>(typed);
    if (auto* record = body.As<Record>()) return OperateObjectFromRecord(*record);
    return nullptr;
}

}  // namespace

StoryCityModule::StoryCityModule() = default;
StoryCityModule::~StoryCityModule() = default;

void StoryCityModule::ModuleAwake() {
    ins = this;
    m_things = Make<StoryThingsContainer>();
    m_things->Init(sceneObject());
    Ref<SceneObject> cache = SceneObject::Create("Story_Dialog_Cache");
    cache->transform().SetParent(&transform(), false);
    bubbleDialogCache = cache.Get();
    shakeCamera = sceneObject().GetComponent<StoryShakeCamera>();
    // Added just when the view brings no shake component of its own, so it does not get a second
    // one.
    if (!shakeCamera) shakeCamera = &sceneObject().AddComponent<StoryShakeCamera>();
    SubscribeBus();

    // A body that is not a whole number is ignored: "12" starts plot 12, "abc" starts nothing.
    m_dicRegHandle[NoticeConst::STORY_START_STIRY_PLOT_GM] = [](const Value& body) {
        if (std::optional<int32_t> id = StoryBodyInt(body)) StoryModuleLogic::ins().onStartWithPlot(*id);
    };
    // The body is passed on unread; its meaning is left to the bus listeners.
    m_dicRegHandle[NoticeConst::STORY_SKIP_SINGLE_STORY] = [](const Value& body) {
        StoryBus::Raise(StoryEventConst::SKIP_SINGLE_RUNNING_STORY_PLOT, body);
    };
    m_dicRegHandle[NoticeConst::STORY_MODULE_CLOSE_TO_CS] = [](const Value&) {
        StoryBus::Raise(StoryEventConst::CLOSE_STORY_PLOT);
    };
}

std::optional<std::vector<std::string>> StoryCityModule::GetListNotificationInterests() {
    return std::vector<std::string>{NoticeConst::STORY_START_STIRY_PLOT_GM, NoticeConst::SCENE_ENTERMAP_END,
                                    NoticeConst::SCENE_ENTERMAP_START, NoticeConst::STORY_MODULE_CLOSE_TO_CS,
                                    NoticeConst::STORY_SKIP_SINGLE_STORY};
}

void StoryCityModule::HandleNotification(const mvc::Notification& notification) {
    // Names without an entry, such as the two map-entry notices listed above, pass without effect.
    auto handler = m_dicRegHandle.find(notification.Name());
    if (handler != m_dicRegHandle.end()) handler->second(notification.Body());
}

void StoryCityModule::EnterScene(float, float) {
    StoryModuleLogic::ins().InitConfig();
    // A plot never survives an entry of this scene.
    StoryBus::Raise(StoryEventConst::SKIP_ALL_RUNNING_STORY_PLOT);
}

void StoryCityModule::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    Module::Dispose();
    // Raised while this module still listens, so a create request made during the close still
    // arrives; ClearAll below then removes what it made.
    StoryBus::Raise(StoryEventConst::CLOSE_STORY_PLOT);
    UnsubscribeBus();
    ClearAll();
}

void StoryCityModule::SubscribeBus() {
    StoryBus::Listen(StoryEventConst::OPERATE_CREATE_ONE_OBJECT, this, &StoryCityModule::OnOperateCreateOneObject);
    StoryBus::Listen(StoryEventConst::STORY_SHOW_BUBBLE_DIALOG, this, &StoryCityModule::OnShowBubbleDialog);
}

void StoryCityModule::UnsubscribeBus() {
    // The callback is built anew here and is matched by object and method, so both must be the
    // same as in SubscribeBus.
    StoryBus::Unlisten(StoryEventConst::OPERATE_CREATE_ONE_OBJECT, this, &StoryCityModule::OnOperateCreateOneObject);
    StoryBus::Unlisten(StoryEventConst::STORY_SHOW_BUBBLE_DIALOG, this, &StoryCityModule::OnShowBubbleDialog);
}

void StoryCityModule::OnShowBubbleDialog(const UEventData&) {
    // Bubble dialogs are announced on the bus; the stage shows none.
}

void StoryCityModule::OnOperateCreateOneObject(const UEventData& event) {
    Ref<OperateObjectProto> record = OperateRecordOf(event.data);
    if (!record || !m_things) return;
    // Removal goes by objectID alone and does not look at the object type, unlike creation.
    if (record->operateType == 2)
        m_things->DelCharacter(record->objectID);
    else if (record->operateType == 1 && IsPlotCharacterType(record->objectType))
        CreateHeroObject(*record);
}

BaseCharacter* StoryCityModule::CreateHeroObject(const OperateObjectProto& record) {
    Record* row = ConfigManager::GetConfigData_ItemById(kHeroTemplateRow, record.tempID);
    if (!row || !m_things) return nullptr;
    auto info = Make<CCharacterInfo_Fight>();
    info->type = CharacterType::Monster;
    info->hp = 1;
    info->maxHp = 1;
    // The character takes the record's objectID, the same number a later removal request passes to
    // DelCharacter, so a plot must use one id for both.
    info->id = static_cast<uint32_t>(record.objectID);
    info->state = CCharacterInfo_State::normal;
    info->tmpId = static_cast<int32_t>(row->GetInt("id"));
    info->heroTmpId = info->tmpId;
    // Fewer than three numbers give no position: the character is born at zero.
    info->pos = PlotXYZ(record.bornPos).value_or(Vector3());
    info->moveSpeed = record.moveSpeed;
    info->headY = static_cast<float>(row->GetNumber("headY"));
    info->modelID = row->GetText("modelId");
    info->anID = row->GetText("aniId");
    info->name = record.objectName;
    info->tempData = Value::Boxed(record.BornDir());
    // A scale of zero or less counts as not set: 0 becomes 1.0, while 1.5 stays 1.5.
    info->baseScale = record.baseScale > 0 ? record.baseScale : 1.0f;
    return m_things->CreateNetRole(info);
}

void StoryCityModule::ClearAll() {
    // The stage is made in ModuleAwake, so a module disposed before that has nothing to clear.
    if (!m_things) return;
    m_things->ClearAllBullet();
    m_things->ClearAllCharacter();
}

BaseCharacter* StoryCityModule::GetObject(int32_t id) const { return m_things ? m_things->GetCharacter(id) : nullptr; }

}  // namespace mavo

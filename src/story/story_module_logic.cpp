/*
 * Switches the game into and out of story mode around a plot and keeps the books on plots running,
 * started and ended. Start requests go through onStartWithPlot to a player; a play's start and end
 * arrive as bus events, whose handlers update the lists, send the notices and switch the stage.
 * InitConfig must have run before a start request can find a plot. Entering saves the main
 * camera's pose and the controller's flag in fields and leaving puts them back, so the two belong
 * together as a pair.
 */
#include "story/story_module_logic.h"

#include <algorithm>

#include "core/app_facade.h"
#include "core/game_vars.h"
#include "core/host_hooks.h"
#include "core/main_view.h"
#include "core/notice_const.h"
#include "core/u_event_dispatcher.h"
#include "platform/engine/engine.h"
#include "platform/engine/preferences.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/light.h"
#include "platform/runtime/log.h"
#include "render/camera_controller.h"
#include "render/camera_cull_mask.h"
#include "scene/main_city_module.h"
#include "story/plot_records.h"
#include "story/single_story_logic.h"
#include "story/story_bus.h"
#include "story/story_city_module.h"
#include "story/story_event_const.h"
#include "story/story_node_actions.h"
#include "story/story_screen_requests.h"
#include "story/story_shake_camera.h"

namespace mavo {

namespace {

constexpr const char* kLayerStory = "StoryPlot";
constexpr const char* kLayerStoryScene = "StoryScene";
constexpr const char* kLayerCharacter = "Character";
constexpr const char* kLayerFightEffect = "FightEffect";
constexpr const char* kLayerGround = "Ground";
constexpr const char* kLayerPlayerName = "PlayerName";
/// "UIBaseView", "UIBaseView2", "UIPopupView" and "UITopView".
constexpr int kUiLayerMask = 15;

void SendToFacadeAndScripts(Notice name, const Value& body) {
    AppFacade::instance()->SendNotification(name, body);
    HostHooks::SendToScripts(name, body);
}

bool MaskHas(int mask, const char* layer) {
    // An unknown layer name gives -1, which must not reach the shift.
    const int index = LayerMask::NameToLayer(layer);
    return index >= 0 && (mask & (1 << index)) != 0;
}

// Lights that light characters light plot characters too. Nothing takes this back.
void LetSceneLightsLightThePlot() {
    SceneObject* root = SceneObject::Find("SceneRoot");
    if (!root) return;
    const int story = LayerMask::NameToLayer(kLayerStory);
    if (story < 0) return;
    // The true argument takes in lights on inactive objects too, so one switched on during the
    // plot is already prepared.
    for (Light* light : root->GetComponentsInChildren<Light>(true)) {
        const int mask = light->cullingMask;
        // A light that already reaches either story layer is left alone, so repeated plays change
        // nothing more. With Character at layer 3 and StoryPlot at 5, a mask of 8 becomes 40.
        if (MaskHas(mask, kLayerCharacter) && !MaskHas(mask, kLayerStory) && !MaskHas(mask, kLayerStoryScene))
            light->cullingMask = mask | (1 << story);
    }
}

void ClearStage() {
    if (StoryCityModule* module = StoryCityModule::ins.Get()) module->ClearAll();
}

// What the cameras see in story mode: the UI camera no names, the fight camera no fighters,
// the main camera the plot's layers and the ground. Leaving undoes each edit.
void SwitchStoryLayers(bool storyMode) {
    struct Edit {
        Handle<Camera>* camera;
        const char* layer;
        bool addedInStory;
    };
    // The table lives as long as the program, so it points at the camera handles rather than at
    // cameras; each switch reads whichever camera is set at that moment.
    static const Edit edits[] = {
        {&GameVars::uiCamera, kLayerPlayerName, false},  {&GameVars::fightCamera, kLayerCharacter, false},
        {&GameVars::fightCamera, kLayerFightEffect, false}, {&GameVars::fightCamera, kLayerGround, false},
        {&GameVars::mainCamera, kLayerStory, true},       {&GameVars::mainCamera, kLayerStoryScene, true},
        {&GameVars::mainCamera, kLayerGround, true},
    };
    for (const Edit& edit : edits) {
        // Equal means add, unequal means remove. Ground shows both: entering takes it from the
        // fight camera and gives it to the main camera, and leaving does the reverse.
        if (edit.addedInStory == storyMode)
            CameraCullMask::CameraAddLayer(edit.camera->Get(), edit.layer);
        else
            CameraCullMask::CameraCullLayer(edit.camera->Get(), edit.layer);
    }
}

}  // namespace

StoryModuleLogic& StoryModuleLogic::ins() {
    static Ref<StoryModuleLogic> instance = Make<StoryModuleLogic>();
    return *instance;
}

// The bus is a static of its own rather than a field of the manager: the manager's constructor
// already listens on it, and going through ins() there would enter a static that is still being
// built.
UEventDispatcher& StoryModuleLogic::stroyEventDispatcher() {
    static Ref<UEventDispatcher> bus = Make<UEventDispatcher>();
    return *bus;
}

StoryModuleLogic::StoryModuleLogic() : m_proto(Make<StoryProto>()) {
    StoryBus::Listen(StoryEventConst::STORY_PLAY_START, this, &StoryModuleLogic::OnPlayStart);
    StoryBus::Listen(StoryEventConst::STORY_PLAY_END, this, &StoryModuleLogic::OnPlayEnd);
}

StoryModuleLogic::~StoryModuleLogic() = default;

void StoryModuleLogic::InitConfig() {
    // The flag goes up before the blob is read, so a second call returns at once and the players,
    // with their bus subscriptions, are not built twice.
    if (isInit) return;
    isInit = true;
    m_proto = StoryProto::ReadBlob("StoryPlot");
    storyList.clear();
    storyList.reserve(m_proto->storys.size());
    for (const Ref<SingleStoryProto>& story : m_proto->storys) storyList.push_back(Make<SingleStoryLogic>(story));
}

void StoryModuleLogic::onStartWithPlot(int32_t id) {
    // Checked before the lookup, so the busy tip appears even for an id that no plot has.
    if (!runningStorys.empty()) {
        HostHooks::ShowPopTip(kBusyTip);
        return;
    }
    for (const Ref<SingleStoryLogic>& story : storyList) {
        // The first plot in file order wins if two share an id; an unknown id does nothing.
        if (story->storyId() == id) {
            story->onTrigger();
            return;
        }
    }
}

void StoryModuleLogic::SkipCurrStory() { StoryBus::Raise(StoryEventConst::SKIP_ALL_RUNNING_STORY_PLOT); }

// Asks whether all the listed plots have been started. No list, an empty list and an id of 0 count
// as met: with 3 and 5 started, {3, 0} is true and {3, 7} is false.
bool StoryModuleLogic::GetStoryHasTrigger(const std::vector<int32_t>* ids) const {
    if (!ids) return true;
    return std::all_of(ids->begin(), ids->end(), [this](int32_t id) {
        return id == 0 || std::find(oldStoryList.begin(), oldStoryList.end(), id) != oldStoryList.end();
    });
}

// Unlike in the list form, an id of 0 is not met here.
bool StoryModuleLogic::GetStoryHasTrigger(int32_t id) const {
    return id > 0 && std::find(oldStoryList.begin(), oldStoryList.end(), id) != oldStoryList.end();
}

// Forgets the started plots, after which GetStoryHasTrigger is false for every single id until a
// new play starts.
void StoryModuleLogic::ReadOldStorys() {
    oldStoryList.clear();
    oldStoryId = -1;
}

void StoryModuleLogic::OnLoginTest() {
    // The flag drops at the end and nothing in this class raises it again, so later calls return
    // here and keep the started plots.
    if (!isLogin) return;
    ReadOldStorys();
    for (const Ref<SingleStoryLogic>& story : storyList) story->onLoginTestEnd(0);
    isLogin = false;
}

void StoryModuleLogic::OnPlayStart(const UEventData& event) {
    const std::optional<int32_t> parsed = StoryBodyInt(event.data);
    if (!parsed) return;
    const int32_t id = *parsed;
    // The id is entered before the notices go out, so a listener that asks isRuning gets true. The
    // running list takes any number, once; the started list below takes positive ids only.
    if (std::find(runningStorys.begin(), runningStorys.end(), id) == runningStorys.end()) runningStorys.push_back(id);
    oldStoryId = id;
    if (id > 0 && std::find(oldStoryList.begin(), oldStoryList.end(), id) == oldStoryList.end())
        oldStoryList.push_back(id);
    SendToFacadeAndScripts(NoticeConst::STORY_PLAY_START_WITH_STORYID, Value(id));
    EnterStoryMode();
}

void StoryModuleLogic::OnPlayEnd(const UEventData& event) {
    const std::optional<int32_t> parsed = StoryBodyInt(event.data);
    if (!parsed) return;
    const int32_t id = *parsed;
    // Removed before the notices, because LeaveStoryMode works only on an empty list and a
    // listener may ask for the next plot at once. If one does start inside the notice, the list is
    // filled again and story mode stays on.
    std::erase(runningStorys, id);
    finStoryId = id;
    Preferences::SetInt(finStoryKey, finStoryId);
    SendToFacadeAndScripts(NoticeConst::STORY_PLAY_END_WITH_STORYID, Value(id));
    StoryScreenRequests::Close("StoryMuBuDialogUI");
    LeaveStoryMode();
}

void StoryModuleLogic::EnterStoryMode() {
    AppFacade::instance()->SendNotification(NoticeConst::MAP_SCENE_ENTER_STORY_MODULE, Value(true));
    LetSceneLightsLightThePlot();

    SwitchStoryLayers(true);
    Camera* mainCamera = GameVars::mainCamera.Get();

    if (mainCamera) {
        mainCamera->renderPostProcessing = true;
        // Saved at the start of the play, before the plot's nodes can move the camera;
        // LeaveStoryMode writes exactly these values back.
        cameraLocalPosition = mainCamera->transform().localPosition();
        cameraRotation = mainCamera->transform().localRotation();
    }
    if (CameraController* controller = CameraController::ins.Get()) {
        // The old flag has to be read before the next line overwrites it.
        IsUpdateCameraInBindTrans = controller->IsUpdateCameraInBindTrans();
        controller->SetIsUpdateCameraInBindTrans(true);
    }
    // Removes characters and bullets left on the stage, so the plot begins with an empty one.
    ClearStage();
}

void StoryModuleLogic::LeaveStoryMode() {
    // Another plot still running keeps the stage, the layers and the camera as they are.
    if (!runningStorys.empty()) return;
    if (MainCityModule* host = MainCityModule::instance.Get()) host->SetThingContainerActive(true);
    ClearStage();
    AppFacade::instance()->SendNotification(NoticeConst::MAP_SCENE_ENTER_STORY_MODULE, Value(false));

    SwitchStoryLayers(false);
    Camera* mainCamera = GameVars::mainCamera.Get();

    // A shake still running comes off the camera first: its stop takes back its own offsets,
    // which must not shift the pose put back here.
    if (StoryCityModule* module = StoryCityModule::ins.Get(); module && module->shakeCamera)
        module->shakeCamera->OnCloseShake();
    if (mainCamera) {
        mainCamera->renderPostProcessing = false;
        mainCamera->transform().SetLocalPositionAndRotation(cameraLocalPosition, cameraRotation);
    }
    if (CameraController* controller = CameraController::ins.Get())
        controller->SetIsUpdateCameraInBindTrans(IsUpdateCameraInBindTrans);
    if (MainView* view = MainView::ins.Get()) {
        // 15 is 1 + 2 + 4 + 8, one bit for each of the four UI layers, so all four are switched on
        // again whichever of them a node had turned off.
        view->SetUIMountNodesStatus(kUiLayerMask, true);
        view->CloseAllStoryTopView();
    }
    OperateObjectNode::RemoveAll();
}

}  // namespace mavo

#include "app/update_entry.h"

#include "app/start_up_failure.h"
#include "core/app_facade.h"
#include "core/game_vars.h"
#include "core/main_view.h"
#include "core/notice_const.h"
#include "platform/content/asset_bundle.h"
#include "platform/content/prefab.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/mvc/mediator.h"
#include "platform/runtime/log.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_progress_bar.h"
#include "services/bridge_control.h"
#include "services/print_dot_manager.h"
#include "ui/ui_tools.h"

// The hot update's own loading screen and version table are not part of this build yet; until
// they are, the package starts offline: no version data is read, every item keeps its own name
// as its cache name, and the loading screen below shows the loading view and ends the update
// phase at once. The update's entry points replace the bodies of this file one for one
// (`InstallUpdateLinks`, `RegisterLoadingMediator`, `UpdateAssetHelp::InitLocalVersionData`,
// `AssetVersion::GetMd5Name`, `LoadingBGUI::TexturePath`, `LoadingBGUI::channelTexture`).

namespace mavo::app::update_entry {

namespace {

std::function<void()> g_enterGame;
Ref<Object> g_channelTexture;

/// The offline loading screen: the loading view from the loading UI bundle under the top
/// layer, its progress bar fed by the start-up's progress notices, and the update phase
/// ended at once.
class OfflineLoadingScreen final : public mvc::SimpleMediator {
public:
    OfflineLoadingScreen() : SimpleMediator("LoadingMediator") {}

    std::vector<std::string> ListNotificationInterests() const override {
        return {NoticeConst::OPEN_LOADING_PANEL, NoticeConst::LOADING_UPDATE_SCENE_PROGRESS, "updateFinish",
                "HIDE_LOADING_UI"};
    }

    void HandleNotification(const mvc::Notification& notification) override {
        if (notification.Name() == NoticeConst::OPEN_LOADING_PANEL) {
            Open(notification.Body());
        } else if (notification.Name() == NoticeConst::LOADING_UPDATE_SCENE_PROGRESS) {
            Progress(notification.Body().ToFloat());
        } else if (SceneObject* view = view_.Get()) {
            Destroy(view);
            view_ = nullptr;
        }
    }

    bool HasView() const { return static_cast<bool>(view_); }

private:
    void Open(const Value& body) {
        auto* bundle = body.As<AssetBundle>();
        Ref<Prefab> view = bundle ? bundle->LoadAsset<Prefab>("LoadingUI") : nullptr;
        SceneObject* top = MainView::ins ? MainView::ins->GetViewContainer(ViewContainerType::UITopView) : nullptr;
        if (!view || !top) {
            StartUpFailure::Stop("start-up: there is no loading view (\"LoadingUI\" in UI/ModuleUI/LoadingUI.bundle.mavo3d)");
            return;
        }
        Ref<SceneObject> instance = view->Instantiate();
        instance->SetName("LoadingUI");
        UITools::SetParent(*instance, *top, true);
        view_ = Handle<SceneObject>(instance.Get());
        PrintDotManager::ins().PrintDot(EnumPrintDotType::SHOW_LOADING_WINDOW);
        Progress(0);
        // Offline there is nothing to check: the update phase is over.
        PrintDotManager::ins().PrintDot(EnumPrintDotType::CHECK_UPDATE_ASSETS);
        if (g_enterGame) g_enterGame();
    }

    void Progress(float p) {
        SceneObject* view = view_.Get();
        if (!view) return;
        if (Transform* bar = view->transform().Find("progress"))
            if (auto* progress = bar->sceneObject().GetComponent<UIProgressBar>()) progress->SetValue(p);
        if (Transform* text = view->transform().Find("labelLoadSceneProgress"))
            if (auto* label = text->sceneObject().GetComponent<UILabel>())
                label->SetText(std::to_string(static_cast<int>(p * 100)));
    }

    Handle<SceneObject> view_;
};

Ref<OfflineLoadingScreen> g_screen;

}  // namespace

void Install(std::function<void()> enterGame) { g_enterGame = std::move(enterGame); }

void RegisterLoadingMediator() {
    g_screen = Make<OfflineLoadingScreen>();
    AppFacade::instance()->RegisterMediator(g_screen);
}

bool HasLoadingView() { return g_screen && g_screen->HasView(); }

Routine InitLocalVersionData() {
    // Offline there is no version data to read: every item is the packaged one.
    Log::Info("version data: the package starts offline");
    co_return;
}

std::string CacheName(const std::string& item) { return item; }

void LoadingBackground(std::string& textureName, std::string& item) {
    // An item the version table does not know takes the local background; offline that is
    // every item, so the channel's own background is used only without the hot update.
    IBridge* bridge = BridgeControl::Instance() ? BridgeControl::Instance()->bridge() : nullptr;
    std::string channel = bridge && !GameVars::isHotUpdate ? bridge->getMainChannel("") : std::string("local");
    textureName = channel + "_loading";
    item = "Texture/Loading/" + textureName + ".mavo3d";
}

void SetChannelTexture(Object* picture) { g_channelTexture = Ref<Object>(picture); }

void StartResourceUpdate(std::function<void()> onComplete) {
    // Offline the resource update has nothing to do.
    if (onComplete) onComplete();
}

}  // namespace mavo::app::update_entry

/*
 * Turns notifications into the life of two views, the loading screen and the start-up background.
 * `OnRegister` fills a table from notice name to handler, and `HandleNotification` looks each
 * notice up there. Views are built on demand from the asset manager's prefab, or from templates
 * kept from the start-up bundle, and are reused while their handle is set. Hiding the loading
 * screen also picks and loads the picture for the next one, which `ShowForLoadScene` puts on from
 * `cacheTexture`.
 */
#include "update/loading_mediator.h"

#include <random>

#include "assets/assets_manager.h"
#include "assets/game_loader.h"
#include "assets/url_manager.h"
#include "config/config_manager.h"
#include "core/game_vars.h"
#include "core/main_view.h"
#include "lua_host/lua_port.h"
#include "platform/content/asset_bundle.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/records/record.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"
#include "services/i_bridge.h"
#include "ui/ui_tools.h"
#include "update/install_page.h"
#include "update/loading_bg_ui.h"
#include "update/loading_ui.h"

namespace mavo {

namespace {

constexpr const char* kPermission = "android.permission.INTERNET";

Transform* TopView() {
    MainView* view = MainView::ins.Get();
    SceneObject* container = view ? view->GetViewContainer(ViewContainerType::UITopView) : nullptr;
    return container ? &container->transform() : nullptr;
}

// The count is at least 1, since it becomes the upper end of a random range: a missing row, "abc"
// or "-2" give 1, and "3" gives 3.
int LoadingPictureCount() {
    Record* row = ConfigManager::GetConfigData_ItemById("ConfigData.ClientParams", LoadingMediator::kLoadingCountParam);
    if (!row) return 1;
    int count = static_cast<int>(std::strtol(row->GetText("value").c_str(), nullptr, 10));
    return count > 0 ? count : 1;
}

}  // namespace

LoadingMediator::LoadingMediator() : SimpleMediator(NAME) {}

LoadingMediator* LoadingMediator::instance() { return instance_; }

// Each name here has a handler in the table built by `OnRegister`; a new notice needs an entry in
// both.
std::vector<std::string> LoadingMediator::ListNotificationInterests() const {
    return {LoadingNotice::SHOW_LOADING_UI_FOR_LOAD_SCENE,
            LoadingNotice::HIDE_LOADING_UI,
            LoadingNotice::LOADING_UPDATE_SCENE_PROGRESS,
            LoadingNotice::OPEN_LOADING_PANEL,
            LoadingNotice::UPDATE_FINISH,
            LoadingNotice::OPEN_LOADING_BG_PANEL,
            LoadingNotice::SCENE_CHANGE,
            LoadingNotice::PERMISSION_SUCCESS,
            LoadingNotice::PERMISSION_FAILD};
}

void LoadingMediator::OnRegister() {
    instance_ = this;
    m_dicRegHandle = {
        {LoadingNotice::SHOW_LOADING_UI_FOR_LOAD_SCENE, [this](const Value& body) { ShowForLoadScene(body); }},
        {LoadingNotice::HIDE_LOADING_UI, [this](const Value&) { HideLoadingUI(); }},
        {LoadingNotice::LOADING_UPDATE_SCENE_PROGRESS, [this](const Value& body) { UpdateProgress(body); }},
        {LoadingNotice::OPEN_LOADING_PANEL, [this](const Value& body) { OpenLoadingPanel(body); }},
        {LoadingNotice::UPDATE_FINISH, [this](const Value&) { UpdateFinish(); }},
        {LoadingNotice::OPEN_LOADING_BG_PANEL, [this](const Value& body) { OpenBgPanel(body); }},
        {LoadingNotice::SCENE_CHANGE, [](const Value&) {}},
        {LoadingNotice::PERMISSION_SUCCESS, [this](const Value& body) { OnPermission(body); }},
        {LoadingNotice::PERMISSION_FAILD, [this](const Value& body) { OnPermission(body); }},
    };
}

void LoadingMediator::HandleNotification(const mvc::Notification& notification) {
    auto handler = m_dicRegHandle.find(std::string(notification.Name()));
    if (handler != m_dicRegHandle.end()) handler->second(notification.Body());
}

SceneObject* LoadingMediator::InstantiateView(Object* templateAsset, const std::string& name) {
    auto* prefab = dynamic_cast<Prefab*>(templateAsset);
    // A null template ends here too, because the cast of null gives null. Building a view with
    // neither a prefab nor a kept template therefore throws.
    if (!prefab) throw std::runtime_error("viewObj is null \t" + std::string(kBundle) + "\t" + name);
    Ref<SceneObject> view = prefab->Instantiate();
    view->SetName(name);
    // Without a top container the view stays without a parent. Scale and position are set after
    // this step, as both are relative to the parent.
    if (Transform* top = TopView()) UITools::SetParent(*view, top->sceneObject(), true);
    view->transform().SetLocalScale({1, 1, 1});
    view->transform().SetLocalPosition({0, 0, 0});
    // The behaviours come with the template, or are added by name to a plain view.
    if (name == "LoadingUI" && !view->GetComponent<LoadingUI>()) view->AddComponent<LoadingUI>();
    if (name == "LoadingBGUI" && !view->GetComponent<LoadingBGUI>()) {
        LoadingBGUI& background = view->AddComponent<LoadingBGUI>();
        if (Transform* texture = view->transform().Find("texture")) background.textureNode = &texture->sceneObject();
        if (Transform* effect = view->transform().Find("effect")) background.effectNode = &effect->sceneObject();
        // `LoadingBGUI::OnEnable` returns early while `textureNode` is empty, so it is called by
        // hand once the nodes are set; otherwise a plain view would lack its picture until it is
        // next enabled.
        background.OnEnable();
    }
    return view.Get();
}

LoadingUI* LoadingMediator::BuildLoadingUI() {
    Ref<Prefab> prefab = AssetsManager::LoadPrefab(kBundle, "LoadingUI");
    if (!prefab) prefab = loadingTemplate_;
    SceneObject* view = InstantiateView(prefab.Get(), "LoadingUI");
    m_loadingUI = view->GetComponent<LoadingUI>();
    if (LoadingUI* screen = m_loadingUI.Get()) screen->UpdateBgImage(m_loadingType);
    return m_loadingUI.Get();
}

LoadingBGUI* LoadingMediator::BuildLoadingBGUI() {
    Ref<Prefab> prefab = AssetsManager::LoadPrefab(kBundle, "LoadingBGUI");
    if (!prefab) prefab = backgroundTemplate_;
    SceneObject* view = InstantiateView(prefab.Get(), "LoadingBGUI");
    m_loadingBGUI = view->GetComponent<LoadingBGUI>();
    return m_loadingBGUI.Get();
}

void LoadingMediator::OpenLoadingPanel(const Value& body) {
    // A screen that already exists is shown again as it is, and the body is not looked at.
    if (!m_loadingUI) {
        if (auto* bundle = body.As<AssetBundle>()) {
            // The start-up unloads this bundle afterwards; its templates stay for map loads.
            loadingTemplate_ = bundle->LoadAsset<Prefab>("LoadingUI");
            backgroundTemplate_ = bundle->LoadAsset<Prefab>("LoadingBGUI");
            SceneObject* view = InstantiateView(loadingTemplate_.Get(), "LoadingUI");
            m_loadingUI = view->GetComponent<LoadingUI>();
            SceneObject* background = InstantiateView(backgroundTemplate_.Get(), "LoadingBGUI");
            m_loadingBGUI = background->GetComponent<LoadingBGUI>();
        } else {
            BuildLoadingUI();
        }
        if (isFirstLoading) {
            // Changes the picture only; `m_loadingType` keeps its value and is what the progress
            // bar gets below.
            if (LoadingUI* screen = m_loadingUI.Get()) screen->UpdateBgImage(LoadingType::EnterGame);
            isFirstLoading = false;
        }
    }
    LoadingUI* screen = m_loadingUI.Get();
    if (!screen) return;
    screen->ShowProgressBar(m_loadingType);
    screen->sceneObject().SetActive(true);
    screen->enterUpdateAsset();
}

void LoadingMediator::ShowForLoadScene(const Value& body) {
    auto* info = body.As<LoadingMapnInfo>();
    // The first map load counts as `Normal` whatever the body asks for, and so does a load whose
    // body is not of the expected type. The flag is cleared only after it has been read here.
    LoadingType type = isFirstEnterMap || !info ? LoadingType::Normal : info->loadingType;
    isFirstEnterMap = false;
    // Looked up again on each load until the scripts provide the function, then kept.
    if (!_luaOpenLoadingUIFunc) _luaOpenLoadingUIFunc = LuaPort::GetLuaFun(LuaPort::LuaPort_OpenLoadingUI);
    if (_luaOpenLoadingUIFunc) {
        bool own = _luaOpenLoadingUIFunc.Invoke<bool>(static_cast<int>(type), info ? info->oldMapId : 0,
                                                       info ? info->newMapId : 0);
        // `m_loadingType` is left as it was, so `Hide` goes on judging by the earlier type.
        if (own) return;  // the scripts show a screen of their own
    }
    m_loadingType = type;
    // Other types build no screen, but one that is already there still gets the cached picture
    // below.
    if (type == LoadingType::Normal) {
        if (!m_loadingUI) BuildLoadingUI();
        if (LoadingUI* screen = m_loadingUI.Get()) screen->ShowForLoadingScene(type);
    }
    if (LoadingUI* screen = m_loadingUI.Get(); screen && cacheTexture) screen->SetBgTexture(cacheTexture);
}

void LoadingMediator::UpdateProgress(const Value& body) {
    if (LoadingUI* screen = m_loadingUI.Get()) screen->UpdateLoadSceneProgress(body.ToFloat());
}

void LoadingMediator::HideLoadingUI() {
    if (loadingCount == 0) loadingCount = LoadingPictureCount();
    // The next picture is left to chance, except under a fixed frame step, where a run must
    // draw the same each time it is played.
    static std::mt19937 engine(Time::FixedFrameStep() > 0 ? 1u : std::random_device{}());
    // Both ends are included: with a count of 3 the names run from loading_1 to loading_3.
    int n = std::uniform_int_distribution<int>(1, loadingCount)(engine);
    std::string name = "loading_" + std::to_string(n);
    Log::Info("loading_url:" + name);
    std::string item = UrlManager::GetLoadingTexturePath(name);
    GameLoader* loader = GameVars::loader.Get();
    if (!loader) {
        Hide();
        return;
    }
    auto* self = this;
    Ref<LoadingMediator> keep(this);
    // The screen stays up until the picture has loaded or failed, and both callbacks end in
    // `Hide`; without the error one, a missing picture would leave the screen up. `keep` holds a
    // reference so that the mediator outlives the request.
    loader->Load(
        item,
        LoadDataItem::CompleteFn([self, keep, item] {
            // The loader is fetched afresh, as it may be gone by the time the load completes. An
            // asset that is neither a texture nor a bitmap gives null and leaves the earlier
            // picture in place.
            if (GameLoader* l = GameVars::loader.Get()) {
                if (Ref<UIBitmap> picture = LoadingBGUI::AsBackground(l->GetData_Obj(item))) self->cacheTexture = picture;
            }
            self->Hide();
        }),
        {}, {}, LoadDataItem::ErrorFn([self, keep](Ref<List<std::string>>) { self->Hide(); }));
}

void LoadingMediator::Hide() {
    LoadingUI* screen = m_loadingUI.Get();
    // A screen of another type survives this, also when the call comes from `UpdateFinish`.
    if (!screen || m_loadingType != LoadingType::Normal) return;
    Destroy(&screen->sceneObject());
    // With the handle cleared, the next map load builds a new screen instead of using the
    // destroyed one.
    m_loadingUI = nullptr;
}

void LoadingMediator::UpdateFinish() {
    Hide();
    Resources::UnloadUnusedAssets();
}

void LoadingMediator::OpenBgPanel(const Value& body) {
    if (body.ToBool()) {
        // Showing builds the view if needed; hiding only switches it off, so it is kept for the
        // next time.
        if (!m_loadingBGUI) BuildLoadingBGUI();
        if (LoadingBGUI* background = m_loadingBGUI.Get()) {
            // Enabling again puts the start-up picture on.
            background->sceneObject().SetActive(false);
            background->sceneObject().SetActive(true);
        }
    } else if (LoadingBGUI* background = m_loadingBGUI.Get()) {
        background->sceneObject().SetActive(false);
    }
}

void LoadingMediator::OnPermission(const Value& body) {
    if (body.ToString() != kPermission) return;
    LoadingUI* screen = m_loadingUI.Get();
    if (!screen) return;
    IBridge* bridge = install_page::CurrentBridge();
    Log::Info("onPermissionApplyNetBack : {}", bridge && bridge->checkPermission(kPermission) ? "True" : "False");
    // Cleared on refusal as well: the answer has come, and the bridge's check above serves the log
    // alone.
    screen->_isApplyNet = false;
}

}  // namespace mavo

/*
 * Drives start-up through coroutines first and callbacks later. OnCreate starts
 * prepareBridgeControl, which awaits prepareLoadLoadingPanel, which awaits LoadLoadingBundle for
 * one bundle after another; they share request_, mainBundle_ and openedBundles_. This half fetches
 * bundles itself with WebRequest. After enterGame, GameStartLoader's fnComplete leads to
 * prepareLoadLoadPanel, which uses GameVars::loader and ends in the START_UP notice.
 */
#include "app/l_main_app.h"

#include <charconv>
#include <filesystem>
#include <stdexcept>

#include <fmt/ranges.h>

#include "app/game_start_loader.h"
#include "app/start_up_failure.h"
#include "app/update_entry.h"
#include "assets/asset_bundle_encrypt.h"
#include "assets/game_loader.h"
#include "config/game_data_manager.h"
#include "config/local_game_config.h"
#include "core/app_facade.h"
#include "core/game_vars.h"
#include "core/main_view.h"
#include "core/module_work_mediator.h"
#include "core/notice_const.h"
#include "core/start_up_command.h"
#include "debug/fps_text.h"
#include "net/proto_msg_manager.h"
#include "platform/content/asset_bundle.h"
#include "platform/engine/application.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"
#include "platform/script/lua_state.h"
#include "platform/toolkit/ui_root.h"
#include "platform/transport/web_request.h"
#include "services/bridge_control.h"
#include "services/print_dot_manager.h"
#include "services/sound_manager.h"

namespace mavo {

namespace {

constexpr int kFrameRate = 30;
constexpr const char* kFontItem = "UI/Font.mavo3d";
constexpr const char* kCommonItem = "UI/Common.mavo3d";
constexpr const char* kLoadingImageItem = "UI/ModuleUI/LoadingUI_Image.mavo3d";
constexpr const char* kLoadingRawItem = "UI/ModuleUI/LoadingUI_Raw.mavo3d";
constexpr const char* kLoadingMainItem = "UI/ModuleUI/LoadingUI.bundle.mavo3d";
constexpr const char* kCommonAtlas = "Common3Atlas";

void Report(EnumPrintDotType step) { PrintDotManager::ins().PrintDot(step); }

// Without these the loading screen has nothing to stand on, so start-up stops here.
bool CheckScene() {
    // The checks run in order and stop at the first gap: with both cameras missing, the message
    // names the UI camera alone.
    if (!GameVars::uiRoot) {
        StartUpFailure::Stop("start-up: the boot scene has no UI root (\"UI Root\" with a UI root component)");
    } else if (!GameVars::uiCamera) {
        StartUpFailure::Stop("start-up: the boot scene has no UI camera drawing the UI root's layer");
    } else if (!GameVars::mainCamera) {
        StartUpFailure::Stop("start-up: the boot scene has no main camera");
    } else {
        return true;
    }
    return false;
}

// The url of a loading-screen bundle: the downloaded copy when the cache has one, else the
// packaged one.
std::string BundleUrl(const std::string& cacheName) {
    // The two parts are joined as they stand, so a separator between folder and file name must
    // already be in one of them.
    std::string cached = GameVars::localCacheAssetPath + cacheName;
    std::error_code error;
    // The overload with an error code does not throw on a file system error; it gives false, and
    // the packaged url is used.
    if (std::filesystem::exists(cached, error)) return "file://" + cached;
    return GameVars::streamingAssetUrl + cacheName;
}

}  // namespace

std::optional<std::string> LanguageCode(LanguageType type) {
    switch (type) {
        case LanguageType::cn_cn: return "cn_cn";
        case LanguageType::kr_kr: return "kr_kr";
        case LanguageType::tha_tha: return "tha_tha";
        case LanguageType::tw_tw: return "tw_tw";
        case LanguageType::en_en: return "en_en";
        case LanguageType::jpn_jpn: return "jpn_jpn";
        case LanguageType::vn_vn: return "vn_vn";
        case LanguageType::ina_ina: return "ina_ina";
    }
    // The switch has no default, so a value such as 8 matches no case and ends here.
    return std::nullopt;
}

// The result refers to the field itself: after languageArea changes, the next call also changes
// the text seen through a reference kept from before. The field is empty until a listed value has
// been looked up.
const std::string& LMainApp::languageType() {
    if (auto code = LanguageCode(languageArea)) languageType_ = *code;
    return languageType_;
}

void LMainApp::OnCreate() {
    GameVars::isDebug = false;
    // Set ahead of the scene check, so Instatce() finds this object even when start-up stops
    // below.
    instatce_ = Handle<LMainApp>(this);
    Application::SetTargetFrameRate(kFrameRate);
    SceneManager::DontDestroyOnLoad(sceneObject());
    GameVars::init();
    // Leaves before the commands are registered and the coroutine starts, so nothing of the
    // loading chain runs on an incomplete scene.
    if (!CheckScene()) return;
    SoundManager::ins();
    ProtoMsgManager::Init();
    ModuleWorkMediator::Init();
    GameDataManager::Inst().Init();
    AppFacade* facade = AppFacade::instance();
    // Registered before the coroutine starts, because the notice that ends the whole chain is
    // START_UP.
    facade->RegisterCommand<StartUpCommand>(NoticeConst::START_UP);
    app::update_entry::RegisterLoadingMediator();
    StartRoutine(prepareBridgeControl());
    // isDebug is cleared at the top and read only here, so a change made by the set-up calls in
    // between still decides the filter.
    Log::SetFilter(GameVars::isDebug ? LogLevel::Info : LogLevel::Error);
}

void LMainApp::OnStart() {
    if (FPSText* overlay = FPSText::instance) {
        // Hides the overlay's parent object and so the whole group under it; an overlay without a
        // parent is left as it is.
        if (Transform* parent = overlay->transform().parent()) parent->sceneObject().SetActive(false);
    }
}

void LMainApp::OnDestroy() {
    // A request left in flight would hold itself past the end of the run.
    if (request_) request_->Abort();
    request_ = nullptr;
}

void LMainApp::Update() {
    if (Input::GetKeyDown(KeyCode::A)) LogPlayerValue();
}

void LMainApp::LogPlayerValue() {
    // A developer aid: it must never fail, whether or not the scripts have started yet.
    LuaState* state = LuaState::Main();
    if (!state) return;
    LuaTableRef playerData = state->GetTable("GameData.playerData");
    LuaFunctionRef getValue = state->GetFunction("GameData.playerData.GetValue");
    if (playerData.IsNull() || getValue.IsNull()) return;
    // The function was fetched on its own, so the table is passed as its first argument, as
    // playerData:GetValue(20001) would do in Lua.
    Log::Info("harl result : {}", getValue.Invoke<Value>(playerData, 20001).ToString());
}

Routine LMainApp::prepareBridgeControl() {
    // An unset bridge skips this wait, and the chain goes on at once.
    if (BridgeControl* bridge = bridgeControl.Get()) co_await bridge->StartInit();
    Report(EnumPrintDotType::START_GAME);
    PrintDotManager::ins().PrintKestuDot(KestuActionID::DAU, KestuActionStep::START_GAME);
    co_await prepareLoadLoadingPanel();
}

Routine LMainApp::prepareLoadLoadingPanel() {
    Report(EnumPrintDotType::START_LOADING_MAIN_ASSETS);
    // Two passes: the second reads the cached version records as the first one repaired them.
    co_await app::update_entry::InitLocalVersionData();
    co_await app::update_entry::InitLocalVersionData();
    auto& config = sceneObject().AddComponent<LocalGameConfig>();
    // Awaited before anything reads the config, as GetValue does below in raw mode.
    co_await config.LocalGameConfigJson();
    Report(EnumPrintDotType::START_LOADING_MAIN_ASSETS_VERSION_END);
    MainView::Create();
    Report(EnumPrintDotType::START_LOADING_MAIN_ASSETS_BUNDLE);

    AppFacade* facade = AppFacade::instance();
    // Raw mode opens no bundles, so the notice goes out without a body and the unload at the end
    // is not needed.
    if (GameVars::isLoadRawRes) {
        Log::Info(config.GetValue("localCdnUrl"));
        facade->SendNotification(NoticeConst::OPEN_LOADING_PANEL);
        co_return;
    }
    std::string backgroundName, backgroundItem;
    app::update_entry::LoadingBackground(backgroundName, backgroundItem);
    // Each load is awaited before the next one starts, because they share request_. A bundle that
    // fails only returns early, so the rest are still tried.
    for (const char* item : {kFontItem, kCommonItem, kLoadingImageItem, kLoadingRawItem, kLoadingMainItem}) {
        co_await LoadLoadingBundle(item, backgroundItem, backgroundName);
    }
    // The background item is passed twice: first as the bundle to load, then as the name that
    // LoadLoadingBundle compares it with to pick the texture step.
    co_await LoadLoadingBundle(backgroundItem, backgroundItem, backgroundName);
    Report(EnumPrintDotType::START_LOADING_MAIN_ASSETS_BUNDLE_END);
    co_await NextFrame{};

    // The loading mediator builds the loading view before the send returns.
    try {
        // mainBundle_ is null when the main bundle failed to load; the notice then carries an
        // empty value.
        facade->SendNotification(NoticeConst::OPEN_LOADING_PANEL, mainBundle_ ? Value(mainBundle_.Get()) : Value());
    } catch (const std::exception& error) {
        StartUpFailure::Stop(std::string("start-up: no loading view: ") + error.what());
    }
    // The send can return without an exception and still leave no view, so the result is checked
    // on its own.
    if (!app::update_entry::HasLoadingView()) StartUpFailure::Stop("start-up: the loading screen has no loading view");
    // openedBundles_ still holds this bundle, so dropping the reference here does not release it
    // before the unload.
    mainBundle_ = nullptr;
    UnloadOpenedBundles();
}

// The strings are taken by value so that the coroutine frame owns them across its waits, whatever
// happens to the caller's copies.
Routine LMainApp::LoadLoadingBundle(std::string item, std::string backgroundItem, std::string backgroundName) {
    std::string cacheName = app::update_entry::CacheName(item);
    Log::Warning("{} : {}", item, cacheName);
    std::string url = BundleUrl(cacheName);
    Log::Info("Download Pre : {} bundlePath : {}", item, url);
    // The bundle always arrives as bytes and opens in the background; a scrambled one is
    // restored first.
    request_ = WebRequest::Get(url);
    request_->Send();
    co_await Ref<AsyncOperation>(request_);
    // Moving the reference out empties request_, so OnDestroy aborts only a transfer that is still
    // being awaited.
    Ref<WebRequest> request = std::move(request_);
    if (!request->Error().empty()) {
        Log::Error("加载资源错误：{}", url);
        co_return;
    }
    Bytes bytes = request->TakeData();
    // The data has been taken out, so the request is let go before the slower decoding and
    // opening.
    request = nullptr;
    // The bytes are restored in place, and this must come before LoadFromMemoryAsync, which takes
    // the buffer over.
    if (GameVars::isAssetBundleEncrypt) {
        Log::Warning("{} : Pre UnEncryptAsset", item);
        AssetBundleEncrypt::UnEncryptAsset(bytes);
        Log::Info("{} : Done UnEncryptAsset", item);
        Log::Info("{} : Pre LoadFromMemory", item);
    }
    Ref<AssetBundleCreateRequest> opening = AssetBundle::LoadFromMemoryAsync(std::move(bytes), item);
    co_await Ref<AsyncOperation>(opening);
    Ref<AssetBundle> bundle = opening->assetBundle;
    // Returning here keeps null out of openedBundles_, whose entries UnloadOpenedBundles uses
    // without a check.
    if (!bundle) {
        Log::Error(">>>>>没有加载到资源bundle：{}", url);
        app::update_entry::SetAsideIfDamaged(item);
        co_return;
    }
    // Assets needed later are loaded now, while the bundle is open, since a bundle unloaded
    // afterwards gives no more. The image and raw bundles match no branch unless one is the
    // background item; they are just kept open for the loading view.
    if (item == kLoadingMainItem) {
        mainBundle_ = bundle;
    } else if (item == backgroundItem) {
        app::update_entry::SetChannelTexture(bundle->LoadAsset(backgroundName).Get());
    } else if (item == kCommonItem) {
        bundle->LoadAsset(kCommonAtlas);
    } else if (item == kFontItem) {
        for (const std::string& name : bundle->GetAllAssetNames()) bundle->LoadAsset(name);
    }
    openedBundles_.push_back(bundle);
}

void LMainApp::UnloadOpenedBundles() {
    // The loaded assets stay usable: only the bundles go, the last opened first.
    for (auto it = openedBundles_.rbegin(); it != openedBundles_.rend(); ++it) (*it)->Unload(false);
    openedBundles_.clear();
}

void LMainApp::enterGame() {
    LMainApp* app = Instatce();
    if (!app) throw std::logic_error("enterGame: there is no boot behaviour");
    if (app->gameEntered_) {
        Log::Warning("enterGame: the start-up batch was entered already; the call is ignored");
        return;
    }
    // Set before the loader is added, so a call made while it is being added is already refused.
    app->gameEntered_ = true;
    auto& loader = app->sceneObject().AddComponent<GameStartLoader>();
    // The callback keeps a handle and not a raw pointer, so it does nothing once this behaviour is
    // gone.
    Handle<LMainApp> self(app);
    loader.fnComplete.Add([self] {
        if (LMainApp* live = self.Get()) live->prepareLoadLoadPanel();
    });
}

void LMainApp::updateDownProgress(const std::string& progress) {
    // Parsed for its failure only: a text that is not a number goes back to the caller.
    std::string digits = text::Trim(progress);
    float value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character it cannot use, so the end must be the end of the
    // text: " 42 " is trimmed and passes, while "50%" stops at the percent sign and throws. A
    // number too large for a float throws as well.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
        throw std::invalid_argument("updateDownProgress: not a number: " + progress);
    }
}

// The steps are built from the last to the first, as each lambda captures the one that follows it:
// startUp, then mainBundle, then the pictures' load that sets them off.
void LMainApp::prepareLoadLoadPanel() {
    GameLoader* loader = GameVars::loader.Get();
    if (!loader) {
        StartUpFailure::Stop("start-up: there is no resource loader for the loading UI");
        return;
    }
    // A failed load is logged and start-up goes on: the loading UI is not worth a dead end.
    Handle<LMainApp> self(this);
    // Makes an error handler that only logs. It captures the pointer and not the text, so callers
    // must pass a string that outlives the load, such as a literal.
    auto failed = [](const char* what) {
        return LoadDataItem::ErrorFn([what](Ref<List<std::string>> items) {
            Log::Error("start-up: the {} could not be loaded: {}", what, fmt::join(items->items, ", "));
        });
    };
    auto startUp = [self] {
        if (LMainApp* live = self.Get()) live->OnStartLoadComplete();
    };
    auto mainBundle = [loader, startUp, failed] {
        LoadDataItem::ErrorFn error = failed("loading UI");
        // A second handler beside the logging one takes the same next step as success does, so a
        // failure cannot stall the chain.
        error.Add([startUp](Ref<List<std::string>>) { startUp(); });
        loader->Load(kLoadingMainItem, LoadDataItem::CompleteFn(startUp), {}, {}, error);
    };
    LoadDataItem::ErrorFn error = failed("loading UI pictures");
    error.Add([mainBundle](Ref<List<std::string>>) { mainBundle(); });
    // Both picture bundles go in one request, and the main bundle is asked for only after that
    // request has ended.
    loader->Load(std::vector<std::string>{kLoadingImageItem, kLoadingRawItem}, LoadDataItem::CompleteFn(mainBundle),
                 {}, {}, error);
}

void LMainApp::OnStartLoadComplete() { AppFacade::instance()->SendNotification(NoticeConst::START_UP); }

}  // namespace mavo

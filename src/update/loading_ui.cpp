/*
 * Runs the loading view in its two roles. At start-up enterUpdateAsset starts the CheckUpdate
 * routine, which waits for the update controller's verdict and then calls enterGame, starts the
 * download or opens a dialog whose buttons decide how to go on. For a map load,
 * ShowForLoadingScene resets the view and UpdateLoadSceneProgress moves the bar. OnCreate has to
 * run before either, because it finds the widgets and links the view with the controller. Widgets
 * are held by handles and tested on use, so a template that lacks one loses just that part of the
 * display.
 */
#include "update/loading_ui.h"

#include <fmt/format.h>

#include "config/local_game_config.h"
#include "core/app_facade.h"
#include "core/game_vars.h"
#include "lua_host/lua_facade.h"
#include "platform/engine/application.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_progress_bar.h"
#include "platform/toolkit/ui_sprite.h"
#include "services/bridge_control.h"
#include "services/enum_print_dot_type.h"
#include "services/i_bridge.h"
#include "services/print_dot_manager.h"
#include "update/install_page.h"
#include "update/loading_types.h"
#include "update/update_asset_help.h"

namespace mavo {

namespace {

std::string LocalText(const std::string& key) {
    LocalGameConfig* config = LocalGameConfig::ins();
    return config ? config->GetValue(key) : std::string();
}

// Gives null both when the path is missing and when the node lacks the component; callers store
// the result in a handle and test it later.
template <class T>
T* Find(SceneObject& root, std::string_view path) {
    Transform* found = root.transform().Find(path);
    return found ? found->sceneObject().GetComponent<T>() : nullptr;
}

void SetText(const Handle<UILabel>& label, std::string text) {
    if (UILabel* l = label.Get()) l->SetText(std::move(text));
}

void Show(Component* widget, bool on) {
    if (widget) widget->sceneObject().SetActive(on);
}

}  // namespace

void LoadingUI::FindWidgets() {
    SceneObject& root = sceneObject();
    progress = Find<UIProgressBar>(root, "progress");
    progressLabel = Find<UILabel>(root, "labelLoadSceneProgress");
    downLoadSpeed = Find<UILabel>(root, "downLoadSpeed");
    stateDec = Find<UILabel>(root, "stateDec");
    normalBg = Find<UITexture>(root, "Bg/normalBg");
}

void LoadingUI::OnCreate() {
    FindWidgets();
    SetText(downLoadSpeed, "");
    SetText(stateDec, "");
    // A view made without the template's reference still has its dialog by name.
    if (!LoadingTipPanelNode) {
        if (Transform* node = sceneObject().transform().Find("LoadingTipPanel")) LoadingTipPanelNode = &node->sceneObject();
    }
    if (SceneObject* node = LoadingTipPanelNode.Get()) {
        loadingTipUI = Make<LoadingTipPanel>(*node);
        loadingTipUI->Hide();
    }
    // CheckUpdate works on this handle. If no controller exists at this point, the check is
    // skipped and the start-up goes on directly.
    updateAssetHelp = GameVars::updateAssetHelp;
    if (UpdateAssetHelp* controller = updateAssetHelp.Get()) controller->loadingUI = this;
    if (UIProgressBar* bar = progress.Get()) bar->SetValue(0);
    SetText(progressLabel, "");
    Show(normalBg.Get(), true);
    PrintDotManager::ins().PrintDot(EnumPrintDotType::SHOW_LOADING_WINDOW);
}

// Relies on the numeric order of PanelState: the bar shows for 0 to 2, the speed for Update (2)
// alone and the state text for 1 to 3. A new state or a changed value shifts these ranges.
void LoadingUI::changeState(PanelState state) {
    int s = static_cast<int>(state);
    Show(progress.Get(), s < 3);
    Show(downLoadSpeed.Get(), state == PanelState::Update);
    Show(stateDec.Get(), s >= 1 && s <= 3);
}

void LoadingUI::UpdateLoadSceneProgress(float p) {
    if (UIProgressBar* bar = progress.Get()) {
        Show(bar, true);
        bar->SetValue(p);
    }
    // The label gets a bare whole number, cut off rather than rounded: 0.5 gives "50" and 0.559
    // gives "55". Nothing clamps p, so callers pass a fraction from 0 to 1.
    SetText(progressLabel, text::Format("{0}", static_cast<int>(p * 100)));
}

// Takes bytes and stops at "M". For 1572864 the first division gives 1536, which is at least 1024,
// so the second gives "1.50M"; 512 bytes stay at "0.50KB". Larger sizes just grow the number: 5
// GiB reads "5120.00M".
std::string LoadingUI::updateAssetSize(int64_t updateSize) {
    float size = static_cast<float>(updateSize) / 1024.0f;
    const char* unit = "KB";
    if (size >= 1024) {
        size /= 1024;
        unit = "M";
    }
    return fmt::format("{:.2f}{}", size, unit);
}

void LoadingUI::updateDownLoadSpeed(int64_t current, int64_t totle) {
    SetText(downLoadSpeed, text::Format(LocalText("loadingDownLoadSpeed"), updateAssetSize(current), updateAssetSize(totle)));
}

void LoadingUI::OpenLoadingTipUI(LoadingTipPanel::Action cancel, LoadingTipPanel::Action ok, const LoadingTipData* data) {
    if (loadingTipUI) loadingTipUI->Show(std::move(cancel), std::move(ok), data);
}

void LoadingUI::CloseLoadingTipUI() {
    if (loadingTipUI) loadingTipUI->Hide();
}

void LoadingUI::onUpdateComplete() {
    // enterGame is a static link that the start-up installs; while it is unset, completing does
    // nothing.
    if (enterGame) enterGame();
}

void LoadingUI::enterUpdateAsset() { StartRoutine(CheckUpdate()); }

void LoadingUI::closeSign() { LuaFacade::SendNotification(LoadingNotice::LOADING_UI_CLOSE_SIGN, Value(true)); }

Routine LoadingUI::LoaderLocal() {
    if (UpdateAssetHelp* controller = updateAssetHelp.Get()) co_await controller->InitLocalVersionData();
}

// Ends at once when the permission is already granted or there is no bridge to ask. Otherwise it
// waits for the request to be answered, whatever the answer: the permission isn't checked again
// afterwards.
Routine LoadingUI::CheckNetPermission() {
    IBridge* bridge = install_page::CurrentBridge();
    bool granted = bridge && bridge->checkPermission("android.permission.INTERNET");
    Log::Info("CheckNetPermission : {}", granted ? "True" : "False");
    if (!granted && bridge) {
        Log::Info("applyPermission : android.permission.INTERNET");
        bridge->applyPermission("android.permission.INTERNET");
        // The flag is the wait condition, and this routine doesn't clear it. Whoever receives the
        // permission result must set it to false, or the routine keeps waiting, one frame at a
        // time.
        _isApplyNet = true;
        while (_isApplyNet) co_await NextFrame();
    }
}

void LoadingUI::startUpdateAsset() {
    SetText(stateDec, LocalText("loadingUpdateRes"));
    if (UpdateAssetHelp* controller = updateAssetHelp.Get()) controller->startUpdateAsset();
}

Routine LoadingUI::CheckUpdate() {
    PrintDotManager::ins().PrintDot(EnumPrintDotType::CHECK_UPDATE_ASSETS);
    co_await WaitSeconds{0.01f};
    UpdateAssetHelp* controller = updateAssetHelp.Get();
    // With hot update switched off or no controller there is nothing to compare, so the game is
    // entered without a check.
    if (!GameVars::isHotUpdate || !controller) {
        onUpdateComplete();
        co_return;
    }
    // resRemoteState, totleSize and HasDownloads are read only after this wait, once initRes has
    // finished.
    co_await controller->initRes();
    Handle<LoadingUI> self(this);
    switch (controller->resRemoteState) {
        case UpdateAssetState::NEED_UPDATE: {
            int64_t size = controller->totleSize;
            // An update verdict with an empty download list counts as finished, so the player
            // isn't asked about a download of nothing.
            if (!controller->HasDownloads()) {
                Log::Info("needUpdate : false");
                onUpdateComplete();
                break;
            }
            bool onLocalNetwork =
                Application::internetReachability() == NetworkReachability::ReachableViaLocalAreaNetwork;
            // The download starts unasked only on a local network in a non-debug run; a debug run
            // gets the question on a local network too.
            if (!onLocalNetwork || GameVars::isDebug) {
                LoadingTipData tip;
                tip.tipType = LoadingTipType::DOUBLE_BTN;
                tip.label = text::Format(LocalText("loadingNeedUpdate"), updateAssetSize(size));
                tip.okLabel = LocalText("loadingTipUpdateBtnLabel");
                // The null cancel action makes the cancel button quit the application. The confirm
                // action holds a handle because the dialog can stay open long after this routine
                // has ended. The tip may live on the stack, as Show uses its texts before it
                // returns.
                OpenLoadingTipUI(nullptr, [self] { if (self) self->startUpdateAsset(); }, &tip);
                Log::Info("UpdateAssetState.NEED_UPDATE");
            } else {
                startUpdateAsset();
            }
            Log::Info("needUpdate : true");
            Log::Info("needUpdate Size : {}", size);
            break;
        }
        case UpdateAssetState::NO_NEED_UPDATE: onUpdateComplete(); break;
        case UpdateAssetState::ERROR_DOWNLOAD: {
            LoadingTipData tip;
            tip.label = LocalText("loadingErrorDownload");
            // The default tip type has one button, and with no action behind it a click on confirm
            // quits.
            OpenLoadingTipUI(nullptr, nullptr, &tip);
            Log::Info("UpdateAssetState.ERROR_DOWNLOAD");
            break;
        }
        case UpdateAssetState::FORCE_UPDATE: {
            LoadingTipData tip;
            tip.label = LocalText("loadingForceUpdate");
            // There is no cancel button here, so the dialog's one way on is the installation page.
            OpenLoadingTipUI(nullptr, [] { JumpToInstallUI(); }, &tip);
            Log::Info("UpdateAssetState.FORCE_UPDATE");
            break;
        }
    }
}

void LoadingUI::ShowProgressBar(LoadingType type) { Show(progress.Get(), type == LoadingType::Normal); }

void LoadingUI::ShowForLoadingScene(LoadingType type) {
    mLoadingtype = type;
    ShowProgressBar(type);
    sceneObject().SetActive(true);
    changeState(PanelState::LoadScene);
    // Starts from zero so that the value of an earlier load doesn't show until the first progress
    // report.
    UpdateLoadSceneProgress(0);
}

void LoadingUI::LogBackground() {
    UITexture* bg = normalBg.Get();
    bool on = bg && bg->sceneObject().activeSelf();
    Log::Info("LoadingBGUI LoadingUI normalBg.enabled :: {0}", on ? "True" : "False");
    UIBitmap* texture = bg ? bg->mainTexture() : nullptr;
    Log::Info("LoadingBGUI LoadingUI normalBg.amin :: " + (texture ? texture->name() : std::string("miss")));
}

void LoadingUI::UpdateBgImage(LoadingType type) {
    Show(normalBg.Get(), type == LoadingType::Normal);
    LogBackground();
    // Entering the game uses a separate background: this view's own picture is switched off above
    // and the notification asks for the other one.
    if (type == LoadingType::EnterGame) {
        if (AppFacade* facade = AppFacade::instance()) facade->SendNotification(LoadingNotice::OPEN_LOADING_BG_PANEL, Value(true));
    }
}

void LoadingUI::SetBgTexture(Ref<UIBitmap> texture) {
    // A null texture leaves the current background in place instead of blanking it.
    if (!texture) return;
    if (UITexture* bg = normalBg.Get()) bg->SetMainTexture(std::move(texture));
    LogBackground();
}

void LoadingUI::JumpToInstallUI() { install_page::Jump(); }

}  // namespace mavo

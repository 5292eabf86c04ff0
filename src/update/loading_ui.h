#pragma once
// `LoadingUI`: the loading view. At start-up it runs the update check, asks before a
// download off a local network, shows progress and speed, the error and force-update
// dialogs, and then lets the start-up go on; during play it shows map-loading progress.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/runtime/link.h"
#include "platform/runtime/routine.h"
#include "platform/toolkit/ui_bitmap.h"
#include "update/loading_tip_panel.h"
#include "update/loading_types.h"

namespace mavo {

class SceneObject;
class UILabel;
class UIProgressBar;
class UITexture;
class UpdateAssetHelp;

class LoadingUI final : public Behaviour {
public:
    enum class PanelState : int32_t { LoadScene = 0, ExtraRes = 1, Update = 2, UpdateComplete = 3 };

    /// What finishing the update phase calls: the start-up's `enterGame` (installed by it).
    static inline Link<void()> enterGame{"LoadingUI::enterGame"};

    Handle<UIProgressBar> progress;
    Handle<UILabel> progressLabel, downLoadSpeed, stateDec;
    Handle<UITexture> normalBg;
    Handle<SceneObject> LoadingTipPanelNode;  // set in the view template
    Ref<LoadingTipPanel> loadingTipUI;
    Handle<UpdateAssetHelp> updateAssetHelp;
    LoadingType mLoadingtype = LoadingType::Normal;
    bool _isApplyNet = false;

    void changeState(PanelState state);
    void UpdateLoadSceneProgress(float p);
    void updateDownLoadSpeed(int64_t current, int64_t totle);
    /// Shows the dialog with the two actions; without `data` its texts stay as they were.
    void OpenLoadingTipUI(LoadingTipPanel::Action cancel, LoadingTipPanel::Action ok, const LoadingTipData* data);
    void CloseLoadingTipUI();
    void onUpdateComplete();

    /// The update check: runs the controller's check and acts on its verdict.
    Routine CheckUpdate();
    void enterUpdateAsset();
    void removeUpdateCom() {}
    void closeSign();
    Routine LoaderLocal();
    Routine CheckNetPermission();
    void ShowForLoadingScene(LoadingType type);
    void ShowProgressBar(LoadingType type);
    void UpdateBgImage(LoadingType type);
    void SetBgTexture(Ref<UIBitmap> texture);
    void startUpdateAsset();

    /// "1.50M", "0.50KB".
    static std::string updateAssetSize(int64_t updateSize);
    /// Opens the installation page, or quits.
    static void JumpToInstallUI();

    void OnCreate() override;

private:
    void FindWidgets();
    void LogBackground();
};

}  // namespace mavo

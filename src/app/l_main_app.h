#pragma once
// `LMainApp`: the boot behaviour on the boot scene's boot object, and the first code of the
// program that runs. At its creation it sets the global state up, registers the first
// framework pieces and starts the road to the loading screen (the platform bridge, the local
// version data and texts, the UI layers, the loading-screen bundles). The loading screen
// hands back through `enterGame`; the start-up batch and the scripts' start follow
// (`GameStartLoader`), then the last loads and "START_UP".
//
// What start-up cannot do without (a UI root, the cameras, the loading view, the script
// archive, the scripts' entry, a required table) ends the run with exit code 1 and one line
// that names it (`StartUpFailure`).

#include <string>
#include <vector>

#include "app/language_type.h"
#include "platform/content/asset_bundle.h"
#include "platform/transport/web_request.h"
#include "platform/engine/component.h"
#include "platform/runtime/routine.h"

namespace mavo {

class BridgeControl;
class WebRequest;
class UILabel;

class LMainApp final : public Behaviour {
public:
    /// The live boot behaviour; set at creation, never cleared.
    static LMainApp* Instatce() { return instatce_.Get(); }

    Handle<UILabel> labInfo;  // set in the boot scene; only the scripts touch it
    LanguageType languageArea = LanguageType::cn_cn;
    Handle<BridgeControl> bridgeControl;  // set in the boot scene; may be unset

    /// The code of `languageArea`, kept in a cached field; a value outside the table gives
    /// the cached field unchanged.
    const std::string& languageType();

    /// The loading screen's update phase is over: the start-up batch comes next. The batch
    /// starts the one Lua state, so it is entered once; a later call (the scripts can make
    /// one) is refused with a warning and the running game goes on.
    static void enterGame();
    /// The scripts' download progress text; parsed and discarded (a text that is not a
    /// number fails back to the caller).
    static void updateDownProgress(const std::string& progress);
    /// The last loads of start-up: the loading UI's image and raw bundles, then its main bundle.
    void prepareLoadLoadPanel();
    /// Sends "START_UP" through the facade.
    void OnStartLoadComplete();

    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void OnDestroy() override;

private:
    Routine prepareBridgeControl();
    Routine prepareLoadLoadingPanel();
    /// One loading-screen bundle from the local cache or the package; null when it fails.
    Routine LoadLoadingBundle(std::string item, std::string backgroundItem, std::string backgroundName);
    void UnloadOpenedBundles();
    /// The developer hook of the key A: the player value 20001, when the scripts have it.
    void LogPlayerValue();

    std::string languageType_;
    bool gameEntered_ = false;
    Ref<AssetBundle> mainBundle_;
    /// The loading-screen bundle request in flight; a request holds itself until it ends.
    Ref<WebRequest> request_;
    std::vector<Ref<AssetBundle>> openedBundles_;
    static inline Handle<LMainApp> instatce_;
};

}  // namespace mavo

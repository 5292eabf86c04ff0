#pragma once
// `BridgeControl`: holds the one native bridge for the whole run. The bridge is made once,
// by the start-up initialisation or by the first read of `bridge` before it, and stays
// null on platforms other than Android and iPhone, so callers cope with its absence. The
// native side's messages (`callBack`, the permission answers) arrive by name on the scene
// object that carries this component.

#include <string>

#include "platform/engine/component.h"
#include "platform/runtime/collections.h"
#include "services/i_bridge.h"

namespace mavo {

class BridgeControl final : public Behaviour {
public:
    static BridgeControl* Instance() { return _instance.Get(); }

    /// Waits for `Init` when the bridge has not been set up yet; ends at once otherwise.
    Routine StartInit();
    /// Sets up the bridge in its first step; never waits.
    Routine Init();
    /// The bridge, set up first when there is none yet; null on other platforms.
    IBridge* bridge();
    /// Reads the native configuration "game.json" into the bridge.
    void LoadGameJson();

    void reDownLoadPack(const std::string& url);
    void applyPermission(const std::string& permission);
    bool CheckHasPermission(const std::string& permission);
    void Quit();

    // Native entry points, called by name with one text.
    void callBack(const std::string& data);
    void OnRequestPermissionsSuccess(const std::string& permission);
    void OnRequestPermissionsFailed(const std::string& permission);
    /// The native-function-shaped entry for permission answers on iPhone.
    static void OnIosPermissionsBack(bool success, const char* permission);

    bool isInit = false;
    /// The last answer of the native side per permission (booleans).
    Ref<ValueMap> permissionDic = Make<ValueMap>();

    void OnDestroy() override;

private:
    void RunInit();
    static inline Handle<BridgeControl> _instance;
    Ref<IBridge> _brigge;
};

/// The C-shaped function type of `OnIosPermissionsBack`.
extern "C" {
typedef void (*IosPermissionsBack)(bool success, const char* permission);
}

}  // namespace mavo

#pragma once
// `GameVars`: the run-time globals derived from the build constants at start-up: flags,
// folders, the one resource loader, the timer service, the UI root and cameras, and the
// hidden persistent object "GameVars_common" that carries the global managers.
// `init` runs once; the scripts read and may overwrite nearly every field.

#include <functional>
#include <string>

#include "platform/runtime/link.h"
#include "platform/runtime/object.h"

namespace mavo {

class SceneObject;
class Transform;
class Component;
class Camera;
class UIRoot;
class TickUtils;
// Classes of neighbouring folders, held weakly here; the owners fill them in (see `links`).
class GameLoader;
class UpdateAssetHelp;

/// Engine layer numbers.
class GameLayer {
public:
    static constexpr int DEFAULT_LAYER = 0;
    static constexpr int UI_MODEL_LAYER = 5;
    static constexpr int UI_LAYER = 8;
    static constexpr int MINI_GAME = 30;
};

/// Path segments of the packaged assets per platform.
class Game_StreamingAssets {
public:
    static constexpr const char* iPhone = "iOS";
    static constexpr const char* Android = "Android";
    static constexpr const char* WebGL = "WebGL";
    static constexpr const char* None = "None";
    static constexpr const char* CurrentPlatform = "CurrentPlatform";
};

/// The steps of `init` that belong to other folders, in the order `init` runs them. Each
/// folder installs its own at start-up; a step left empty is skipped.
struct GameVarsLinks {
    /// Empties every step.
    void Clear();

    /// Creates the resource loader on the common object, stores it in `GameVars::loader`
    /// and points its base address at `GameVars::streamingAssetUrl`.
    Link<void(SceneObject& common)> createLoader{"GameVars::links.createLoader"};
    /// Adds the update controller to the common object (`GameVars::updateAssetHelp`) and
    /// initialises it.
    Link<void(SceneObject& common)> addUpdateHelper{"GameVars::links.addUpdateHelper"};
    /// Adds the log forwarder to the common object.
    Link<void(SceneObject& common)> addLogManager{"GameVars::links.addLogManager"};
    /// Creates the sound manager.
    Link<void()> createSoundManager{"GameVars::links.createSoundManager"};
    /// Destroys the debug console component when the common object carries one.
    Link<void(SceneObject& common)> removeDebugConsole{"GameVars::links.removeDebugConsole"};
};

class GameVars {
public:
    static inline bool isInit = false;

    // Held weakly: the scene owns them.
    static inline Handle<UIRoot> uiRoot;
    static inline Handle<Camera> uiCamera;
    static inline Handle<Camera> mainCamera;
    static inline Handle<Camera> fightCamera;

    static inline std::string rawAssetsPath;
    static inline std::string streamingAssetUrl;
    static inline std::string localCacheAssetPath;
    static inline std::string fileStr = "file:///";

    static inline Handle<GameLoader> loader;
    static inline Handle<TickUtils> tickUtils;
    static inline Handle<UpdateAssetHelp> updateAssetHelp;

    static inline float screenW = 0;
    static inline float screenH = 0;
    static inline Handle<Transform> topLayer;
    static inline int defaultFrameRate = 30;

    static inline bool isSplitAsset = true;
    static inline bool isHotUpdate = false;
    static inline bool isUseSdkLogin = false;
    static inline bool isPreUpdate = false;
    static inline bool isIntranetRes = false;
    static inline bool isAssetBundleEncrypt = false;
    static inline bool isLoadRawRes = false;
    static inline bool isShieldStory = false;
    static inline bool isOpenLog = false;
    static inline bool isDebug = true;
    static inline bool isLogNotification = false;
    static inline std::string streamAssetType = Game_StreamingAssets::CurrentPlatform;
    static inline std::string commonKey = "GameVars_common";
    static inline Handle<SceneObject> commonObj;

    static inline GameVarsLinks links;

    static bool isSyncLuaShare() { return false; }
    /// The update controller's `updateType` and `updateUrl` (installed with it).
    static inline Link<int()> updateTypeSource{"GameVars::updateTypeSource"};
    static inline Link<std::string()> updateUrlSource{"GameVars::updateUrlSource"};
    static int updateType() { return updateTypeSource ? updateTypeSource() : 0; }
    static std::string updateUrl() { return updateUrlSource ? updateUrlSource() : std::string(); }

    /// Once per run: flags, folders, the loader and managers on the common object, the UI
    /// root and cameras. Later calls return at once.
    static void init();
    /// The common object, found by `commonKey` or created (persistent, not editable).
    static SceneObject& getCommonObj();
    static void IsOpenMainCamera(bool isOpen);

    static bool GetIsUseSdkLogin();
    static bool GetIsPreUpdate();
    static bool GetIsIntranetRes();

    // Developer switches: each stores a preference read at the next start.
    static void SetIsUseSdkLogin(bool isUse);
    static void SetIsPreUpdate(bool isPreUpdate);
    static void SetIsIntranetRes(bool isUse);

    /// Every field back to its value before `init` (tests).
    static void Reset();
};

}  // namespace mavo

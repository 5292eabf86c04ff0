#pragma once
// `MiniGameLogic`: the mini-game's host, made on first use of `ins`. It builds the overlay
// camera that draws the "MiniGame" layer in the main camera's stack, the host object under
// the UI root (game manager, screens, stage controller) and the stage, and loads the two
// bundles levels come from.

#include <string>
#include <vector>

#include "platform/runtime/collections.h"
#include "platform/runtime/callback.h"
#include "platform/runtime/object.h"

namespace mavo {

class PZ_FrameManager;
class PZ_GameManager;
class PZ_Logic;

class MiniGameLogic : public Object {
public:
    static inline Ref<MiniGameLogic> _ins;
    /// The instance, made and initialised on first use.
    static MiniGameLogic* ins();

    static constexpr const char* CommonAsstesPath = "MiniGame/Common.mavo3d";
    static constexpr const char* LevelAsstesPath = "MiniGame/Level.mavo3d";

    Handle<PZ_GameManager> gameManager;
    Handle<PZ_FrameManager> frameManager;
    Handle<PZ_Logic> logic;

    void Init();
    void CreateCamera();
    /// Starts loading both bundles, with no callback.
    void PreLoad();
    /// Loads the bundles the loader does not hold yet, then calls `fnLoaded` (at once when
    /// both are there). A failed item logs an error and `fnLoaded` never runs.
    void LoadAssets(Callback<void()> fnLoaded);
    void LoadError(Ref<List<std::string>> list);
};

}  // namespace mavo

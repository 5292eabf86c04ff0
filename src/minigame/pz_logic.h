#pragma once
// `PZ_Logic`: the stage controller. It shows one level at a time under the stage object,
// replays it from the template it keeps, hides it, and hands the finish callback to the
// level. The hosted forms (`ShowStageMain`, `ResetStageMain`) take levels from the loaded
// level bundle and move them to the stage's layer; the harness forms take them from the
// built-in resources as they are.

#include "platform/content/prefab.h"
#include "platform/engine/component.h"
#include "platform/runtime/callback.h"

namespace mavo {

class SceneObject;

class PZ_Logic : public Behaviour {
public:
    using FinishCallback = Callback<void(bool)>;

    static inline Handle<PZ_Logic> _instance;
    static PZ_Logic* Instance() { return _instance.Get(); }

    Handle<SceneObject> objStage;
    Handle<SceneObject> objLevel;
    Ref<Prefab> prefab;
    int levelId = 0;
    FinishCallback onFinishCallback;

    void ShowStage(int id, FinishCallback onFinish);
    void ResetStage();
    void HideStage();
    void RegisterFinishCallback(FinishCallback onFinish);

    void OnCreate() override;

    // Used by the hosted forms.
    /// Puts a new instance of `prefab` on the stage; false (and logged) without a template.
    bool InstantiateLevel(const char* what);
    void RemoveLevel(bool atOnce);
};

/// The hosted show and replay, which the scripts call as members of `PZ_Logic`.
class MiniGameExpand {
public:
    static void ShowStageMain(PZ_Logic& logic, int id, PZ_Logic::FinishCallback onFinish);
    static void ResetStageMain(PZ_Logic& logic);
};

class PZ_GameManager;
class PZ_FrameManager;

}  // namespace mavo

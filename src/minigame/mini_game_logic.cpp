/*
 * Builds the mini-game's scene objects in code and loads its bundles. The first `ins` call runs
 * `Init`, which makes the camera, then the host with its three components, then the stage that the
 * logic component is pointed at. Loading is separate and starts only with `PreLoad` or
 * `LoadAssets`. A missing UI root or main camera is logged and the building goes on without it.
 */
#include "minigame/mini_game_logic.h"

#include <algorithm>

#include "assets/game_loader.h"
#include "battle/battle_tools.h"
#include "core/game_vars.h"
#include "minigame/pz_frames.h"
#include "minigame/pz_game_manager.h"
#include "minigame/pz_logic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/camera.h"
#include "platform/runtime/log.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/toolkit/ui_root.h"
#include "render/camera_cull_mask.h"

namespace mavo {

MiniGameLogic* MiniGameLogic::ins() {
    if (!_ins) {
        // Stored before `Init` runs, so code reached from `Init` that calls `ins` gets this
        // instance and does not start a second one.
        _ins = Make<MiniGameLogic>();
        _ins->Init();
    }
    return _ins.Get();
}

void MiniGameLogic::Init() {
    CreateCamera();
    UIRoot* root = GameVars::uiRoot.Get();
    if (!root) Log::Error("MiniGameLogic.Init: there is no UI root; the mini-game's screens have no parent");
    Ref<SceneObject> host = SceneObject::Create("MiniGameLogic");
    if (root) host->transform().SetParent(&root->transform(), false);
    host->transform().SetLocalPosition({});
    host->transform().SetLocalEulerAngles({});
    host->transform().SetLocalScale(Vector3::one());
    gameManager = Handle<PZ_GameManager>(&host->AddComponent<PZ_GameManager>());
    auto& frames = host->AddComponent<PZ_FrameManager>();
    frames.uiCanvas = Handle<SceneObject>(root ? root->SceneObjectOrNull() : nullptr);
    frames.frameDatas = Make<List<PZ_FrameBaseData>>();
    frameManager = Handle<PZ_FrameManager>(&frames);
    auto& stageLogic = host->AddComponent<PZ_Logic>();
    logic = Handle<PZ_Logic>(&stageLogic);
    // Under the UI root the host lives as long as the root does; only a host without a parent has
    // to be kept across scene loads itself.
    if (!root) SceneManager::DontDestroyOnLoad(*host);

    Ref<SceneObject> stage = SceneObject::Create("Stage");
    stage->transform().SetLocalPosition({});
    stage->transform().SetLocalEulerAngles({});
    stage->transform().SetLocalScale(Vector3::one());
    stage->SetLayer(GameLayer::MINI_GAME);
    SceneManager::DontDestroyOnLoad(*stage);
    stage->AddComponent<UIPanel>().SetDepth(1000);
    // Linked last, because the stage does not exist yet when the logic component is added.
    stageLogic.objStage = Handle<SceneObject>(stage.Get());
}

void MiniGameLogic::CreateCamera() {
    Ref<SceneObject> holder = SceneObject::Create("MiniGameCamera");
    auto& camera = holder->AddComponent<Camera>();
    CameraCullMask::CameraOnlyLayer(&camera, BattleTools::layer_MiniGame);
    camera.orthographic = true;
    camera.depth = 1;
    camera.allowHDR = true;
    camera.allowMSAA = true;
    // Clears depth but not colour, so what the earlier cameras drew stays visible behind the
    // mini-game.
    camera.clearFlags = CameraClearFlags::Depth;
    // Half the visible height: 2 * 7.2 = 14.4 units, the same as `devHeight` below.
    camera.orthographicSize = 7.2f;
    camera.farClipPlane = 50;
    camera.nearClipPlane = 0.3f;
    camera.backgroundColor = Color(0, 0, 0, 0);
    holder->transform().SetLocalEulerAngles({});
    // Objects at z = 0 are 10 units away, inside the 0.3 to 50 clip range.
    holder->transform().SetLocalPosition({0, 0, -10});
    camera.renderType = CameraRenderType::Overlay;
    if (Camera* main = GameVars::mainCamera.Get()) {
        auto& stack = main->cameraStack();
        // In front of the last two cameras of the stack; a shorter stack takes it first.
        const auto at = std::max<std::ptrdiff_t>(0, static_cast<std::ptrdiff_t>(stack.size()) - 2);
        // With five cameras in the stack `at` is 3, ahead of the old fourth and fifth. With one, 1
        // - 2 = -1 is raised to 0; the signed cast is what lets it go negative instead of
        // wrapping.
        stack.insert(stack.begin() + at, Handle<Camera>(&camera));
    } else {
        Log::Error("MiniGameLogic.CreateCamera: there is no main camera to draw over");
    }
    auto& zoom = holder->AddComponent<PZ_CameraZoomBySize>();
    zoom.devWidth = 7.2f;
    zoom.devHeight = 14.4f;
    SceneManager::DontDestroyOnLoad(*holder);
}

void MiniGameLogic::PreLoad() {
    // Returns without a log entry when there is no loader, unlike `LoadAssets`.
    if (!GameVars::loader) return;
    GameVars::loader->Load(std::vector<std::string>{CommonAsstesPath, LevelAsstesPath});
}

void MiniGameLogic::LoadAssets(Callback<void()> fnLoaded) {
    GameLoader* loader = GameVars::loader.Get();
    if (!loader) {
        Log::Error("MiniGameLogic.LoadAssets: there is no resource loader");
        return;
    }
    // Only bundles not yet held are requested: if the common one is loaded, the list holds just
    // the level one.
    std::vector<std::string> missing;
    for (const char* url : {CommonAsstesPath, LevelAsstesPath}) {
        if (!loader->IsLoadedData(url)) missing.emplace_back(url);
    }
    if (missing.empty()) {
        // Runs before `LoadAssets` returns, so callers must be ready for the callback during their
        // own call. Without a loader it is not called at all.
        if (fnLoaded) fnLoaded();
        return;
    }
    // The error callback holds a counted reference, so the instance stays alive for as long as the
    // loader keeps that callback.
    Ref<MiniGameLogic> self(this);
    LoadDataItem::ErrorFn onError([self](Ref<List<std::string>> failed) { self->LoadError(std::move(failed)); });
    loader->Load(missing, std::move(fnLoaded), {}, {}, std::move(onError), 0, 0, false);
}

void MiniGameLogic::LoadError(Ref<List<std::string>>) { Log::Error("MiniGame loading error "); }

}  // namespace mavo

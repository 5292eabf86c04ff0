/*
 * Keeps a template, the instance made from it and the finish callback, and rebuilds the instance
 * whenever a level is shown or replayed. Each path removes the old instance, instantiates the
 * template under the stage and attaches the callback again, because a fresh instance does not
 * carry it. The hosted paths also wait for assets and put the instance on the stage's layer.
 */
#include "minigame/pz_logic.h"

#include "assets/game_loader.h"
#include "core/game_vars.h"
#include "minigame/mini_game_logic.h"
#include "minigame/pz_frames.h"
#include "minigame/pz_level.h"
#include "platform/content/asset_bundle.h"
#include "platform/content/resources.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/log.h"
#include "ui/ui_tools.h"

namespace mavo {

void PZ_Logic::OnCreate() {
    _instance = Handle<PZ_Logic>(this);
    if (objStage) objStage->SetActive(false);
}

// objLevel is cleared whichever way the object is destroyed, so later calls cannot reach the
// outgoing level.
void PZ_Logic::RemoveLevel(bool atOnce) {
    if (SceneObject* level = objLevel.Get()) {
        if (atOnce) {
            DestroyImmediate(level);
        } else {
            Destroy(level);
        }
    }
    objLevel = nullptr;
}

bool PZ_Logic::InstantiateLevel(const char* what) {
    if (!prefab || !objStage) {
        Log::Error("{}: no level {} to put on the stage", what, prefab ? "stage" : "template");
        return false;
    }
    objLevel = Handle<SceneObject>(prefab->Instantiate(&objStage->transform()).Get());
    return true;
}

// An empty callback keeps the stored one, which is how ResetStageMain reattaches it to a new
// instance. A given callback is stored even when no level is there to receive it.
void PZ_Logic::RegisterFinishCallback(FinishCallback onFinish) {
    if (onFinish) onFinishCallback = std::move(onFinish);
    PZ_Level* level = objLevel ? objLevel->GetComponent<PZ_Level>() : nullptr;
    if (!level) {
        Log::Error("PZ_Logic.RegisterFinishCallback: no level on the stage");
        return;
    }
    level->actionLevelFinish = onFinishCallback;
}

// The template is loaded before any state changes, so an unknown id leaves the current level,
// template and callback as they were. Unlike RegisterFinishCallback, an empty callback here
// replaces the stored one.
void PZ_Logic::ShowStage(int id, FinishCallback onFinish) {
    Ref<Prefab> level = Resources::Load<Prefab>("Level/Level_" + std::to_string(id));
    if (!level) {
        Log::Error("PZ_Logic.ShowStage: no built-in level \"Level/Level_{}\"", id);
        return;
    }
    levelId = id;
    onFinishCallback = std::move(onFinish);
    prefab = level;
    // A level still on the stage makes way for the new one.
    RemoveLevel(true);
    if (!InstantiateLevel("PZ_Logic.ShowStage")) return;
    objStage->SetActive(true);
    if (auto* root = objLevel->GetComponent<PZ_Level>()) root->actionLevelFinish = onFinishCallback;
}

void PZ_Logic::ResetStage() {
    if (!prefab || !objStage) {
        Log::Error("PZ_Logic.ResetStage: no level to replay");
        return;
    }
    RemoveLevel(false);
    if (!InstantiateLevel("PZ_Logic.ResetStage")) return;
    objStage->SetActive(true);
    if (auto* root = objLevel->GetComponent<PZ_Level>()) root->actionLevelFinish = onFinishCallback;
}

// The template and callback are kept, so ResetStage can bring the level back after hiding.
void PZ_Logic::HideStage() {
    RemoveLevel(false);
    if (objStage) objStage->SetActive(false);
}

namespace {
// Must run after each instantiation, since a new instance arrives with the layers of its template.
void MoveToStageLayer(PZ_Logic& logic) {
    UITools::ResetTrueShader(logic.objLevel.Get());
    if (logic.objStage) UITools::SetAllLayer(logic.objStage->transform(), logic.objStage->layer());
}
}  // namespace

void MiniGameExpand::ShowStageMain(PZ_Logic& logic, int id, PZ_Logic::FinishCallback onFinish) {
    MiniGameLogic* host = MiniGameLogic::ins();
    // The work runs when LoadAssets calls back, by which time the controller may be gone, so a
    // handle is captured and checked.
    Handle<PZ_Logic> target(&logic);
    host->LoadAssets(Callback<void()>([target, id, onFinish] {
        PZ_Logic* logic = target.Get();
        if (!logic) return;
        logic->levelId = id;
        auto* bundle = GameVars::loader ? GameVars::loader->GetData_Obj<AssetBundle>(MiniGameLogic::LevelAsstesPath)
                                        : nullptr;
        if (!bundle) {
            Log::Error("PZ_Logic.ShowStageMain: \"{}\" is not loaded as a bundle", MiniGameLogic::LevelAsstesPath);
            return;
        }
        Ref<Prefab> level = bundle->LoadAsset<Prefab>("Level_" + std::to_string(id));
        if (!level) {
            // Dropping the template makes a later replay fail with a log entry instead of
            // restarting a different level.
            logic->prefab = nullptr;
            Log::Error("PZ_Logic.ShowStageMain: no level \"Level_{}\"", id);
            return;
        }
        logic->prefab = level;
        logic->RemoveLevel(true);
        if (!logic->InstantiateLevel("PZ_Logic.ShowStageMain")) return;
        // The callback is attached before the stage is switched on, so the level cannot become
        // active without it.
        logic->RegisterFinishCallback(onFinish);
        logic->objStage->SetActive(true);
        MoveToStageLayer(*logic);
        if (PZ_FrameManager* frames = PZ_FrameManager::Instance()) frames->showFrame<PZ_GameFrame>();
    }));
}

// Does not activate the stage, so it expects the level to be showing already.
void MiniGameExpand::ResetStageMain(PZ_Logic& logic) {
    if (!logic.prefab || !logic.objStage) {
        Log::Error("PZ_Logic.ResetStageMain: no level to replay");
        return;
    }
    logic.RemoveLevel(true);
    if (!logic.InstantiateLevel("PZ_Logic.ResetStageMain")) return;
    logic.RegisterFinishCallback(nullptr);
    MoveToStageLayer(logic);
}

}  // namespace mavo

/*
 * Switches screens and drives the stage controller: starting a level swaps the menus for the game
 * screen before the stage is filled, and leaving reverses that. The finish result comes back
 * through a callback and is only logged.
 */
#include "minigame/pz_game_manager.h"

#include "core/game_vars.h"
#include "minigame/pz_frames.h"
#include "minigame/pz_logic.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/camera.h"
#include "platform/runtime/log.h"
#include "platform/toolkit/ui_root.h"

namespace mavo {

void PZ_GameManager::OnStart() {
    if (PZ_FrameManager* frames = PZ_FrameManager::Instance()) frames->showFrame<PZ_MainFrame>();
}

void PZ_GameManager::GameStart(int id) {
    if (PZ_FrameManager* frames = PZ_FrameManager::Instance()) {
        frames->hideFrame<PZ_MainFrame>();
        frames->hideFrame<PZ_LevelFrame>();
        frames->showFrame<PZ_GameFrame>();
    }
    // The callback is stored by the stage and may outlive this object, so it holds a handle and
    // checks it instead of capturing this.
    Handle<PZ_GameManager> self(this);
    if (PZ_Logic* logic = PZ_Logic::Instance()) {
        logic->ShowStage(id, PZ_Logic::FinishCallback([self](bool won) {
            if (PZ_GameManager* game = self.Get()) game->GameFinish(won);
        }));
    }
}

void PZ_GameManager::GameExit() {
    if (PZ_FrameManager* frames = PZ_FrameManager::Instance()) {
        frames->showFrame<PZ_MainFrame>();
        frames->hideFrame<PZ_GameFrame>();
    }
    if (PZ_Logic* logic = PZ_Logic::Instance()) logic->HideStage();
}

void PZ_GameManager::GameFinish(bool isSuccess) { Log::Info(isSuccess ? "Success" : "Fail"); }

void PZ_CameraZoomBySize::OnStart() {
    auto* camera = GetComponent<Camera>();
    UIRoot* root = GameVars::uiRoot.Get();
    if (!camera || !root) return;
    const float h = static_cast<float>(root->activeHeight());
    if (h <= 0) return;
    // With devWidth 7.2 and an active height of 1280, 720 / 1280 * 2 is 1.125 and the size becomes
    // 6.4; a taller root gives a proportionally larger size.
    camera->orthographicSize = devWidth / ((720.0f / h) * 2);
}

}  // namespace mavo

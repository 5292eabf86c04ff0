/*
 * Stages a battle for presentation tests: a script makes the number fonts in a scratch folder, the
 * host boots with that folder among its sources, and cameras, timers and a loader are then created
 * and published through GameVars. The order in SetUp is binding, since media_ feeds Sources() and
 * sources_ has to be filled before the base boots. Scene time is clock_, which Step moves and
 * Preload leaves alone, so waiting for a bundle costs frames but no time.
 */
#include "show_world.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "assets/game_loader.h"
#include "battle/damage_tips_manager.h"
#include "core/game_vars.h"
#include "core/tick_utils.h"
#include "harness.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/toolkit/ui_camera.h"
#include "platform/toolkit/ui_root.h"
#include "platform/tween/tween_manager.h"

namespace mavo::testing {

namespace fs = std::filesystem;

std::vector<std::string> ShowWorld::Sources() const {
    return {"sample/base", media_.string(), "tests/battle/skills", "tests/battle/show"};
}

void ShowWorld::SetUp() {
    // The sample's number template with its fonts, made as `./dev run` makes the sample's media.
    media_ = mavo::testing::ScratchFolder("show");
    // A prefab left by an interrupted run would make copy_file below throw, as it refuses an
    // existing target.
    fs::remove_all(media_);
    const fs::path bundle = fs::path("UI") / "ModuleUI" / "SceneUI.bundle.mavo3d";
    const std::string tool = (SourceRoot() / "tools" / "damage_font.py").string();
    // copy_file creates no folders, so the bundle folder has to exist once the tool has run. A
    // failed assertion ends SetUp here, before the host boots.
    ASSERT_EQ(std::system(("python3 " + tool + " " + media_.string()).c_str()), 0);
    fs::copy_file(SourceRoot() / "sample" / "game" / bundle / "UIHurtDisplay.prefab",
                  media_ / bundle / "UIHurtDisplay.prefab");

    sources_ = Sources();
    BattleWorld::SetUp();
    // The lambda holds this, so TearDown takes the clock away before the fixture dies.
    Time::SetClock([this] { return clock_; });

    // The UI draws on its own layer through its own camera, over the scene.
    const int uiLayer = LayerMask::NameToLayer("UI");
    uiRoot_ = SceneObject::Create("UI Root");
    uiRoot_->SetLayer(uiLayer);
    GameVars::uiRoot = &uiRoot_->AddComponent<UIRoot>();
    Ref<SceneObject> uiCamera = SceneObject::Create("Camera");
    uiCamera->transform().SetParent(&uiRoot_->transform(), false);
    uiCamera_ = &uiCamera->AddComponent<Camera>();
    uiCamera->SetLayer(uiLayer);
    uiCamera_->orthographic = true;
    uiCamera_->orthographicSize = 1;
    uiCamera_->nearClipPlane = -10;
    uiCamera_->farClipPlane = 10;
    uiCamera_->depth = 10;
    uiCamera_->cullingMask = 1 << uiLayer;
    uiCamera_->clearFlags = CameraClearFlags::Depth;
    uiCamera->AddComponent<UICamera>();
    GameVars::uiCamera = uiCamera_;

    camera_ = SceneObject::Create("Main Camera");
    camera_->transform().SetPosition({0, 6, -10});
    camera_->transform().LookAt(Vector3::zero());
    mainCamera_ = &camera_->AddComponent<Camera>();
    // The complement of the UI camera's mask, so no layer is drawn by both: with the UI on layer 5
    // that camera's mask is 32, and this one has all bits but that.
    mainCamera_->cullingMask = ~(1 << uiLayer);
    GameVars::mainCamera = mainCamera_;
    Ref<SceneObject> fight = SceneObject::Create("FightCamera");
    fight->transform().SetParent(&camera_->transform(), false);
    GameVars::fightCamera = &fight->AddComponent<Camera>();
    GameVars::fightCamera->cullingMask = ~(1 << uiLayer);
    GameVars::fightCamera->clearFlags = CameraClearFlags::Depth;

    if (!GameVars::tickUtils) {
        timers_ = SceneObject::Create("TestTimers");
        GameVars::tickUtils = &timers_->AddComponent<TickUtils>();
    }
    GameLoader& loader = LoaderTools::CreateLoader<GameLoader>();
    loader.BaseUrl = game_->Package().string() + "/";
    GameVars::loader = Handle<GameLoader>(&loader);
    loader_ = &loader;
}

void ShowWorld::TearDown() {
    DamageTipsManager::Reset();
    DamageTipsManager::storyRunning = nullptr;
    TweenManager::SetTimeScale(1);
    Time::SetClock(nullptr);
    BattleWorld::TearDown();
    fs::remove_all(media_);
}

void ShowWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        clock_ += step_;
        Frames(1);
    }
}

bool ShowWorld::Preload(const std::string& item) {
    auto done = std::make_shared<bool>(false);
    // Success and failure both set the flag, so a failed load ends the wait early and IsLoadedData
    // tells the two apart. The flag is shared because a callback may still come after the loop
    // gives up at kLoadFrames.
    loader_->Load(std::vector<std::string>{item}, LoadDataItem::CompleteFn([done] { *done = true; }), {}, {},
                  LoadDataItem::ErrorFn([done](Ref<List<std::string>>) { *done = true; }));
    for (int frame = 0; !*done && frame < kLoadFrames; ++frame) Frames(1);
    return *done && loader_->IsLoadedData(item);
}

}  // namespace mavo::testing

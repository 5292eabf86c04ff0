// The skill preview as a developer opens it: the sample booted into its editor scene, the
// first line-up placed by the panel, and a skill played on it from a button.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "battle/fight_control.h"
#include "character/fight_character.h"
#include "debug/skill_control_ui.h"
#include "developer_scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/render_pipeline.h"
#include "platform/graphics/window.h"
#include "platform/runtime/log.h"
#include "platform/toolkit/ui_event_listener.h"
#include "scene/base_scene_logic.h"
#include "scene/main_city_module.h"
#include "scratch.h"

namespace mavo::testing {
namespace {

namespace fs = std::filesystem;

class SkillPreviewTest : public DeveloperScene {
protected:
    void SetUp() override {
        Boot("SkillPreview");
        if (HasFatalFailure()) return;
        SceneObject* object = SceneObject::Find("SkillPreview");
        ASSERT_TRUE(object);
        panel = object->GetComponent<SkillControlUI>();
        ASSERT_TRUE(panel);
    }
    /// Frames on the game clock, waiting on the wall clock too while bundles load.
    bool FramesUntil(const std::function<bool()>& done, int seconds = 20) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            game->Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    /// The map is entered off the main thread; the panel's own first line-up may come before
    /// it when frames run faster than the clock, so the test presses the button as a
    /// developer would.
    void ShowFirstLineUp() {
        ASSERT_TRUE(FramesUntil([] {
            return MainCityModule::instance &&
                   dynamic_cast<EditorSceneLogic*>(MainCityModule::instance->sceneLogic.Get());
        })) << "the editor scene enters its map";
        Click("btnArmy1");
        ASSERT_TRUE(FramesUntil([&] { return panel->CurArmyIndex() == 1 && SkillControlUI::OwnFighter(); }));
    }
    void Click(const std::string& name) {
        // Hidden buttons are still there: the panel shows them only once the camera has moved.
        Transform* found = panel->transform().Find(name);
        ASSERT_TRUE(found) << name;
        SceneObject* button = &found->sceneObject();
        UIEventListener::Get(*button).onClick(button);
    }

    SkillControlUI* panel = nullptr;
};

TEST_F(SkillPreviewTest, ALineUpButtonPlacesItsFightersAndASkillButtonPlaysItsSkill) {
    ShowFirstLineUp();

    // The buttons show 2 s after the camera started; the models load off the main thread.
    ASSERT_TRUE(FramesUntil([&] { return panel->btnSkill1 && panel->btnSkill1->activeSelf(); }));
    FramesUntil([] { return false; }, 2);
    Click("btnSkill1");
    EXPECT_EQ(CountLogLines(logs, LogLevel::Info, "FightData.playID : 1001"), 1);
    game->Frames(8);
    RenderPipeline::Instance().RenderFrame();
    const fs::path shot = mavo::testing::ProcessScratch() / "preview.png";
    ASSERT_TRUE(Window::current()->SaveScreenshot(shot.string()));
    if (const char* keep = std::getenv("MAVO_KEEP_SHOTS"))
        fs::copy_file(shot, fs::path(keep) / "skill_preview.png", fs::copy_options::overwrite_existing);
    fs::remove(shot);

    // The easy variant plays the second play id of the skill's row.
    EXPECT_FALSE(panel->spEasy) << "the scene's sprite starts the normal variant";
    Click("btnSkillType");
    EXPECT_TRUE(panel->spEasy);
    Click("btnSkill1");
    EXPECT_EQ(CountLogLines(logs, LogLevel::Info, "FightData.playID : 1002"), 1);
    EXPECT_EQ(CountLogLines(logs, LogLevel::Error, "当前"), 0) << "no missing fighter, skill or pause time";
}

TEST_F(SkillPreviewTest, ALineUpButtonBeyondTheLineUpsChangesNothing) {
    ShowFirstLineUp();
    Click("btnArmy2");
    EXPECT_EQ(panel->CurArmyIndex(), 2);
    Click("btnArmy5");
    EXPECT_EQ(panel->CurArmyIndex(), 2) << "the scene has two line-ups";
    EXPECT_EQ(CountLogLines(logs, LogLevel::Error, "数组越界"), 1);
}

}  // namespace
}  // namespace mavo::testing

// The sample's battle presentation demo, run as the tour runs it, with its numbers looked at
// in the drawn frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "battle/damage_tips.h"
#include "battle/damage_tips_manager.h"
#include "battle/fight_control.h"
#include "battle/shadow_thing.h"
#include "character/avatar_control_lite.h"
#include "character/fight_character.h"
#include "character/skeleton_movie.h"
#include "character/state_control.h"
#include "platform/content/image_data.h"
#include "platform/engine/scene.h"
#include "platform/graphics/render_pipeline.h"
#include "platform/graphics/window.h"
#include "platform/runtime/files.h"
#include "platform/tween/tween_manager.h"
#include "show_world.h"
#include "scratch.h"

namespace mavo::testing {
namespace {

namespace fs = std::filesystem;

class BattleShowDemo : public ShowWorld {
protected:
    void SetUp() override {
        // Sources() hands out models_, so the folder is made and filled before the base SetUp
        // runs. A fatal failure here also keeps the test body from running.
        models_ = mavo::testing::ScratchFolder("show-models");
        const std::string tool = (SourceRoot() / "tools" / "sample_models.py").string();
        ASSERT_EQ(std::system(("python3 " + tool + " " + models_.string()).c_str()), 0);
        ShowWorld::SetUp();
        Lua("CloseModule('HomeUI')");  // the started game's home screen would cover the fight
        ASSERT_TRUE(Preload("UI/ModuleUI/SceneUI.bundle.mavo3d"));
        const std::string source =
            files::ReadText(SourceRoot() / "sample/game/Lua/demos/battle_show.lua").value_or("");
        // An unreadable file was turned into empty text above, so this catches it as well as an
        // empty one.
        ASSERT_FALSE(source.empty());
        // The text goes into package.preload, where require finds it by name without looking for a
        // file. The [==[ brackets let the source hold ]] but not ]==]. On a syntax error
        // loadstring gives nil, and the require below fails.
        Lua("package.preload['demos.battle_show'] = loadstring([==[" + source + "]==], 'demos.battle_show')");
        Lua("Demo = require 'demos.battle_show'; Demo.Start()");
    }
    void TearDown() override {
        ShowWorld::TearDown();
        fs::remove_all(models_);
    }
    std::vector<std::string> Sources() const override {
        return {"sample/base", models_.string(), media_.string(), "sample/game", "tests/battle/skills"};
    }
    static int OnScreen() { return DamageTipsManager::ins().activeCount; }

    fs::path models_;
};

TEST_F(BattleShowDemo, TheStrikeShowsItsSplitHitsAsNumbersAtEitherSpeedAndAcrossAPause) {
    EXPECT_EQ(FightControl::GetFightRole(211)->stateControl->baseState & 4u, 4u) << "the stunned enemy";
    // Three hits each, 0.2 s apart from 0.2 s on: all six numbers show within 0.8 s.
    int seen = 0;
    // The highest count is kept, since numbers leave the screen while later ones arrive, and a
    // count taken after the loop could miss them.
    for (int i = 0; i < 30; ++i) {
        Step();
        seen = std::max(seen, OnScreen());
    }
    EXPECT_GE(seen, 2);
    Seconds(2);
    EXPECT_EQ(OnScreen(), 0);

    Lua("Demo.Strike(2)");  // double speed: the same hits in half the time
    int frames = 0;
    const int before = static_cast<int>(DamageTipsManager::ins().activeList.size());
    // The loop ends at the first frame whose count differs. The cap of 60 turns a number that
    // fails to come into a failed check below rather than a hang.
    while (OnScreen() == before && frames < 60) {
        Step();
        ++frames;
    }
    EXPECT_LE(frames, 5) << "the first hit is due at 0.1 s of frame time";

    Lua("Demo.Pause()");
    EXPECT_EQ(TweenManager::timeScale(), 0);
    Seconds(1.5);
    Lua("Demo.Resume()");
    EXPECT_EQ(TweenManager::timeScale(), 1) << "the numbers' pause is lifted";
    Seconds(2);
    EXPECT_EQ(OnScreen(), 0);
    Lua("GameSceneMgr.FightSpeed = 1");
}

TEST_F(BattleShowDemo, TheNumbersAreDrawnInTheirFontsColour) {
    Seconds(0.3);  // the first hits have come
    ASSERT_GT(OnScreen(), 0);
    RenderPipeline::Instance().RenderFrame();
    const fs::path shot = media_ / "numbers.png";
    ASSERT_TRUE(Window::current()->SaveScreenshot(shot.string()));
    // copy_file throws when the named folder is missing, so the folder must exist already; an
    // earlier picture in it is replaced.
    if (const char* keep = std::getenv("MAVO_KEEP_SHOTS"))
        fs::copy_file(shot, fs::path(keep) / "battle_numbers.png", fs::copy_options::overwrite_existing);
    auto bytes = files::Read(shot);
    ASSERT_TRUE(bytes);
    Ref<ImageData> image = DecodeImage(*bytes, shot.string());
    // The normal number is white with a dark rim, the critical one gold.
    int white = 0, gold = 0;
    const Bytes& p = image->pixels();
    // Four bytes a pixel, red first; testing i + 3 keeps an incomplete last pixel from being read
    // past the end.
    for (size_t i = 0; i + 3 < p.size(); i += 4) {
        const int r = p[i], g = p[i + 1], b = p[i + 2];
        if (r > 240 && g > 240 && b > 240) ++white;
        // Gold needs blue under 80 and white needs it over 240, so no pixel counts twice: 255,
        // 200, 40 is gold.
        if (r > 230 && g > 165 && g < 230 && b < 80) ++gold;
    }
    EXPECT_GT(white, 50);
    EXPECT_GT(gold, 50);
}

TEST_F(BattleShowDemo, TheStrikeCrossFadesToItsStandAndLeavesFadingAfterimages) {
    FightCharacter* hero = FightControl::GetFightRole(201);
    ASSERT_NE(hero, nullptr);
    auto* lite = dynamic_cast<AvatarControlLite*>(hero->avatarControl.Get());
    // The model may take many frames to load, so avatarMain is looked at afresh after each step.
    // The condition is asserted again after the loop, which also ends when the 300 steps run out.
    for (int i = 0; i < 300 && !(lite && lite->avatarMain && lite->avatarMain->isLoaded()); ++i) {
        Step();
    }
    ASSERT_TRUE(lite && lite->avatarMain && lite->avatarMain->isLoaded()) << "the model loads";
    Seconds(1.5);  // the first strike is over
    Lua("Demo.Strike(1)");
    Step();
    EXPECT_EQ(hero->curAnimationName(), "Attack");
    auto afterimages = [] {
        int count = 0;
        for (const Ref<SceneObject>& root : SceneManager::GetActiveScene().Roots()) {
            // The bool adds 1 or 0. Empty and destroyed roots are ruled out before GetComponent is
            // called on them.
            count += root && !root->IsDestroyed() && root->GetComponent<ShadowThing>() != nullptr;
        }
        return count;
    };
    Seconds(0.3);
    EXPECT_GE(afterimages(), 2) << "one every 0.1 s while the strike lunges";
    const float clip = hero->GetAnimationTime("Attack");
    ASSERT_GT(clip, 0);
    // 0.3 s of the strike has gone by, so this reaches 0.15 s past the clip, just after the change
    // due at 0.1 s past it. A clip of 0.8 s waits 0.65 s here, to 0.95 s, with the change due at
    // 0.9 s.
    Seconds(clip - 0.3 + 0.15);  // the record's section lasts 1.2 s, past the follow-up
    EXPECT_EQ(hero->curAnimationName(), "Stand") << "after the clip and 0.1 s more";
    Seconds(1);
    EXPECT_EQ(afterimages(), 0) << "each faded in 0.5 s and went";
}

}  // namespace
}  // namespace mavo::testing

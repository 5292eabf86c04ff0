// The plot animation events on the booted host: the straight mover and the clip sampler on
// their own carriers, timed by a real-time clock the test moves by hand.

#include <gtest/gtest.h>


#include "assets/game_loader.h"
#include "core/game_vars.h"
#include "harness.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/runtime/log.h"
#include "story/story_camera_move_ani_event.h"
#include "story/story_move_liner_ani_event.h"

namespace mavo::testing {
namespace {

// Plays the mover and the sampler on an actor under a stage parent and reads the actor's local
// position after chosen steps of time. After() moves now_ first and then runs one frame, so the
// plays see exactly the time a test gives them. Lines that the log sink receives at error level or
// above are kept in errors_, which the tests check and use to explain failures. A clip can be
// sampled only once LoadPlotBundle() has brought its bundle in.
class PlotEvents : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = std::make_unique<Harness>(std::vector<std::string>{"sample/base", "tests/story/content"});
        Time::SetClock([this] { return now_; });
        Log::SetSink([this](LogLevel level, const std::string& line) {
            if (level >= LogLevel::Error) errors_.push_back(line);
        });
        game_->Frames(2);
        parent_ = SceneObject::Create("Stage");
        actor_ = SceneObject::Create("Actor");
        actor_->transform().SetParent(&parent_->transform(), false);
    }
    // The sink and the clock hold this fixture by pointer, so both are taken out while it still
    // lives. The sink goes first, so what is logged while the game shuts down is not collected.
    void TearDown() override {
        Log::SetSink(nullptr);
        Time::SetClock(nullptr);
        game_.reset();
    }
    /// Moves the real-time clock, then runs one frame.
    void After(double seconds) {
        now_ += seconds;
        game_->Frames(1);
    }
    static bool Carrier(const char* name) { return SceneObject::Find(name) != nullptr; }
    void LoadPlotBundle() {
        // The host makes its loader once start-up has run; before that the test makes it.
        if (!GameVars::loader) {
            GameLoader& loader = LoaderTools::CreateLoader<GameLoader>();
            loader.BaseUrl = game_->Package().string() + "/";
            GameVars::loader = Handle<GameLoader>(&loader);
        }
        bool loaded = false;
        GameVars::loader->Load("StoryAni/StoryAni.mavo3d", [&] { loaded = true; });
        ASSERT_TRUE(FramesUntil(*game_, [&] { return loaded; })) << (errors_.empty() ? std::string("no error") : errors_.back());
    }

    std::unique_ptr<Harness> game_;
    double now_ = 100;
    std::vector<std::string> errors_;
    Ref<SceneObject> parent_, actor_;
};

TEST_F(PlotEvents, MoverSlidesOnRealTimeAndEndsOnceAtTheEnd) {
    int ends = 0;
    Time::SetTimeScale(0);  // real time, not game time
    // The path runs from (0, 0, 0) to (10, 0, -4) in 2 s: after 0.5 s a quarter of it is done, x
    // 2.5 and z -1. The next step brings the time to 2.5 s, and the actor is held at the end.
    int32_t id = StoryMoveLinerAniEvent::Play(0, 0, 0, 10, 0, -4, 2, &actor_->transform(), [&] { ++ends; });
    EXPECT_EQ(id, 2) << "the first mover of a run";
    EXPECT_TRUE(Carrier("AniMovePlayer"));
    After(0.5);
    EXPECT_NEAR(actor_->transform().localPosition().x, 2.5f, 1e-4f);
    EXPECT_NEAR(actor_->transform().localPosition().z, -1.0f, 1e-4f);
    After(2);
    EXPECT_EQ(actor_->transform().localPosition(), Vector3(10, 0, -4));
    EXPECT_EQ(ends, 1);
    game_->Frames(1);
    EXPECT_FALSE(Carrier("AniMovePlayer"));
    StoryMoveLinerAniEvent::Close(id);
    EXPECT_EQ(ends, 1) << "closing an ended play again";
    // The time scale is global and TearDown() does not reset it, so it is put back here.
    Time::SetTimeScale(1);

    int instant = 0;
    int32_t next =
        StoryMoveLinerAniEvent::Play({1, 1, 1}, {3, 3, 3}, 0, &actor_->transform(), [&] { ++instant; });
    EXPECT_EQ(next, 3);
    After(0);
    EXPECT_EQ(actor_->transform().localPosition(), Vector3(3, 3, 3)) << "no time: the end in the first frame";
    EXPECT_EQ(instant, 1);
    EXPECT_EQ(StoryMoveLinerAniEvent::Play(0, 0, 0, 1, 1, 1, 1, nullptr, nullptr), 0);
}

TEST_F(PlotEvents, MoverStopsWhenItsTargetLeavesItsParentAndCloseEndsItOnce) {
    int ends = 0;
    StoryMoveLinerAniEvent::Play(0, 0, 0, 10, 0, 0, 1, &actor_->transform(), [&] { ++ends; });
    After(0.2);
    // With false the local numbers are kept when the parent goes, so the position read next is the
    // spot the mover had reached, about x 2.
    actor_->transform().SetParent(nullptr, false);
    Vector3 where = actor_->transform().localPosition();
    After(0.2);
    EXPECT_EQ(actor_->transform().localPosition(), where) << "no end pose";
    EXPECT_EQ(ends, 1);

    actor_->transform().SetParent(&parent_->transform(), false);
    int closes = 0;
    int32_t id = StoryMoveLinerAniEvent::Play(0, 0, 0, 10, 0, 0, 1, &actor_->transform(), [&] { ++closes; });
    // This closes the play before a frame has run: the end callback fires in Close() itself, and
    // the actor, still where it was, shows that Play() did not set the start position.
    StoryMoveLinerAniEvent::Close(id);
    StoryMoveLinerAniEvent::Close(id);
    EXPECT_EQ(closes, 1);
    StoryMoveLinerAniEvent::Close(12345);  // unknown
    After(0.5);
    EXPECT_EQ(actor_->transform().localPosition(), where) << "a closed play moves nothing";

    // An end callback that closes its own play again does not run twice.
    int nested = 0;
    // The id is declared ahead because the callback reads it by reference; the callback first runs
    // in After(0), when the id from Play() is already stored.
    int32_t self = 0;
    self = StoryMoveLinerAniEvent::Play(0, 0, 0, 1, 0, 0, 0, &actor_->transform(), [&] {
        ++nested;
        StoryMoveLinerAniEvent::Close(self);
    });
    After(0);
    EXPECT_EQ(nested, 1);
}

TEST_F(PlotEvents, SamplerPosesTheTargetFromTheCachedPlotBundle) {
    EXPECT_EQ(StoryCameraMoveAniEvent::Play("Swing", &actor_->transform()), 0) << "bundle not in the cache";
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(
        errors_[0].find(
            "[Story Plot Camera Opreate] play file not found !! file://StoryAni/StoryAni.mavo3d/Swing.anim"),
        std::string::npos)
        << errors_[0];

    LoadPlotBundle();
    auto lens = SceneObject::Create("Lens");
    lens->transform().SetParent(&actor_->transform(), false);
    EXPECT_EQ(StoryCameraMoveAniEvent::Play("Missing", &actor_->transform()), 0);
    EXPECT_EQ(StoryCameraMoveAniEvent::Play("Swing", nullptr), 0);
    // The failed tries above took no id, so this play still gets number 2.
    int32_t id = StoryCameraMoveAniEvent::Play("Swing", &actor_->transform());
    EXPECT_EQ(id, 2) << "the first sampler of a run, counted apart from the movers";
    // At 0.25 s the clip has the actor at x 2.5 and its child Lens at y 1: one play poses the
    // target and what hangs below it.
    After(0.25);
    EXPECT_NEAR(actor_->transform().localPosition().x, 2.5f, 1e-3f);
    EXPECT_NEAR(lens->transform().localPosition().y, 1.0f, 1e-3f);
    After(5);
    EXPECT_NEAR(actor_->transform().localPosition().x, 10.0f, 1e-3f) << "the last pose";
    // The play has left the table by the end of the frame that finishes it, while its carrier is
    // looked for one frame later.
    EXPECT_EQ(StoryCameraMoveAniEvent::s_dicInst().count(id), 0u);
    game_->Frames(1);
    EXPECT_FALSE(Carrier("AniPlayer"));

    int32_t next = StoryCameraMoveAniEvent::Play("Swing", &actor_->transform());
    EXPECT_EQ(next, 3);
    // The position is cleared after Play(), so a later pose from the closed sampler would show as
    // a value other than zero.
    actor_->transform().SetLocalPosition(Vector3::zero());
    StoryCameraMoveAniEvent::Close(next);
    After(0.5);
    EXPECT_EQ(actor_->transform().localPosition(), Vector3::zero());
}

}  // namespace
}  // namespace mavo::testing

// The tweening library on a fixed clock of 1/8 s frames, driven through the frame loop.

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/time.h"
#include "platform/tween/tween_manager.h"

namespace mavo {
namespace {

// A power of two is exact in binary, so adding up frames brings no rounding error and times can be
// compared closely. Times passed to Run should be multiples of it.
constexpr double kStep = 0.125;

class TweenTest : public testing::Test {
protected:
    void SetUp() override {
        Time::SetFixedFrameStep(kStep);
        TweenManager::Instance();  // joins the frame loop
    }
    // The manager outlives the fixture, and tweens still running, such as the endless one in
    // LoopKinds, hold lambdas that point into it. They must be gone before the fixture is.
    void TearDown() override { TweenManager::KillAll(); }

    // Works in whole frames: Run(0.375) is three of them. Rounding instead of truncating keeps a
    // quotient just below a whole number from losing a frame.
    static void Run(double seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i) {
            FrameLoop::Instance().RunFrame(kStep);
        }
    }

    /// A float tween 0 -> `end` over `duration` seconds on `value`.
    Ref<Tweener> Number(float end, float duration, Ease ease = Ease::Linear) {
        // The getter is not just for show: the start value comes from it when the tween starts,
        // not when it is created. Linear replaces the default OutQuad, so halfway through the time
        // means halfway through the distance.
        auto tween = TweenManager::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
        tween->SetEase(ease);
        return tween;
    }

    float value = 0;
};

TEST(Ease, KnownPointsAndEnds) {
    // The expected values follow from the curve formulas: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125,
    // InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2, and InExpo at 0.5 is 2^-5 = 0.03125. Unset gives
    // 0.75, the same as OutQuad.
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.5f, 0.5f},      {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuint, 0.5f, 0.03125f}, {Ease::InOutQuint, 0.25f, 0.015625f}, {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 0.29289322f}, {Ease::InOutSine, 0.5f, 0.5f},  {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InCirc, 0.6f, 0.2f},   {Ease::Unset, 0.5f, 0.75f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
    }
    // Walks the enum by number from Linear to InOutBounce, so a curve placed between them is
    // covered without a new table row.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0), 0, 1e-5f) << e;
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1), 1, 1e-5f) << e;
    }
    // Back curves swing out of [0, 1] on the way.
    EXPECT_LT(EaseValue(Ease::InBack, 0.3f), 0);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1);
}

TEST_F(TweenTest, DefaultEaseIsQuadraticOutAndCompletionKills) {
    int completed = 0;
    auto tween = TweenManager::To([this] { return value; }, [this](float v) { value = v; }, 8, 1);
    tween->OnComplete([&] { ++completed; });
    EXPECT_EQ(tween->ease(), Ease::OutQuad);
    Run(0.5);
    // OutQuad at half time is 1 - 0.5^2 = 0.75, and 0.75 * 8 = 6.
    EXPECT_FLOAT_EQ(value, 6);
    // Runs half a second past the end: the value must stop at 8 and the completion callback must
    // not repeat.
    Run(1);
    EXPECT_FLOAT_EQ(value, 8);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(TweenManager::TotalPlayingTweens(), 0);
}

TEST_F(TweenTest, ColourAndAlphaThroughGetterAndSetter) {
    Color tint(1, 0, 0, 1), label(0.2f, 0.4f, 0.6f, 1);
    TweenManager::ToColor([&] { return tint; }, [&](Color c) { tint = c; }, Color(0, 0, 1, 0.5f), 1)
        ->SetEase(Ease::Linear);
    TweenManager::ToAlpha([&] { return label; }, [&](Color c) { label = c; }, 0, 0.5f)->SetEase(Ease::Linear);
    // A quarter of the first tween but half of the fade. Tint alpha goes from 1 towards 0.5, so it
    // stands at 1 - 0.25 * 0.5 = 0.875.
    Run(0.25);
    EXPECT_FLOAT_EQ(tint.r, 0.75f);
    EXPECT_FLOAT_EQ(tint.b, 0.25f);
    EXPECT_FLOAT_EQ(tint.a, 0.875f);
    EXPECT_FLOAT_EQ(label.a, 0.5f);
    EXPECT_FLOAT_EQ(label.g, 0.4f);  // a fade keeps the colour
    Run(1);
    EXPECT_EQ(tint, Color(0, 0, 1, 0.5f));
    EXPECT_EQ(label, Color(0.2f, 0.4f, 0.6f, 0));
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    int starts = 0;
    auto tween = Number(10, 1);
    tween->SetDelay(0.5f).OnStart([&] { ++starts; });
    Run(0.375);
    value = 2;  // changed while the tween waits: it starts from here
    EXPECT_EQ(starts, 0);
    // The fourth frame completes the 0.5 s delay, and the tween starts in that same frame.
    Run(0.125);
    EXPECT_EQ(starts, 1);
    Run(0.5);
    // Halfway from 2 to 10 is 6; a start value read at creation would give 5. Elapsed leaves the
    // delay out, so it is 0.5 and not 1.
    EXPECT_FLOAT_EQ(value, 6);
    EXPECT_FLOAT_EQ(tween->Elapsed(), 0.5f);
}

TEST_F(TweenTest, LoopKinds) {
    // At 1.5 s the second loop is half done. Restart and Yoyo both stand at 5 there, so the check
    // at 1.75 s tells them apart. Incremental adds 10 per loop and is between 10 and 20. Three
    // Yoyo loops end on a forward run, hence 10.
    struct Case {
        LoopType type;
        float at1_5, atEnd;
    } cases[] = {{LoopType::Restart, 5, 10}, {LoopType::Yoyo, 5, 10}, {LoopType::Incremental, 15, 30}};
    for (const auto& c : cases) {
        value = 0;
        auto tween = Number(10, 1);
        tween->SetLoops(3, c.type);
        Run(1.5);
        EXPECT_FLOAT_EQ(value, c.at1_5) << static_cast<int>(c.type);
        Run(0.25);
        if (c.type == LoopType::Yoyo) {
            EXPECT_FLOAT_EQ(value, 2.5f);  // still on its way back
        }
        EXPECT_EQ(tween->CompletedLoops(), 1);
        Run(2);
        EXPECT_FLOAT_EQ(value, c.atEnd) << static_cast<int>(c.type);
        EXPECT_FALSE(tween->IsActive());
    }
    // Endless loops never complete.
    value = 0;
    auto endless = Number(10, 1);
    endless->SetLoops(-1, LoopType::Yoyo);
    // Ten loops are complete, so the eleventh runs forwards and is at its middle.
    Run(10.5);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_TRUE(endless->IsPlaying());
}

TEST_F(TweenTest, SequencePlacesItemsByAppendJoinInsertAndPrepend) {
    float a = 0, b = 0, c = 0;
    std::vector<std::pair<std::string, float>> calls;
    // The getter and setter stay bound to the caller's variable, which therefore has to outlive
    // the tween.
    auto number = [](float& v, float end, float duration) {
        auto t = TweenManager::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration);
        t->SetEase(Ease::Linear);
        return t;
    };
    auto seq = TweenManager::CreateSequence();
    // Join starts together with the item appended last, not after it. Prepend comes last in the
    // chain and pushes the appended items back by its own second, which gives 1 + 1 + 0.5 + 1 =
    // 3.5 s in all.
    seq->Append(*number(a, 1, 1))                       // 1 .. 2 after the prepend
        .AppendInterval(0.5f)
        .Append(*number(b, 1, 1))                       // 2.5 .. 3.5
        .Join(*number(c, 1, 0.5f))                      // 2.5 .. 3
        .AppendCallback([&] { calls.emplace_back("end", Time::time()); })
        .InsertCallback(0.25f, [&] { calls.emplace_back("early", Time::time()); })
        .Prepend(*number(c, -1, 1));                    // 0 .. 1, the same value as the join
    EXPECT_FLOAT_EQ(seq->Duration(), 3.5f);
    Run(0.5);
    EXPECT_FLOAT_EQ(c, -0.5f);
    EXPECT_FLOAT_EQ(a, 0);
    Run(1);  // 1.5
    EXPECT_FLOAT_EQ(c, -1);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_TRUE(calls.size() == 1 && calls[0].first == "early");
    // Both b and the join are 0.25 s in. The join goes from -1 to 1 in 0.5 s, so c is at 0; had
    // its start been read when it was created, c would be 0.5.
    Run(1.25);  // 2.75: the join starts from where the prepended tween left the value
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0.25f);
    EXPECT_FLOAT_EQ(c, 0);
    Run(1);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_FLOAT_EQ(c, 1);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].first, "end");
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenTest, SequenceOfMoveScaleAndTimedCallback) {
    // A floating number: rise and shrink together, start fading at 0.3 s.
    auto object = SceneObject::Create("number");
    Transform& t = object->transform();
    t.SetLocalPosition({0, 80, 0});
    t.SetLocalScale({1.5f, 1.5f, 1.5f});
    // -1 marks a callback that has not run, since 0 would be a valid time.
    float fadeStartedAt = -1;
    auto seq = TweenManager::CreateSequence();
    seq->Append(TweenManager::LocalMoveY(t, 125, 0.5f)->SetEase(Ease::InQuint));
    // Placed at 0, it runs alongside the move instead of after it.
    seq->Insert(0, TweenManager::ScaleUniform(t, 0.5f, 0.5f)->SetEase(Ease::InOutQuint));
    seq->InsertCallback(0.25f, [&] { fadeStartedAt = Time::time(); });
    // No target was set on the sequence; it reports the transform its items work on.
    EXPECT_EQ(seq->target(), &t);
    Run(0.25);
    EXPECT_FLOAT_EQ(fadeStartedAt, 0.25f);
    // InQuint at half time is 0.03125, so y is 80 + 45 * 0.03125 = 81.40625. The scale covers a
    // distance of 1 downwards and has done half of it, which leaves 1.0.
    EXPECT_NEAR(t.localPosition().y, 80 + 45 * EaseValue(Ease::InQuint, 0.5f), 1e-4f);
    EXPECT_NEAR(t.localScale().x, 1.5f - EaseValue(Ease::InOutQuint, 0.5f), 1e-5f);
    Run(0.5);
    EXPECT_FLOAT_EQ(t.localPosition().y, 125);
    EXPECT_FLOAT_EQ(t.localScale().z, 0.5f);
}

TEST_F(TweenTest, YoyoSequenceReplaysCallbacksOnlyForwards) {
    int calls = 0;
    auto seq = TweenManager::CreateSequence();
    seq->Append(*Number(4, 1)).InsertCallback(0.5f, [&] { ++calls; }).SetLoops(2, LoopType::Yoyo);
    // The second loop is halfway back, so the value is 2 again. The callback's place at 0.5 s was
    // passed forwards once; reaching it backwards must not count.
    Run(1.5);
    EXPECT_FLOAT_EQ(value, 2);
    EXPECT_EQ(calls, 1);
    Run(0.5);
    EXPECT_FLOAT_EQ(value, 0);
    auto restart = TweenManager::CreateSequence();
    value = 0;
    restart->Append(*Number(4, 1)).InsertCallback(0, [&] { ++calls; }).SetLoops(2, LoopType::Restart);
    Run(1.25);
    EXPECT_FLOAT_EQ(value, 1);
    // One call from the yoyo sequence plus one for each of the two runs begun here.
    EXPECT_EQ(calls, 3);  // the callback at the start runs for each run
}

TEST_F(TweenTest, TimeScalesAndIndependentUpdate) {
    float real = 0;
    auto scaled = Number(10, 1);
    auto independent = TweenManager::To([&] { return real; }, [&](float v) { real = v; }, 10, 1);
    // SetUpdate(true) detaches the tween from the Time scale, so it goes on while that scale is 0.
    independent->SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0);
    Run(0.5);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FLOAT_EQ(real, 5);
    Time::SetTimeScale(1);
    TweenManager::SetTimeScale(0);  // the library's own scale freezes both
    Run(0.25);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FLOAT_EQ(real, 5);
    TweenManager::SetTimeScale(1);
    // The tween's own factor doubles its pace: 0.25 s counts as 0.5 s and moves it to 5, while the
    // other advances by 2.5 to 7.5.
    scaled->timeScale = 2;
    Run(0.25);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_FLOAT_EQ(real, 7.5f);
    TweenManager::PauseAll();
    Run(0.25);
    EXPECT_FLOAT_EQ(value, 5);
    // Returns how many tweens it resumed. Both are still unfinished and were paused by PauseAll.
    EXPECT_EQ(TweenManager::PlayAll(), 2);
    Run(0.25);
    EXPECT_FLOAT_EQ(value, 10);
}

TEST_F(TweenTest, KillCompleteGotoAndRestart) {
    int completed = 0, killed = 0;
    auto tween = Number(10, 1);
    tween->OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    Run(0.25);
    // Kill(false) leaves the value where it is and runs only the kill callback.
    tween->Kill(false);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    tween->Kill(true);  // already dead: nothing more
    EXPECT_EQ(killed, 1);

    auto second = Number(20, 1);
    second->OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    Run(0.25);
    // Kill(true) first jumps to the end value and completes, so both callbacks run once, without
    // another frame.
    second->Kill(true);
    EXPECT_FLOAT_EQ(value, 20);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 2);

    value = 0;
    auto third = Number(8, 1);
    third->SetAutoKill(false);
    // Goto applies the value at once, 0.75 * 8 = 6, and leaves the tween paused, which is why the
    // frames run next do not move it.
    third->Goto(0.75f);
    EXPECT_FLOAT_EQ(value, 6);
    EXPECT_FALSE(third->IsPlaying());
    Run(0.25);
    EXPECT_FLOAT_EQ(value, 6);
    third->Complete();
    EXPECT_FLOAT_EQ(value, 8);
    EXPECT_TRUE(third->IsActive());  // kept: auto-kill is off
    // Rewinds to the start value of 0 and plays again, although the tween had been paused and
    // completed. This works only because auto-kill is off.
    third->Restart();
    EXPECT_FLOAT_EQ(value, 0);
    Run(0.5);
    EXPECT_FLOAT_EQ(value, 4);
    // The third tween is still active and was given no target, yet null must not match it.
    EXPECT_EQ(TweenManager::Kill(nullptr), 0);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensQuietly) {
    auto object = SceneObject::Create("mover");
    Transform& t = object->transform();
    int calls = 0;
    auto move = TweenManager::Move(t, {10, 0, 0}, 1);
    move->OnComplete([&] { ++calls; }).OnKill([&] { ++calls; }).OnUpdate([&] { ++calls; });
    auto seq = TweenManager::CreateSequence();
    seq->Append(TweenManager::LocalMoveY(t, 5, 1)->SetEase(Ease::Linear));
    seq->AppendCallback([&] { calls += 100; });
    // Two frames, so two update calls. The sequence's callback adds 100 instead of 1, so the total
    // would show which callback had run.
    Run(0.25);
    EXPECT_EQ(calls, 2);  // two updates so far
    DestroyImmediate(object.Get());
    // Goes well past the one second both tweens would have needed, so a completion, kill or
    // sequence callback that still ran would change the count.
    Run(1.5);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(move->IsActive());
    EXPECT_FALSE(seq->IsActive());
    EXPECT_EQ(TweenManager::TotalPlayingTweens(), 0);
    // Killing by a live target finds only its own tweens.
    auto other = SceneObject::Create("other");
    TweenManager::Scale(other->transform(), {2, 2, 2}, 1);
    // This tween works through lambdas and has no target, so killing by the other object's
    // transform must leave it playing.
    Number(1, 1);
    EXPECT_EQ(TweenManager::Kill(&other->transform()), 1);
    EXPECT_EQ(TweenManager::TotalPlayingTweens(), 1);
}

TEST_F(TweenTest, PathsAndRotations) {
    auto object = SceneObject::Create("walker");
    Transform& t = object->transform();
    // The path begins at the object's present position, so the curve runs through (0,0,0), (1,1,0)
    // and (2,0,0).
    TweenManager::Path(t, {{1, 1, 0}, {2, 0, 0}}, 1, PathType::CatmullRom, 20)->SetEase(Ease::Linear);
    Run(0.5);
    // The curve is symmetric, so half its length lies at the middle way point.
    EXPECT_NEAR(t.position().x, 1, 1e-3f);
    EXPECT_NEAR(t.position().y, 1, 1e-3f);
    Run(0.5);
    EXPECT_NEAR(t.position().x, 2, 1e-5f);

    t.SetLocalPosition({0, 0, 0});
    // The legs are 1 and 3 long, 4 in all. Dividing the time equally between the legs would give
    // 0.5 after a quarter second instead of 1.
    TweenManager::LocalPath(t, {{0, 0, 1}, {0, 0, 4}}, 1)->SetEase(Ease::Linear);
    Run(0.25);  // constant speed: a quarter of the way is 1 along z
    EXPECT_NEAR(t.localPosition().z, 1, 1e-5f);
    Run(0.75);

    t.SetRotation(Quaternion::Euler(0, 350, 0));
    // From 350 to 30 the short way is 40 degrees, so a quarter of it is 10 and lands on 360, which
    // reads as 0.
    TweenManager::Rotate(t, {0, 30, 0}, 1)->SetEase(Ease::Linear);  // the short way, through 0
    Run(0.25);
    EXPECT_NEAR(t.eulerAngles().y, 0, 1e-2f);
    Run(0.75);
    // Starts at the 30 degrees left by the previous tween and makes a full turn to 390; half of it
    // is 30 + 180 = 210. As a plain orientation 390 equals 30, so the short way would not move at
    // all.
    TweenManager::LocalRotate(t, {0, 390, 0}, 1, RotateMode::FastBeyond360)->SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_NEAR(t.localEulerAngles().y, 210, 1e-2f);
}

}  // namespace
}  // namespace mavo

// Frame timers: ids, time bases, repetition, cancellation during a pass, pause, and a
// failing callback that must not starve the others.

#include "core/tick_utils.h"

#include "core_fixture.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/log.h"

namespace mavo::testing {
namespace {

class TickTest : public CoreTest {
protected:
    TickUtils* tick = nullptr;

    void SetUp() override {
        CoreTest::SetUp();
        tick = &SceneObject::Create("timers")->AddComponent<TickUtils>();
    }
    std::vector<std::string> fired;

    TickUtils::TimerFn Note(std::string what) {
        return [this, what](const Value& param) { fired.push_back(what + (param.IsNull() ? "" : "=" + param.ToString())); };
    }
};

TEST_F(TickTest, IdsStartAtElevenAndAOneShotFiresOnceWithItsArgument) {
    EXPECT_EQ(tick->SetTimeOut(0.05f, Note("a"), Value(7)), 11u);
    EXPECT_EQ(tick->SetInterval(10, Note("b")), 12u);
    Frames(3);
    EXPECT_EQ(fired, (std::vector<std::string>{"a=7"}));
    tick->ClearForId(11);  // already fired: nothing happens
    tick->ClearForId(999);
    ASSERT_EQ(tick->itemList().size(), 1u);
    EXPECT_EQ(tick->itemList()[0]->Id, 12u);
    EXPECT_EQ(tick->PooledCount(), 1u);  // the finished item waits for reuse
}

TEST_F(TickTest, EachTimeBaseCountsItsOwnWayAtHalfSpeed) {
    struct Case {
        const char* name;
        float delay;
        bool useScale, useFrame;
        int firesOnFrame;  // frames of 0.1 real seconds
    };
    const Case cases[] = {
        {"real", 1.0f, false, false, 10},   // d / s per frame: real seconds
        {"scaled", 1.0f, true, false, 20},  // game seconds run at half speed
        {"frames", 3.0f, false, true, 3},
        {"frames win over scale", 3.0f, true, true, 3},
    };
    Time::SetTimeScale(0.5f);
    std::vector<int> firedOn(std::size(cases), 0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        tick->SetTimeOut(c.delay, [&firedOn, i](const Value&) { firedOn[i] = Time::frameCount(); }, {}, c.useScale, c.useFrame);
    }
    const int start = Time::frameCount();
    Frames(25, 0.1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        // A float sum of 0.1 steps may land a hair above the delay, so allow one frame late.
        EXPECT_NEAR(firedOn[i] - start, cases[i].firesOnFrame, 1) << cases[i].name;
        EXPECT_GE(firedOn[i] - start, cases[i].firesOnFrame) << cases[i].name;
    }
    EXPECT_TRUE(tick->itemList().empty());
}

TEST_F(TickTest, NothingMovesWhileTimeScaleIsZero) {
    tick->SetTimeOut(0.01f, Note("real"));
    tick->SetTimeOut(1, Note("frame"), {}, false, true);
    Time::SetTimeScale(0);
    Frames(10);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(tick->itemList()[0]->curTime, 0.01f);
    Time::SetTimeScale(1);
    Frames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"real", "frame"}));
}

TEST_F(TickTest, ARepeatingTimerFiresAtMostOnceAFrameAndStartsAFreshPeriod) {
    tick->SetInterval(0.1f, Note("tick"));
    Frames(1, 0.35);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_FLOAT_EQ(tick->itemList()[0]->curTime, 0.1f);
    Frames(2, 0.05);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(TickTest, TimersMadeOrCancelledInsideAPassTakeEffectNextFrame) {
    uint32_t self = 0, later = 0;
    self = tick->SetInterval(0.01f, [&](const Value&) {
        fired.push_back("self");
        tick->ClearForId(self);   // itself: removed at the next pass
        tick->ClearForId(later);  // a later timer: skipped from now on
        tick->SetTimeOut(0, Note("child"));
        EXPECT_TRUE(tick->isLock);
    });
    later = tick->SetInterval(0.01f, Note("later"));
    Frames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"self"}));
    EXPECT_EQ(tick->itemList().size(), 2u);  // itself marked, the later one already dropped, the child new
    EXPECT_FALSE(tick->isLock);
    Frames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"self", "child"}));
    EXPECT_TRUE(tick->itemList().empty());
}

TEST_F(TickTest, AFailingCallbackIsReportedAndTreatedAsIfItHadReturned) {
    int failures = 0;
    const int errorsBefore = Log::Count(LogLevel::Exception);
    tick->SetTimeOut(0.01f, [&](const Value&) {
        ++failures;
        throw std::runtime_error("once broken");
    });
    tick->SetInterval(0.01f, [&](const Value&) {
        ++failures;
        throw std::runtime_error("always broken");
    });
    tick->SetInterval(0.01f, Note("healthy"));
    Frames(3);
    EXPECT_EQ(failures, 1 + 3);  // the one-shot retired, the repeating one re-armed each frame
    EXPECT_EQ(fired, (std::vector<std::string>{"healthy", "healthy", "healthy"}));
    EXPECT_EQ(tick->itemList().size(), 2u);
    EXPECT_FALSE(tick->isLock);
    EXPECT_EQ(Log::Count(LogLevel::Exception) - errorsBefore, 4);
    // Cancelling outside a pass removes at once, so the lock was really released.
    tick->ClearForId(12);
    EXPECT_EQ(tick->itemList().size(), 1u);
}

TEST_F(TickTest, ACallbackMayDestroyTheServiceItRunsOn) {
    Ref<TickUtils> keep(tick);  // to look at it after the frame freed it
    tick->SetTimeOut(0.01f, [&](const Value&) { DestroyImmediate(&tick->sceneObject()); });
    tick->SetTimeOut(0.01f, Note("after"));
    Frames(2);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(tick->itemList().empty());
}

}  // namespace
}  // namespace mavo::testing

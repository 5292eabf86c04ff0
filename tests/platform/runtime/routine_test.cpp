/*
 * Drives coroutine routines by hand, one simulated frame at a time, and checks when they resume
 * and what ends them. StartRoutine runs a body up to its first wait; after that it moves only when
 * Frame ticks the shared runner. Bodies append to a list of steps, so a test can compare the exact
 * order. The runner is shared by the whole process, which is why the fixture resets it after each
 * test and never turns its clock back.
 */
#include <gtest/gtest.h>

#include "platform/runtime/async_operation.h"
#include "platform/runtime/log.h"
#include "platform/runtime/routine.h"
#include "test_objects.h"

namespace mavo {
namespace {

using testing::SceneThing;

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetSink([this](LogLevel level, const std::string& line) {
            // Keeps just exception lines, so other log output cannot upset the counts.
            if (level == LogLevel::Exception) exceptions.push_back(line);
        });
    }
    void TearDown() override {
        // Routines a test left waiting must not resume in the next one, where the locals they
        // refer to no longer exist.
        RoutineRunner::Instance().Reset();
        Log::SetSink(nullptr);
    }
    // One frame of the loop: routines after the updates, end-of-frame ones after drawing.
    void Frame(double dt = 0.1) {
        time += dt;
        // Both clocks get the same value, so these tests do not tell them apart.
        RoutineRunner::Instance().Tick(time, time);
        RoutineRunner::Instance().TickEndOfFrame();
    }

    // The runner's clock only moves forward, also from one test to the next in one process.
    static inline double time = 0;
    std::vector<std::string> steps;
    std::vector<std::string> exceptions;
};

TEST_F(RoutineTest, RunsToItsFirstWaitInsideStartThenOncePerFrame) {
    // The lambda needs a name: a coroutine reaches its captures through the closure object, which
    // therefore has to outlive every resume. A temporary lambda would be gone after the first
    // wait.
    auto body = [this]() -> Routine {
        steps.push_back("start");
        co_await NextFrame();
        steps.push_back("frame 1");
        co_await NextFrame();
        steps.push_back("frame 2");
    };
    auto state = StartRoutine(nullptr, body());
    EXPECT_EQ(steps, (std::vector<std::string>{"start"}));
    Frame();
    EXPECT_EQ(steps.back(), "frame 1");
    Frame();
    EXPECT_EQ(steps.back(), "frame 2");
    // The returned state stays readable after the runner has dropped the finished routine.
    EXPECT_TRUE(state->IsDone());
    EXPECT_EQ(RoutineRunner::Instance().Count(), 0u);
}

TEST_F(RoutineTest, EachWaitKindResumesWhenDue) {
    Ref<AsyncOperation> operation = Make<AsyncOperation>();
    bool flag = false;
    std::vector<std::string> order;
    auto body = [&]() -> Routine {
        co_await EndOfFrame();
        order.push_back("end of frame");
        // With frames of 0.1 s the wait is still short at 0.2 and is over at 0.3, the first frame
        // past 0.25.
        co_await WaitSeconds{0.25f};
        order.push_back("seconds");
        co_await WaitUntil{[&] { return flag; }};
        order.push_back("until");
        co_await operation;
        order.push_back("operation");
    };
    StartRoutine(nullptr, body());
    RoutineRunner::Instance().TickEndOfFrame();  // the end of the frame it started in
    EXPECT_EQ(order.size(), 1u);
    Frame();  // 0.1 s after the wait began
    Frame();  // 0.2 s
    EXPECT_EQ(order.size(), 1u);
    Frame();  // 0.3 s
    EXPECT_EQ(order.back(), "seconds");
    // The flag is still false, so this frame must add nothing.
    Frame();
    EXPECT_EQ(order.size(), 2u);
    flag = true;
    Frame();
    EXPECT_EQ(order.back(), "until");
    // The operation is not complete yet, so the count stays at three.
    Frame();
    EXPECT_EQ(order.size(), 3u);
    operation->Complete();
    Frame();
    EXPECT_EQ(order.back(), "operation");
}

TEST_F(RoutineTest, WaitsForAnInnerRoutineAndContinuesInTheFrameItEnds) {
    auto inner = [this](int frames) -> Routine {
        steps.push_back("inner start");
        for (int i = 0; i < frames; ++i) co_await NextFrame();
        steps.push_back("inner end");
    };
    auto outer = [&]() -> Routine {
        co_await inner(0);  // ends at once: the outer goes straight on
        steps.push_back("after quick");
        co_await inner(2);
        steps.push_back("after slow");
    };
    StartRoutine(nullptr, outer());
    // With zero frames the inner routine ends without waiting, so the outer one reaches its second
    // inner routine before StartRoutine returns.
    EXPECT_EQ(steps, (std::vector<std::string>{"inner start", "inner end", "after quick", "inner start"}));
    Frame();
    // The first frame uses up one of the inner routine's two waits and records nothing.
    EXPECT_EQ(steps.size(), 4u);
    Frame();
    EXPECT_EQ(steps.back(), "after slow");
    EXPECT_EQ(RoutineRunner::Instance().Count(), 0u);
}

TEST_F(RoutineTest, DiesWithItsOwnerInnerRoutinesToo) {
    Ref<SceneThing> owner = Make<SceneThing>();
    auto inner = [this]() -> Routine {
        // The loop has no end of its own, so only the owner's destruction can stop it.
        for (;;) {
            co_await NextFrame();
            steps.push_back("inner");
        }
    };
    auto outer = [&]() -> Routine {
        co_await inner();
        steps.push_back("outer after inner");
    };
    StartRoutine(owner.Get(), outer());
    Frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"inner"}));
    owner->Destroy();
    Frame();
    Frame();
    // Ending the inner routine this way must not wake the outer one, or its step would show up
    // here.
    EXPECT_EQ(steps.size(), 1u);
    EXPECT_EQ(RoutineRunner::Instance().Count(), 0u);
}

TEST_F(RoutineTest, StopAllEndsOnlyThatOwnersRoutines) {
    Ref<SceneThing> a = Make<SceneThing>(), b = Make<SceneThing>();
    // The name is taken by value because coroutine parameters are copied into the coroutine's
    // frame and so survive the waits.
    auto ticker = [this](std::string name) -> Routine {
        for (;;) {
            co_await NextFrame();
            steps.push_back(name);
        }
    };
    StartRoutine(a.Get(), ticker("a"));
    StartRoutine(b.Get(), ticker("b"));
    // Both routines sit at their first wait here, so a is stopped before it records anything.
    RoutineRunner::Instance().StopAll(a.Get());
    Frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"b"}));
}

TEST_F(RoutineTest, AnExceptionIsLoggedAndEndsOnlyThatRoutine) {
    auto failing = [this]() -> Routine {
        co_await NextFrame();
        steps.push_back("failing");
        throw std::runtime_error("boom");
    };
    auto healthy = [this]() -> Routine {
        for (int i = 0; i < 2; ++i) {
            co_await NextFrame();
            steps.push_back("healthy");
        }
    };
    // An inner routine that fails ends; the routine waiting for it goes on.
    auto waiting = [&]() -> Routine {
        co_await failing();
        steps.push_back("after inner failure");
    };
    StartRoutine(nullptr, failing());
    StartRoutine(nullptr, healthy());
    StartRoutine(nullptr, waiting());
    Frame();
    Frame();
    // Routines resume in the order they were started. Frame one gives failing, healthy, then the
    // inner failing with its waiting routine right behind it; frame two has only healthy left.
    EXPECT_EQ(steps, (std::vector<std::string>{"failing", "healthy", "failing", "after inner failure", "healthy"}));
    // The failing body runs twice, once by itself and once as the inner routine, and each run logs
    // its own exception.
    ASSERT_EQ(exceptions.size(), 2u);
    EXPECT_NE(exceptions[0].find("boom"), std::string::npos);
    EXPECT_EQ(RoutineRunner::Instance().Count(), 0u);
}

TEST_F(RoutineTest, AStopFromInsideTheRoutineEndsItAtItsNextWait) {
    Ref<RoutineState> self;
    auto body = [&]() -> Routine {
        co_await NextFrame();
        // A running body cannot be cut off in the middle, so the step after Stop is still
        // recorded. The first wait above also ensures that self has been assigned by now.
        self->Stop();
        steps.push_back("after stop");
        co_await NextFrame();
        steps.push_back("never");
    };
    self = StartRoutine(nullptr, body());
    Frame();
    Frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"after stop"}));
    EXPECT_TRUE(self->IsDone());
}

TEST_F(RoutineTest, ARoutineNeverStartedFreesItsFrame) {
    Ref<testing::Counted> kept = Make<testing::Counted>();
    {
        auto body = [](Ref<testing::Counted> held) -> Routine { co_await NextFrame(); };
        Routine unused = body(kept);
        // Calling the lambda copies the argument into the coroutine's frame even though the body
        // never runs. Destroying the Routine has to destroy that frame, or the count would stay at
        // 2.
        EXPECT_EQ(kept->RefCount(), 2);
    }
    EXPECT_EQ(kept->RefCount(), 1);
}

}  // namespace
}  // namespace mavo

// Lockstep: background work asked for before a drain is done by it, and its reports come in the
// order the work was asked for, whichever worker finished first.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/runtime/tasks.h"

namespace mavo {
namespace {

class LockstepTest : public ::testing::Test {
protected:
    void SetUp() override { tasks::SetLockstep(true); }
    void TearDown() override {
        tasks::SetLockstep(false);
        tasks::WaitForBackground();
        tasks::DrainMainThread();
    }
    std::string order;
};

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

TEST_F(LockstepTest, ReportsComeInTheOrderTheWorkWasAskedFor) {
    // The slow one is asked first; a main-thread post and nested work keep their places.
    tasks::RunInBackground([this] {
        Sleep(60);
        tasks::PostToMainThread([this] { order += "slow "; });
        tasks::RunInBackground([this] {
            Sleep(30);
            tasks::PostToMainThread([this] { order += "nested "; });
        });
        tasks::PostToMainThread([this] { order += "after-nested "; });
    });
    tasks::PostToMainThread([this] { order += "main "; });
    tasks::RunInBackground([this] { tasks::PostToMainThread([this] { order += "fast "; }); });
    tasks::RunInBackground([] { throw std::runtime_error("unreadable"); });
    tasks::RunInBackground([this] { tasks::PostToMainThread([this] { order += "last"; }); });
    EXPECT_EQ(tasks::DrainMainThread(), 7);
    EXPECT_EQ(order, "slow nested after-nested main fast last");
}

TEST_F(LockstepTest, WorkAskedForByAReportIsDoneByTheNextDrainAndNotBefore) {
    bool ran = false;
    tasks::PostToMainThread([&] { tasks::RunInBackground([&] { ran = true; }); });
    tasks::DrainMainThread();
    Sleep(30);
    EXPECT_FALSE(ran) << "held until the next drain, so nothing within a frame depends on a worker's speed";
    tasks::PostToMainThread([&] { order += ran ? "done" : "not done"; });
    tasks::DrainMainThread();
    EXPECT_EQ(order, "done");
}

TEST_F(LockstepTest, TurningItOffStartsWhatWasHeldAndKeepsItsReportsFirst) {
    tasks::RunInBackground([this] {
        Sleep(30);
        tasks::PostToMainThread([this] { order += "held "; });
    });
    tasks::SetLockstep(false);
    tasks::PostToMainThread([this] { order += "plain"; });
    tasks::DrainMainThread();
    EXPECT_EQ(order, "held plain");
}

}  // namespace
}  // namespace mavo

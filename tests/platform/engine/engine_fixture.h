#pragma once
// A clean engine for each test: scenes, frame loop, input and clock reset, fixed 30 fps steps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_reset.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"

namespace mavo::testing {

class EngineTest : public ::testing::Test {
protected:
    // Lives past TearDown, which destroys what the tests left in the scene.
    std::vector<std::string> journal;

    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }

    static void ResetAll() {
        mavo::testing::ResetEngine();
        Time::SetFixedFrameStep(1.0 / 30);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) FrameLoop::Instance().RunFrame(1.0 / 30);
    }
};

/// Records its callbacks into a shared journal.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::vector<std::string>* journal = nullptr, std::string tag = "r") : journal(journal), tag(std::move(tag)) {}
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void Update() override {
        Note("update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void Note(const std::string& what) {
        if (journal) journal->push_back(tag + ":" + what);
    }
    std::vector<std::string>* journal;
    std::string tag;
    std::function<void(Recorder&)> onUpdate;
};

}  // namespace mavo::testing

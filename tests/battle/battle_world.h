#pragma once
// A booted host with a scene host, a floor and the test skill records packed from
// tests/battle/skills, for tests that cast from scripts as the game does. Scripts get
// `Notices` (every notice to the scripts as "NAME:body", hits as "HIT:target:change"),
// `Fighter(id, camp, x, z)` and `Cast(id, playID, setup)`.
//
// Kind 10 reads no payload member in the host, so the fixture installs a probe under it
// that logs its life: "S<label>" at its start, "U<label>" with its section time and step on
// every update, "D<label>" at its end ("throw" makes its updates fail).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/a_event_base.h"
#include "harness.h"
#include "lua_checks.h"
#include "platform/engine/scene_object.h"

namespace mavo::testing {

class ProbeEvent final : public AEvent_Base {
public:
    struct Entry {
        char what;  // 'S', 'U', 'D'
        int label;
        float sectionTime;
        float deltaTime;
        const ProbeEvent* self;
    };
    static inline std::vector<Entry> log;
    static void Install();

    void Start() override;
    bool Update(float sectionTime, float deltaTime) override;
    void Done() override;

    int label = 0;
    float life = 0;
    float lived = 0;
    bool hook = false;
    bool fail = false;  // "throw": every update fails
};

/// The log as text: "S1 U1 U2 D2", updates with their step when `withTimes`.
std::string ProbeLog(bool withTimes = false);
int ProbeCount(char what, int label);

class BattleWorld : public ::testing::Test {
protected:
    explicit BattleWorld(double step = 1.0 / 30, std::vector<std::string> sources = {"sample/base", "tests/battle/skills"})
        : step_(step), sources_(std::move(sources)) {}
    void SetUp() override;
    void TearDown() override;
    /// The packed skill table and effect rows, read from the package as the start-up does.
    void LoadTables();

    void Lua(const std::string& code) { game_->Lua(code); }
    std::string LuaText(const std::string& expression) { return game_->LuaText(expression); }
    void Frames(int count) { game_->Frames(count); }
    /// The notices since the last call, space-separated.
    std::string Notices() { return LuaText("TakeNotices()"); }

    double step_;
    std::vector<std::string> sources_;
    std::unique_ptr<Harness> game_;
    Ref<SceneObject> host_;
    Ref<SceneObject> floor_;
    LogLines logs_;
};

}  // namespace mavo::testing

// The log wrapper, the step timer, log forwarding to the scripts and the error pop-up path.

#include "core/game_vars.h"
#include "core/notice_const.h"
#include "debug/debug_time_step.h"
#include "debug/game_debug.h"
#include "debug/log_manager.h"
#include "debug_fixture.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace mavo::testing {
namespace {

// Checks the path of a log line from the wrapper, the step timer and the engine log to its
// destination: the captured lines, the scripts' notices or a pop-up window. The switches
// GameDebug::isEnabled and GameVars::isLogNotification decide whether anything passes, so tests
// exercise calls around them. LogManager turns a numeric log type, a message and a stack into
// notice text, and queues errors for display one after another.
TEST_F(DebugTest, TheLogWrapperPassesLinesOnlyWhileSwitchedOn) {
    auto all = [] {
        GameDebug::Log("info");
        GameDebug::LogWarning("warn");
        GameDebug::LogError("error");
        GameDebug::LogException(std::runtime_error("thrown"));
    };
    all();
    EXPECT_TRUE(lines.empty());
    GameDebug::isEnabled = true;
    all();
    GameDebug::isEnabled = false;
    const std::vector<std::pair<LogLevel, std::string>> expected = {
        {LogLevel::Info, "info"}, {LogLevel::Warning, "warn"}, {LogLevel::Error, "error"}, {LogLevel::Exception, "thrown"}};
    EXPECT_EQ(lines, expected);
}

TEST_F(DebugTest, StepTimerReportsStepsAndWritesOnlyWithTwoStepsAtKnownLevels) {
    DebugTimeStep::ClearAll();
    Frames(2);
    // An empty name is replaced, here by "0", as the list check below shows.
    DebugTimeStep::AddStep("");
    DebugTimeStep::DebugToString(3);
    EXPECT_TRUE(lines.empty()) << "one step is not a report";
    Frames(3);
    DebugTimeStep::AddStep("MapLoader::Load[0.5]");
    const auto& list = DebugTimeStep::debugList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].stepName, "0");
    EXPECT_EQ(list[0].useTime, 0);
    // A frame lasts 0.125 s here, so the three frames between the steps take 0.375 s. The steps
    // themselves fall at 0.25 s and 0.625 s, after two and five frames.
    EXPECT_FLOAT_EQ(list[1].useTime, 0.375f);

    const std::string report =
        "DebugTimeStep totleTime: 0.375\n"
        "step: 0, useTime: 0.00ms, stepTime: 0.25\n"
        "step: MapLoader::Load[0.5], useTime: 375.00ms, stepTime: 0.625\n"
        "End step : 0.625\n";
    EXPECT_EQ(DebugTimeStep::GetDebugToString(), report);

    // Types 1 and 4 write nothing even with a full report ready; 0, 2 and 3 map to error, warning
    // and info.
    for (int type : {1, 4}) DebugTimeStep::DebugToString(type);
    EXPECT_TRUE(lines.empty());
    DebugTimeStep::DebugToString(0);
    DebugTimeStep::DebugToString(2);
    DebugTimeStep::DebugToString(3);
    const std::vector<std::pair<LogLevel, std::string>> expected = {
        {LogLevel::Error, report}, {LogLevel::Warning, report}, {LogLevel::Info, report}};
    EXPECT_EQ(lines, expected);

    DebugTimeStep::AddStepWithStack("with stack");
    // The first line is the caller: this test, with its file.
    const std::string& stack = DebugTimeStep::debugList().back().stack;
    EXPECT_NE(stack.substr(0, stack.find('\n')).find("log_tools_test.cpp::"), std::string::npos) << stack;
}

TEST_F(DebugTest, EngineLogLinesReachTheScriptsByTypeWhileForwardingIsOn) {
    SceneObject::Create("GameVars_common")->AddComponent<LogManager>();
    Log::Error("before the switch");
    EXPECT_TRUE(toScripts.empty());

    GameVars::isLogNotification = true;
    Log::Error("boom");
    Log::Warning("never forwarded");
    Log::Info("hello");
    Log::Exception("thrown");
    const std::string separator = "============================截止符=======================";
    // Type name, message and stack are joined by blank lines; the stack is empty here. Errors and
    // exceptions are wrapped in a red colour tag, while the info line gets the separator in front.
    // The warning has no entry.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {NoticeConst::SHOW_DEBUG_LOG_TIP, "[ff0000]Error\n\nboom\n\n[-]"},
        {NoticeConst::SHOW_DEBUG_LOG_TIP, separator + "Log\n\nhello\n\n"},
        {NoticeConst::SHOW_DEBUG_LOG_TIP, "[ff0000]Exception\n\nthrown\n\n[-]"},
    };
    EXPECT_EQ(toScripts, expected);
    EXPECT_EQ(LogManager::NotificationBody("a", "b", 1), separator + "Assert\n\na\n\nb");
}

TEST_F(DebugTest, DestroyedForwarderStopsListening) {
    auto object = SceneObject::Create("GameVars_common");
    DestroyImmediate(&object->AddComponent<LogManager>());
    // Forwarding is switched on after the component is gone, so the silence comes from its removal
    // and not from the switch.
    GameVars::isLogNotification = true;
    Log::Error("after");
    EXPECT_TRUE(toScripts.empty());
}

TEST_F(DebugTest, ErrorPopUpsQueueAndShowOneAtATime) {
    LogManager& manager = GameVars::getCommonObj().AddComponent<LogManager>();
    std::vector<bool> uiInput;
    // The callback is static and captures a local by reference, so it is reset at the end of the
    // test; a later call would otherwise write to a dead vector.
    LogManager::setUiInput = [&](bool takeInput) { uiInput.push_back(takeInput); };

    manager.LogHandler("a warning", "", 2);
    EXPECT_TRUE(manager.queueInfos.empty());
    manager.LogHandler("first", "stack 1", 0);
    manager.LogHandler("second", "stack 2", 4);
    manager.LogHandler("third", "stack 3", 0);
    EXPECT_TRUE(manager.isHanding);
    // The first error is shown at once and leaves the queue, so two of the three remain. The
    // warning, type 2, never entered it.
    EXPECT_EQ(manager.queueInfos.size(), 2u);

    // The window is looked up afresh on each call because closing a pop-up destroys it and the
    // next error gets another; a kept pointer would dangle.
    auto window = [] {
        LogWindow* shown = nullptr;
        for (auto* w : std::vector<SceneObject*>{SceneObject::Find("ErrorLogWindow")}) {
            if (w) shown = w->GetComponent<LogWindow>();
        }
        return shown;
    };
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->text, "Error\n\nfirst\n\nstack 1");
    window()->OnClickClose();
    Frames(1);  // the closed pop-up goes at the end of the frame
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->text, "Exception\n\nsecond\n\nstack 2");
    // Clearing also discards the waiting third error, which is why no window follows.
    window()->OnClickClear();
    Frames(1);
    EXPECT_EQ(window(), nullptr);
    EXPECT_TRUE(manager.queueInfos.empty());
    EXPECT_FALSE(manager.isHanding);
    // Input is taken from the UI when a pop-up opens and given back when it goes: false and true
    // for the first, then again for the second.
    EXPECT_EQ(uiInput, (std::vector<bool>{false, true, false, true}));
    LogManager::setUiInput = nullptr;
}

}  // namespace
}  // namespace mavo::testing

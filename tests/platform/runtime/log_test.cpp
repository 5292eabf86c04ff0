/*
 * Checks the log's level filter and its message event by way of a sink that records what gets
 * printed. The log is process-wide, so Lines installs the sink when built and restores sink,
 * handlers and filter when destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/log.h"

namespace mavo {
namespace {

struct Lines {
    Lines() {
        Log::SetSink([this](LogLevel level, const std::string& text) { printed.emplace_back(level, text); });
    }
    ~Lines() {
        // The sink holds this object's address, so it must be gone before the object is.
        Log::SetSink(nullptr);
        Log::OnMessage().Clear();
        Log::SetFilter(LogLevel::Info);
    }
    std::vector<std::pair<LogLevel, std::string>> printed;
};

TEST(Log, FilterDropsLowerLevelsAndTheEventNeverReEnters) {
    Lines lines;
    std::vector<std::string> raised;
    Log::OnMessage().Add([&](LogLevel, const std::string& text) {
        raised.push_back(text);
        Log::Warning("from the handler");  // printed, but raises no second event
    });
    Log::SetFilter(LogLevel::Error);
    Log::Info("quiet");
    Log::Error("loud");
    EXPECT_EQ(raised, (std::vector<std::string>{"loud"}));
    ASSERT_EQ(lines.printed.size(), 1u) << "the handler's warning is under the filter too";
    Log::SetFilter(LogLevel::Info);
    Log::Info("again");
    EXPECT_EQ(raised.back(), "again");
    // The handler's line comes last, so the event is raised after its own message has been
    // printed.
    EXPECT_EQ(lines.printed.back().second, "from the handler");
}

TEST(Log, AHandlerThatThrowsAnythingDoesNotSilenceTheEvent) {
    Lines lines;
    int calls = 0;
    Log::OnMessage().Add([&](LogLevel, const std::string&) {
        // An int is not a std::exception, so only a catch-all handler around the call stops it.
        if (++calls == 1) throw 42;
    });
    Log::Info("first");
    Log::Info("second");
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace mavo

#include "platform/runtime/log.h"

#include <array>
#include <cstdio>

namespace mavo {

namespace {
struct LogState {
    LogLevel filter = LogLevel::Info;
    bool raising = false;
    Callback<void(LogLevel, const std::string&)> onMessage;
    std::function<void(LogLevel, const std::string&)> sink;
    std::array<int, 4> counts{};
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "?";
}
}  // namespace

LogLevel Log::Filter() { return State().filter; }
void Log::SetFilter(LogLevel level) { State().filter = level; }

void Log::Write(LogLevel level, std::string_view message) {
    auto& state = State();
    if (level < state.filter) return;
    std::string text(message);
    ++state.counts[static_cast<size_t>(level)];
    if (state.sink) {
        state.sink(level, text);
    } else {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
    }
    if (state.raising) return;
    // Cleared however the handlers end, so a failing one cannot silence the event for good.
    struct Raising {
        bool& flag;
        explicit Raising(bool& f) : flag(f) { flag = true; }
        ~Raising() { flag = false; }
    } raising(state.raising);
    try {
        state.onMessage(level, text);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "[exception] log handler: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "[exception] log handler failed\n");
    }
}

Callback<void(LogLevel, const std::string&)>& Log::OnMessage() { return State().onMessage; }

void Log::SetSink(std::function<void(LogLevel, const std::string&)> sink) { State().sink = std::move(sink); }

int Log::Count(LogLevel level) { return State().counts[static_cast<size_t>(level)]; }

}  // namespace mavo

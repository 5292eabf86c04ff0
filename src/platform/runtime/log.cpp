#include "platform/runtime/log.h"

#include "platform/runtime/log_line.h"

#include <array>
#include <cstdio>

namespace mavo {

namespace {
struct LogState {
    LogLevel filter = LogLevel::Info;
    Callback<void(LogLevel, const std::string&)> onMessage;
    std::function<void(LogLevel, const std::string&)> sink;
    std::function<void(LogLevel, const std::string&)> relay;
    std::function<std::string()> stackSource;
    std::array<int, 4> counts{};
};

// Per thread: the stack of the line whose round runs now, and whether the stack source runs
// (a line it logs gets no stack of its own).
thread_local const std::string* t_stack = nullptr;
thread_local bool t_tellingStack = false;

LogState& State() {
    static LogState state;
    return state;
}

// Where a script error's text turns into its traceback.
constexpr std::string_view kTraceback = "\nstack traceback:";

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
    if (!state.onMessage && !state.relay) return;
    std::string stack;
    if (level >= LogLevel::Error) {
        if (size_t at = text.find(kTraceback); at != std::string::npos) {
            stack = text.substr(at + 1);
            text.erase(at);
        } else if (state.stackSource && !t_tellingStack) {
            t_tellingStack = true;
            try {
                stack = state.stackSource();
            } catch (...) {
                stack.clear();
            }
            t_tellingStack = false;
        }
    }
    // Handlers may log in turn: each line's stack is current only while its own round runs.
    struct CurrentStack {
        const std::string*& slot;
        const std::string* outer;
        CurrentStack(const std::string*& s, const std::string& stack) : slot(s), outer(s) { slot = &stack; }
        ~CurrentStack() { slot = outer; }
    } current(t_stack, stack);
    // A handler that fails ends its part of this line's round; the next line reaches every
    // handler again.
    auto guarded = [](auto&& hand) {
        try {
            hand();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "[exception] log handler: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "[exception] log handler failed\n");
        }
    };
    if (state.relay) guarded([&] { state.relay(level, text); });
    guarded([&] { InvokeSkippingRunning(state.onMessage, level, text); });
}

Callback<void(LogLevel, const std::string&)>& Log::OnMessage() { return State().onMessage; }

const std::string& LogLine::Stack() {
    static const std::string none;
    return t_stack ? *t_stack : none;
}

void LogLine::SetStackSource(std::function<std::string()> source) { State().stackSource = std::move(source); }

void LogLine::SetRelay(std::function<void(LogLevel, const std::string&)> relay) { State().relay = std::move(relay); }

void Log::SetSink(std::function<void(LogLevel, const std::string&)> sink) { State().sink = std::move(sink); }

int Log::Count(LogLevel level) { return State().counts[static_cast<size_t>(level)]; }

}  // namespace mavo

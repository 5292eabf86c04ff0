#include "platform/runtime/log.h"

#include "platform/runtime/log_line.h"

#include <array>
#include <cstdio>
#include <thread>

#include "platform/runtime/tasks.h"

namespace mavo {

namespace {
struct LogState {
    LogLevel filter = LogLevel::Info;
    Callback<void(LogLevel, const std::string&)> onMessage;
    std::function<void(LogLevel, const std::string&)> sink;
    std::array<int, 4> counts{};
};

// Per thread: the stack of the line whose round runs now, and whether the stack source runs
// (a line it logs gets no stack of its own).
thread_local const LogStack* t_stack = nullptr;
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
// The thread that ran the program's static set-up, before main: the one the frame loop runs on.
const std::thread::id g_mainThread = std::this_thread::get_id();

bool OnMainThread() {
    // A line logged during static set-up, before the id is known, counts as the main thread's.
    return g_mainThread == std::thread::id() || std::this_thread::get_id() == g_mainThread;
}

// Hands one line to the handlers; handlers may log in turn, and each line's stack is current
// only while its own round runs.
void HandOut(LogLevel level, const std::string& text, const LogStack& stack) {
    auto& state = State();
    struct CurrentStack {
        const LogStack*& slot;
        const LogStack* outer;
        CurrentStack(const LogStack*& s, const LogStack& stack) : slot(s), outer(s) { slot = &stack; }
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
    if (LogLine::relay) guarded([&] { LogLine::relay(level, text); });
    guarded([&] { InvokeSkippingRunning(state.onMessage, level, text); });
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
    if (!state.onMessage && !LogLine::relay) return;
    LogStack stack;
    if (level >= LogLevel::Error) {
        if (size_t at = text.find(kTraceback); at != std::string::npos) {
            stack = LogStack(text.substr(at + 1));
            text.erase(at);
        } else if (LogLine::stackSource && !t_tellingStack) {
            t_tellingStack = true;
            try {
                stack = LogLine::stackSource();
            } catch (...) {
                stack = LogStack();
            }
            t_tellingStack = false;
        }
    }
    // The handlers belong to the main thread (they reach the scripts and the scene): a line
    // logged on another thread reaches them from the main thread's next drain, with the stack
    // taken where it was logged.
    if (!OnMainThread()) {
        tasks::PostToMainThread([level, text = std::move(text), stack = std::move(stack)] { HandOut(level, text, stack); });
        return;
    }
    HandOut(level, text, stack);
}

Callback<void(LogLevel, const std::string&)>& Log::OnMessage() { return State().onMessage; }

const std::string& LogLine::Stack() { return CurrentStack().Text(); }

const LogStack& LogLine::CurrentStack() {
    static const LogStack none;
    return t_stack ? *t_stack : none;
}

void Log::SetSink(std::function<void(LogLevel, const std::string&)> sink) { State().sink = std::move(sink); }

int Log::Count(LogLevel level) { return State().counts[static_cast<size_t>(level)]; }

}  // namespace mavo

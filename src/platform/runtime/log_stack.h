#pragma once
// The stack trace of one log line. A script's traceback is text at once; the host's own frames
// are kept as addresses and named only when somebody reads them, because naming them reads the
// program's debug information, which is too slow for the frame that logged the line.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace mavo {

class LogStack {
public:
    LogStack() = default;
    LogStack(std::string text);
    LogStack(const char* text) : LogStack(std::string(text)) {}
    /// A stack that `name` turns into text on its first read; copies share that one reading,
    /// and reading is safe from any thread.
    static LogStack Deferred(std::function<std::string()> name);

    const std::string& Text() const;
    /// Whether reading `Text` is free: the text is at hand, or was read already.
    bool IsNamed() const;

private:
    struct Naming {
        std::once_flag once;
        std::function<std::string()> name;
        std::string text;
        std::atomic<bool> named = false;
    };
    std::shared_ptr<Naming> naming_;
};

}  // namespace mavo

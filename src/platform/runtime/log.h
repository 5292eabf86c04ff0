#pragma once
// The log: three levels plus exceptions, a filter, and an event no handler re-enters.

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "platform/runtime/callback.h"

namespace mavo {

enum class LogLevel : uint8_t { Info = 0, Warning = 1, Error = 2, Exception = 3 };

class Log {
public:
    /// Lowest level that is printed and raised; by default everything.
    static LogLevel Filter();
    static void SetFilter(LogLevel level);

    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Exception(std::string_view message) { Write(LogLevel::Exception, message); }

    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }

    /// Raised for every line that passes the filter, with its level and text. A line logged
    /// by a handler reaches every other handler, not that one (`LogLine` tells its stack).
    static Callback<void(LogLevel, const std::string&)>& OnMessage();

    /// Sends printed lines somewhere else than standard error (tests); null restores it.
    static void SetSink(std::function<void(LogLevel, const std::string&)> sink);
    /// How many lines of each level were written since start (tests and the tour).
    static int Count(LogLevel level);
};

}  // namespace mavo

#include "debug/host_stack.h"

// File names and lines of the frames come from the compiler's libbacktrace.
#define BOOST_STACKTRACE_USE_BACKTRACE
#include <boost/stacktrace.hpp>

#include <vector>

#include "platform/runtime/text.h"

namespace mavo {

std::string HostStack(std::string_view below) {
    constexpr std::size_t kMostFrames = 64;
    // Skip this function's own frame.
    boost::stacktrace::stacktrace trace(1, kMostFrames);
    std::vector<std::string> names;
    names.reserve(trace.size());
    for (const auto& frame : trace) names.push_back(frame.name());
    std::size_t first = 0;
    while (first < names.size() && !text::StartsWith(names[first], below)) ++first;
    if (first == names.size()) {
        first = 0;
    } else {
        while (first < names.size() && text::StartsWith(names[first], below)) ++first;
    }
    std::string stack;
    for (std::size_t i = first; i < trace.size(); ++i) {
        stack += text::Format("{0}::{1} [{2}]", trace[i].source_file(), names[i], int(trace[i].source_line())) + "\n";
    }
    return stack;
}

}  // namespace mavo

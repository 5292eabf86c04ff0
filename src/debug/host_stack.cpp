#include "debug/host_stack.h"

// Frames are taken and named with the compiler's libbacktrace: one state for the whole process,
// made thread-safe, so the debug information is read once whichever thread names first.
#include <backtrace.h>
#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/runtime/text.h"

namespace mavo {
namespace {

constexpr int kMostFrames = 64;

void IgnoreError(void*, const char*, int) {}

backtrace_state* State() {
    static backtrace_state* state = backtrace_create_state(nullptr, /*threaded=*/1, IgnoreError, nullptr);
    return state;
}

std::string Demangled(const char* name) {
    if (!name) return "";
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(name);
}

struct Frame {
    std::string function;
    std::string file;
    int line = 0;
};

// The return addresses of the caller's frames, beyond `skip` of the innermost.
std::vector<uintptr_t> Capture(int skip) {
    std::vector<uintptr_t> pcs;
    pcs.reserve(kMostFrames);
    auto keep = [](void* data, uintptr_t pc) {
        auto& list = *static_cast<std::vector<uintptr_t>*>(data);
        list.push_back(pc);
        return list.size() >= size_t(kMostFrames) ? 1 : 0;
    };
    backtrace_simple(State(), skip + 1, keep, IgnoreError, &pcs);
    return pcs;
}

// One address as the function it lies in, with its file and line where the debug information
// tells them; a function inlined there is named on its own line, innermost first. The function
// itself takes its symbol's full name, which the debug information may give unqualified.
void Name(uintptr_t pc, std::vector<Frame>& frames) {
    const size_t first = frames.size();
    auto full = [](void* data, uintptr_t, const char* file, int line, const char* function) {
        if (function) static_cast<std::vector<Frame>*>(data)->push_back({Demangled(function), file ? file : "", line});
        return 0;
    };
    backtrace_pcinfo(State(), pc, full, IgnoreError, &frames);
    std::string symbol;
    auto named = [](void* data, uintptr_t, const char* name, uintptr_t, uintptr_t) {
        if (name) *static_cast<std::string*>(data) = Demangled(name);
    };
    backtrace_syminfo(State(), pc, named, IgnoreError, &symbol);
    if (frames.size() == first) frames.push_back({});
    if (!symbol.empty()) frames.back().function = std::move(symbol);
}

std::string Text(const std::vector<uintptr_t>& pcs, std::string_view below) {
    std::vector<Frame> frames;
    for (uintptr_t pc : pcs) Name(pc, frames);
    size_t first = 0;
    while (first < frames.size() && !text::StartsWith(frames[first].function, below)) ++first;
    if (first == frames.size()) {
        first = 0;
    } else {
        while (first < frames.size() && text::StartsWith(frames[first].function, below)) ++first;
    }
    std::string stack;
    for (size_t i = first; i < frames.size(); ++i) {
        stack += text::Format("{0}::{1} [{2}]", frames[i].file, frames[i].function, frames[i].line) + "\n";
    }
    return stack;
}

}  // namespace

std::string HostStack(std::string_view below) { return Text(Capture(1), below); }

LogStack DeferredHostStack(std::string_view below) {
    return LogStack::Deferred([pcs = Capture(1), below = std::string(below)] { return Text(pcs, below); });
}

}  // namespace mavo

#pragma once
// The command line of `mavo`.

#include <optional>
#include <string>
#include <vector>

namespace mavo::app {

struct Options {
    std::string package;
    std::string data;
    std::vector<std::string> settings;  // KEY=VALUE overrides of settings.json
    bool headless = false;
    std::optional<int> frames;          // stop after this many frames
    std::optional<double> step;         // fixed frame time; lifts the frame cap
    std::string screenshot;             // PNG of the last frame
};

/// Parses the command line. Returns the exit code to leave with when parsing ends the run
/// (2 on bad usage, 0 for --help), or null to go on.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

}  // namespace mavo::app

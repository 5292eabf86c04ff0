/*
 * Binds each command-line flag straight to a member of `Options` through CLI11, so parsing fills
 * the caller's record as it goes, and members whose flag is absent keep their defaults.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

namespace mavo::app {

std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
    CLI::App cli{"mavo: the game host"};
    cli.add_option("--package", options.package, "the package folder")->required();
    cli.add_option("--data", options.data, "the persistent data folder")->required();
    cli.add_option("--set", options.settings, "override a key of settings.json (KEY=VALUE)")->take_all();
    cli.add_flag("--headless", options.headless, "draw off-screen, with no window and no sound device");
    cli.add_option("--frames", options.frames, "stop after this many frames")->check(CLI::PositiveNumber);
    cli.add_option("--step", options.step, "fixed frame time in seconds; lifts the frame cap")->check(CLI::PositiveNumber);
    cli.add_option("--screenshot", options.screenshot, "save the last frame as a PNG file");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp is itself a ParseError, so its handler has to come first; otherwise --help
        // would leave with 2.
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        return 2;
    }
    // Only the presence of "=" is checked: "a=b=c" and "a=" pass, "a" ends the run.
    for (const auto& s : options.settings) {
        if (s.find('=') == std::string::npos) {
            std::fprintf(stderr, "--set needs KEY=VALUE, not \"%s\"\n", s.c_str());
            return 2;
        }
    }
    return std::nullopt;
}

}  // namespace mavo::app

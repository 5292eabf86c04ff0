// mavo: the game host.

#include <cstdio>

#include "app/host.h"
#include "platform/runtime/log.h"

int main(int argc, char** argv) {
    mavo::app::Options options;
    // A value here is an exit code: the run ends before a Host exists.
    if (auto exit = mavo::app::ParseOptions(argc, argv, options)) return *exit;
    try {
        // Declared inside the try block, so its destructor has run before a handler prints or main
        // returns.
        mavo::app::Host host(options);
        host.Start();
        return host.Run();
    } catch (const mavo::app::StartupError& e) {
        std::fprintf(stderr, "mavo: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mavo: %s\n", e.what());
        return 1;
    }
}

#pragma once
// `StartUpCommand`: the handler of "START_UP" that ends the start-up sequence: it keeps the
// common bundles, initialises the start-up module groups and managers, removes its own
// registration and hands control to the scripts.
//
// The work of other folders is reached through `StartUpSteps`, filled by those folders in
// the order the start-up needs (the start-up wiring installs them). A step that fails is
// logged with its name and the rest still run, so the scripts always get "START_UP".

#include <functional>
#include <string>
#include <vector>

#include "platform/mvc/command.h"

namespace mavo {

struct StartUpStep {
    std::string name;
    std::function<void()> run;
};

class StartUpSteps {
public:
    /// Keep-in-memory bundles, automatically decoded items and keep bundles (the loader).
    static inline std::vector<StartUpStep> load;
    /// Builds the start-up module groups in order and has the module manager initialise them.
    static inline std::vector<StartUpStep> modules;
    /// HDR, quality, sound volume and icon atlases, in that order.
    static inline std::vector<StartUpStep> managers;

    static void Clear() {
        load.clear();
        modules.clear();
        managers.clear();
    }
};

class StartUpCommand : public mvc::Command {
public:
    void Execute(const mvc::Notification& notification) override;

    static void RegisterLoad();
    /// The same as `RegisterLoad`.
    static void RegisterCommon() { RegisterLoad(); }
    static void InitModules();
};

}  // namespace mavo

/*
 * Installs one AppFacade as the framework's facade and hands it out. A load-time constant triggers
 * the installation, and instance() repeats the call in case another file's initialiser runs
 * earlier.
 */
#include "core/app_facade.h"

namespace mavo {
namespace {

// Installed while the program loads, before anything can ask the framework for its facade.
AppFacade* InstallOnce() {
    static AppFacade* installed = [] {
        auto facade = Make<AppFacade>();
        // The pointer is taken before the move, which hands the reference to the framework.
        AppFacade* raw = facade.Get();
        mvc::Facade::Install(std::move(facade));
        return raw;
    }();
    return installed;
}

// Exists for its initialiser alone.
[[maybe_unused]] AppFacade* const kInstalledAtLoad = InstallOnce();

}  // namespace

AppFacade* AppFacade::instance() {
    InstallOnce();
    // Asks the framework, not the stored pointer, so a replaced facade of another type gives null.
    return dynamic_cast<AppFacade*>(&mvc::Facade::Instance());
}

void AppFacade::RegisterMultiCommand(const mvc::CommandFactory& factory, const std::vector<std::string>& noticeNames) {
    for (const auto& name : noticeNames) RegisterCommand(name, factory);
}

void AppFacade::RemoveMultiCommand(const std::vector<std::string>& noticeNames) {
    for (const auto& name : noticeNames) RemoveCommand(name);
}

}  // namespace mavo

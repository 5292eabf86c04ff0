/*
 * Walks three shared step lists, load, modules and managers, through one guarded runner, then lets
 * the scripts go on. The lists must be filled before `Execute` runs, since an empty list passes
 * silently.
 */
#include "core/start_up_command.h"

#include <exception>

#include "core/app_facade.h"
#include "core/host_hooks.h"
#include "core/notice_const.h"
#include "platform/runtime/log.h"

namespace mavo {
namespace {

void RunSteps(const std::vector<StartUpStep>& steps) {
    for (const auto& step : steps) {
        // Calling an empty `std::function` would throw `std::bad_function_call` and log a failure
        // for a step that has no work.
        if (!step.run) continue;
        try {
            step.run();
        } catch (const std::exception& error) {
            Log::Error("start-up step {} failed: {}", step.name, error.what());
        }
    }
}

}  // namespace

void StartUpCommand::RegisterLoad() { RunSteps(StartUpSteps::load); }

void StartUpCommand::InitModules() {
    RunSteps(StartUpSteps::modules);
    RunSteps(StartUpSteps::managers);
}

void StartUpCommand::Execute(const mvc::Notification&) {
    RegisterLoad();
    InitModules();
    // Start-up runs once: a later "START_UP" through the facade reaches no command.
    AppFacade::instance()->RemoveCommand(NoticeConst::START_UP);
    HostHooks::SendToScripts(NoticeConst::START_UP);
}

}  // namespace mavo

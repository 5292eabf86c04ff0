#include "battle/fight_windows.h"

#include "core/app_facade.h"
#include "core/module_params.h"
#include "platform/runtime/log.h"

#include <exception>

namespace mavo {

namespace {

void Request(const std::string& moduleName, int action, const Value& data) {
    AppFacade* facade = AppFacade::instance();
    if (!facade) return;
    Ref<ModuleParams> params = Make<ModuleParams>(moduleName, action, data, false, true, nullptr, false);
    // Fire and forget: a window the module table lacks is logged and the fight goes on.
    try {
        facade->SendNotification("HANDLE_MODULE", Value(Ref<Object>(params)));
    } catch (const std::exception& e) {
        Log::Error("FightWindows: " + moduleName + ": " + e.what());
    }
}

}  // namespace

void FightWindows::Open(const std::string& moduleName, const Value& data) {
    Request(moduleName, ModuleParams::act_Open, data);
}

void FightWindows::Close(const std::string& moduleName) {
    Request(moduleName, ModuleParams::act_Close, Value());
}

}  // namespace mavo

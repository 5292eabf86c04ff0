#include "battle/fight_windows.h"

#include "core/app_facade.h"
#include "core/module_params.h"

namespace mavo {

namespace {

void Request(const std::string& moduleName, int action, const Value& data) {
    AppFacade* facade = AppFacade::instance();
    if (!facade) return;
    Ref<ModuleParams> params = Make<ModuleParams>(moduleName, action, data, false, true, nullptr, false);
    facade->SendNotification("HANDLE_MODULE", Value(Ref<Object>(params)));
}

}  // namespace

void FightWindows::Open(const std::string& moduleName, const Value& data) {
    Request(moduleName, ModuleParams::act_Open, data);
}

void FightWindows::Close(const std::string& moduleName) {
    Request(moduleName, ModuleParams::act_Close, Value());
}

}  // namespace mavo

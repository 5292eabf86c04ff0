#include "app/start_up_failure.h"

#include "core/app_facade.h"
#include "platform/engine/application.h"
#include "platform/mvc/facade.h"
#include "platform/runtime/log.h"

namespace mavo {

namespace {
constexpr int kStartUpExitCode = 1;
std::string g_reason;
}  // namespace

void StartUpFailure::Stop(const std::string& why) {
    // Later failures are consequences of the first; only the first names the cause.
    if (!g_reason.empty()) return;
    g_reason = why;
    Log::Error(why);
    Application::Quit(kStartUpExitCode);
    // Nothing of the start-up stays on screen for the frame that is left.
    AppFacade::instance()->SendNotification("updateFinish");
}

const std::string& StartUpFailure::Reason() { return g_reason; }

void StartUpFailure::Reset() { g_reason.clear(); }

}  // namespace mavo

/*
 * Turns two facade notices into calls on the shared `ModuleUtil`: an open or close request carried
 * as `ModuleParams`, and a dispose request carried as a module name.
 */
#include "core/module_work_mediator.h"

#include "core/host_hooks.h"
#include "core/module_params.h"
#include "core/module_util.h"
#include "core/notice_const.h"
#include "platform/mvc/facade.h"
#include "platform/runtime/collections.h"

namespace mavo {

void ModuleWorkMediator::Init() {
    mvc::Facade::Instance().RegisterMediator(Make<ModuleWorkMediator>());
}

std::vector<std::string> ModuleWorkMediator::ListNotificationInterests() const {
    // A name added here without its own branch in `HandleNotification` falls through to the
    // scripts.
    return {NoticeConst::HANDLE_MODULE, NoticeConst::DISPOSE_MODULE};
}

void ModuleWorkMediator::HandleNotification(const mvc::Notification& notification) {
    std::string_view name = notification.Name();
    // `name` is a string view, so this compares the text and not the pointers.
    if (name == NoticeConst::HANDLE_MODULE) {
        auto* params = notification.Body().As<ModuleParams>();
        // Thrown before `ModuleUtil` is reached, so a missing or wrongly typed body opens and
        // closes nothing.
        if (!params) throw ArgumentError("the body of HANDLE_MODULE is not a ModuleParams");
        ModuleUtil::instance().HandlerModule(*params);
    } else if (name == NoticeConst::DISPOSE_MODULE) {
        // The body's type is not checked here: its text form is taken as the module name.
        ModuleUtil::instance().DisposeModule(notification.Body().ToString());
    } else {
        // A name registered by a subclass goes on to the scripts as it came.
        if (HostHooks::sendToScripts) HostHooks::sendToScripts(name, notification.Body());
    }
}

}  // namespace mavo

/*
 * Turns a screen name and its data into a module request and sends it through the facade. Open and
 * Close differ just in the action code; the other settings are fixed in Send, so changing one
 * there affects both.
 */
#include "story/story_screen_requests.h"

#include "core/app_facade.h"
#include "core/module_params.h"
#include "core/notice_const.h"

namespace mavo {

namespace {

void Send(const std::string& moduleName, int action, const Value& data) {
    auto params = Make<ModuleParams>(moduleName, action, data, /*isModel=*/false, /*isModelClick=*/true,
                                     Callback<void()>(), /*isMaskEff=*/false);
    AppFacade::instance()->SendNotification(NoticeConst::HANDLE_MODULE, Value(params));
}

}  // namespace

void StoryScreenRequests::Open(const std::string& moduleName, const Value& data) {
    Send(moduleName, ModuleParams::act_Open, data);
}

void StoryScreenRequests::Close(const std::string& moduleName, const Value& data) {
    Send(moduleName, ModuleParams::act_Close, data);
}

}  // namespace mavo

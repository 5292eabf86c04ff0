/*
 * Answers one message through a command and a proxy: the command finds the proxy by name in the
 * facade and hands it the body, and the proxy sends the reply. Init and Dispose must name the same
 * proxy and messages, or a registration outlives the group.
 */
#include "debug/test_mono_module_group.h"

#include "core/app_facade.h"
#include "core/notice_const.h"
#include "platform/runtime/log.h"

namespace mavo {

void TestMonoModuleProxy::SendDataToServer(const Value& data) {
    Log::Info("发送数据到服务器 " + data.ToString());
    // The reply is a fixed text; the data sent affects the log alone.
    HandlerServerData();
}

void TestMonoModuleProxy::HandlerServerData() {
    AppFacade::instance()->SendNotification(NoticeConst::SC_TEST_MESSAGE, Value("from serverdata!"));
}

void TestMonoModuleCommand::Execute(const mvc::Notification& notification) {
    if (notification.Name() != NoticeConst::CS_TEST_MESSAGE) return;
    if (auto* proxy = AppFacade::instance()->GetProxy<TestMonoModuleProxy>(TestMonoModuleProxy::ProxyName)) {
        proxy->SendDataToServer(notification.Body());
    }
}

void TestMonoModuleGroup::Init() {
    AppFacade& facade = *AppFacade::instance();
    facade.RegisterProxy(Make<TestMonoModuleProxy>());
    facade.RegisterMultiCommand<TestMonoModuleCommand>({NoticeConst::CS_TEST_MESSAGE});
}

void TestMonoModuleGroup::Dispose() {
    AppFacade& facade = *AppFacade::instance();
    facade.RemoveProxy(TestMonoModuleProxy::ProxyName);
    facade.RemoveMultiCommand({NoticeConst::CS_TEST_MESSAGE});
}

}  // namespace mavo

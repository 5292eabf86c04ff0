#pragma once
// The sample feature: the smallest complete use of the module pattern. Its group registers a
// proxy and a command; the command hands "CS_TEST_MESSAGE" to the proxy, which answers with
// "SC_TEST_MESSAGE". The start-up initialises this group first, so both exist in every run.

#include <string>

#include "core/module_group.h"
#include "platform/mvc/command.h"
#include "platform/mvc/proxy.h"

namespace mavo {

class TestMonoModuleProxy : public mvc::Proxy {
public:
    static constexpr const char* ProxyName = "TestModuleProxy";
    TestMonoModuleProxy() : Proxy(ProxyName) {}

    /// Logs the data as sent and answers at once; no network traffic is involved.
    void SendDataToServer(const Value& data);
    void HandlerServerData();
};

class TestMonoModuleCommand : public mvc::Command {
public:
    void Execute(const mvc::Notification& notification) override;
};

class TestMonoModuleGroup : public ModuleGroup {
public:
    void Init() override;
    void Dispose() override;
};

}  // namespace mavo

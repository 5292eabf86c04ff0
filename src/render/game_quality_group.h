#pragma once
// The quality feature's registration: the proxy and a command for no notification.

#include "core/module_group.h"
#include "platform/mvc/command.h"
#include "platform/mvc/proxy.h"

namespace mavo {

class GameQualityProxy final : public mvc::Proxy {
public:
    static constexpr const char* NAME = "GameQualityProxy";
    GameQualityProxy();
};

class GameQualityCommand final : public mvc::Command {
public:
    void Execute(const mvc::Notification& notification) override;
};

class GameQualityGroup final : public ModuleGroup {
public:
    void Init() override;
    void Dispose() override;
};

}  // namespace mavo

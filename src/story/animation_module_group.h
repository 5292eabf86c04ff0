#pragma once
// The animation feature's registration unit. It is not among the start-up groups, so its
// proxy and command exist only where something initialises the group.

#include "core/module_group.h"
#include "platform/mvc/command.h"
#include "platform/mvc/proxy.h"

namespace mavo {

class AnimationModuleProxy final : public mvc::Proxy {
public:
    static constexpr const char* NAME = "AnimationModuleProxy";
    AnimationModuleProxy() : Proxy(NAME) {}
};

/// Registered for no notification; does nothing with one.
class AnimationCommand final : public mvc::Command {
public:
    void Execute(const mvc::Notification&) override {}
};

class AnimationModuleGroup final : public ModuleGroup {
public:
    void Init() override;
    void Dispose() override;
};

}  // namespace mavo

#pragma once
// `ModuleWorkMediator`: the facade's receiver of "HANDLE_MODULE" and "DISPOSE_MODULE";
// anything else that reaches it goes on to the scripts.

#include "platform/mvc/mediator.h"

namespace mavo {

class ModuleWorkMediator : public Object, public mvc::Mediator {
public:
    static constexpr const char* name = "____ModuleWorkMediator";

    /// Creates the mediator and registers it with the facade.
    static void Init();

    std::string MediatorName() const override { return name; }
    std::vector<std::string> ListNotificationInterests() const override;
    void HandleNotification(const mvc::Notification& notification) override;
};

}  // namespace mavo

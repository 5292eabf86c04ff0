#pragma once
// `BehaviourMediator`: a scene component that is also a mediator of the facade, the base of
// modules and layer containers. It registers itself under `MediatorName` with the interests
// its subclass lists, and leaves the facade when disposed or destroyed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/mvc/mediator.h"

namespace mavo {

class BehaviourMediator : public Behaviour, public mvc::Mediator {
public:
    bool isDispose = false;
    /// The interests captured by `RegisterMediator`; empty while not registered.
    std::optional<std::vector<std::string>> listNoticeName;

    /// The view it speaks for: none.
    virtual Value ViewComponent() const { return {}; }
    virtual void SetViewComponent(const Value&) {}

    std::vector<std::string> ListNotificationInterests() const override;
    void SendNotification(std::string_view name, const Value& body = {}, std::string_view type = {});

    /// Registers with the facade when the subclass lists at least one interest and has a name.
    void RegisterMediator();
    /// Leaves the facade when registered; otherwise nothing.
    void ClearMediator();
    /// Marks it disposed, leaves the facade and destroys its scene object.
    virtual void Dispose();

    /// The subclass's interests; none by default.
    virtual std::optional<std::vector<std::string>> GetListNotificationInterests() { return std::nullopt; }
    void HandleNotification(const mvc::Notification&) override {}
    void OnRegister() override {}
    void OnRemove() override {}
    /// Every subclass that registers names itself; the base fails with
    /// "Mediator Method is not implemented". An empty name counts as none.
    std::string MediatorName() const override;

    void OnDestroy() override;
};

}  // namespace mavo

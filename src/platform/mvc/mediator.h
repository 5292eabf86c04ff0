#pragma once
// Mediators: named receivers of the notifications they list as interests.
//
// `Mediator` is the part of an object that takes notifications, so that a scene component
// can be one as well as a plain object; the facade holds a mediator through its `Object`,
// weakly when it belongs to the scene, and skips it once it is destroyed.

#include <string>
#include <vector>

#include "platform/mvc/notification.h"
#include "platform/runtime/object.h"

namespace mavo::mvc {

class Mediator {
public:
    virtual ~Mediator() = default;

    /// The name it is registered under; one name is registered once.
    virtual std::string MediatorName() const = 0;
    /// The notification names it wants; asked once, when it is registered.
    virtual std::vector<std::string> ListNotificationInterests() const { return {}; }
    virtual void HandleNotification(const Notification& notification) {}
    /// Called after it has been registered, and after it has been removed.
    virtual void OnRegister() {}
    virtual void OnRemove() {}
};

/// A mediator that is a plain reference object, with a fixed name and the view it speaks for.
class SimpleMediator : public Object, public Mediator {
public:
    explicit SimpleMediator(std::string name, Value viewComponent = {})
        : name_(std::move(name)), viewComponent_(std::move(viewComponent)) {}

    std::string MediatorName() const override { return name_; }
    const Value& ViewComponent() const { return viewComponent_; }
    void SetViewComponent(Value view) { viewComponent_ = std::move(view); }

private:
    std::string name_;
    Value viewComponent_;
};

}  // namespace mavo::mvc

#pragma once
// Commands: what the facade runs for a notification name. A command class is made afresh
// for each notification by its factory; a simple command is just a function.

#include <functional>

#include "platform/mvc/notification.h"
#include "platform/runtime/object.h"

namespace mavo::mvc {

class Command : public Object {
public:
    virtual void Execute(const Notification& notification) = 0;
};

/// Makes the command that handles one notification.
using CommandFactory = std::function<Ref<Command>()>;
/// A simple command: a function run for each notification.
using CommandHandler = std::function<void(const Notification&)>;

}  // namespace mavo::mvc

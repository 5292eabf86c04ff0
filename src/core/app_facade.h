#pragma once
// `AppFacade`: the program's one notification facade. It is installed as the framework's
// facade before any other use, so every part of the host that sends or observes through
// the framework meets the same instance.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/notices.h"
#include "platform/mvc/facade.h"

namespace mavo {

/// A proxy registered under a name holds another type than the caller asked for.
class InvalidCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AppFacade : public mvc::Facade {
public:
    /// The installed facade as an `AppFacade`; null when another type was installed.
    static AppFacade* instance();

    /// Registers the command under each name, in order; an empty list registers nothing.
    void RegisterMultiCommand(const mvc::CommandFactory& factory, const std::vector<std::string>& noticeNames);
    template <class C>
    void RegisterMultiCommand(const std::vector<std::string>& noticeNames) {
        RegisterMultiCommand(mvc::CommandFactory([] { return Ref<mvc::Command>(Make<C>()); }), noticeNames);
    }
    void RemoveMultiCommand(const std::vector<std::string>& noticeNames);

    /// Sends one of the host's notices (see `core/notices.h`); the framework's form, which
    /// takes any name, is what the scripts call.
    void SendNotification(Notice notice, const Value& body = {}, std::string_view type = {}) {
        mvc::Facade::SendNotification(notice.Name(), body, type);
    }

    /// The proxy of that name as a `T`; null when none; another type is an `InvalidCastError`.
    template <class T>
    T* GetProxy(std::string_view name) const {
        mvc::Proxy* proxy = RetrieveProxy(name);
        if (!proxy) return nullptr;
        if (auto* typed = dynamic_cast<T*>(proxy)) return typed;
        throw InvalidCastError("the proxy " + std::string(name) + " is of another type");
    }
};

}  // namespace mavo

#pragma once
// `Facade`: the one switchboard of named notifications, with the commands, mediators and
// proxies registered by name.
//
// Sending is synchronous and re-entrant: every command and mediator registered for the
// name has handled the notification before the send returns, and a handler may send,
// register or remove in turn. Observers are called from a snapshot of the name's list: one
// added during a send is first called by the next send, one removed during a send is not
// called again, not even later in that send. A command may remove itself while it runs.
// A name with no observer is harmless. In the steady state a send allocates nothing; only
// a command class made for the notification does.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/mvc/command.h"
#include "platform/mvc/mediator.h"
#include "platform/mvc/notification.h"
#include "platform/mvc/proxy.h"

namespace mavo::mvc {

class Facade : public Object {
public:
    Facade();
    ~Facade() override;

    /// The installed facade; a plain one is made on first use when none was installed.
    static Facade& Instance();
    /// Makes `facade` the one that `Instance` returns (the program's own facade class).
    static void Install(Ref<Facade> facade);

    /// Runs a fresh command from `factory` for each notification `name`. A second
    /// registration under one name replaces the first.
    void RegisterCommand(std::string_view name, CommandFactory factory);
    /// Runs `handler` for each notification `name`: a simple command.
    void RegisterCommand(std::string_view name, CommandHandler handler);
    template <class C>
    void RegisterCommand(std::string_view name) {
        static_assert(std::is_base_of_v<Command, C>);
        RegisterCommand(name, CommandFactory([] { return Ref<Command>(Make<C>()); }));
    }
    void RemoveCommand(std::string_view name);
    bool HasCommand(std::string_view name) const;

    /// Registers an object that is a `Mediator` under its name and for its interests, then
    /// calls its `OnRegister`. A name already registered is ignored; an object that is not a
    /// mediator, or has no name, is an `ArgumentError`.
    void RegisterMediator(Object* mediator);
    template <class T>
    void RegisterMediator(const Ref<T>& mediator) {
        RegisterMediator(static_cast<Object*>(mediator.Get()));
    }
    /// Unregisters the mediator of that name and calls its `OnRemove`; false when there was none.
    bool RemoveMediator(std::string_view name);
    /// The registered mediator of that name, as its object; null when none is (or it was destroyed).
    Object* RetrieveMediator(std::string_view name) const;
    template <class T>
    T* RetrieveMediator(std::string_view name) const {
        return dynamic_cast<T*>(RetrieveMediator(name));
    }
    bool HasMediator(std::string_view name) const { return RetrieveMediator(name) != nullptr; }

    /// Registers a proxy under its name, then calls its `OnRegister`; a proxy already
    /// registered under that name is replaced (and told through its `OnRemove`).
    void RegisterProxy(Ref<Proxy> proxy);
    /// Unregisters the proxy of that name and calls its `OnRemove`; returns it, or null.
    Ref<Proxy> RemoveProxy(std::string_view name);
    Proxy* RetrieveProxy(std::string_view name) const;
    template <class T>
    T* RetrieveProxy(std::string_view name) const {
        return dynamic_cast<T*>(RetrieveProxy(name));
    }
    bool HasProxy(std::string_view name) const { return RetrieveProxy(name) != nullptr; }

    /// Every notification name some command or mediator is registered for, in no order.
    std::vector<std::string> ObservedNames() const;

    /// Delivers a notification to every command and mediator registered for `name`.
    void SendNotification(std::string_view name, const Value& body = {}, std::string_view type = {});

private:
    struct CommandEntry;
    struct MediatorEntry;
    struct Observer {
        std::shared_ptr<CommandEntry> command;  // one of the two is set
        std::shared_ptr<MediatorEntry> mediator;
    };
    using ObserverList = std::vector<Observer>;

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    template <class V>
    using ByName = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;

    ObserverList& Writable(std::string_view name);
    void AddObserver(std::string_view name, Observer observer);
    void RemoveObservers(std::string_view name, const void* entry);
    void AddCommand(std::string_view name, std::shared_ptr<CommandEntry> entry);
    const MediatorEntry* LiveMediator(std::string_view name) const;

    // Each list is shared with the sends that are delivering it; a change while it is
    // shared goes to a fresh copy, so a send never sees its list change under it.
    ByName<std::shared_ptr<ObserverList>> observers_;
    ByName<std::shared_ptr<CommandEntry>> commands_;
    ByName<std::shared_ptr<MediatorEntry>> mediators_;
    ByName<Ref<Proxy>> proxies_;
};

}  // namespace mavo::mvc

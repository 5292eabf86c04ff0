/*
 * Routes named notifications to commands and mediators, and keeps mediators and proxies findable
 * by name. Commands and mediators share one observer list per name, so they are served in the
 * order they were registered. Registries own entries through shared pointers, and the observer
 * lists hold the same entries. A send walks a snapshot of its list, so handlers may register,
 * remove or send again meanwhile; the `removed` flag on an entry tells a running send to skip what
 * has since left.
 */
#include "platform/mvc/facade.h"

#include <algorithm>

namespace mavo::mvc {

// Registration sets exactly one of `factory` and `handler`. A factory may return null, and then
// nothing runs.
struct Facade::CommandEntry {
    CommandFactory factory;
    CommandHandler handler;
    bool removed = false;

    void Execute(const Notification& notification) const {
        if (handler) {
            handler(notification);
        } else if (Ref<Command> command = factory()) {
            command->Execute(notification);
        }
    }
};

struct Facade::MediatorEntry {
    std::string name;
    std::vector<std::string> interests;
    // Points into the object that `strong` or `weak` tracks and keeps nothing alive itself, so
    // check one of those before using it.
    Mediator* mediator = nullptr;
    Ref<Object> strong;   // a plain object, kept alive while registered
    Handle<Object> weak;  // a scene object, skipped once destroyed
    bool removed = false;

    // The object while it may still take notifications; null once it was destroyed.
    Object* Live() const { return strong ? strong.Get() : weak.Get(); }
};

namespace {
Ref<Facade>& Installed() {
    static Ref<Facade> facade;
    return facade;
}
}  // namespace

Facade::Facade() = default;
Facade::~Facade() = default;

Facade& Facade::Instance() {
    Ref<Facade>& facade = Installed();
    // Made on first use, and again after `Install` was given null.
    if (!facade) facade = Make<Facade>();
    return *facade;
}

void Facade::Install(Ref<Facade> facade) {
    Installed() = std::move(facade);
}

// Gives the name's list for changing, creating it if missing. A use count above 1 means that a
// send holds the list as its snapshot; the change then goes to a fresh copy and the send's
// iteration stays valid.
Facade::ObserverList& Facade::Writable(std::string_view name) {
    auto it = observers_.find(name);
    if (it == observers_.end())
        it = observers_.emplace(std::string(name), std::make_shared<ObserverList>()).first;
    if (it->second.use_count() > 1) it->second = std::make_shared<ObserverList>(*it->second);
    return *it->second;
}

void Facade::AddObserver(std::string_view name, Observer observer) {
    Writable(name).push_back(std::move(observer));
}

void Facade::RemoveObservers(std::string_view name, const void* entry) {
    // `Writable` would otherwise create an empty list for a name that nobody observes.
    if (!observers_.contains(name)) return;
    // The entry's address identifies it, whichever kind it is. The list may end up empty but stays
    // in the map, which is why readers also test for emptiness.
    std::erase_if(Writable(name), [entry](const Observer& o) {
        return o.command.get() == entry || o.mediator.get() == entry;
    });
}

// ---- Commands

void Facade::AddCommand(std::string_view name, std::shared_ptr<CommandEntry> entry) {
    auto it = commands_.find(name);
    if (it == commands_.end()) {
        commands_.emplace(std::string(name), entry);
        AddObserver(name, Observer{std::move(entry), nullptr});
        return;
    }
    // The new command takes the old one's place among the name's observers.
    std::shared_ptr<CommandEntry> old = std::exchange(it->second, entry);
    // A send under way still has the old entry in its snapshot and skips it if not yet reached;
    // the new command runs from the next send on.
    old->removed = true;
    for (Observer& o : Writable(name)) {
        if (o.command == old) o.command = entry;
    }
}

void Facade::RegisterCommand(std::string_view name, CommandFactory factory) {
    if (!factory) throw ArgumentError("command \"" + std::string(name) + "\" has no factory");
    auto entry = std::make_shared<CommandEntry>();
    entry->factory = std::move(factory);
    AddCommand(name, std::move(entry));
}

void Facade::RegisterCommand(std::string_view name, CommandHandler handler) {
    if (!handler) throw ArgumentError("command \"" + std::string(name) + "\" has no handler");
    auto entry = std::make_shared<CommandEntry>();
    entry->handler = std::move(handler);
    AddCommand(name, std::move(entry));
}

void Facade::RemoveCommand(std::string_view name) {
    auto it = commands_.find(name);
    if (it == commands_.end()) return;
    // A running command keeps its entry through the send's snapshot.
    std::shared_ptr<CommandEntry> entry = std::move(it->second);
    commands_.erase(it);
    // Erasing from the list does not reach snapshots already taken; the flag does.
    entry->removed = true;
    RemoveObservers(name, entry.get());
}

bool Facade::HasCommand(std::string_view name) const {
    return commands_.contains(name);
}

std::vector<std::string> Facade::ObservedNames() const {
    std::vector<std::string> names;
    for (const auto& [name, observers] : observers_) {
        if (observers && !observers->empty()) names.push_back(name);
    }
    return names;
}

// ---- Mediators

const Facade::MediatorEntry* Facade::LiveMediator(std::string_view name) const {
    auto it = mediators_.find(name);
    // A destroyed scene mediator counts as absent, though its entry stays until the name is
    // registered again or removed.
    return it != mediators_.end() && it->second->Live() ? it->second.get() : nullptr;
}

void Facade::RegisterMediator(Object* object) {
    if (!object) throw NullReferenceError("mediator is null");
    auto* mediator = dynamic_cast<Mediator*>(object);
    if (!mediator) throw ArgumentError(object->Describe() + " is not a mediator");
    std::string name = mediator->MediatorName();
    if (name.empty()) throw ArgumentError(object->Describe() + " has no mediator name");

    if (auto it = mediators_.find(name); it != mediators_.end()) {
        // Applies to a different object under the same name too: it is ignored without an error
        // and its `OnRegister` is not called.
        if (it->second->Live()) return;  // registered twice: the first one stays
        // A scene mediator destroyed without leaving: its name is free again.
        std::shared_ptr<MediatorEntry> dead = std::move(it->second);
        mediators_.erase(it);
        dead->removed = true;
        for (const std::string& interest : dead->interests) RemoveObservers(interest, dead.get());
    }

    auto entry = std::make_shared<MediatorEntry>();
    entry->name = name;
    entry->mediator = mediator;
    // The facade must not prolong the life of a scene object, so it holds that only weakly; a
    // plain object may have no other owner and is held strongly.
    if (object->IsSceneBound()) {
        entry->weak = Handle<Object>(object);
    } else {
        entry->strong = Ref<Object>(object);
    }
    // Each interest once, so that a name listed twice is still delivered once.
    for (std::string& interest : mediator->ListNotificationInterests()) {
        if (std::find(entry->interests.begin(), entry->interests.end(), interest) == entry->interests.end()) {
            entry->interests.push_back(std::move(interest));
        }
    }
    mediators_.emplace(name, entry);
    for (const std::string& interest : entry->interests) AddObserver(interest, Observer{nullptr, entry});
    // Comes last, so that the mediator can already be retrieved and receives notifications sent
    // from within this call.
    mediator->OnRegister();
}

bool Facade::RemoveMediator(std::string_view name) {
    auto it = mediators_.find(name);
    if (it == mediators_.end()) return false;
    std::shared_ptr<MediatorEntry> entry = std::move(it->second);
    mediators_.erase(it);
    // The entry is fully detached before `OnRemove`, so notifications sent from there no longer
    // reach this mediator. The local `entry` keeps a plain object alive until the call is over.
    entry->removed = true;
    for (const std::string& interest : entry->interests) RemoveObservers(interest, entry.get());
    // A component leaving as it is destroyed is still told, while its memory lives.
    if (entry->strong || entry->weak.GetEvenDestroyed()) entry->mediator->OnRemove();
    return true;
}

Object* Facade::RetrieveMediator(std::string_view name) const {
    const MediatorEntry* entry = LiveMediator(name);
    return entry ? entry->Live() : nullptr;
}

// ---- Proxies

void Facade::RegisterProxy(Ref<Proxy> proxy) {
    if (!proxy) throw NullReferenceError("proxy is null");
    Ref<Proxy> replaced;
    auto it = proxies_.find(proxy->ProxyName());
    if (it != proxies_.end()) {
        if (it->second == proxy) return;
        // The map changes before either hook runs, so a lookup inside the old proxy's `OnRemove`
        // already finds the new one. `replaced` keeps the old proxy alive for that call.
        replaced = std::exchange(it->second, proxy);
    } else {
        proxies_.emplace(proxy->ProxyName(), proxy);
    }
    if (replaced) replaced->OnRemove();
    proxy->OnRegister();
}

Ref<Proxy> Facade::RemoveProxy(std::string_view name) {
    auto it = proxies_.find(name);
    if (it == proxies_.end()) return nullptr;
    // Moved out before erasing, so the proxy outlives its map entry and passes to the caller.
    Ref<Proxy> proxy = std::move(it->second);
    proxies_.erase(it);
    proxy->OnRemove();
    return proxy;
}

Proxy* Facade::RetrieveProxy(std::string_view name) const {
    auto it = proxies_.find(name);
    return it == proxies_.end() ? nullptr : it->second.Get();
}

// ---- Sending

void Facade::SendNotification(std::string_view name, const Value& body, std::string_view type) {
    auto it = observers_.find(name);
    if (it == observers_.end() || it->second->empty()) return;
    // Holding the list makes any change during this send copy it instead.
    std::shared_ptr<const ObserverList> snapshot = it->second;
    const Notification notification(name, body, type);
    // With observers A, B and C, if A removes B and adds D, then B is skipped, C is still served
    // and D waits for the next send.
    for (const Observer& observer : *snapshot) {
        if (observer.command) {
            if (!observer.command->removed) observer.command->Execute(notification);
        } else if (!observer.mediator->removed && observer.mediator->Live()) {
            observer.mediator->mediator->HandleNotification(notification);
        }
    }
}

}  // namespace mavo::mvc

#include "core/u_event_dispatcher.h"

namespace mavo {
namespace {

CallbackIdentity IdentityOf(const UEventDispatcher::EventCallBack& callBack) {
    const auto& entries = callBack.Entries();
    return entries.empty() ? CallbackIdentity{} : entries.front().identity;
}

// Two listeners are the same when their identities match; anonymous functions have none,
// so each of them is a listener of its own.
bool SameListener(const UEventDispatcher::Listener& listener, const CallbackIdentity& identity) {
    return !identity.IsAnonymous() && listener.identity == identity;
}

}  // namespace

UEventDispatcher::ListenerList& UEventDispatcher::Writable(std::string_view type) {
    auto it = dic_.find(type);
    if (it == dic_.end()) it = dic_.emplace(std::string(type), std::make_shared<ListenerList>()).first;
    if (it->second.use_count() > 1) it->second = std::make_shared<ListenerList>(*it->second);
    return *it->second;
}

void UEventDispatcher::AddEventListener(std::string_view type, const EventCallBack& callBack) {
    if (callBack.IsEmpty()) return;
    const CallbackIdentity identity = IdentityOf(callBack);
    if (const ListenerList* list = GetCallBackList(type, false)) {
        for (const auto& listener : *list) {
            if (SameListener(listener, identity)) return;
        }
    }
    Writable(type).push_back(Listener{callBack, identity});
}

bool UEventDispatcher::RemoveEventListener(std::string_view type, const EventCallBack& callBack) {
    const ListenerList* list = GetCallBackList(type, false);
    if (!list) return false;
    const CallbackIdentity identity = IdentityOf(callBack);
    for (size_t i = 0; i < list->size(); ++i) {
        if (SameListener((*list)[i], identity)) {
            ListenerList& writable = Writable(type);
            writable.erase(writable.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

bool UEventDispatcher::HasEventListener(std::string_view type) const {
    auto it = dic_.find(type);
    return it != dic_.end() && !it->second->empty();
}

const UEventDispatcher::ListenerList* UEventDispatcher::GetCallBackList(std::string_view type, bool orCreate) {
    auto it = dic_.find(type);
    if (it != dic_.end()) return it->second.get();
    if (!orCreate) return nullptr;
    return &Writable(type);
}

void UEventDispatcher::DispatcherEvent(std::string_view eventType, const Value& data) {
    DispatcherEvent(UEventData{eventType, data, this});
}

void UEventDispatcher::DispatcherEvent(const UEventData& eventData) {
    auto it = dic_.find(eventData.eventType);
    if (it == dic_.end()) return;
    // Holding the list makes it this dispatch's snapshot: whatever the listeners change
    // (themselves, others, the whole dispatcher) goes to a copy.
    const std::shared_ptr<const ListenerList> snapshot = it->second;
    for (const Listener& listener : *snapshot) {
        for (const auto& entry : listener.callBack.Entries()) {
            if (entry.IsLive()) entry.call(eventData);
        }
    }
}

void UEventDispatcher::Clear() { dic_.clear(); }

}  // namespace mavo

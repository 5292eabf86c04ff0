#pragma once
// `UEventDispatcher`: a synchronous event bus keyed by text. Listeners of a name are called
// in the order they were added, from a snapshot, so they may add or remove listeners (and
// clear the dispatcher) during a dispatch; a dispatch raised from inside a listener has a
// snapshot of its own. The snapshot is the name's list itself, shared with the dispatches
// that are running: a change while it is shared goes to a fresh copy. So raising an event
// allocates nothing and copies nothing.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/callback.h"
#include "platform/runtime/value.h"

namespace mavo {

class UEventDispatcher;

/// One raised event. The name is a view of the sender's text for the time of the call: a
/// listener that keeps it copies it.
struct UEventData {
    std::string_view eventType;
    Value data;
    UEventDispatcher* eventSource = nullptr;
};

class UEventDispatcher : public Object {
public:
    using EventCallBack = Callback<void(const UEventData&)>;
    /// One registered listener; its identity is its callback's first entry.
    struct Listener {
        EventCallBack callBack;
        CallbackIdentity identity;
    };
    using ListenerList = std::vector<Listener>;

    /// Adds the listener unless that very listener is already registered for the name.
    void AddEventListener(std::string_view type, const EventCallBack& callBack);
    /// Removes the first occurrence; false when the name has none.
    bool RemoveEventListener(std::string_view type, const EventCallBack& callBack);
    bool HasEventListener(std::string_view type) const;
    /// The name's listeners (read only: changes go through add and remove), created when
    /// missing and `orCreate`; otherwise null when missing.
    const ListenerList* GetCallBackList(std::string_view type, bool orCreate = true);

    void DispatcherEvent(std::string_view eventType, const Value& data = {});
    void DispatcherEvent(const UEventData& eventData);
    void Clear();

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    /// The name's list for a change: copied first while a dispatch shares it.
    ListenerList& Writable(std::string_view type);

    std::unordered_map<std::string, std::shared_ptr<ListenerList>, NameHash, std::equal_to<>> dic_;
};

}  // namespace mavo

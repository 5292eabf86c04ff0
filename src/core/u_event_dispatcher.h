#pragma once
// `UEventDispatcher`: a synchronous event bus keyed by text. Listeners of a name are called
// in the order they were added, from a snapshot, so they may add or remove listeners (and
// clear the dispatcher) during a dispatch. A dispatch raised from inside a listener takes a
// snapshot of its own. Raising an event allocates nothing once the dispatcher has warmed up.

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
    /// One registered listener; its identity is its callback's first entry. Shared between
    /// the name's list and the snapshots of running dispatches.
    struct Listener : Object {
        Listener(EventCallBack callBack, CallbackIdentity identity) : callBack(std::move(callBack)), identity(identity) {}
        const EventCallBack callBack;
        const CallbackIdentity identity;
    };
    using ListenerList = std::vector<Ref<Listener>>;

    /// Adds the listener unless that very listener is already registered for the name.
    void AddEventListener(std::string_view type, const EventCallBack& callBack);
    /// Removes the first occurrence; false when the name has none.
    bool RemoveEventListener(std::string_view type, const EventCallBack& callBack);
    bool HasEventListener(std::string_view type) const;
    /// The name's list, created when missing and `orCreate`; otherwise null when missing.
    ListenerList* GetCallBackList(std::string_view type, bool orCreate = true);

    void DispatcherEvent(std::string_view eventType, const Value& data = {});
    void DispatcherEvent(const UEventData& eventData);
    void Clear();

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, ListenerList, NameHash, std::equal_to<>> dic_;
    // One snapshot list per nesting depth, kept for reuse.
    std::vector<ListenerList> helpLists_;
    size_t depth_ = 0;
};

}  // namespace mavo

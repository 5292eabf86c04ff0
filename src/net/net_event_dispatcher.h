#pragma once
// The host's listeners of received messages, by 16-bit message id, on one connection.
//
// A listener is an `EventCallBack` (a host method or a script function). Adding one that is
// already listed does nothing; removing takes the first equal one. A dispatch calls the id's
// listeners from a snapshot taken when it starts, so a listener may add or remove listeners
// of its own id without changing who is called this time.

#include <cstdint>
#include <map>
#include <vector>

#include "platform/runtime/callback.h"
#include "platform/runtime/object.h"
#include "platform/runtime/value.h"

namespace mavo {

class NetEventDispatcher;

/// The holder of a decoded message handed to listeners. A connection reuses one holder for
/// every message, so a listener that wants the message later keeps `data`, not the holder.
class NetMsgData final : public Object {
public:
    Ref<Object> data;
    std::string Describe() const override { return "NetMsgData"; }
};

/// What a listener receives: the message id, the holder and the dispatcher that called.
struct NetEventData {
    uint16_t eventType = 0;
    Ref<Object> data;
    Handle<NetEventDispatcher> eventSource;

    friend bool operator==(const NetEventData& a, const NetEventData& b) {
        return a.eventType == b.eventType && a.data == b.data && a.eventSource == b.eventSource;
    }
};

using EventCallBack = Callback<void(const NetEventData&)>;

/// Two listeners are equal when they hold the same entries (the same object and method, or
/// the same script function). A callback without an identity equals nothing.
bool SameListener(const EventCallBack& a, const EventCallBack& b);

class NetEventDispatcher final : public Object {
public:
    /// Appends the listener to the id's list unless an equal one is in it.
    void AddEventListener(uint16_t type, const EventCallBack& callBack);
    /// Removes the first equal listener; false when the id has no list or none was equal.
    /// An emptied list stays.
    bool RemoveEventListener(uint16_t type, const EventCallBack& callBack);
    /// The id has at least one listener.
    bool HasEventListener(uint16_t type) const;
    /// The id's list, made when missing and `orCreate`; null otherwise.
    std::vector<EventCallBack>* GetCallBackList(uint16_t type, bool orCreate);
    void Clear() { dic_.clear(); }

    /// Builds `eventData` from the arguments and dispatches it.
    void DispatcherEvent(uint16_t eventType, Ref<Object> data);
    void DispatcherEvent(const NetEventData& eventData);

    /// The last event built by the two-argument dispatch.
    NetEventData eventData;

    std::string Describe() const override { return "NetEventDispatcher"; }

private:
    std::map<uint16_t, std::vector<EventCallBack>> dic_;
    std::vector<EventCallBack> helpList_;
};

}  // namespace mavo

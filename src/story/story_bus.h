#pragma once
// The story bus as its users meet it: listen and stop listening by object and method (so a
// second subscription of the same handler does nothing), and raise an event.

#include <string_view>

#include "core/u_event_dispatcher.h"

namespace mavo {

class StoryBus {
public:
    /// The dispatcher itself (`StoryModuleLogic::stroyEventDispatcher`).
    static UEventDispatcher& Dispatcher();

    template <class C>
    static void Listen(std::string_view event, C* self, void (C::*handler)(const UEventData&)) {
        Dispatcher().AddEventListener(event, Handler(self, handler));
    }
    template <class C>
    static void Unlisten(std::string_view event, C* self, void (C::*handler)(const UEventData&)) {
        Dispatcher().RemoveEventListener(event, Handler(self, handler));
    }
    static void Raise(std::string_view event, const Value& body = {}) { Dispatcher().DispatcherEvent(event, body); }

private:
    template <class C>
    static UEventDispatcher::EventCallBack Handler(C* self, void (C::*handler)(const UEventData&)) {
        UEventDispatcher::EventCallBack callback;
        callback.Add(self, handler);
        return callback;
    }
};

}  // namespace mavo

/*
 * Keeps an ordered listener list per id and delivers an event by walking a copy of that list.
 * `SameListener` decides both what counts as a duplicate on adding and what a removal matches.
 * `helpList_` only lends its storage to that copy and holds no listeners between dispatches.
 */
#include "net/net_event_dispatcher.h"

#include <algorithm>

namespace mavo {

bool SameListener(const EventCallBack& a, const EventCallBack& b) {
    const auto& left = a.Entries();
    const auto& right = b.Entries();
    // Entries are compared pairwise, so the same two in another order differ. An empty callback
    // equals nothing, itself included, so adding it twice lists it twice.
    if (left.empty() || left.size() != right.size()) return false;
    for (size_t i = 0; i < left.size(); ++i) {
        if (left[i].identity.IsAnonymous() || !(left[i].identity == right[i].identity)) return false;
    }
    return true;
}

void NetEventDispatcher::AddEventListener(uint16_t type, const EventCallBack& callBack) {
    auto& list = *GetCallBackList(type, true);
    bool listed = std::any_of(list.begin(), list.end(),
                              [&](const EventCallBack& c) { return SameListener(c, callBack); });
    if (!listed) list.push_back(callBack);
}

bool NetEventDispatcher::RemoveEventListener(uint16_t type, const EventCallBack& callBack) {
    auto* list = GetCallBackList(type, false);
    if (!list) return false;
    auto it = std::find_if(list->begin(), list->end(),
                           [&](const EventCallBack& c) { return SameListener(c, callBack); });
    if (it == list->end()) return false;
    list->erase(it);
    return true;
}

bool NetEventDispatcher::HasEventListener(uint16_t type) const {
    auto it = dic_.find(type);
    return it != dic_.end() && !it->second.empty();
}

std::vector<EventCallBack>* NetEventDispatcher::GetCallBackList(uint16_t type, bool orCreate) {
    auto it = dic_.find(type);
    if (it != dic_.end()) return &it->second;
    if (!orCreate) return nullptr;
    return &dic_[type];
}

void NetEventDispatcher::DispatcherEvent(uint16_t eventType, Ref<Object> data) {
    eventData = NetEventData{eventType, std::move(data), Handle<NetEventDispatcher>(this)};
    DispatcherEvent(eventData);
}

void NetEventDispatcher::DispatcherEvent(const NetEventData& event) {
    auto* list = GetCallBackList(event.eventType, false);
    if (!list) return;
    // The event may be `eventData` itself, which a listener's own dispatch would overwrite.
    NetEventData current = event;
    // The snapshot list is reused between dispatches; a listener that dispatches again on
    // this dispatcher gets a list of its own instead of overwriting the one being walked.
    std::vector<EventCallBack> snapshot;
    snapshot.swap(helpList_);
    // `list` is not used past this copy, so a listener may even call `Clear` on the dispatcher.
    snapshot.assign(list->begin(), list->end());
    for (const auto& callBack : snapshot) callBack(current);
    // Drops the copied callbacks but keeps their storage, and the larger buffer survives: if a
    // nested dispatch left room for 2 and this one has 8, the 8 is kept. The dispatcher must
    // outlive the calls, since `helpList_` is touched after them.
    snapshot.clear();
    if (snapshot.capacity() > helpList_.capacity()) helpList_.swap(snapshot);
}

}  // namespace mavo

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

void UEventDispatcher::AddEventListener(std::string_view type, const EventCallBack& callBack) {
    if (callBack.IsEmpty()) return;
    const CallbackIdentity identity = IdentityOf(callBack);
    ListenerList& list = *GetCallBackList(type, true);
    for (const auto& listener : list) {
        if (SameListener(*listener, identity)) return;
    }
    list.push_back(Make<Listener>(callBack, identity));
}

bool UEventDispatcher::RemoveEventListener(std::string_view type, const EventCallBack& callBack) {
    ListenerList* list = GetCallBackList(type, false);
    if (!list) return false;
    const CallbackIdentity identity = IdentityOf(callBack);
    for (auto it = list->begin(); it != list->end(); ++it) {
        if (SameListener(**it, identity)) {
            list->erase(it);
            return true;
        }
    }
    return false;
}

bool UEventDispatcher::HasEventListener(std::string_view type) const {
    auto it = dic_.find(type);
    return it != dic_.end() && !it->second.empty();
}

UEventDispatcher::ListenerList* UEventDispatcher::GetCallBackList(std::string_view type, bool orCreate) {
    auto it = dic_.find(type);
    if (it != dic_.end()) return &it->second;
    if (!orCreate) return nullptr;
    return &dic_.emplace(std::string(type), ListenerList{}).first->second;
}

void UEventDispatcher::DispatcherEvent(std::string_view eventType, const Value& data) {
    DispatcherEvent(UEventData{eventType, data, this});
}

void UEventDispatcher::DispatcherEvent(const UEventData& eventData) {
    auto it = dic_.find(eventData.eventType);
    if (it == dic_.end()) return;

    // Each nesting level keeps its own snapshot list, reused from one dispatch to the next.
    if (helpLists_.size() <= depth_) helpLists_.resize(depth_ + 1);
    const size_t level = depth_++;
    helpLists_[level].assign(it->second.begin(), it->second.end());
    struct Unwind {
        UEventDispatcher& self;
        size_t level;
        ~Unwind() {
            self.helpLists_[level].clear();
            --self.depth_;
        }
    } unwind{*this, level};

    // A nested dispatch may grow `helpLists_`, which moves the lists but not their elements,
    // and the snapshot keeps each listener alive, so the listener itself can be called.
    for (size_t i = 0; i < helpLists_[level].size(); ++i) {
        const Listener* listener = helpLists_[level][i].Get();
        for (const auto& entry : listener->callBack.Entries()) {
            if (entry.IsLive()) entry.call(eventData);
        }
    }
}

void UEventDispatcher::Clear() { dic_.clear(); }

}  // namespace mavo

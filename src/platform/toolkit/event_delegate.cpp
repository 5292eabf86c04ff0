#include "platform/toolkit/event_delegate.h"

#include <algorithm>

namespace mavo {
namespace {
uint64_t NextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}
}  // namespace

EventDelegate::EventDelegate(Callback<void()> cb, bool once) : callback(std::move(cb)), oneShot(once), serial_(NextSerial()) {}

void EventDelegate::Execute(List& list) {
    for (size_t i = 0; i < list.size();) {
        if (!list[i].isValid()) {
            ++i;
            continue;
        }
        const uint64_t serial = list[i].serial_;
        const bool once = list[i].oneShot;
        // The handler may change the list (and so this entry): run a copy.
        Callback<void()> run = list[i].callback;
        run();
        auto it = std::find_if(list.begin(), list.end(), [&](const EventDelegate& d) { return d.serial_ == serial; });
        if (it == list.end()) {
            // Removed while it ran: whatever slid into its place has not run yet.
            i = std::min(i, list.size());
            continue;
        }
        i = static_cast<size_t>(it - list.begin());
        if (once) {
            list.erase(it);
        } else {
            ++i;
        }
    }
}

bool EventDelegate::IsValid(const List& list) {
    return std::any_of(list.begin(), list.end(), [](const EventDelegate& d) { return d.isValid(); });
}

void EventDelegate::Add(List& list, Callback<void()> cb, bool once) { list.emplace_back(std::move(cb), once); }

void EventDelegate::Set(List& list, Callback<void()> cb) {
    list.clear();
    Add(list, std::move(cb));
}

bool EventDelegate::Remove(List& list, const Callback<void()>& cb) {
    auto same = [&](const EventDelegate& d) {
        const auto& a = d.callback.Entries();
        const auto& b = cb.Entries();
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
                   return !x.identity.IsAnonymous() && x.identity == y.identity;
               });
    };
    auto it = std::remove_if(list.begin(), list.end(), same);
    bool found = it != list.end();
    list.erase(it, list.end());
    return found;
}

}  // namespace mavo

/*
 * Runs, edits and compares the ordered callbacks of a widget event. An entry built from a callback
 * gets its own serial, which `Execute` uses to find its place again after a handler has changed
 * the list. `Remove` instead compares the identities held inside the callbacks.
 */
#include "platform/toolkit/event_delegate.h"

#include <algorithm>

namespace mavo {
namespace {
// Starts at 1, so the 0 of a default-constructed entry is not handed out here.
uint64_t NextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}
}  // namespace

EventDelegate::EventDelegate(Callback<void()> cb, bool once)
    : callback(std::move(cb)), oneShot(once), serial_(NextSerial()) {}

void EventList::Execute() {
    // A handler may drop the last reference to this list.
    Ref<EventList> keep(this);
    for (size_t i = 0; i < entries.size();) {
        if (!entries[i].isValid()) {
            ++i;
            continue;
        }
        const uint64_t serial = entries[i].serial();
        const bool once = entries[i].oneShot;
        // The handler may change the list (and so this entry): run a copy.
        Callback<void()> run = entries[i].callback;
        run();
        // Indexes may have shifted: if the handler at index 2 removed entry 0, its own entry is
        // found at 1 and the loop goes on at 2.
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const EventDelegate& d) { return d.serial() == serial; });
        if (it == entries.end()) {
            // Removed while it ran: whatever slid into its place has not run yet.
            i = std::min(i, entries.size());
            continue;
        }
        i = static_cast<size_t>(it - entries.begin());
        if (once) {
            entries.erase(it);
        } else {
            ++i;
        }
    }
}

bool EventList::IsValid() const {
    return std::any_of(entries.begin(), entries.end(), [](const EventDelegate& d) { return d.isValid(); });
}

void EventList::Add(Callback<void()> cb, bool once) {
    entries.emplace_back(std::move(cb), once);
}

void EventList::Set(Callback<void()> cb) {
    entries.clear();
    Add(std::move(cb));
}

bool EventList::Remove(const Callback<void()>& cb) {
    // Entries must agree pairwise and in order; an empty callback or an anonymous identity matches
    // nothing.
    auto same = [&](const EventDelegate& d) {
        const auto& a = d.callback.Entries();
        const auto& b = cb.Entries();
        return !a.empty() && a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
                   return !x.identity.IsAnonymous() && x.identity == y.identity;
               });
    };
    auto it = std::remove_if(entries.begin(), entries.end(), same);
    const bool found = it != entries.end();
    entries.erase(it, entries.end());
    return found;
}

}  // namespace mavo

#pragma once
// Event lists of widgets (a toggle's change, a button's click...): ordered entries, each a
// callback that may be one-shot (removed after it ran once). A list is a reference object,
// shared live with the scripts. Handlers may add and remove entries of the list being run;
// removed entries do not run, added ones run next time.

#include <cstdint>
#include <vector>

#include "platform/runtime/callback.h"

namespace mavo {

class EventList;

class EventDelegate {
public:
    EventDelegate() = default;
    EventDelegate(Callback<void()> callback, bool oneShot = false);

    Callback<void()> callback;
    bool oneShot = false;
    bool isValid() const { return !callback.IsEmpty(); }
    uint64_t serial() const { return serial_; }

    // The list operations as widget code and scripts spell them: `EventDelegate::Add(toggle.onChange, f)`.
    static void Execute(const Ref<EventList>& list);
    static bool IsValid(const Ref<EventList>& list);
    static void Add(const Ref<EventList>& list, Callback<void()> callback, bool oneShot = false);
    static void Set(const Ref<EventList>& list, Callback<void()> callback);
    static bool Remove(const Ref<EventList>& list, const Callback<void()>& callback);

private:
    uint64_t serial_ = 0;
};

class EventList final : public Object {
public:
    std::vector<EventDelegate> entries;

    int Count() const { return static_cast<int>(entries.size()); }
    /// Runs every valid entry in order; one-shot entries are removed after they ran.
    void Execute();
    bool IsValid() const;
    void Add(Callback<void()> callback, bool oneShot = false);
    /// Replaces every entry by this one.
    void Set(Callback<void()> callback);
    /// Removes the entries with the same identity as `callback`; true when one was found.
    bool Remove(const Callback<void()>& callback);
    void Clear() { entries.clear(); }
};

inline void EventDelegate::Execute(const Ref<EventList>& list) {
    if (list) list->Execute();
}
inline bool EventDelegate::IsValid(const Ref<EventList>& list) {
    return list && list->IsValid();
}
inline void EventDelegate::Add(const Ref<EventList>& list, Callback<void()> callback, bool oneShot) {
    list->Add(std::move(callback), oneShot);
}
inline void EventDelegate::Set(const Ref<EventList>& list, Callback<void()> callback) {
    list->Set(std::move(callback));
}
inline bool EventDelegate::Remove(const Ref<EventList>& list, const Callback<void()>& callback) {
    return list && list->Remove(callback);
}

}  // namespace mavo

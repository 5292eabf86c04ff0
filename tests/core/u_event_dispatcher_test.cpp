// String-keyed events: listeners by name, once each, called from a snapshot; nested
// dispatches keep their own snapshot.

#include "core/u_event_dispatcher.h"

#include <gtest/gtest.h>

namespace mavo::testing {
namespace {

// Exercises a dispatcher with listeners that write what they hear to one shared journal, so a
// single comparison checks both who was called and in what order. A listener writes its entry
// first and then runs its optional hook, which is where the tests change or re-enter the
// dispatcher in the middle of a dispatch. Callbacks are built afresh for every add and remove, so
// the tests rely on two callbacks with the same target and method counting as equal.
struct Listener : Object {
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    std::function<void(const UEventData&)> also;
    void On(const UEventData& e) {
        // Null data leaves out the "=" part: 3 sent on "hit" reads "a:hit=3", an empty value on
        // "miss" reads "a:miss".
        journal->push_back(tag + ":" + std::string(e.eventType) + (e.data.IsNull() ? "" : "=" + e.data.ToString()));
        if (also) also(e);
    }
};

class EventTest : public ::testing::Test {
protected:
    Ref<UEventDispatcher> events = Make<UEventDispatcher>();
    std::vector<std::string> journal;

    Ref<Listener> MakeListener(std::string tag) {
        auto l = Make<Listener>();
        l->journal = &journal;
        l->tag = std::move(tag);
        return l;
    }
    static UEventDispatcher::EventCallBack Of(const Ref<Listener>& l) {
        UEventDispatcher::EventCallBack callBack;
        callBack.Add(l.Get(), &Listener::On);
        return callBack;
    }
};

TEST_F(EventTest, AListenerIsAddedOncePerNameAndCalledInOrder) {
    auto a = MakeListener("a"), b = MakeListener("b");
    events->AddEventListener("hit", Of(a));
    events->AddEventListener("hit", Of(b));
    // The repeated add is ignored and `a` keeps its first place; under "miss" the same callback
    // counts as a new listener.
    events->AddEventListener("hit", Of(a));
    events->AddEventListener("miss", Of(a));
    events->DispatcherEvent("hit", Value(3));
    events->DispatcherEvent(UEventData{"miss", Value(), events.Get()});
    EXPECT_EQ(journal, (std::vector<std::string>{"a:hit=3", "b:hit=3", "a:miss"}));

    EXPECT_TRUE(events->RemoveEventListener("hit", Of(a)));
    EXPECT_FALSE(events->RemoveEventListener("hit", Of(a)));
    EXPECT_FALSE(events->RemoveEventListener("nothing", Of(a)));
    EXPECT_TRUE(events->HasEventListener("hit"));
    EXPECT_TRUE(events->RemoveEventListener("hit", Of(b)));
    EXPECT_FALSE(events->HasEventListener("hit"));
}

TEST_F(EventTest, RaisingANameWithoutListenersCreatesNoList) {
    events->DispatcherEvent("nobody");
    // Passing false looks without creating. This check must come before the next one, whose
    // default argument creates the list; even then an empty list does not count as having a
    // listener.
    EXPECT_EQ(events->GetCallBackList("nobody", false), nullptr);
    EXPECT_NE(events->GetCallBackList("nobody"), nullptr);
    EXPECT_FALSE(events->HasEventListener("nobody"));
}

TEST_F(EventTest, ChangesDuringADispatchWaitForTheNextOne) {
    auto self = MakeListener("self"), late = MakeListener("late"), next = MakeListener("next");
    self->also = [&](const UEventData& e) {
        e.eventSource->RemoveEventListener("tick", Of(self));
        e.eventSource->AddEventListener("tick", Of(late));
    };
    // `next` runs after `self` has added `late`, so Clear drops `late` as well and the second
    // "tick" reaches nobody.
    next->also = [&](const UEventData& e) { e.eventSource->Clear(); };
    events->AddEventListener("tick", Of(self));
    events->AddEventListener("tick", Of(next));
    events->DispatcherEvent("tick");
    // The snapshot still holds `next` though `self` removed itself, and `late` waits.
    EXPECT_EQ(journal, (std::vector<std::string>{"self:tick", "next:tick"}));
    events->DispatcherEvent("tick");
    EXPECT_EQ(journal.size(), 2u) << "Clear emptied the dispatcher";
}

TEST_F(EventTest, ANestedDispatchHasItsOwnSnapshot) {
    auto outer = MakeListener("outer"), after = MakeListener("after"), inner = MakeListener("inner");
    outer->also = [&](const UEventData& e) {
        // `outer` also listens to "b", so without this condition it would raise "b" again from
        // within "b" without end.
        if (e.eventType == "a") e.eventSource->DispatcherEvent("b");
    };
    events->AddEventListener("a", Of(outer));
    events->AddEventListener("a", Of(after));
    events->AddEventListener("b", Of(inner));
    events->AddEventListener("b", Of(outer));
    events->DispatcherEvent("a");
    // The nested "b" runs to its end before "a" goes on, which puts `after` last.
    EXPECT_EQ(journal, (std::vector<std::string>{"outer:a", "inner:b", "outer:b", "after:a"}));
}

}  // namespace
}  // namespace mavo::testing

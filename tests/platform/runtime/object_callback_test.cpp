/*
 * Covers object lifetime and the types built on it: strong references, weak handles, callbacks,
 * asynchronous operations and the two containers. Counted reports through its alive counter when
 * an object is really freed, while SceneThing can be marked destroyed with its memory still
 * referenced. The callback tests rely on that difference, since a callback keeps a plain target
 * alive but holds a scene-bound one weakly.
 */
#include <gtest/gtest.h>

#include "platform/runtime/async_operation.h"
#include "platform/runtime/callback.h"
#include "platform/runtime/collections.h"
#include "test_objects.h"

namespace mavo {
namespace {

using testing::Counted;
using testing::SceneThing;

TEST(Handle, ReadsNullOnceTheObjectIsDestroyedOrFreed) {
    Handle<SceneThing> destroyed;
    Handle<Counted> freed;
    Ref<SceneThing> thing = Make<SceneThing>();
    {
        // This is the only strong reference, so the object is freed at the closing brace while the
        // handle outside lives on.
        Ref<Counted> counted = Make<Counted>();
        destroyed = thing;
        freed = counted;
        EXPECT_EQ(freed.Get(), counted.Get());
    }
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(freed.Get(), nullptr);
    EXPECT_THROW(freed->Hit(1), NullReferenceError);

    EXPECT_TRUE(destroyed);
    // The reference in thing keeps the memory, so this covers destruction without freeing, the
    // other way for a handle to become null.
    thing->Destroy();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(destroyed.GetEvenDestroyed(), thing.Get());  // memory lives while referenced
    EXPECT_THROW(destroyed->Hit(1), NullReferenceError);
    EXPECT_FALSE(destroyed.Lock());
}

TEST(Ref, CountsSharesAndThrowsWhenNull) {
    Ref<Counted> a = Make<Counted>();
    // A reference to the base type shares the same count, so either one can be the last to let go.
    Ref<Object> b = a;
    EXPECT_EQ(a->RefCount(), 2);
    a.Reset();
    EXPECT_EQ(Counted::alive, 1);
    b = nullptr;
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_THROW(a->Hit(1), NullReferenceError);
}

TEST(Callback, AddsAnIdentityOnceAndRemovesIt) {
    Ref<Counted> target = Make<Counted>();
    Callback<void(int)> callback;
    callback.Add(target.Get(), &Counted::Hit);
    // Target and method together form the identity, so the second Add changes nothing and the call
    // below adds 2, not 4.
    callback.Add(target.Get(), &Counted::Hit);
    EXPECT_EQ(callback.Count(), 1u);
    callback(2);
    EXPECT_EQ(target->hits, 2);
    callback.Remove(target.Get(), &Counted::Hit);
    callback(2);
    EXPECT_EQ(target->hits, 2);
    EXPECT_TRUE(callback.IsEmpty());
}

TEST(Callback, KeepsAPlainTargetAliveAndSkipsADestroyedSceneTarget) {
    Callback<void(int)> callback;
    Ref<SceneThing> scene = Make<SceneThing>();
    {
        Ref<Counted> plain = Make<Counted>();
        callback.Add(plain.Get(), &Counted::Hit);
    }
    // The local reference is gone, so the callback's own one is what keeps the target alive.
    EXPECT_EQ(Counted::alive, 1);
    callback.Add(scene.Get(), &SceneThing::Hit);
    EXPECT_EQ(scene->RefCount(), 1);  // held weakly
    scene->Destroy();
    callback(1);
    EXPECT_EQ(scene->hits, 0);
    // The destroyed target's entry no longer counts; the plain target's entry remains.
    EXPECT_EQ(callback.Count(), 1u);
    callback.Clear();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Callback, RunsFromASnapshotWhileEntriesChangeInsideACall) {
    Callback<void()> callback;
    std::vector<std::string> calls;
    // The identities share an address and differ in their numbers, which is enough to make them
    // separate entries.
    CallbackIdentity second{&calls, {2, 0}}, added{&calls, {3, 0}};
    callback.Add(CallbackIdentity{&calls, {1, 0}}, [&] {
        calls.push_back("first");
        // The running call works on the entries it started with, so second still runs this time
        // and added does not.
        callback.Remove(second);
        callback.Add(added, [&] { calls.push_back("added"); });
    });
    callback.Add(second, [&] { calls.push_back("second"); });
    callback();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    callback();  // the second is gone; the added one runs from now on (added again: once)
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Callback, AMovedFromCallbackStaysUsable) {
    Callback<void()> source;
    int runs = 0;
    source.Add([&] { ++runs; });
    Callback<void()> moved = std::move(source);
    EXPECT_TRUE(source.IsEmpty());
    source.Add([&] { runs += 10; });
    source();
    moved();
    // The old entry moved away and adds 1; the source holds just the new one, which adds 10.
    EXPECT_EQ(runs, 11);
}

TEST(AsyncOperation, CompletesOnceAndMayDropItsLastReference) {
    Ref<AsyncOperation> operation = Make<AsyncOperation>();
    int calls = 0;
    operation->completed.Add([&](AsyncOperation* done) {
        ++calls;
        EXPECT_TRUE(done->IsDone());
        // This drops the last reference while Fail is still running, and raw holds none, so the
        // operation must stay valid until its handlers have returned.
        operation.Reset();
    });
    AsyncOperation* raw = operation.Get();
    raw->Fail("lost");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(operation);
}

TEST(Map, KeepsInsertionOrderThroughRemoveAndOverwrite) {
    ValueMap map;
    for (const char* key : {"c", "a", "d", "b"}) map.Set(key, Value(key));
    // Overwriting keeps a key's place, while removing and setting it again moves it to the end: c,
    // a, d, b becomes c, a, b, d.
    map.Set("a", Value(1));
    EXPECT_TRUE(map.Remove("d"));
    EXPECT_FALSE(map.Remove("d"));
    map.Set("d", Value(2));
    EXPECT_EQ(map.Keys(), (std::vector<std::string>{"c", "a", "b", "d"}));
    EXPECT_EQ(map.At("a"), Value(1));
    EXPECT_EQ(map.ValueAt(1), Value(1));
    EXPECT_EQ(map.At("b"), Value("b"));
    // A lookup by value key answers null for a missing key, where At throws.
    EXPECT_EQ(map.GetByValueKey(Value("missing")), Value());
    EXPECT_THROW(map.At("missing"), ArgumentError);
}

TEST(List, ChecksIndicesAndConvertsThroughValues) {
    List<int> list({1, 2, 3});
    EXPECT_THROW(list[3], ArgumentError);
    EXPECT_THROW(list.RemoveAt(-1), ArgumentError);
    // Conversion to int drops the fraction, so 4.9 is stored as 4.
    list.AddValue(Value(4.9));
    list.SetValue(0, Value(1e12));  // saturates instead of wrapping
    EXPECT_EQ(list.items, (std::vector<int>{INT32_MAX, 2, 3, 4}));
    EXPECT_EQ(list.GetValue(3), Value(4));
}

}  // namespace
}  // namespace mavo

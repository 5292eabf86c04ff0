#pragma once
// Bound test classes and a fixture that runs Lua against them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/collections.h"
#include "platform/runtime/log.h"
#include "platform/script/lua_state.h"
#include "platform/script/types.h"

namespace mavo::test {

enum class Mood { Calm = 0, Dizzy = 3, Angry = 7 };

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3() = default;
    Vec3(float x, float y, float z) : x(x), y(y), z(z) {}
    float Dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    void Scale(float f) {
        x *= f;
        y *= f;
        z *= f;
    }
    bool operator==(const Vec3&) const = default;
    std::string ToString() const;
};

class Widget : public Object {
public:
    Widget() = default;
    std::string name = "widget";
    int hits = 0;
    virtual std::string Kind() const { return "widget"; }
    int Hit(int amount) {
        hits += amount;
        return hits;
    }
    void Destroy() { MarkDestroyed(); }
    virtual void Update() {}
};

class Badge : public Widget {
public:
    Badge() { ++created; }
    explicit Badge(std::string label) : label(std::move(label)) { ++created; }

    std::string Kind() const override { return "badge"; }
    int GetCount() const { return count_; }
    void SetCount(int count) {
        count_ = count;
        onChange(count);
    }
    std::string Add(int) { return "int"; }
    std::string Add(const std::string& text) { return "string:" + text; }
    std::string Add(int a, int b) { return "two:" + std::to_string(a + b); }
    std::string Load(const std::string& path, int priority, bool async) {
        return path + "/" + std::to_string(priority) + "/" + (async ? "async" : "sync");
    }
    bool TryGet(int key, int& value, std::string& text) {
        value = key * 10;
        text = "k" + std::to_string(key);
        return key > 0;
    }
    void Take(Widget& other) { other.hits += 100; }
    Bytes Reverse(const Bytes& bytes) { return Bytes(bytes.rbegin(), bytes.rend()); }
    int64_t Twice(int64_t value) { return value * 2; }
    uint32_t EchoId(uint32_t id) { return id; }
    void Fail() { throw ArgumentError("the badge refuses"); }
    int CallBack(const LuaFunctionRef& function, int value) { return function.InvokeOrThrow<int>(value); }
    void Update() override {}
    /// Destroys itself and sweeps the pool from inside its own call, then keeps working.
    int DestroyAndSweep() {
        Destroy();
        LuaObjectPool& pool = LuaState::Main()->Pool();
        for (int slot = 0; slot < pool.SlotCount(); ++slot) {
            if (pool.IsSlotDestroyed(slot)) pool.RemoveSlot(slot);
        }
        instance.Reset();
        label = "still here";
        return static_cast<int>(label.size());
    }

    static Badge* Find(const std::string& label) {
        return instance && instance->label == label ? instance.Get() : nullptr;
    }

    std::string label;
    Mood mood = Mood::Calm;
    Vec3 offset;
    Handle<Widget> target;
    Ref<Widget> owned;
    Callback<void(int)> onChange;
    Ref<List<int>> numbers = Make<List<int>>();
    Ref<Map<std::string, int>> scores = Make<Map<std::string, int>>();
    Ref<ValueList> bag = Make<ValueList>();

    static inline int created = 0;
    static inline Ref<Badge> instance;
    static inline int limit = 5;
    static inline Callback<void(int)> onAny;
    static void FireAny(int v) { onAny(v); }

private:
    int count_ = 0;
};

/// Derives from a bound class without being bound itself.
class SecretBadge final : public Badge {};
/// Bound nowhere, nor is any base but Object.
class Opaque final : public Object {};

class LazyThing final : public Widget {
public:
    int Answer() const { return 42; }
};

/// Makes objects of unbound classes for scripts.
struct Factory {
    static Ref<Widget> MakeSecret() { return Make<SecretBadge>(); }
    static Ref<Object> MakeOpaque() { return Make<Opaque>(); }
    static Mood Next(Mood mood) { return mood == Mood::Calm ? Mood::Dizzy : Mood::Angry; }
};

void RegisterTestTypes();

/// A fresh state with the test classes bound and the libraries open; log lines are kept.
class ScriptTest : public ::testing::Test {
protected:
    ScriptTest();
    ~ScriptTest() override;

    /// Runs a chunk; a Lua error fails the test with its message and traceback.
    void Run(const std::string& code);

    std::unique_ptr<LuaState> state;
    std::vector<std::string> errors;
};

}  // namespace mavo::test

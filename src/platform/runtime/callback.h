#pragma once
// `Callback<R(Args...)>`: a multicast delegate with identity.
//
// Each entry is an object and a method, a script function, or a plain function with an id,
// so it can be added once and removed again. Invocation runs from a snapshot, so entries
// may be added or removed while it runs. An entry keeps a plain target alive; a target
// bound to the scene (a component or scene object) is held weakly and skipped once destroyed.

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/object.h"

namespace mavo {

/// What makes two callback entries the same entry.
struct CallbackIdentity {
    const void* target = nullptr;
    uint64_t method[2] = {0, 0};
    friend bool operator==(const CallbackIdentity& a, const CallbackIdentity& b) {
        return a.target == b.target && a.method[0] == b.method[0] && a.method[1] == b.method[1];
    }
    bool IsAnonymous() const { return !target && !method[0] && !method[1]; }
};

/// True when the object belongs to the scene (so a callback holds it weakly).
inline bool IsSceneBound(const Object& object) { return object.IsSceneBound(); }

template <class Signature>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    struct Entry {
        CallbackIdentity identity;
        Function call;
        Ref<Object> keep;       // a plain target, kept alive
        Handle<Object> scene;   // a scene-bound target, skipped once destroyed
        bool weak = false;
        bool removed = false;

        bool IsLive() const { return !removed && (!weak || scene.Get() != nullptr); }
    };

    Callback() = default;
    Callback(std::nullptr_t) {}
    /// A single anonymous function, as when a script or host code assigns one.
    template <class F, class = std::enable_if_t<std::is_invocable_v<F, Args...>>>
    Callback(F function) {
        Add(Function(std::move(function)));
    }

    /// Adds `(object, method)` once; a second add of the same pair does nothing.
    template <class C, class M>
    void Add(C* object, M C::*method) {
        CallbackIdentity id{object, {}};
        std::memcpy(id.method, &method, std::min(sizeof(method), sizeof(id.method)));
        if (Contains(id)) return;
        Entry entry;
        entry.identity = id;
        entry.call = [object, method](Args... args) -> R { return (object->*method)(std::forward<Args>(args)...); };
        HoldTarget(entry, object);
        Unshare();
        Mutable().push_back(std::move(entry));
    }
    template <class C, class M>
    void Remove(C* object, M C::*method) {
        CallbackIdentity id{object, {}};
        std::memcpy(id.method, &method, std::min(sizeof(method), sizeof(id.method)));
        Remove(id);
    }

    /// Adds a function under an identity (a script function's identity, say); a second add
    /// of the same identity does nothing. `target`, if given, decides whether it stays alive.
    void Add(const CallbackIdentity& id, Function function, Object* target = nullptr) {
        if (!id.IsAnonymous() && Contains(id)) return;
        Entry entry;
        entry.identity = id;
        entry.call = std::move(function);
        if (target) HoldTarget(entry, target);
        Unshare();
        Mutable().push_back(std::move(entry));
    }
    /// Adds an anonymous function; it can be removed only by clearing.
    void Add(Function function) { Add(CallbackIdentity{}, std::move(function)); }

    void Remove(const CallbackIdentity& id) {
        if (!entries_) return;
        Unshare();
        for (auto& entry : *entries_) {
            if (entry.identity == id && !entry.removed) {
                entry.removed = true;
                break;
            }
        }
        Compact();
    }
    bool Contains(const CallbackIdentity& id) const {
        for (const auto& entry : View()) {
            if (!entry.removed && entry.identity == id) return true;
        }
        return false;
    }
    void Clear() { entries_.reset(); }
    /// Replaces every entry with the entries of `other` (assignment from a script).
    void Set(const Callback& other) { *this = other; }

    bool IsEmpty() const {
        for (const auto& entry : View()) {
            if (entry.IsLive()) return false;
        }
        return true;
    }
    explicit operator bool() const { return !IsEmpty(); }
    size_t Count() const {
        size_t n = 0;
        for (const auto& entry : View()) n += entry.IsLive() ? 1 : 0;
        return n;
    }
    const std::vector<Entry>& Entries() const { return View(); }

    /// Calls every live entry from a snapshot; returns the last result.
    R operator()(Args... args) const {
        if (!entries_) {
            if constexpr (std::is_void_v<R>) return;
            else return R{};
        }
        auto snapshot = entries_;
        if constexpr (std::is_void_v<R>) {
            for (const auto& entry : *snapshot) {
                if (entry.IsLive()) entry.call(args...);
            }
        } else {
            R result{};
            for (const auto& entry : *snapshot) {
                if (entry.IsLive()) result = entry.call(args...);
            }
            return result;
        }
    }
    R Invoke(Args... args) const { return (*this)(std::forward<Args>(args)...); }

    Callback(const Callback& other) {
        if (other.entries_) entries_ = std::make_shared<std::vector<Entry>>(*other.entries_);
    }
    Callback& operator=(const Callback& other) {
        if (this != &other) {
            entries_.reset();
            if (other.entries_) entries_ = std::make_shared<std::vector<Entry>>(*other.entries_);
        }
        return *this;
    }
    Callback(Callback&&) noexcept = default;
    Callback& operator=(Callback&&) noexcept = default;

private:
    template <class C>
    static void HoldTarget(Entry& entry, C* object) {
        if constexpr (std::is_base_of_v<Object, C>) {
            if (IsSceneBound(*object)) {
                entry.scene = Handle<Object>(static_cast<Object*>(object));
                entry.weak = true;
            } else {
                entry.keep = Ref<Object>(static_cast<Object*>(object));
            }
        }
    }
    // A running invocation keeps its snapshot; changes go to a fresh list.
    void Unshare() {
        if (entries_ && entries_.use_count() > 1) entries_ = std::make_shared<std::vector<Entry>>(*entries_);
    }
    void Compact() {
        if (entries_) std::erase_if(*entries_, [](const Entry& e) { return e.removed; });
    }

    // Null stands for no entries, so that a moved-from callback is simply empty.
    const std::vector<Entry>& View() const {
        static const std::vector<Entry> none;
        return entries_ ? *entries_ : none;
    }
    std::vector<Entry>& Mutable() {
        if (!entries_) entries_ = std::make_shared<std::vector<Entry>>();
        return *entries_;
    }

    std::shared_ptr<std::vector<Entry>> entries_;
};

}  // namespace mavo

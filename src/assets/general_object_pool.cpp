/*
 * Hands out idle objects by exact run-time class and makes a new one when the queue is empty.
 * `GetCache` creates a missing queue on first use and notes its type in `order`, which
 * `ClearAllPool` follows so that the queues are emptied in a repeatable order. The state is
 * static, so all callers share one pool.
 */
#include "assets/general_object_pool.h"

#include <algorithm>

#include "assets/pool_release.h"
#include "platform/runtime/type_info.h"

namespace mavo {

GeneralObjectPool::Queue& GeneralObjectPool::GetCache(std::type_index type) {
    auto [it, made] = maps.try_emplace(type);
    if (made) order.push_back(type);
    return it->second;
}

GeneralObjectPool::Queue& GeneralObjectPool::GetCache(const TypeInfo& type) {
    if (!type.CppType()) throw ArgumentError(type.FullName() + " has no run-time class");
    return GetCache(std::type_index(*type.CppType()));
}

Ref<Object> GeneralObjectPool::CreateObject(const TypeInfo& type) {
    Queue& queue = GetCache(type);
    if (!queue.empty()) {
        Ref<Object> found = std::move(queue.front());
        queue.pop_front();
        return found;
    }
    Ref<Object> made = type.Create();
    if (!made) throw ArgumentError(type.FullName() + " cannot be made without arguments");
    return made;
}

// Uses the dynamic type, so an object held through a base reference returns to the queue of its
// real class.
void GeneralObjectPool::RecoverObject(Ref<Object> obj) {
    if (!obj) return;
    GetCache(std::type_index(typeid(*obj))).push_back(std::move(obj));
}

void GeneralObjectPool::ClearAllPool(const std::function<void(Object*)>& callback) {
    // Taken out first: a callback may recover objects into a fresh pool.
    auto taken = std::move(maps);
    auto takenOrder = std::move(order);
    maps.clear();
    order.clear();
    for (const std::type_index& type : takenOrder) {
        for (Ref<Object>& obj : taken[type]) {
            // Without a callback the references are simply dropped when `taken` goes out of scope.
            if (callback) callback(obj.Get());
        }
    }
}

void GeneralObjectPool::ClearPool(std::type_index type, const std::function<void(Object*)>& callback) {
    Queue taken = std::move(GetCache(type));
    // Emptied before the callbacks run, so objects they recover stay queued for later use.
    GetCache(type).clear();
    for (Ref<Object>& obj : taken) {
        if (callback) {
            callback(obj.Get());
        } else if (!pool_release::ReleaseOwn(obj)) {
            pool_release::ReleaseOrDestroy(obj.Get());
        }
    }
}

}  // namespace mavo

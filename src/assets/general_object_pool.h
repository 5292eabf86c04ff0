#pragma once
// `GeneralObjectPool`: one unbounded first-in-first-out queue of idle objects per run-time
// class. Nothing is reset either way.

#include <deque>
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/runtime/object.h"

namespace mavo {

class TypeInfo;

class GeneralObjectPool {
public:
    using Queue = std::deque<Ref<Object>>;

    /// The oldest idle object of that type, else a new one from the type's constructor.
    static Ref<Object> CreateObject(const TypeInfo& type);
    template <class T>
    static Ref<T> CreateObject() {
        Queue& queue = GetCache(typeid(T));
        if (!queue.empty()) {
            Ref<Object> found = std::move(queue.front());
            queue.pop_front();
            return Ref<T>(static_cast<T*>(found.Get()));
        }
        return Make<T>();
    }
    static Queue& GetCache(std::type_index type);
    static Queue& GetCache(const TypeInfo& type);
    /// Queues it under its own run-time class.
    static void RecoverObject(Ref<Object> obj);
    /// Every queue: hands each object to `callback` (or drops it); then forgets all queues.
    static void ClearAllPool(const std::function<void(Object*)>& callback = {});
    /// One queue: hands each object to `callback`, or releases or destroys it.
    static void ClearPool(std::type_index type, const std::function<void(Object*)>& callback = {});

    static inline std::unordered_map<std::type_index, Queue> maps;
    static inline std::vector<std::type_index> order;  // queues in the order they were made
};

}  // namespace mavo

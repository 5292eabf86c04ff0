#pragma once
// `ObjectPoolUtil<T>`: one first-in-first-out pool of idle items of one type. Items are
// handed back in whatever state the caller wants them reused; the pool resets nothing and
// does not test for null or repeats.

#include <climits>
#include <deque>
#include <functional>

#include "assets/pool_release.h"

namespace mavo {

template <class T>
class ObjectPoolUtil {
public:
    std::deque<T> list;
    std::function<T()> fnCreateItem;
    std::function<void(T)> fnClearItem;
    int maxCacheCount = INT_MAX;

    int Count() const { return static_cast<int>(list.size()); }

    T CreateObject() {
        if (!list.empty()) {
            T item = std::move(list.front());
            list.pop_front();
            return item;
        }
        if (fnCreateItem) return fnCreateItem();
        return pool_release::MakeDefault<T>();
    }

    bool RecoverObject(T item) {
        if (Count() >= maxCacheCount) return false;
        list.push_back(std::move(item));
        return true;
    }

    void Clear() {
        while (!list.empty()) {
            T item = std::move(list.front());
            list.pop_front();
            if (fnClearItem) {
                fnClearItem(std::move(item));
            } else {
                pool_release::ReleaseOrDestroyComponent(item);
            }
        }
    }
    void Dispose() { Clear(); }
};

}  // namespace mavo

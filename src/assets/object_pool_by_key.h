/*
 * Keeps idle items for reuse, sorted by key. CreateObject hands out the oldest idle item of a key,
 * or makes one and stamps the key on it; RecoverObject reads that key back from the item to choose
 * its list, so the key should stay unchanged while the item is out. ClearPool passes what is left
 * to fnClearTitem.
 */
#pragma once
// `ObjectPoolByKey<T>`: idle items of one type in one list per key; the items carry their
// own key (`ICacheObject`). A list may grow to `maxCacheCount` + 1 items.

#include <climits>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/runtime/object.h"

namespace mavo {

template <class Key = std::string>
class ICacheObject {
public:
    virtual ~ICacheObject() = default;
    virtual Key GetCacheKey() const = 0;
    virtual void SetCacheKey(Key key) = 0;
};

/// `T` is a `Ref` to a class implementing `ICacheObject<Key>`.
template <class T, class Key = std::string>
class ObjectPoolByKey {
public:
    virtual ~ObjectPoolByKey() = default;

    std::unordered_map<Key, std::deque<T>> dicCache;
    std::vector<Key> keyOrder;  // keys in the order their lists were made
    std::function<T(const Key&)> fnCreateItem;
    std::function<void(T)> fnClearTitem;
    int maxCacheCount = INT_MAX;

    // Counts the key lists, emptied ones included, not the idle items: three items under one key
    // give 1.
    int Count() const { return static_cast<int>(dicCache.size()); }

    T CreateObject(const Key& key) {
        auto it = dicCache.find(key);
        if (it != dicCache.end()) {
            while (!it->second.empty()) {
                T item = std::move(it->second.front());
                it->second.pop_front();
                if (item) return item;
            }
        }
        T item = Create(key);
        if (item) item->SetCacheKey(key);
        return item;
    }

    bool RecoverObject(T item) {
        if (!item) return false;
        Key key = item->GetCacheKey();
        auto [it, made] = dicCache.try_emplace(key);
        if (made) keyOrder.push_back(key);
        std::deque<T>& items = it->second;
        // With maxCacheCount 2, sizes 0, 1 and 2 pass, so a fourth item is refused.
        if (static_cast<long long>(items.size()) > maxCacheCount) return false;
        // An item handed back twice is listed once; otherwise two callers could be given the same
        // object.
        for (const T& present : items) {
            if (present == item) return true;
        }
        items.push_back(std::move(item));
        return true;
    }

    void ClearPool() {
        // Goes by keyOrder because the unordered map has no fixed order of its own.
        for (const Key& key : keyOrder) {
            auto it = dicCache.find(key);
            if (it == dicCache.end()) continue;
            while (!it->second.empty()) {
                T item = std::move(it->second.front());
                it->second.pop_front();
                if (fnClearTitem) fnClearTitem(std::move(item));
            }
        }
        dicCache.clear();
        keyOrder.clear();
    }
    void Dispose() { ClearPool(); }

protected:
    virtual T Create(const Key& key) {
        if (fnCreateItem) return fnCreateItem(key);
        using U = typename T::element_type;
        return T(Make<U>());
    }
};

}  // namespace mavo

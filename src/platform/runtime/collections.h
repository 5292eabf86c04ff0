/*
 * Lets C++ code and scripts work on the same containers. C++ uses `List` and `Map` with real
 * element types, while script calls arrive through the virtual methods, which turn elements and
 * keys into a `Value` with `ToValue` and back with `FromValue`. That conversion runs before the
 * container is changed, so a value of the wrong type throws and leaves the contents as they were.
 * `Map` keeps three private members in step and is changed only through its own methods; `List`
 * leaves its vector open to direct use.
 */
#pragma once
// Lists and maps that scripts can see: reference objects, shared live. Maps keep insertion
// order. Scripts reach them through the type-erased `ListBase` and `MapBase`.

#include <algorithm>
#include <deque>
#include <concepts>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/runtime/object.h"
#include "platform/runtime/value.h"

namespace mavo {

// Declared ahead of the containers because their members call it on template types: for an `int`
// or a `std::string`, only a declaration already seen at that point would be found.
template <class T>
Value ToValue(const T& v);
template <class T>
T FromValue(const Value& v);

class ListBase : public Object {
public:
    virtual int Count() const = 0;
    virtual Value GetValue(int index) const = 0;
    virtual void SetValue(int index, const Value& value) = 0;
    virtual void AddValue(const Value& value) = 0;
    virtual void RemoveAt(int index) = 0;
    virtual void Clear() = 0;
    /// A new empty list of the same element type (cloning copies element by element).
    virtual Ref<ListBase> NewEmpty() const = 0;

protected:
    // Negative indexes are refused here because callers cast to `size_t` afterwards, where -1
    // would become a huge number. With a count of 0 no index passes.
    void CheckIndex(int index, int count) const {
        if (index < 0 || index >= count) {
            throw ArgumentError("index " + std::to_string(index) + " out of range (count " + std::to_string(count) + ")");
        }
    }
};

class MapBase : public Object {
public:
    virtual int Count() const = 0;
    // Positions run from 0 to `Count()` - 1 in insertion order. Removing an entry moves the later
    // ones down by one, so a loop that removes as it walks must look at the same position again.
    virtual Value KeyAt(int position) const = 0;
    virtual Value ValueAt(int position) const = 0;
    virtual bool ContainsValueKey(const Value& key) const = 0;
    virtual Value GetByValueKey(const Value& key) const = 0;
    virtual void SetByValueKey(const Value& key, const Value& value) = 0;
    virtual bool RemoveByValueKey(const Value& key) = 0;
    virtual void Clear() = 0;
};

template <class T>
class List final : public ListBase {
public:
    List() = default;
    explicit List(std::vector<T> items) : items(std::move(items)) {}

    int Count() const override { return static_cast<int>(items.size()); }
    T& operator[](int index) {
        CheckIndex(index, Count());
        return items[static_cast<size_t>(index)];
    }
    const T& operator[](int index) const {
        CheckIndex(index, Count());
        return items[static_cast<size_t>(index)];
    }
    void Add(T item) { items.push_back(std::move(item)); }
    // Takes out only the first equal item; later duplicates stay, and the items behind it move
    // down one place.
    bool Remove(const T& item) {
        auto it = std::find(items.begin(), items.end(), item);
        if (it == items.end()) return false;
        items.erase(it);
        return true;
    }
    bool Contains(const T& item) const { return std::find(items.begin(), items.end(), item) != items.end(); }
    int IndexOf(const T& item) const {
        auto it = std::find(items.begin(), items.end(), item);
        return it == items.end() ? -1 : static_cast<int>(it - items.begin());
    }

    Value GetValue(int index) const override { return ToValue((*this)[index]); }
    void SetValue(int index, const Value& value) override { (*this)[index] = FromValue<T>(value); }
    void AddValue(const Value& value) override { items.push_back(FromValue<T>(value)); }
    void RemoveAt(int index) override {
        // The check must come first: erasing at or past the end of a vector is undefined
        // behaviour, not an error.
        CheckIndex(index, Count());
        items.erase(items.begin() + index);
    }
    void Clear() override { items.clear(); }
    Ref<ListBase> NewEmpty() const override { return Make<List<T>>(); }

    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

    std::vector<T> items;
};

/// An insertion-ordered map.
template <class K, class V>
class Map final : public MapBase {
public:
    int Count() const override { return static_cast<int>(keys_.size()); }
    bool Contains(const K& key) const { return index_.count(key) != 0; }
    // The pointer stays good while entries are added, since a deque does not move its elements
    // when it grows at the end. `Remove` and `Clear` invalidate it.
    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &values_[it->second];
    }
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &values_[it->second];
    }
    /// As `Find`, but looks at the entry in insertion place `position` first: walking a list
    /// in the order the map was filled from reads the map in order instead of hashing.
    V* FindNear(const K& key, int position) {
        // The hint is only trusted after the key there has been compared, so a wrong or negative
        // `position` costs time but not correctness. With keys a, b, c, asking for c at 2 takes
        // one comparison; asking for c at 0 falls back to the hash.
        if (position >= 0 && static_cast<size_t>(position) < keys_.size() && keys_[static_cast<size_t>(position)] == key) {
            return &values_[static_cast<size_t>(position)];
        }
        return Find(key);
    }
    const V& At(const K& key) const {
        if (const V* v = Find(key)) return *v;
        throw ArgumentError("key not found");
    }
    // Adds a default-made value when the key is new, so reading through this operator can grow the
    // map; use `Find` or `At` to look without adding.
    V& operator[](const K& key) {
        auto it = index_.find(key);
        if (it != index_.end()) return values_[it->second];
        // The size before the push is the place the new key is about to take, so the index must be
        // written ahead of `push_back`.
        index_.emplace(key, keys_.size());
        keys_.push_back(key);
        values_.emplace_back();
        return values_.back();
    }
    // Setting a key that is already present replaces its value and keeps its old place in the
    // order.
    void Set(const K& key, V value) { (*this)[key] = std::move(value); }
    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        size_t at = it->second;
        index_.erase(it);
        keys_.erase(keys_.begin() + static_cast<long>(at));
        values_.erase(values_.begin() + static_cast<long>(at));
        // Closes the gap in the stored places, which makes removal linear in the size of the map.
        // With a, b, c at 0, 1, 2, removing b leaves c stored as 2 while it now sits at 1, so it
        // is lowered.
        for (auto& [k, i] : index_) {
            if (i > at) --i;
        }
        return true;
    }
    void Clear() override {
        keys_.clear();
        values_.clear();
        index_.clear();
    }
    const std::vector<K>& Keys() const { return keys_; }
    const std::deque<V>& Values() const { return values_; }

    // A position out of range, negative ones included, throws `std::out_of_range` from `at`, not
    // the `ArgumentError` that lists use.
    Value KeyAt(int position) const override { return ToValue(keys_.at(static_cast<size_t>(position))); }
    Value ValueAt(int position) const override { return ToValue(values_.at(static_cast<size_t>(position))); }
    bool ContainsValueKey(const Value& key) const override { return Contains(FromValue<K>(key)); }
    // A missing key and a key holding null both give null; `ContainsValueKey` tells them apart.
    Value GetByValueKey(const Value& key) const override {
        const V* v = Find(FromValue<K>(key));
        return v ? ToValue(*v) : Value();
    }
    void SetByValueKey(const Value& key, const Value& value) override { Set(FromValue<K>(key), FromValue<V>(value)); }
    bool RemoveByValueKey(const Value& key) override { return Remove(FromValue<K>(key)); }

private:
    // `keys_[i]` and `values_[i]` belong together, and `index_` maps each key to that i. The three
    // hold the same number of entries between calls.
    std::vector<K> keys_;
    // A deque, so that a map of bools holds real bools (a vector of bools holds bits).
    std::deque<V> values_;
    std::unordered_map<K, size_t> index_;
};

using ValueList = List<Value>;
using ValueMap = Map<std::string, Value>;

// Conversions between C++ values and `Value`, for lists, maps, templates and messages.
template <class T>
Value ToValue(const T& v) {
    if constexpr (std::is_same_v<T, Value>) {
        return v;
    } else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return Value(v);
    } else if constexpr (std::is_enum_v<T>) {
        return Value(static_cast<int64_t>(v));
    } else if constexpr (requires { { v.Get() } -> std::convertible_to<const Object*>; }) {
        return Value(v.Get());
    } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_pointer_t<T>>) {
        return Value(v);
    } else {
        // Any other type is boxed whole; `FromValue` gets it back only when asked for the same
        // type.
        return Value::Boxed(v);
    }
}

template <class T>
T FromValue(const Value& v) {
    if constexpr (std::is_same_v<T, Value>) {
        return v;
    } else if constexpr (std::is_same_v<T, bool>) {
        return v.ToBool();
    } else if constexpr (std::is_integral_v<T>) {
        int64_t i = v.ToInt();
        if (i > static_cast<int64_t>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
        if constexpr (std::is_signed_v<T>) {
            // Numbers too small for a signed type stop at its lowest value: -200 read as `int8_t`
            // gives -128.
            if (i < static_cast<int64_t>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
        } else {
            // Negative numbers wrap in an unsigned type instead of stopping at 0: -1 read as
            // `uint8_t` gives 255.
            if (i < 0) return static_cast<T>(i);
        }
        return static_cast<T>(i);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(v.ToDouble());
    } else if constexpr (std::is_same_v<T, std::string>) {
        return v.IsNull() ? std::string() : v.ToString();
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(v.ToInt());
    } else if constexpr (requires { typename T::element_type; }) {
        using E = typename T::element_type;
        // Null is a valid empty reference, while an object of another class is an error, so null
        // has to be sorted out before the cast.
        if (v.IsNull()) return T();
        auto* object = dynamic_cast<E*>(v.AsObject());
        if (!object) throw ArgumentError("value is not a " + std::string(typeid(E).name()));
        return T(object);
    } else {
        if (const T* boxed = v.AsBoxed<T>()) return *boxed;
        if (v.IsNull()) return T{};
        if constexpr (requires { typename T::value_type; T().push_back(std::declval<typename T::value_type>()); }) {
            // A list copied in (content gives its items one by one).
            if (auto* list = v.As<ListBase>()) {
                T items;
                // Converts item by item, so lists within lists work by recursion and a single
                // unsuitable item fails the whole conversion. The result is a copy: later changes
                // to the script's list do not reach it.
                for (int i = 0; i < list->Count(); ++i) items.push_back(FromValue<typename T::value_type>(list->GetValue(i)));
                return items;
            }
        }
        throw ArgumentError("value is not the expected record");
    }
}

// Ref<T> and Handle<T> expose their pointee as `element_type` for the conversions above.
}  // namespace mavo

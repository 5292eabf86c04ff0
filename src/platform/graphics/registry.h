#pragma once
// The enabled instances of a class, kept in a flat list: added when enabled, removed in
// constant time when disabled (the last one takes the freed place).

#include <vector>

namespace mavo {

template <class T>
class Registry {
public:
    void Add(T* item, int& slot) {
        if (slot >= 0) return;
        slot = static_cast<int>(items_.size());
        items_.push_back(item);
        slots_.push_back(&slot);
    }
    void Remove(int& slot) {
        if (slot < 0) return;
        auto i = static_cast<size_t>(slot);
        items_[i] = items_.back();
        slots_[i] = slots_.back();
        *slots_[i] = slot;
        items_.pop_back();
        slots_.pop_back();
        slot = -1;
    }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
    std::vector<int*> slots_;
};

}  // namespace mavo

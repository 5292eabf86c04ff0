#pragma once
// Internal to this folder: the worlds' entries, owned in one vector and walked contiguously.
// Each entry knows its slot, so removing one moves the last into its place.

#include <memory>
#include <vector>

namespace mavo {

template <class E>
class EntryList {
public:
    E& Add() {
        auto entry = std::make_unique<E>();
        entry->slot = items_.size();
        items_.push_back(std::move(entry));
        return *items_.back();
    }
    void Erase(E& entry) {
        size_t slot = entry.slot;
        if (slot + 1 != items_.size()) {
            items_[slot] = std::move(items_.back());
            items_[slot]->slot = slot;
        }
        items_.pop_back();
    }
    size_t size() const { return items_.size(); }
    E& operator[](size_t i) const { return *items_[i]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::unique_ptr<E>> items_;
};

}  // namespace mavo

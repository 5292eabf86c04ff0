#pragma once
// Enumerators over live host lists and maps, for scripts walking a collection.
//
// They read the collection as it is at each step: items added during a walk are reached,
// and a collection that shrank ends the walk.

#include "platform/runtime/collections.h"

namespace mavo {

class Enumerator : public Object {
public:
    /// Advances; false once past the end.
    virtual bool MoveNext() = 0;
    /// The current item (nil before the first `MoveNext` and after the end).
    virtual Value Current() const = 0;
};

class ListEnumerator final : public Enumerator {
public:
    explicit ListEnumerator(Ref<ListBase> list) : list_(std::move(list)) {}
    bool MoveNext() override { return ++index_ < list_->Count(); }
    Value Current() const override {
        return index_ >= 0 && index_ < list_->Count() ? list_->GetValue(index_) : Value();
    }

private:
    Ref<ListBase> list_;
    int index_ = -1;
};

class MapEnumerator final : public Enumerator {
public:
    explicit MapEnumerator(Ref<MapBase> map) : map_(std::move(map)) {}
    bool MoveNext() override { return ++position_ < map_->Count(); }
    Value Current() const override { return CurrentValue(); }
    Value CurrentKey() const { return InRange() ? map_->KeyAt(position_) : Value(); }
    Value CurrentValue() const { return InRange() ? map_->ValueAt(position_) : Value(); }

private:
    bool InRange() const { return position_ >= 0 && position_ < map_->Count(); }
    Ref<MapBase> map_;
    int position_ = -1;
};

}  // namespace mavo

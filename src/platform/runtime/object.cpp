#include "platform/runtime/object.h"

#include <atomic>

#include "platform/runtime/type_info.h"

namespace mavo {

namespace {
// Objects are made and freed on the main thread, but a decoder on a worker may build records.
std::atomic<int64_t> liveObjects{0};
}  // namespace

Object::Object() noexcept { liveObjects.fetch_add(1, std::memory_order_relaxed); }

int64_t Object::LiveCount() noexcept { return liveObjects.load(std::memory_order_relaxed); }

Object::~Object() {
    liveObjects.fetch_sub(1, std::memory_order_relaxed);
    // Handles that outlive the object keep the cell; they now read as null.
    if (cell_) {
        cell_->target = nullptr;
        detail::ReleaseCell(cell_);
    }
}

void Object::Free() const noexcept { delete this; }

detail::WeakCell* Object::WeakCellFor() const {
    if (!cell_) {
        cell_ = new detail::WeakCell{1, const_cast<Object*>(this)};
    }
    return cell_;
}

const TypeInfo& Object::GetType() const {
    if (!type_) type_ = &TypeRegistry::Instance().Of(*this);
    return *type_;
}

std::string Object::Describe() const { return GetType().Name(); }

void ThrowNullReference(const char* what) { throw NullReferenceError(what); }

namespace detail {
void ReleaseCell(WeakCell* cell) noexcept {
    if (--cell->refs == 0) delete cell;
}
}  // namespace detail

}  // namespace mavo

#include "platform/runtime/object.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <unordered_set>

#include "platform/runtime/object_census.h"
#include "platform/runtime/type_info.h"

namespace mavo {

namespace {
// Objects are made and freed on the main thread, but a decoder on a worker may build records.
std::atomic<int64_t> liveObjects{0};

// The census's record of live objects; the lock is for records that a worker builds.
struct CensusRecord {
    std::mutex lock;
    std::unordered_set<const Object*> objects;
};
std::atomic<bool> censusRunning{false};

// Never destroyed: objects that static destructors free still find it.
CensusRecord& Record() {
    alignas(CensusRecord) static unsigned char storage[sizeof(CensusRecord)];
    static CensusRecord* record = std::construct_at(reinterpret_cast<CensusRecord*>(storage));
    return *record;
}

void Enter(const Object* object) noexcept {
    if (!censusRunning.load(std::memory_order_relaxed)) return;
    CensusRecord& record = Record();
    std::lock_guard lock(record.lock);
    try {
        record.objects.insert(object);
    } catch (...) {
        // Out of memory while counting: the census misses one object, the program goes on.
    }
}

void Leave(const Object* object) noexcept {
    if (!censusRunning.load(std::memory_order_relaxed)) return;
    CensusRecord& record = Record();
    std::lock_guard lock(record.lock);
    record.objects.erase(object);
}

std::string Demangled(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : type.name();
}
}  // namespace

Object::Object() noexcept {
    liveObjects.fetch_add(1, std::memory_order_relaxed);
    Enter(this);
}

int64_t Object::LiveCount() noexcept { return liveObjects.load(std::memory_order_relaxed); }

Object::~Object() {
    liveObjects.fetch_sub(1, std::memory_order_relaxed);
    Leave(this);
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

void ObjectCensus::Start() { censusRunning.store(true); }

void ObjectCensus::Stop() {
    censusRunning.store(false);
    CensusRecord& record = Record();
    std::lock_guard lock(record.lock);
    record.objects.clear();
}

bool ObjectCensus::Running() { return censusRunning.load(); }

ObjectCensus::Counts ObjectCensus::Take() {
    Counts counts;
    CensusRecord& record = Record();
    std::lock_guard lock(record.lock);
    for (const Object* object : record.objects) ++counts[Demangled(typeid(*object))];
    return counts;
}

ObjectCensus::Counts ObjectCensus::TakeNamed() {
    Counts counts;
    CensusRecord& record = Record();
    std::lock_guard lock(record.lock);
    for (const Object* object : record.objects) ++counts[Demangled(typeid(*object)) + " " + object->Describe()];
    return counts;
}

ObjectCensus::Counts ObjectCensus::Gained(const Counts& before, const Counts& after) {
    Counts gained;
    for (const auto& [type, count] : after) {
        auto was = before.find(type);
        int64_t change = count - (was == before.end() ? 0 : was->second);
        if (change != 0) gained[type] = change;
    }
    for (const auto& [type, count] : before) {
        if (!after.contains(type)) gained[type] = -count;
    }
    return gained;
}

void ThrowNullReference(const char* what) { throw NullReferenceError(what); }

namespace detail {
void ReleaseCell(WeakCell* cell) noexcept {
    if (--cell->refs == 0) delete cell;
}
}  // namespace detail

}  // namespace mavo

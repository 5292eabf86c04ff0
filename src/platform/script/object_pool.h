#pragma once
// The pool of host objects handed to Lua: one userdata per object.
//
// While Lua can reach an object's userdata the pool holds a `Ref` to it. Entries are
// numbered slots so that the host can sweep a few at a time: a removed slot's userdata
// reads as null from then on, and the object gets a fresh userdata if it is pushed again.
// The userdata's collection frees its slot.

#include <unordered_map>
#include <vector>

#include "platform/runtime/object.h"

struct lua_State;

namespace mavo {

namespace lua {
struct ObjectBox;
}

class LuaObjectPool {
public:
    /// Host objects currently mapped to a userdata.
    int Count() const { return count_; }
    /// Slots in use or free; a sweep walks 0 .. SlotCount() - 1.
    int SlotCount() const { return static_cast<int>(slots_.size()); }
    /// Whether the slot holds an object that has been destroyed.
    bool IsSlotDestroyed(int slot) const;
    /// Drops the slot's object; its userdata reads as null from then on.
    void RemoveSlot(int slot);
    /// Drops the entry of one object (an enumerator a walk has finished with), if it has one.
    void Remove(const Object* object);

    // Used by the binding.
    void Push(lua_State* L, const Object* object);
    void Release(lua::ObjectBox& box);
    void Attach(lua_State* L);
    void Clear();

private:
    struct Slot {
        Ref<Object> object;
        lua::ObjectBox* box = nullptr;
    };
    int Allocate();
    void Free(int slot);

    lua_State* L_ = nullptr;
    int weakTable_ = 0;  // slot -> userdata, weak-valued
    std::vector<Slot> slots_;
    std::vector<int> free_;
    std::unordered_map<const Object*, int> index_;
    int count_ = 0;
};

}  // namespace mavo

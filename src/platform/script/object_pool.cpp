/*
 * Ties four records to one slot number: the strong `Ref` and box pointer in `slots_`, the object's
 * entry in `index_`, the number inside the box, and the userdata in a weak registry table.
 * `Attach` creates that table, so it must run before `Push`. Slots are given back one by one
 * through `Free`, whether the userdata was collected (`Release`) or the host dropped the object
 * (`RemoveSlot`, `Remove`); `Clear` empties the whole pool.
 */
#include "platform/script/object_pool.h"

#include "platform/script/lua_internal.h"

namespace mavo {

void LuaObjectPool::Attach(lua_State* L) {
    L_ = L;
    lua_newtable(L);
    lua_newtable(L);
    lua_pushstring(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    weakTable_ = luaL_ref(L, LUA_REGISTRYINDEX);
}

bool LuaObjectPool::IsSlotDestroyed(int slot) const {
    if (slot < 0 || slot >= SlotCount()) return false;
    const Slot& entry = slots_[static_cast<size_t>(slot)];
    return entry.object && entry.object->IsDestroyed();
}

int LuaObjectPool::Allocate() {
    if (!free_.empty()) {
        int slot = free_.back();
        free_.pop_back();
        return slot;
    }
    slots_.emplace_back();
    return static_cast<int>(slots_.size()) - 1;
}

void LuaObjectPool::Push(lua_State* L, const Object* object) {
    if (auto it = index_.find(object); it != index_.end()) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, weakTable_);
        lua_rawgeti(L, -1, it->second);
        lua_remove(L, -2);
        if (!lua_isnil(L, -1)) return;
        // Its userdata is being collected; the object gets a new one and the old one
        // frees only its own slot.
        lua_pop(L, 1);
    }
    const TypeInfo& type = object->GetType();
    int metatable = LuaState::Main()->MetatableOf(L, type);
    // `lua_newuserdata` may run a collection step that frees other slots, so this slot is taken
    // before it and `slots_` is indexed afresh after it.
    int slot = Allocate();
    auto* box = static_cast<lua::ObjectBox*>(lua_newuserdata(L, sizeof(lua::ObjectBox)));
    box->tag = lua::kObjectTag;
    box->object = const_cast<Object*>(object);
    box->type = &type;
    box->slot = slot;
    slots_[static_cast<size_t>(slot)] = Slot{Ref<Object>(box->object), box};
    index_[object] = slot;
    ++count_;
    lua_rawgeti(L, LUA_REGISTRYINDEX, metatable);
    lua_setmetatable(L, -2);
    lua_rawgeti(L, LUA_REGISTRYINDEX, weakTable_);
    lua_pushvalue(L, -2);
    lua_rawseti(L, -2, slot);
    lua_pop(L, 1);
}

void LuaObjectPool::Free(int slot) {
    Slot& entry = slots_[static_cast<size_t>(slot)];
    Ref<Object> object = std::move(entry.object);
    if (entry.box) {
        entry.box->slot = -1;
        entry.box->object = nullptr;
    }
    entry.box = nullptr;
    // The object may have been pushed again since: if slot 3 is freed while `index_` already names
    // slot 7, the entry must stay.
    if (auto it = index_.find(object.Get()); it != index_.end() && it->second == slot) index_.erase(it);
    --count_;
    free_.push_back(slot);
    // Dropping the reference last: the object's destructor may run here.
    object.Reset();
}

void LuaObjectPool::Release(lua::ObjectBox& box) {
    if (box.slot < 0 || box.slot >= SlotCount()) return;
    if (slots_[static_cast<size_t>(box.slot)].box != &box) return;
    Free(box.slot);
}

void LuaObjectPool::RemoveSlot(int slot) {
    // A free slot has a null box, so removing it twice cannot put its number in `free_` twice.
    if (slot < 0 || slot >= SlotCount() || !slots_[static_cast<size_t>(slot)].box) return;
    if (L_) {
        lua_rawgeti(L_, LUA_REGISTRYINDEX, weakTable_);
        lua_pushnil(L_);
        lua_rawseti(L_, -2, slot);
        lua_pop(L_, 1);
    }
    Free(slot);
}

void LuaObjectPool::Remove(const Object* object) {
    if (auto it = index_.find(object); it != index_.end()) RemoveSlot(it->second);
}

void LuaObjectPool::Clear() {
    // Held in a local, the references drop at the end of the function, when the pool is already
    // empty. The loop writes into the boxes, so the userdata must still exist; the -1 makes a
    // later `Release` of them do nothing.
    auto slots = std::move(slots_);
    slots_.clear();
    free_.clear();
    index_.clear();
    count_ = 0;
    L_ = nullptr;
    weakTable_ = 0;
    for (auto& slot : slots) {
        if (slot.box) {
            slot.box->object = nullptr;
            slot.box->slot = -1;
        }
    }
}

}  // namespace mavo

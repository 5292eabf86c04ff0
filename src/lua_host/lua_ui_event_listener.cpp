/*
 * Connects Lua functions to the input events of a scene object. An `AddEvent_` call finds or adds
 * the object's listener, stores the function in `listFunctions` through `Keep`, and adds a closure
 * to the event under a fresh identity through `AddTo`. That identity is what lets one click entry
 * be removed later without touching the others. `OnDestroy` undoes this in a fixed order: the
 * destroy function runs, the events are emptied, then the kept functions are disposed.
 */
#include "lua_host/lua_ui_event_listener.h"

#include "platform/engine/scene_object.h"
#include "platform/toolkit/event_delegate.h"
#include "platform/toolkit/ui_box_collider.h"

namespace mavo {

namespace {

// The argument types come from the event's own signature, so one template serves events with and
// without extra arguments. The script gets the source object first, then the extras; a click
// passes the object alone.
template <class... A>
void AddTo(Callback<void(SceneObject*, A...)>& event, CallbackIdentity identity, LuaFunctionRef function) {
    event.Add(identity, [function](SceneObject* source, A... args) { function.Call(source, args...); });
}

}  // namespace

// The address of `tag` separates these identities from ones built on other pointers, and the
// serial (1, 2, 3, ...) separates them from each other, so a function added twice yields two
// entries. The counter has no lock, so calls must stay on one thread.
CallbackIdentity LuaUIEventListener::NewIdentity() {
    static const char tag = 0;
    static uint64_t serial = 0;
    return CallbackIdentity{&tag, {++serial, 0}};
}

LuaUIEventListener& LuaUIEventListener::GetListener(SceneObject& go) {
    if (auto* listener = go.GetComponent<LuaUIEventListener>()) return *listener;
    return go.AddComponent<LuaUIEventListener>();
}

LuaUIEventListener& LuaUIEventListener::Keep(SceneObject& go, const LuaFunctionRef& function) {
    LuaUIEventListener& listener = GetListener(go);
    // The vector is made with the first function, so it stays null on a listener that never
    // received one; `OnDestroy` checks for that. A function added twice is kept twice.
    if (!listener.listFunctions) listener.listFunctions = std::make_unique<std::vector<LuaFunctionRef>>();
    listener.listFunctions->push_back(function);
    return listener;
}

// The owner only decides which object's listener keeps the function; the call itself goes into
// `eventList` and passes no arguments. Both checks come before `Keep`, so a rejected call leaves
// nothing stored.
void LuaUIEventListener::AddEvent_EventDelegate(const Value& owner, const Ref<EventList>& eventList,
                                                LuaFunctionRef function, bool oneShot) {
    SceneObject* object = owner.As<SceneObject>();
    if (!object)
        if (auto* component = owner.As<Component>()) object = &component->sceneObject();
    if (!object)
        throw ArgumentError("the owner of an event function is neither a component nor a scene object");
    if (!eventList) throw ArgumentError("the event list is null");
    Keep(*object, function);
    Callback<void()> callback;
    callback.Add(NewIdentity(), [function] { function.Call(); });
    eventList->Add(std::move(callback), oneShot);
}

Callback<void(SceneObject*)> LuaUIEventListener::AddEvent_OnClick2(SceneObject& go, LuaFunctionRef function,
                                                                   const std::string* soundUrl, float time) {
    // Of the `AddEvent_` methods, only the click ones add a missing collider.
    if (!go.GetComponent<UIBoxCollider>()) go.AddComponent<UIBoxCollider>();
    LuaUIEventListener& listener = Keep(go, function);
    // Both settings belong to the listener, so all its click functions share them, but they update
    // differently. After calls with ("a", 0.5) and then (null, 0), `m_cdTime` is still 0.5 while
    // `m_soundUrl` is empty.
    if (time > 0) listener.m_cdTime = time;
    // The entry is built in a separate callback and copied with its identity, so the returned
    // callback can be given to `ReleaseEvent_OnClick` to remove exactly this entry.
    Callback<void(SceneObject*)> added;
    AddTo(added, NewIdentity(), function);
    for (const auto& entry : added.Entries()) listener.onClick.Add(entry.identity, entry.call);
    listener.m_soundUrl = soundUrl ? *soundUrl : std::string();
    return added;
}

void LuaUIEventListener::AddEvent_OnClick(SceneObject& go, LuaFunctionRef function,
                                          const std::string* soundUrl, float time) {
    // The returned callback is dropped, so a caller who wants to remove the function later needs
    // `AddEvent_OnClick2`.
    AddEvent_OnClick2(go, std::move(function), soundUrl, time);
}

// Removes by identity only. The function stays in `listFunctions` until destruction, and the sound
// and `m_cdTime` are unchanged.
void LuaUIEventListener::ReleaseEvent_OnClick(SceneObject& go, const Callback<void(SceneObject*)>& action) {
    LuaUIEventListener& listener = GetListener(go);
    for (const auto& entry : action.Entries()) listener.onClick.Remove(entry.identity);
}

void LuaUIEventListener::Trigger_OnClick(SceneObject& go) {
    // Looks the listener up without adding one, so triggering an object that has none does
    // nothing.
    auto* listener = go.GetComponent<LuaUIEventListener>();
    if (listener && listener->onClick) listener->onClick(&go);
}

void LuaUIEventListener::AddEvent_OnSubmit(SceneObject& go, LuaFunctionRef f) {
    // `Keep` returns the listener, so storing the function and choosing the event happen in one
    // expression. The methods below follow the same pattern and differ only in the event.
    AddTo(Keep(go, f).onSubmit, NewIdentity(), f);
}
void LuaUIEventListener::AddEvent_OnDoubleClick(SceneObject& go, LuaFunctionRef f) {
    AddTo(Keep(go, f).onDoubleClick, NewIdentity(), f);
}
void LuaUIEventListener::AddEvent_OnLongPress(SceneObject& go, LuaFunctionRef f) {
    AddTo(Keep(go, f).onLongPress, NewIdentity(), f);
}
void LuaUIEventListener::AddEvent_OnDragStart(SceneObject& go, LuaFunctionRef f) {
    AddTo(Keep(go, f).onDragStart, NewIdentity(), f);
}
void LuaUIEventListener::AddEvent_OnDragOver(SceneObject& go, LuaFunctionRef f) {
    AddTo(Keep(go, f).onDragOver, NewIdentity(), f);
}
void LuaUIEventListener::AddEvent_OnDragOut(SceneObject& go, LuaFunctionRef f) {
    AddTo(Keep(go, f).onDragOut, NewIdentity(), f);
}
void LuaUIEventListener::AddEvent_OnDragEnd(SceneObject& go, LuaFunctionRef f) {
    AddTo(Keep(go, f).onDragEnd, NewIdentity(), f);
}
void LuaUIEventListener::AddEvent_OnHover(SceneObject& go, LuaFunctionRef f) {
    AddTo(Keep(go, f).onHover, NewIdentity(), f);
}
void LuaUIEventListener::AddEvent_OnPress(SceneObject& go, LuaFunctionRef f) {
    AddTo(Keep(go, f).onPress, NewIdentity(), f);
}
void LuaUIEventListener::AddEvent_OnSelect(SceneObject& go, LuaFunctionRef f) {
    AddTo(Keep(go, f).onSelect, NewIdentity(), f);
}
void LuaUIEventListener::AddEvent_OnTooltip(SceneObject& go, LuaFunctionRef f) {
    AddTo(Keep(go, f).onTooltip, NewIdentity(), f);
}
void LuaUIEventListener::AddEvent_OnScroll(SceneObject& go, LuaFunctionRef f) {
    AddTo(Keep(go, f).onScroll, NewIdentity(), f);
}
void LuaUIEventListener::AddEvent_OnDrag(SceneObject& go, LuaFunctionRef f) {
    AddTo(Keep(go, f).onDrag, NewIdentity(), f);
}
void LuaUIEventListener::AddEvent_OnDrop(SceneObject& go, LuaFunctionRef f) {
    AddTo(Keep(go, f).onDrop, NewIdentity(), f);
}
void LuaUIEventListener::AddEvent_OnKey(SceneObject& go, LuaFunctionRef f) {
    AddTo(Keep(go, f).onKey, NewIdentity(), f);
}

void LuaUIEventListener::OnDestroy() {
    // Moved out and cleared before the call, so a nested `OnDestroy` would not run it again. It
    // runs first, while the events and kept functions are still in place.
    LuaFunctionRef destroy = std::move(fnDestroy);
    fnDestroy = {};
    if (!destroy.IsNull()) destroy.Call();
    m_soundUrl.clear();
    m_cdTime = 0;
    // Events are grouped by signature because a braced list of pointers needs a single element
    // type. A new event has to join the matching group or its entries outlive this cleanup.
    for (auto* event : {&onSubmit, &onClick, &onDoubleClick, &onDragStart, &onDragEnd, &onLongPress})
        event->Clear();
    for (auto* event : {&onHover, &onPress, &onSelect, &onTooltip}) event->Clear();
    onScroll.Clear();
    onDrag.Clear();
    for (auto* event : {&onDragOver, &onDragOut, &onDrop}) event->Clear();
    onKey.Clear();
    if (listFunctions)
        for (LuaFunctionRef& function : *listFunctions) function.Dispose();
    listFunctions.reset();
    UIEventListener::OnDestroy();
}

}  // namespace mavo

#pragma once
// `LuaUIEventListener`: the toolkit's event listener with Lua functions bound to a widget's
// input events. The functions are kept by the listener and released when it is destroyed.

#include <memory>
#include <string>
#include <vector>

#include "platform/script/lua_ref.h"
#include "platform/toolkit/ui_event_listener.h"

namespace mavo {

class EventList;

class LuaUIEventListener : public UIEventListener {
public:
    std::unique_ptr<std::vector<LuaFunctionRef>> listFunctions;
    LuaFunctionRef fnDestroy;

    /// The object's listener, added when missing.
    static LuaUIEventListener& GetListener(SceneObject& go);
    static void AddEvent_EventDelegate(const Value& owner, const Ref<EventList>& eventList,
                                       LuaFunctionRef function, bool oneShot = false);
    static void AddEvent_OnClick(SceneObject& go, LuaFunctionRef function, const std::string* soundUrl,
                                 float time);
    static Callback<void(SceneObject*)> AddEvent_OnClick2(SceneObject& go, LuaFunctionRef function,
                                                          const std::string* soundUrl, float time);
    static void ReleaseEvent_OnClick(SceneObject& go, const Callback<void(SceneObject*)>& action);
    static void Trigger_OnClick(SceneObject& go);
    static void AddEvent_OnSubmit(SceneObject& go, LuaFunctionRef function);
    static void AddEvent_OnDoubleClick(SceneObject& go, LuaFunctionRef function);
    static void AddEvent_OnLongPress(SceneObject& go, LuaFunctionRef function);
    static void AddEvent_OnDragStart(SceneObject& go, LuaFunctionRef function);
    static void AddEvent_OnDragOver(SceneObject& go, LuaFunctionRef function);
    static void AddEvent_OnDragOut(SceneObject& go, LuaFunctionRef function);
    static void AddEvent_OnDragEnd(SceneObject& go, LuaFunctionRef function);
    static void AddEvent_OnHover(SceneObject& go, LuaFunctionRef function);
    static void AddEvent_OnPress(SceneObject& go, LuaFunctionRef function);
    static void AddEvent_OnSelect(SceneObject& go, LuaFunctionRef function);
    static void AddEvent_OnTooltip(SceneObject& go, LuaFunctionRef function);
    static void AddEvent_OnScroll(SceneObject& go, LuaFunctionRef function);
    static void AddEvent_OnDrag(SceneObject& go, LuaFunctionRef function);
    static void AddEvent_OnDrop(SceneObject& go, LuaFunctionRef function);
    static void AddEvent_OnKey(SceneObject& go, LuaFunctionRef function);

    void OnDestroy() override;

private:
    /// A fresh identity for one added Lua entry, so that it can be removed on its own.
    static CallbackIdentity NewIdentity();
    /// Keeps the function for release at destruction; returns the listener.
    static LuaUIEventListener& Keep(SceneObject& go, const LuaFunctionRef& function);
};

}  // namespace mavo

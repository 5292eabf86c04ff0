#pragma once
// The events the input camera sends to the components of the object under the pointer.
//
// Host components implement this interface and get direct calls. The same events also go,
// by name ("OnClick", "OnPress"...), through `SceneObject::SendMessage` to components that
// registered such a method in their type table (script-side components); host classes do
// not register these methods, so no component hears an event twice.

#include "platform/engine/input.h"
#include "platform/runtime/maths.h"

namespace mavo {

class SceneObject;

class UIEventHandler {
public:
    virtual ~UIEventHandler() = default;
    virtual void OnClick() {}
    virtual void OnDoubleClick() {}
    virtual void OnPress(bool pressed) {}
    virtual void OnHover(bool over) {}
    virtual void OnSelect(bool selected) {}
    virtual void OnScroll(float delta) {}
    virtual void OnDragStart() {}
    virtual void OnDrag(Vector2 delta) {}
    virtual void OnDragOver(SceneObject* dragged) {}
    virtual void OnDragOut(SceneObject* dragged) {}
    virtual void OnDragEnd() {}
    virtual void OnDrop(SceneObject* dragged) {}
    virtual void OnKey(KeyCode key) {}
    virtual void OnSubmit() {}
    virtual void OnTooltip(bool show) {}
    virtual void OnLongPress() {}
};

}  // namespace mavo

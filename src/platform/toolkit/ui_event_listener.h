#pragma once
// Per-object event callbacks for code that does not subclass anything: add a listener to
// an object and set the callbacks it needs. Clicks may have a cool-down and a sound.

#include <string>

#include "platform/engine/component.h"
#include "platform/runtime/callback.h"
#include "platform/toolkit/ui_event_handler.h"

namespace mavo {

class UIEventListener : public Behaviour, public UIEventHandler {
public:
    Callback<void(SceneObject*)> onSubmit, onClick, onDoubleClick, onDragStart, onDragEnd, onLongPress;
    Callback<void(SceneObject*, bool)> onHover, onPress, onSelect, onTooltip;
    Callback<void(SceneObject*, float)> onScroll;
    Callback<void(SceneObject*, Vector2)> onDrag;
    Callback<void(SceneObject*, SceneObject*)> onDragOver, onDragOut, onDrop;
    Callback<void(SceneObject*, KeyCode)> onKey;

    /// The host widgets' own handlers of this object's events: a window's close button, a
    /// tree's node clicks, a draggable panel's press and drag, a chat entry's selection. Each
    /// runs just before the field of its event. They are not bound: the scripts assign the
    /// fields, and an assignment must not take a widget's working away.
    struct HostHandlers {
        Callback<void(SceneObject*)> onClick;
        Callback<void(SceneObject*, bool)> onPress, onSelect;
        Callback<void(SceneObject*, Vector2)> onDrag;
    } host;

    /// Sound played on every accepted click; empty for none.
    std::string m_soundUrl;
    /// Click cool-down in seconds of real time; 0 for none.
    float m_cdTime = 0;
    /// Real time of the last accepted click.
    float lastClickTime = 0;
    /// Plays a click sound (url, volume); installed by the sound service.
    static inline Callback<void(const std::string&, float)> onSoundManagerEventPlayOneShot2DHandler;

    /// True when there is no cool-down or it has passed.
    bool isCdend() const;
    /// The object's listener, added when missing.
    static UIEventListener& Get(SceneObject& object);

    void OnSubmit() override;
    void OnClick() override;
    void OnDoubleClick() override;
    void OnHover(bool over) override;
    void OnPress(bool pressed) override;
    void OnSelect(bool selected) override;
    void OnScroll(float delta) override;
    void OnDragStart() override;
    void OnDrag(Vector2 delta) override;
    void OnDragOver(SceneObject* dragged) override;
    void OnDragOut(SceneObject* dragged) override;
    void OnDragEnd() override;
    void OnDrop(SceneObject* dragged) override;
    void OnKey(KeyCode key) override;
    void OnTooltip(bool show) override;
    void OnLongPress() override;

private:
    bool ColliderEnabled() const;
};

}  // namespace mavo

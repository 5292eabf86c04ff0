/*
 * Passes the UI events of one object on to assignable callbacks, with the object as first
 * argument. Click, press, select and drag have two receivers, the host's handler and then the
 * public field, called through one helper that watches for the listener being freed in between.
 * Only clicks and long presses require an enabled collider, and only clicks have a cool-down and a
 * sound.
 */
#include "platform/toolkit/ui_event_listener.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/toolkit/ui_box_collider.h"

namespace mavo {

namespace {

/// An event to the host's handler and then to the field. A handler may destroy the object
/// (a close button's window); the field still hears the event unless the listener was freed.
template <class Signature, class... Args>
bool Raise(UIEventListener& listener, Callback<Signature>& host, Callback<Signature>& field, Args... args) {
    Handle<UIEventListener> held(&listener);
    host(&listener.sceneObject(), args...);
    if (!held.GetEvenDestroyed()) return false;
    field(&listener.sceneObject(), args...);
    // False tells the caller that the listener's memory is gone and no member may be touched any
    // more.
    return held.GetEvenDestroyed() != nullptr;
}

}  // namespace

bool UIEventListener::isCdend() const {
    // Only asks; the cool-down itself is started by an accepted click.
    return m_cdTime <= 0 || Time::realtimeSinceStartup() - lastClickTime > m_cdTime;
}

UIEventListener& UIEventListener::Get(SceneObject& object) {
    if (auto* l = object.GetComponent<UIEventListener>()) return *l;
    return object.AddComponent<UIEventListener>();
}

bool UIEventListener::ColliderEnabled() const {
    // An object without a box collider counts as disabled.
    auto* box = GetComponent<UIBoxCollider>();
    return box && box->enabled();
}

void UIEventListener::OnClick() {
    // A click nobody listens to ends here, so it neither starts the cool-down nor plays the sound.
    if (!ColliderEnabled() || (!onClick && !host.onClick)) return;
    const float now = Time::realtimeSinceStartup();
    // With a cool-down of 0.5 and a click accepted at 10.0, one at 10.3 is dropped without
    // prolonging the wait.
    if (m_cdTime > 0 && now - lastClickTime < m_cdTime) return;
    // Set before the handlers run, so a click raised from inside one already meets the cool-down.
    lastClickTime = now;
    // The sound url is a member, so it can't be read once a handler has freed the listener.
    if (!Raise(*this, host.onClick, onClick)) return;
    if (!m_soundUrl.empty() && onSoundManagerEventPlayOneShot2DHandler)
        onSoundManagerEventPlayOneShot2DHandler(m_soundUrl, 1.0f);
}

void UIEventListener::OnLongPress() {
    if (ColliderEnabled()) onLongPress(&sceneObject());
}

void UIEventListener::OnSubmit() {
    onSubmit(&sceneObject());
}
void UIEventListener::OnDoubleClick() {
    onDoubleClick(&sceneObject());
}
void UIEventListener::OnHover(bool over) {
    onHover(&sceneObject(), over);
}
void UIEventListener::OnPress(bool pressed) {
    // The result can be ignored, as nothing of the listener is used afterwards.
    Raise(*this, host.onPress, onPress, pressed);
}
void UIEventListener::OnSelect(bool selected) {
    Raise(*this, host.onSelect, onSelect, selected);
}
void UIEventListener::OnScroll(float delta) {
    onScroll(&sceneObject(), delta);
}
void UIEventListener::OnDragStart() {
    onDragStart(&sceneObject());
}
void UIEventListener::OnDrag(Vector2 delta) {
    Raise(*this, host.onDrag, onDrag, delta);
}
void UIEventListener::OnDragOver(SceneObject* dragged) {
    onDragOver(&sceneObject(), dragged);
}
void UIEventListener::OnDragOut(SceneObject* dragged) {
    onDragOut(&sceneObject(), dragged);
}
void UIEventListener::OnDragEnd() {
    onDragEnd(&sceneObject());
}
void UIEventListener::OnDrop(SceneObject* dragged) {
    onDrop(&sceneObject(), dragged);
}
void UIEventListener::OnKey(KeyCode key) {
    onKey(&sceneObject(), key);
}
void UIEventListener::OnTooltip(bool show) {
    onTooltip(&sceneObject(), show);
}

}  // namespace mavo

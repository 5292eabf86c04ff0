/*
 * Finds the UI object under the mouse or a finger and sends it press, hover, drag, click, tooltip
 * and key events. On Update the first camera in the list reads the input: ProcessMouse or
 * ProcessTouches refreshes a pointer's position, delta and raycast result, then ProcessTouch
 * advances its press state and calls Notify. The hovered object, the selected object, the
 * colliders and the camera list are shared by all cameras. ProcessTouch sets currentTouch before
 * it notifies, because the delivery of OnDrag takes the delta from there.
 */
#include "platform/toolkit/ui_camera.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/application.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/runtime/log.h"
#include "platform/toolkit/ui_box_collider.h"
#include "platform/toolkit/ui_event_handler.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/toolkit/ui_widget.h"

namespace mavo {
namespace {

// Function-local statics are built on first use, so registration does not depend on the order in
// which globals are initialised.
std::vector<UICamera*>& Cameras() {
    static std::vector<UICamera*> cameras;
    return cameras;
}
std::vector<UIBoxCollider*>& Colliders() {
    static std::vector<UIBoxCollider*> colliders;
    return colliders;
}
Handle<SceneObject>& Hovered() {
    static Handle<SceneObject> h;
    return h;
}
Handle<SceneObject>& Selected() {
    static Handle<SceneObject> h;
    return h;
}

/// The depth an object is hit at: its widget's, or the highest of the widgets below it.
int RaycastDepth(const SceneObject& o) {
    if (auto* w = o.GetComponent<UIWidget>()) return w->depth();
    // With no widget below either, the lowest possible depth stays, and an object with a widget in
    // the same panel is preferred.
    int depth = INT32_MIN;
    for (UIWidget* w : o.GetComponentsInChildren<UIWidget>()) depth = std::max(depth, w->depth());
    return depth;
}

// Finds the typed handler method by comparing names along the table. A name that is not in it does
// nothing here, but Notify still passes it on through SendMessage.
void Deliver(UIEventHandler& h, const char* event, const Value& arg) {
    SceneObject* other = arg.IsObject() ? arg.As<SceneObject>() : nullptr;
    struct Route {
        const char* name;
        void (*call)(UIEventHandler&, const Value&, SceneObject*);
    };
    static const Route routes[] = {
        {"OnClick", [](UIEventHandler& x, const Value&, SceneObject*) { x.OnClick(); }},
        {"OnDoubleClick", [](UIEventHandler& x, const Value&, SceneObject*) { x.OnDoubleClick(); }},
        {"OnPress", [](UIEventHandler& x, const Value& v, SceneObject*) { x.OnPress(v.ToBool()); }},
        {"OnHover", [](UIEventHandler& x, const Value& v, SceneObject*) { x.OnHover(v.ToBool()); }},
        {"OnSelect", [](UIEventHandler& x, const Value& v, SceneObject*) { x.OnSelect(v.ToBool()); }},
        {"OnScroll", [](UIEventHandler& x, const Value& v,
                        SceneObject*) { x.OnScroll(static_cast<float>(v.ToDouble())); }},
        {"OnDragStart", [](UIEventHandler& x, const Value&, SceneObject*) { x.OnDragStart(); }},
        {"OnDrag",
         [](UIEventHandler& x, const Value& v, SceneObject*) {
             // The delta comes from the pointer being processed, not from the argument; with no
             // current pointer the handler gets a zero vector.
             x.OnDrag(v.IsObject()             ? Vector2()
                      : UICamera::currentTouch ? UICamera::currentTouch->delta
                                               : Vector2());
         }},
        {"OnDragOver", [](UIEventHandler& x, const Value&, SceneObject* o) { x.OnDragOver(o); }},
        {"OnDragOut", [](UIEventHandler& x, const Value&, SceneObject* o) { x.OnDragOut(o); }},
        {"OnDragEnd", [](UIEventHandler& x, const Value&, SceneObject*) { x.OnDragEnd(); }},
        {"OnDrop", [](UIEventHandler& x, const Value&, SceneObject* o) { x.OnDrop(o); }},
        {"OnKey",
         [](UIEventHandler& x, const Value& v, SceneObject*) { x.OnKey(static_cast<KeyCode>(v.ToInt())); }},
        {"OnSubmit", [](UIEventHandler& x, const Value&, SceneObject*) { x.OnSubmit(); }},
        {"OnTooltip", [](UIEventHandler& x, const Value& v, SceneObject*) { x.OnTooltip(v.ToBool()); }},
        {"OnLongPress", [](UIEventHandler& x, const Value&, SceneObject*) { x.OnLongPress(); }},
    };
    for (const auto& r : routes) {
        if (std::strcmp(r.name, event) == 0) {
            r.call(h, arg, other);
            return;
        }
    }
}

}  // namespace

const std::vector<UICamera*>& UICamera::list() {
    return Cameras();
}
SceneObject* UICamera::hoveredObject() {
    return Hovered().Get();
}
SceneObject* UICamera::selectedObject() {
    return Selected().Get();
}

void UICamera::AddCollider(UIBoxCollider& c) {
    // The list holds plain pointers, so a collider must leave it before it is destroyed. Its order
    // also settles ties in Raycast.
    Colliders().push_back(&c);
}
void UICamera::RemoveCollider(UIBoxCollider& c) {
    auto& all = Colliders();
    all.erase(std::remove(all.begin(), all.end(), &c), all.end());
}

void UICamera::SetSelectedObject(SceneObject* object) {
    SceneObject* old = Selected().Get();
    if (old == object) return;
    // Stored before the notifications, so an OnSelect handler already reads the new selection, and
    // selecting the same object again from there ends at the check above.
    Selected() = Handle<SceneObject>(object);
    if (old) Notify(old, "OnSelect", false);
    if (object) Notify(object, "OnSelect", true);
}

// Delivers an event by two routes: first to the enabled components that implement UIEventHandler,
// then by name through SendMessage. A null, destroyed or inactive object gets nothing, so callers
// pass the result of Get() unchecked.
void UICamera::Notify(SceneObject* object, const char* event, const Value& arg) {
    if (!object || object->IsDestroyed() || !object->activeInHierarchy()) return;
    // A handler may drop the last other reference to the object; this one keeps it valid for the
    // check after the loop.
    Ref<SceneObject> keep(object);
    // Handlers may add or remove components: walk a copy.
    std::vector<Ref<Component>> components = object->Components();
    for (auto& c : components) {
        // Tested at each step, because an earlier handler may have destroyed or disabled a
        // component that is still in the copy.
        if (c->Lifecycle().destroyed || !c->IsEnabled()) continue;
        if (auto* h = dynamic_cast<UIEventHandler*>(c.Get())) {
            // A std::exception from one handler is logged, and the remaining components still get
            // the event.
            try {
                Deliver(*h, event, arg);
            } catch (const std::exception& e) {
                Log::Exception(c->Describe() + " " + event + ": " + e.what());
            }
        }
    }
    if (object->IsDestroyed()) return;
    // ProcessTouch sends OnDrag without an argument, so the delta is boxed here for the
    // SendMessage receivers.
    if (std::strcmp(event, "OnDrag") == 0 && currentTouch) {
        Value args[] = {Value::Boxed(currentTouch->delta)};
        object->SendMessage(event, args);
    } else if (arg.IsNull()) {
        object->SendMessage(event);
    } else {
        Value args[] = {arg};
        object->SendMessage(event, args);
    }
}

// Half the screen height is one world unit, and only the camera's position counts, not its
// rotation or scale. On an 800x600 screen with the camera at the origin, pixel (700, 300) gives x
// (700 - 400) / 300 = 1 and y 0. The lower limit of 1 on the screen size prevents a division by
// zero.
Vector3 UICamera::ScreenToWorldPoint(Vector2 s) const {
    const float w = static_cast<float>(std::max(1, Screen::width())),
                h = static_cast<float>(std::max(1, Screen::height()));
    Vector3 p = transform().position();
    return {p.x + (s.x - w * 0.5f) / (h * 0.5f), p.y + (s.y - h * 0.5f) / (h * 0.5f), p.z};
}

// Inverse of ScreenToWorldPoint in x and y: on the same 800x600 screen, world x 1 gives 1 * 600 *
// 0.5 + 400 = 700.
Vector2 UICamera::WorldToScreenPoint(const Vector3& world) const {
    const float w = static_cast<float>(std::max(1, Screen::width())),
                h = static_cast<float>(std::max(1, Screen::height()));
    Vector3 p = transform().position();
    return {(world.x - p.x) * h * 0.5f + w * 0.5f, (world.y - p.y) * h * 0.5f + h * 0.5f};
}

// Returns the midpoints of the left, top, right and bottom screen edges, in that order, in world
// space or in the local space of relativeTo.
std::array<Vector3, 4> UICamera::GetSides(const Transform* relativeTo) const {
    const float w = static_cast<float>(std::max(1, Screen::width())),
                h = static_cast<float>(std::max(1, Screen::height()));
    std::array<Vector3, 4> sides{ScreenToWorldPoint({0, h * 0.5f}), ScreenToWorldPoint({w * 0.5f, h}),
                                 ScreenToWorldPoint({w, h * 0.5f}), ScreenToWorldPoint({w * 0.5f, 0})};
    if (relativeTo) {
        for (auto& s : sides) s = relativeTo->InverseTransformPoint(s);
    }
    return sides;
}

SceneObject* UICamera::Raycast(Vector2 screen) const {
    const Vector3 world = ScreenToWorldPoint(screen);
    SceneObject* best = nullptr;
    int bestPanel = INT32_MIN, bestDepth = INT32_MIN;
    for (UIBoxCollider* c : Colliders()) {
        if (!c->IsActiveAndEnabled()) continue;
        SceneObject& o = c->sceneObject();
        // The layer selects one bit: layer 5 tests 1 << 5 = 32, and a clear bit makes this camera
        // pass the object over.
        if ((eventReceiverMask & (1 << o.layer())) == 0) continue;
        if (!c->Contains(world)) continue;
        // hitCheck is optional; a widget without one can be hit anywhere in its box.
        if (auto* w = o.GetComponent<UIWidget>(); w && w->hitCheck && !w->hitCheck(world)) continue;
        UIPanel* panel = UIPanel::Find(c->transform());
        // A point that the panel does not show is no hit, so the pointer reaches whatever lies
        // behind.
        if (panel && !panel->IsVisible(world)) continue;
        const int pd = panel ? panel->depth() : INT32_MIN;
        const int wd = RaycastDepth(o);
        // Panel depth decides before widget depth: a widget at depth 1 in panel 2 beats one at
        // depth 50 in panel 1. An object outside a panel takes the lowest panel depth. On a full
        // tie, >= lets the collider registered later win.
        if (!best || pd > bestPanel || (pd == bestPanel && wd >= bestDepth)) {
            best = &o;
            bestPanel = pd;
            bestDepth = wd;
        }
    }
    return best;
}

void UICamera::OnEnable() {
    // The order of enabling decides which camera is at the front and reads input; when that one is
    // disabled, the next takes over.
    Cameras().push_back(this);
}

void UICamera::OnDisable() {
    auto& all = Cameras();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void UICamera::UpdateTooltip(bool disturbed) {
    const float now = Time::realtimeSinceStartup();
    SceneObject* hovered = Hovered().Get();
    if (disturbed || hovered != tooltipObject_.Get()) {
        // Any movement or press hides a shown tooltip and starts the wait again.
        if (tooltipShown_) Notify(tooltipObject_.Get(), "OnTooltip", false);
        tooltipShown_ = false;
        tooltipObject_ = Handle<SceneObject>(hovered);
        tooltipSince_ = now;
        return;
    }
    // tooltipShown_ limits OnTooltip(true) to once per rest. With a delay of 1 and a rest that
    // began at 10.0 s, it is sent on the first update after 11.0 s. A delay of 0 turns tooltips
    // off.
    if (!tooltipShown_ && hovered && tooltipDelay > 0 && now - tooltipSince_ > tooltipDelay) {
        tooltipShown_ = true;
        Notify(hovered, "OnTooltip", true);
    }
}

void UICamera::Hover(SceneObject* object) {
    SceneObject* old = Hovered().Get();
    if (old == object) return;
    // Changed before either call, so OnHover handlers that ask for hoveredObject() get the new
    // object; the old one is told first.
    Hovered() = Handle<SceneObject>(object);
    if (old) Notify(old, "OnHover", false);
    if (object) Notify(object, "OnHover", true);
}

// Advances one pointer by one frame. The caller must have refreshed pos, delta and current
// beforehand. A press and a release may arrive in the same call; both blocks then run, and a quick
// tap still clicks.
void UICamera::ProcessTouch(MouseOrTouch& t, bool pressed, bool released, float dragThreshold,
                            float clickThreshold) {
    const float now = Time::realtimeSinceStartup();
    currentTouch = &t;
    currentTouchID = t.touchId;
    lastEventPosition = t.pos;
    if (pressed) {
        t.pressStarted = true;
        t.pressed = t.current;
        t.dragged = t.current;
        t.last = t.current;
        t.dragStarted = false;
        t.longPressed = false;
        t.totalDelta = Vector2();
        t.pressTime = now;
        t.clickNotification = ClickNotification::Always;
        // Selection moves on the press, not on the click; a press over nothing passes null and
        // clears it.
        SetSelectedObject(t.current.Get());
        Notify(t.pressed.Get(), "OnPress", true);
    } else if (t.pressed && (t.delta.x != 0 || t.delta.y != 0)) {
        // Sums vectors, so this is the net offset since the press, not the path length: 6 pixels
        // right and 6 back give 0. With a drag threshold of 4, two moves of 3 in the same
        // direction start the drag on the second.
        t.totalDelta = t.totalDelta + t.delta;
        if (!t.dragStarted && t.totalDelta.Magnitude() > dragThreshold) {
            t.dragStarted = true;
            Notify(t.dragged.Get(), "OnDragStart");
            Notify(t.current.Get(), "OnDragOver", Value(t.dragged.Get()));
            // Keeps the block below from sending OnDragOver a second time for the same object.
            t.last = t.current;
        }
        if (t.dragStarted) {
            if (t.current.Get() != t.last.Get()) {
                Notify(t.last.Get(), "OnDragOut", Value(t.dragged.Get()));
                Notify(t.current.Get(), "OnDragOver", Value(t.dragged.Get()));
                t.last = t.current;
            }
            Notify(t.dragged.Get(), "OnDrag");
        }
        // Separate from the start of a drag: with a drag threshold of 4 and a click threshold of
        // 10, a 6 pixel move drags and may still click. Once passed, the click stays off even if
        // the pointer comes back.
        if (t.totalDelta.Magnitude() > clickThreshold) t.clickNotification = ClickNotification::None;
    }
    // tooltipDelay also serves as the long-press time, so a delay of 0 turns long presses off too.
    if (t.pressed && !released && !t.dragStarted && !t.longPressed && tooltipDelay > 0 &&
        t.current.Get() == t.pressed.Get() && now - t.pressTime > tooltipDelay) {
        // A press that rests long enough on its object is a long press, not a click.
        t.longPressed = true;
        t.clickNotification = ClickNotification::None;
        Notify(t.pressed.Get(), "OnLongPress");
    }
    // pressStarted filters out a release whose press this pointer did not see.
    if (released && t.pressStarted) {
        SceneObject* p = t.pressed.Get();
        Notify(p, "OnPress", false);
        if (t.dragStarted) {
            // The object under the pointer gets OnDragOut and OnDrop before the dragged one gets
            // OnDragEnd, so the drop is handled while the drag is still on.
            Notify(t.current.Get(), "OnDragOut", Value(t.dragged.Get()));
            if (t.current) Notify(t.current.Get(), "OnDrop", Value(t.dragged.Get()));
            Notify(t.dragged.Get(), "OnDragEnd");
        }
        // A click needs the release to land on the object that was pressed.
        if (p && t.clickNotification != ClickNotification::None && t.current.Get() == p) {
            Notify(p, "OnClick");
            // clickTime still holds the previous click here: mouse clicks at 5.00 s and 5.20 s are
            // 0.20 apart, so the second sends OnClick and then OnDoubleClick.
            if (now - t.clickTime < 0.25f) Notify(p, "OnDoubleClick");
            t.clickTime = now;
        }
        t.pressStarted = false;
        t.dragStarted = false;
        // The movement and long-press branches test pressed, so clearing it ends both until the
        // next press.
        t.pressed = nullptr;
        t.dragged = nullptr;
    }
    currentTouch = nullptr;
}

void UICamera::ProcessMouse() {
    const Vector3 mp = Input::mousePosition();
    mouse_.touchId = -1;
    mouse_.lastPos = mouse_.pos;
    mouse_.pos = Vector2(mp.x, mp.y);
    mouse_.delta = mouse_.pos - mouse_.lastPos;
    const bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
    // Movement that led up to the press is not part of it, so press handlers see a zero delta in
    // currentTouch.
    if (down) mouse_.delta = Vector2();
    mouse_.current = Handle<SceneObject>(Raycast(mouse_.pos));
    // Hover stays frozen from the press through the frame of the release, so objects dragged
    // across get no OnHover; it catches up on a later frame with the button up.
    if (!Input::GetMouseButton(0) && !up) Hover(mouse_.current.Get());
    UpdateTooltip(down || Input::GetMouseButton(0) || mouse_.delta.SqrMagnitude() > 0);
    ProcessTouch(mouse_, down, up, mouseDragThreshold, mouseClickThreshold);
    const float scroll = Input::mouseScrollDelta().y;
    // Scrolling goes to the hovered object, not to the selected one.
    if (scroll != 0) Notify(Hovered().Get(), "OnScroll", scroll);
}

void UICamera::ProcessTouches() {
    for (const Touch& touch : Input::touches()) {
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const MouseOrTouch& m) { return m.touchId == touch.fingerId; });
        if (it == touches_.end()) {
            touches_.emplace_back();
            // Fetched again, because emplace_back may reallocate and invalidate the iterator.
            it = touches_.end() - 1;
            it->touchId = touch.fingerId;
            // Starting at the present position makes the first delta 0, even for a finger first
            // seen after its Began phase.
            it->pos = touch.position;
        }
        MouseOrTouch& t = *it;
        const bool began = touch.phase == TouchPhase::Began;
        const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        t.lastPos = began ? touch.position : t.pos;
        t.pos = touch.position;
        t.delta = t.pos - t.lastPos;
        t.current = Handle<SceneObject>(Raycast(t.pos));
        ProcessTouch(t, began, ended, touchDragThreshold, touchClickThreshold);
    }
    // Drops fingers that ended or that the input no longer lists. This has to follow the loop, so
    // that ProcessTouch can handle a release while the entry still exists.
    std::erase_if(touches_, [](const MouseOrTouch& t) {
        for (const Touch& touch : Input::touches()) {
            if (touch.fingerId == t.touchId)
                return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        }
        return true;
    });
}

void UICamera::ProcessKeys() {
    SceneObject* selected = Selected().Get();
    if (!selected) return;
    static constexpr KeyCode keys[] = {KeyCode::Return,    KeyCode::Escape,    KeyCode::Tab,
                                       KeyCode::Backspace, KeyCode::Delete,    KeyCode::UpArrow,
                                       KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow};
    for (KeyCode k : keys) {
        if (!Input::GetKeyDown(k)) continue;
        // Set only around the notifications, so handlers can ask which key is being delivered.
        // Return sends OnSubmit first and then OnKey as well.
        currentKey = k;
        if (k == KeyCode::Return) Notify(selected, "OnSubmit");
        Notify(selected, "OnKey", static_cast<int>(k));
        currentKey = KeyCode::None;
    }
}

void UICamera::Update() {
    // Only the first camera reads input, so one press never counts twice.
    if (Cameras().empty() || Cameras().front() != this) return;
    current = this;
    // Entries left in touches_ keep the touch path running after the last finger is gone, so
    // ProcessTouches can remove them. The mouse is not read during that time.
    const bool touching = useTouch && (Input::touchCount() > 0 || !touches_.empty());
    if (touching) {
        ProcessTouches();
    } else if (useMouse) {
        ProcessMouse();
    }
    if (useKeyboard) ProcessKeys();
    current = nullptr;
}

}  // namespace mavo

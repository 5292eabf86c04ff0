#pragma once
// The input camera: reads mouse, touches and keys every frame, finds the UI object under
// each pointer (colliders of the event layers, top panel first, then the highest widget
// depth) and sends it the events: hover, press, click, double click, long press, select,
// scroll, drag start, drag, drag over, drag out, drag end, drop, key and submit.
//
// Screen points are pixels with the origin at the bottom left; the camera sees two world
// units of height centred on its position, as the UI root's scale expects.

#include <array>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/input.h"
#include "platform/runtime/value.h"

namespace mavo {

class UIBoxCollider;

class UICamera final : public Behaviour {
public:
    enum class ClickNotification { None = 0, Always = 1, BasedOnDelta = 2 };

    struct MouseOrTouch {
        int touchId = -1;
        Vector2 pos, lastPos, delta, totalDelta;
        Handle<SceneObject> current, pressed, dragged, last;
        float pressTime = 0, clickTime = 0;
        ClickNotification clickNotification = ClickNotification::Always;
        bool pressStarted = false, dragStarted = false, longPressed = false;
    };

    bool useMouse = true;
    bool useTouch = true;
    bool useKeyboard = true;
    /// Layers whose colliders receive events.
    int eventReceiverMask = -1;
    /// Seconds a press must rest on one object for a long press; 0 turns long presses off.
    float tooltipDelay = 1;
    float mouseDragThreshold = 4;
    float mouseClickThreshold = 10;
    float touchDragThreshold = 40;
    float touchClickThreshold = 40;

    static const std::vector<UICamera*>& list();
    static inline UICamera* current = nullptr;
    static inline MouseOrTouch* currentTouch = nullptr;
    static inline int currentTouchID = -100;
    static inline Vector2 lastEventPosition;
    static inline KeyCode currentKey = KeyCode::None;
    static SceneObject* hoveredObject();
    static SceneObject* selectedObject();
    /// Moves the selection (sending OnSelect false and true).
    static void SetSelectedObject(SceneObject* object);

    /// The world point under a screen point, in the plane of the UI.
    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(const Vector3& world) const;
    /// Mid-points of the view's left, top, right and bottom edges, in the space of
    /// `relativeTo` (world space when null).
    std::array<Vector3, 4> GetSides(const Transform* relativeTo) const;
    /// The topmost object with an enabled collider under the screen point, or null.
    SceneObject* Raycast(Vector2 screen) const;
    /// Sends one event to every component of the object (see `UIEventHandler`).
    static void Notify(SceneObject* object, const char* event, const Value& arg = Value());

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Colliders register themselves while enabled.
    static void AddCollider(UIBoxCollider& c);
    static void RemoveCollider(UIBoxCollider& c);

private:
    void ProcessMouse();
    void ProcessTouches();
    void ProcessKeys();
    void ProcessTouch(MouseOrTouch& t, bool pressed, bool released, float dragThreshold,
                      float clickThreshold);
    void Hover(SceneObject* object);
    /// A pointer resting on one object for `tooltipDelay` shows its tooltip.
    void UpdateTooltip(bool disturbed);

    MouseOrTouch mouse_;
    std::vector<MouseOrTouch> touches_;
    Handle<SceneObject> tooltipObject_;
    float tooltipSince_ = 0;
    bool tooltipShown_ = false;
};

}  // namespace mavo

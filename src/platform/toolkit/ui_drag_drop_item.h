#pragma once
// Drag and drop: an item follows the pointer while dragged (or a copy of it does) and, on
// release, lands in the container under the pointer or goes back where it came from.

#include "platform/engine/component.h"
#include "platform/toolkit/ui_event_handler.h"

namespace mavo {

/// Where dropped items go: under `reparentTarget`, or under this object.
class UIDragDropContainer : public Behaviour {
public:
    Handle<Transform> reparentTarget;
};

class UIDragDropItem : public Behaviour, public UIEventHandler {
public:
    enum class Restriction { None = 0, Horizontal = 1, Vertical = 2, PressAndHold = 3 };

    Restriction restriction = Restriction::None;
    bool cloneOnDrag = false;
    /// Press-and-hold restriction: seconds before the drag may start.
    float pressAndHoldDelay = 1;
    bool interactable = true;

    static inline UIDragDropItem* current = nullptr;
    bool isDragging() const { return dragging_; }

    void OnPress(bool pressed) override;
    void OnDragStart() override;
    void OnDrag(Vector2 delta) override;
    void OnDragEnd() override;

protected:
    virtual void OnDragDropStart();
    virtual void OnDragDropMove(Vector3 worldDelta);
    /// `surface` is the object under the pointer at release, or null.
    virtual void OnDragDropRelease(SceneObject* surface);

    Handle<Transform> originalParent_;
    Vector3 originalPosition_;

private:
    bool dragging_ = false;
    float pressTime_ = 0;
    Handle<UIDragDropItem> dragged_;
};

}  // namespace mavo

/*
 * Drives an on-screen joystick. Press, drag and drag-end events from the touch area place the knob
 * inside its node, and `MoveByJoy` then turns the knob's local position into `movDir`. `OnStart`
 * has to run before any event, since it subscribes the handlers and stores the rest position that
 * `ReturnStick` restores.
 */
#include "debug/editor_contor_ui.h"

#include <limits>

#include "core/game_vars.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/toolkit/ui_button.h"
#include "platform/toolkit/ui_event_listener.h"

namespace mavo {
namespace {
// In screen pixels; a touch this far from the node or farther is not considered.
constexpr float kFarthestTouch = 10000;

Vector3 Flat(Vector3 v) { return Vector3(v.x, v.y, 0); }

// Shortens without turning: (60, 80, 0) limited to 50 becomes (30, 40, 0). A zero vector is never
// divided by its length, as it does not exceed the limit.
Vector3 ClampLength(Vector3 v, float length) {
    float m = v.Magnitude();
    return m > length ? v * (length / m) : v;
}
}  // namespace

void EditorContorUI::OnStart() {
    for (const auto& button : {btn1, btn2, btn3, btn4, btn5}) {
        if (UIButton* b = button.Get()) UIEventListener::Get(b->sceneObject()).onClick.Add(this, &EditorContorUI::OnClickBtn);
    }
    if (Transform* node = m_tfJoystickNode.Get()) m_joystickNodeInitPos = node->localPosition();
    if (Transform* point = m_tfJoystickPoint.Get()) point->SetLocalPosition(Vector3());
    if (Transform* area = m_tfJoystickArea.Get()) {
        UIEventListener& listener = UIEventListener::Get(area->sceneObject());
        listener.onPress.Add(this, &EditorContorUI::OnJoystickAreaPress);
        listener.onDrag.Add(this, &EditorContorUI::OnJoystickPointDrag);
        listener.onDragEnd.Add(this, &EditorContorUI::OnJoystickPointDragEnd);
    }
}

void EditorContorUI::OnClickBtn(SceneObject*) {}

// Goes from screen to world to the node's local space and drops the depth. Without a node or
// camera the result is zero, the same as a pointer at the centre.
Vector3 EditorContorUI::PointerInNode() const {
    Transform* node = m_tfJoystickNode.Get();
    Camera* camera = GameVars::uiCamera.Get();
    if (!node || !camera) return Vector3();
    Vector3 world = camera->ScreenToWorldPoint(GetJoystickTouchPos());
    return Flat(node->InverseTransformPoint(world));
}

void EditorContorUI::OnJoystickAreaPress(SceneObject*, bool pressed) {
    m_isJoyPress = pressed;
    Transform* node = m_tfJoystickNode.Get();
    Transform* point = m_tfJoystickPoint.Get();
    if (!node || !point) return;
    if (pressed) {
        Vector3 offset = PointerInNode();
        if (offset.Magnitude() > MAX_JOGGLE_POINT_DIS_TO_NODE) {
            // The offset is local to where the node stands now, so it must become a world point
            // before the node moves. The node then jumps under the pointer with its own z kept,
            // and the centred knob gives no movement until a drag.
            Vector3 world = node->TransformPoint(offset);
            node->SetPosition(Vector3(world.x, world.y, node->position().z));
            point->SetLocalPosition(Vector3());
        } else {
            point->SetLocalPosition(offset);
        }
    } else {
        ReturnStick();
    }
    MoveByJoy();
}

void EditorContorUI::OnJoystickPointDrag(SceneObject*, Vector2) {
    // Drags that arrive after the release must not pull the knob out again.
    if (!m_isJoyPress) return;
    if (Transform* point = m_tfJoystickPoint.Get()) {
        point->SetLocalPosition(ClampLength(PointerInNode(), MAX_JOGGLE_POINT_DIS_TO_NODE));
    }
    MoveByJoy();
}

void EditorContorUI::OnJoystickPointDragEnd(SceneObject*) {
    m_isJoyPress = false;
    ReturnStick();
    MoveByJoy();
}

// The node goes back too, because a press outside the knob's range may have moved it.
void EditorContorUI::ReturnStick() {
    if (Transform* node = m_tfJoystickNode.Get()) node->SetLocalPosition(m_joystickNodeInitPos);
    if (Transform* point = m_tfJoystickPoint.Get()) point->SetLocalPosition(Vector3());
}

Vector3 EditorContorUI::GetJoystickTouchPos() const {
    if (Input::touchCount() == 0) return Input::mousePosition();
    // With several fingers down, the one nearest the node steers: for a node at (200, 200), a
    // touch at (210, 200) wins over one at (900, 300).
    Vector3 nodeOnScreen;
    Camera* camera = GameVars::uiCamera.Get();
    if (Transform* node = m_tfJoystickNode.Get(); node && camera) nodeOnScreen = camera->WorldToScreenPoint(node->position());
    Vector3 best;
    float bestDistance = kFarthestTouch;
    for (const Touch& touch : Input::touches()) {
        Vector3 p(touch.position.x, touch.position.y, 0);
        float d = Vector3::Distance(Flat(p), Flat(nodeOnScreen));
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}

void EditorContorUI::MoveByJoy() {
    // The knob's up and down becomes z, so (30, 40) gives (30, 0, 40). The length is kept, not
    // normalised, and a missing knob gives zero.
    Vector3 p = m_tfJoystickPoint ? m_tfJoystickPoint->localPosition() : Vector3();
    movDir = Vector3(p.x, 0, p.y);
}

}  // namespace mavo

#pragma once
// `EditorContorUI`: the editor scene's on-screen joystick. Pressing inside the area moves the
// stick to the pointer (or the whole node when the press is far from it); dragging keeps the
// point within 90 units of the node; `movDir` is the point's offset on the ground plane.

#include <map>

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"

namespace mavo {

class SceneObject;
class Transform;
class UIButton;

class EditorContorUI : public Behaviour {
public:
    static constexpr float MAX_JOGGLE_POINT_DIS_TO_NODE = 90;

    std::map<int, float> cdDics;
    Handle<UIButton> btn1, btn2, btn3, btn4, btn5;
    float cd[5] = {0, 0, 0, 0, 0};
    Handle<Transform> m_tfJoystickArea;
    Handle<Transform> m_tfJoystickNode;
    Handle<Transform> m_tfJoystickPoint;
    bool m_isJoyPress = false;
    Vector3 m_joystickNodeInitPos;
    Vector3 movDir;

    void OnStart() override;

    /// The skill buttons only consult `cdDics`, which nothing fills.
    void OnClickBtn(SceneObject* button);
    void OnJoystickAreaPress(SceneObject* object, bool pressed);
    void OnJoystickPointDrag(SceneObject* object, Vector2 delta);
    void OnJoystickPointDragEnd(SceneObject* object);
    /// The mouse without touches; else the touch nearest the node on screen.
    Vector3 GetJoystickTouchPos() const;
    void MoveByJoy();

private:
    /// The pointer in the node's local space, through the UI camera.
    Vector3 PointerInNode() const;
    void ReturnStick();
};

}  // namespace mavo

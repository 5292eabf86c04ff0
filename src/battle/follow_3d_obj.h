#pragma once
// `Follow3DObj`: keeps a UI widget over a point of the 3D scene, late in every frame, and
// hides what it shows while the point is behind the camera or off the screen (with a margin
// beyond the left and bottom edges).

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"

namespace mavo {

class Camera;
class SceneObject;
class UIRoot;

class Follow3DObj : public Behaviour {
public:
    Handle<Camera> camera3D;
    Handle<Camera> camera2D;
    Handle<SceneObject> followTarget;
    Vector3 followPosition;
    /// Added to the followed object's position.
    Vector3 offset;
    Handle<SceneObject> showObj;
    /// Screen pixels: x, y, width, height.
    Rect screenRect;
    Handle<UIRoot> uiRoot;
    /// UI units beyond the left and bottom edges that still count as on screen.
    float margins = 50;
    bool isInit = false;

    /// Whether a world point would be shown.
    bool CheckVisible(Vector3 worldPositon);

    /// The late-frame step: moves the widget over its point now (a widget that begins to
    /// follow inside a frame calls it, so it is not drawn where it was for one frame).
    void Follow();

    void LateUpdate() override { Follow(); }
    void OnDisable() override;

private:
    void InitScreenRect();
    bool OnScreen(Vector3 screenPoint) const;
};

}  // namespace mavo

#pragma once
// Scales or tilts an item's label by its distance from the middle of the scroll window,
// during a drag and for 5/3 s after it.

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"

namespace mavo {

class UILabel;
class UIPanel;
class UIScrollView;
class UIWidget;

class UIListItemRoller : public Behaviour {
public:
    bool isScaleRoller = false;
    bool isRotateRoller = true;
    float maxScale = 1.2f;
    float minScale = 0.8f;
    Vector2 offset;
    float rotateAngle = 45;
    Handle<UIScrollView> scrollView;
    Handle<UIWidget> uiWidget;
    Handle<UIPanel> parentPanel;
    Handle<UILabel> itemLabel;
    bool isWork = false;
    Vector3 offSetPos;
    float bufferTime = 0;

    /// The item's place along the scroll axis: 0 at the window's near edge, 1 at its far one.
    float Ratio() const;

    void OnStart() override;
    void Update() override;

private:
    void Scale(float ratio);
    void Tilt(float ratio);
};

}  // namespace mavo

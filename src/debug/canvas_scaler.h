#pragma once
// `CanvasScaler`: the canvas scaler of the engine's built-in canvas UI, a few lines over the
// widget toolkit: it drives the `UIRoot` on its object, fitting the reference resolution by
// width (match 0), by height (match 1) or, in between, by whichever the weight leans to.
// `UIMatchUtil_UGUI` picks the match from the screen's shape when it is created.

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"

namespace mavo {

class CanvasScaler : public Behaviour {
public:
    Vector2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 0;

    void OnEnable() override { Apply(); }
    void SetMatchWidthOrHeight(float match);
    /// Hands the reference size and the match to the root on this object.
    void Apply();
};

class UIMatchUtil_UGUI : public Behaviour {
public:
    void OnCreate() override { Apply(); }
    void Apply();
};

}  // namespace mavo

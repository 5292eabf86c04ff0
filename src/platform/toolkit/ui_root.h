#pragma once
// The root of a UI: scales its tree so that the screen shows `activeHeight` UI units from
// bottom to top (the UI camera sees two world units of height, so the root's scale is
// 2 / activeHeight).
//
// Flexible: the UI uses pixels, kept between a minimum and maximum height. Constrained:
// the design size (`manualWidth` x `manualHeight`) fits the screen by width, by height or
// both. Constrained on mobiles: constrained on phones, flexible elsewhere.

#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"

namespace mavo {

class UIRoot final : public Behaviour {
public:
    enum class Scaling { Flexible = 0, Constrained = 1, ConstrainedOnMobiles = 2 };

    Scaling scalingStyle = Scaling::Constrained;
    int manualWidth = 720;
    int manualHeight = 1280;
    int minimumHeight = 320;
    int maximumHeight = 1536;
    bool fitWidth = true;
    bool fitHeight = false;
    /// Flexible only: scale pixels by the screen's density.
    bool adjustByDPI = false;

    static const std::vector<UIRoot*>& list();

    Scaling activeScaling() const;
    /// UI units from the bottom of the screen to the top.
    int activeHeight() const;
    /// UI units per screen pixel.
    float pixelSizeAdjustment() const { return GetPixelSizeAdjustment(Screen_height()); }
    float GetPixelSizeAdjustment(int screenHeight) const;
    /// The screen's size in UI units of this root (the whole view when `root` is null).
    static Vector2 ViewSize(const UIRoot* root);

    /// Applies the scale now.
    void UpdateScale();

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void Update() override;

private:
    static int Screen_height();
};

}  // namespace mavo

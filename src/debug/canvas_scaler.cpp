/*
 * Translates a reference resolution and a match weight into UIRoot's fitting flags.
 * UIMatchUtil_UGUI computes the weight from the screen's aspect and passes it to the scaler, which
 * applies it at once.
 */
#include "debug/canvas_scaler.h"

#include "platform/engine/application.h"
#include "platform/engine/scene_object.h"
#include "platform/toolkit/ui_root.h"

namespace mavo {

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    matchWidthOrHeight = Mathf::Clamp01(match);
    Apply();
}

void CanvasScaler::Apply() {
    UIRoot* root = GetComponent<UIRoot>();
    if (!root) return;
    root->scalingStyle = UIRoot::Scaling::Constrained;
    root->manualWidth = static_cast<int>(referenceResolution.x);
    root->manualHeight = static_cast<int>(referenceResolution.y);
    // Exactly one flag ends up set; a match of 0.5 counts as height.
    root->fitHeight = matchWidthOrHeight >= 0.5f;
    root->fitWidth = !root->fitHeight;
}

void UIMatchUtil_UGUI::Apply() {
    CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (!scaler || scaler->referenceResolution.y <= 0 || Screen::height() <= 0) return;
    float screenAspect = float(Screen::width()) / float(Screen::height());
    float referenceAspect = scaler->referenceResolution.x / scaler->referenceResolution.y;
    // With a 720 x 1280 reference (0.5625), a 1080 x 2400 screen gives 0.45 and is fitted by
    // width.
    scaler->SetMatchWidthOrHeight(screenAspect >= referenceAspect ? 1.0f : 0.0f);
}

}  // namespace mavo

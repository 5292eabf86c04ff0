#pragma once
// The bloom tuning panel of the developers' command screens. Its toggle and sliders are
// bound, but the handlers only read the new value: bloom settings are not changed here.
// `GMBloomUI` is its window module; `EditorMiniMapSet` holds the mini-map editor's sizes.

#include "core/ui_window.h"

namespace mavo {

class UILabel;
class UISlider;
class UIToggleAdv;

class GMBloomWidget : public Behaviour {
public:
    Handle<UIToggleAdv> btnOpen, btnFastModel;
    Handle<UILabel> labColor;
    Handle<UISlider> sliderIntensity;
    Handle<UILabel> labIntensity;
    Handle<UISlider> sliderThreshold;
    Handle<UILabel> labThreshold;
    Handle<UISlider> sliderKnee;
    Handle<UILabel> labKnee;
    Handle<UISlider> sliderColorR;
    Handle<UILabel> labColorR;
    Handle<UISlider> sliderColorG;
    Handle<UILabel> labColorG;
    Handle<UISlider> sliderColorB;
    Handle<UILabel> labColorB;

    void OnStart() override { Init(); }
    void Init();
    void OnOpenBloom(bool) {}
    void OnIntensityChange(float) {}
    void OnThresholdChange(float) {}
    void OnKneeChange(float) {}
    void OnColorChange(float, int) {}
};

class GMBloomUI : public UIWindow {};

struct EditorMiniMapSet {
    static inline int width = 880;
    static inline int height = 560;
    static inline bool baseWidth = true;
};

}  // namespace mavo

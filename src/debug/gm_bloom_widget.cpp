/*
 * Connects the panel's toggle and sliders to its handlers, passing on a control's current value
 * when it changes.
 */
#include "debug/gm_bloom_widget.h"

#include "platform/toolkit/event_delegate.h"
#include "platform/toolkit/ui_progress_bar.h"
#include "ui/ui_toggle_extras.h"

namespace mavo {

void GMBloomWidget::Init() {
    if (UIToggleAdv* open = btnOpen.Get()) {
        EventDelegate::Add(open->onChange, Callback<void()>([this, open] { OnOpenBloom(open->value()); }));
    }
    auto bind = [](const Handle<UISlider>& slider, std::function<void(float)> handler) {
        // Unset sliders are skipped. The callback keeps its own copy of the handler, as bind's
        // argument is gone once bind returns; the handler holds this, so the panel must outlive
        // the bindings.
        if (UISlider* s = slider.Get()) EventDelegate::Add(s->onChange, Callback<void()>([s, handler] { handler(s->value()); }));
    };
    bind(sliderIntensity, [this](float v) { OnIntensityChange(v); });
    bind(sliderThreshold, [this](float v) { OnThresholdChange(v); });
    bind(sliderKnee, [this](float v) { OnKneeChange(v); });
    bind(sliderColorR, [this](float v) { OnColorChange(v, 0); });
    bind(sliderColorG, [this](float v) { OnColorChange(v, 1); });
    bind(sliderColorB, [this](float v) { OnColorChange(v, 2); });
}

}  // namespace mavo

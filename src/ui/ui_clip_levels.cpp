/*
 * Counts clip levels up the panel chain and copies a draw call's clipping into materials.
 * `ApplyPanelClip` goes by the draw call's own `clipCount`, not by `ClipLevels`. The property ids
 * are built on first use and shared by later calls.
 */
#include "ui/ui_clip_levels.h"

#include <string>

#include "platform/graphics/shader_property.h"
#include "platform/toolkit/ui_draw_call.h"
#include "platform/toolkit/ui_panel.h"

namespace mavo {
namespace {

struct ClipIds {
    int worldToRoot = PropertyToID("_UIWorldtoUIRoot");
    int range[UIDrawCall::kMaxClipLevels];
    int args[UIDrawCall::kMaxClipLevels];
    ClipIds() {
        for (int i = 0; i < UIDrawCall::kMaxClipLevels; ++i) {
            range[i] = PropertyToID("_ClipRange" + std::to_string(i));
            args[i] = PropertyToID("_ClipArgs" + std::to_string(i));
        }
    }
};

const ClipIds& Ids() {
    static const ClipIds ids;
    return ids;
}

/// A clip range (centre, half size) as the shaders take it: p * zw + xy runs from -1 to 1 inside.
Vector4 Encoded(Vector4 range) {
    // A zero half size yields a huge factor instead of a division by zero. For centre 100 and half
    // size 50 the factor is 0.02 and the offset -2, so 150 maps to 1.
    auto inverse = [](float v) { return v != 0 ? 1.0f / v : 3.4e38f; };
    return {-range.x * inverse(range.z), -range.y * inverse(range.w), inverse(range.z), inverse(range.w)};
}

}  // namespace

int ClipLevels(const UIPanel* panel) {
    int levels = 0;
    for (const UIPanel* p = panel; p; p = p->parentPanel()) {
        if (p->hasClipping()) ++levels;
    }
    return std::min(levels, UIDrawCall::kMaxClipLevels);
}

void ApplyPanelClip(const UIPanel& panel, const UIDrawCall& drawCall, const std::vector<Ref<Material>>& materials) {
    const ClipIds& ids = Ids();
    const int levels = std::min(drawCall.clipCount, UIDrawCall::kMaxClipLevels);
    for (const Ref<Material>& m : materials) {
        if (!m) continue;
        m->SetMatrix(ids.worldToRoot, panel.worldToLocal());
        // All slots are written, not just the used ones, so a material that had more levels before
        // keeps no old range.
        for (int i = 0; i < UIDrawCall::kMaxClipLevels; ++i) {
            // An unused level passes everything: no offset and edges far outside.
            m->SetVector(ids.range[i], i < levels ? Encoded(drawCall.clipRange[i]) : Vector4(0, 0, 0, 0));
            m->SetVector(ids.args[i], i < levels ? drawCall.clipArgs[i] : Vector4(1000, 1000, 0, 1));
        }
        if (levels > 0) {
            m->EnableKeyword("N_USE_CLIP");
            m->EnableKeyword("_USE_CLIP");
        } else {
            m->DisableKeyword("N_USE_CLIP");
            m->DisableKeyword("_USE_CLIP");
        }
    }
}

}  // namespace mavo

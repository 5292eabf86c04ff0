#pragma once
// The panel's clipping as the renderers under a filter widget see it: the number of clip
// levels, and the draw call's clip ranges copied into the graphics materials so effects
// and models are cut by the panel like the widgets around them.

#include <vector>

#include "platform/graphics/material.h"

namespace mavo {

class UIDrawCall;
class UIPanel;

/// The panel and the clipping panels above it that clip.
int ClipLevels(const UIPanel* panel);

/// Writes "_UIWorldtoUIRoot", "_ClipRange<i>", "_ClipArgs<i>" and the clip keywords of the
/// draw call's levels into every material.
void ApplyPanelClip(const UIPanel& panel, const UIDrawCall& drawCall, const std::vector<Ref<Material>>& materials);

}  // namespace mavo

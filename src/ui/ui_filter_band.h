#pragma once
// What the renderers in a filter widget's band of queues share: which renderers are in it,
// the ranks of their materials' queues, the panel's number of clip levels, and the draw
// call's clip ranges copied into the graphics materials so effects and models are cut by
// the panel like the widgets around them.

#include <vector>

#include "platform/graphics/material.h"

namespace mavo {

class Renderer;
class SceneObject;
class UIDrawCall;
class UIPanel;

/// Every renderer under `root` (inactive ones too), then the renderer of every particle
/// system; renderers marked with `UIEffectDepth` are left out.
std::vector<Renderer*> BandRenderers(SceneObject& root);

/// Replaces each queue by its rank among the distinct queues (the lowest ranks `first`).
void RankQueues(std::vector<int32_t>& queues, int32_t first);

/// The panel and the clipping panels above it that clip.
int ClipLevels(const UIPanel* panel);

/// Writes "_UIWorldtoUIRoot", "_ClipRange<i>", "_ClipArgs<i>" and the clip keywords of the
/// draw call's levels into every material.
void ApplyPanelClip(const UIPanel& panel, const UIDrawCall& drawCall, const std::vector<Ref<Material>>& materials);

}  // namespace mavo

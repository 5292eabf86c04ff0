#pragma once
// Hands a panel's draw calls to the drawing layer: every camera that sees the panel's layer
// gets one queue item per draw call (filter draw calls draw nothing), in the same
// queue-sorted pass as meshes and particles. Panels add this component to their object.
//
// Each draw call keeps its mesh and material; a mesh is rebuilt only when the draw call was
// refilled, a texture uploaded only when its pixels changed.

#include <unordered_map>

#include "platform/graphics/draw_list.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/texture.h"
#include "platform/toolkit/ui_bitmap.h"

namespace mavo {

class UIDrawCall;
class UIPanel;

class UIPanelDraws final : public DrawListSource {
public:
    void CollectDraws(const Camera& camera, DrawList& list) override;

    /// The GPU texture of a bitmap: its live texture, else its pixels uploaded when they changed.
    static Texture* TextureOf(UIBitmap& bitmap);

private:
    void Prepare(UIDrawCall& dc, const UIPanel& panel);
};

}  // namespace mavo

#pragma once
// The one list a camera draws from: every renderer and every outside source (the widget
// toolkit's panels) adds items here, and the pass sorts them by render queue.
//
// Items point at their material, mesh and property block without owning them: whoever adds
// an item keeps those alive until the frame has been drawn. A clip rectangle (in the
// camera's pixels, origin bottom left) limits the item with the scissor test.

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"

namespace mavo {

class Camera;
class Material;
class Mesh;
class PropertySheet;

struct RenderQueueItem {
    int queue = 2000;
    Material* material = nullptr;
    Mesh* mesh = nullptr;
    int submesh = 0;
    Matrix4x4 matrix;
    /// Overrides of one renderer; may be null.
    const PropertySheet* properties = nullptr;
    /// Scissor rectangle in camera pixels; width 0 or less draws unclipped.
    Rect clip;
    /// Ties inside a queue: lower first (sorting order of sprites and panels).
    int sortingOrder = 0;
    /// Distance from the camera along its view; filled by the pass when left at NaN.
    float depth = 0;
    /// Which shader pass to draw; -1 draws every pass.
    int pass = -1;
    /// Whether the item takes shadows, and whether it casts them.
    bool receiveShadows = true;
    bool castShadows = true;
    /// The layer of what is drawn: it takes only the lights whose culling mask holds it.
    int layer = 0;
};

class DrawList {
public:
    void Add(const RenderQueueItem& item) { items_.push_back(item); }
    void Clear() { items_.clear(); }
    size_t size() const { return items_.size(); }
    const RenderQueueItem& operator[](size_t i) const { return items_[i]; }
    std::vector<RenderQueueItem>& items() { return items_; }

private:
    std::vector<RenderQueueItem> items_;
};

/// A component that adds its own draws to every camera that sees its layer: the widget
/// toolkit's panels derive from this. `CollectDraws` runs once per camera per frame.
class DrawListSource : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    virtual void CollectDraws(const Camera& camera, DrawList& list) = 0;

    static const std::vector<DrawListSource*>& All();

private:
    int slot_ = -1;
};

}  // namespace mavo

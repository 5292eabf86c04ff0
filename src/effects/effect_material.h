#pragma once
// `EffectMaterial`: tints every renderer of an effect by multiplying the colour its material
// was made with, through per-renderer property blocks, so no material is copied.

#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/graphics/material.h"
#include "platform/runtime/maths.h"

namespace mavo {

class Renderer;
class UEffectMovie;

class EffectMaterial final : public Behaviour {
public:
    Handle<UEffectMovie> owner;

    void SetColor(Color c, bool ignore = false);
    /// Back to white.
    void Reset() { SetColor(Color(1, 1, 1, 1)); }
    Color color() const { return _color; }

    void OnCreate() override;
    void Update() override;

private:
    struct RecordedColor {
        int property = 0;
        Color color;
    };
    void Apply();

    Color _color = Color(1, 1, 1, 1);
    bool gathered_ = false;
    std::vector<Handle<Renderer>> rendererList;
    std::unordered_map<Renderer*, RecordedColor> dicRenderAttr;
    Ref<MaterialPropertyBlock> helpBlock;
};

}  // namespace mavo

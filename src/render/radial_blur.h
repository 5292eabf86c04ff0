#pragma once
// The radial blur: a render feature that, after opaque geometry, draws the camera's image
// onto itself through the blur while the volume component `RadialBlur` is active.
//
// `RadialBlur` is a volume component: a global volume carries it on some scene object, and
// the volume stack answers with the last enabled one.

#include <string>

#include "platform/graphics/material.h"
#include "platform/graphics/render_pipeline.h"

namespace mavo {

class RadialBlur final : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    bool IsActive() const { return isActive; }
    bool IsTileCompatible() const { return false; }

    /// The volume stack's radial blur: the last enabled component, or null.
    static RadialBlur* Current();

    bool isActive = false;
    float blurStrength = 0;
    int blurWidth = 5;

private:
    int slot_ = -1;
};

class RadialBlurPass final : public RenderPass {
public:
    static constexpr const char* k_RenderTag = "Radial Blur Render";

    RadialBlurPass();
    bool Setup(Camera& camera) override;
    void Execute(RenderContext& context) override;
    /// The values written last (tests).
    float lastImgHeight = 0, lastImgWidth = 0;

    Ref<Material> m_material;
    bool m_isOpenGL = false;
    Handle<RadialBlur> m_radialBlur;
    RenderTexture* currentTarget = nullptr;
    std::string m_ProfilingSampler = k_RenderTag;

private:
    void LoadMaterial();
};

/// The feature: owns the pass and hands it to the pipeline.
class RadialBlurRenderPassFeature final : public Object {
public:
    /// Makes the pass (set to run after opaque geometry).
    void Create();
    /// Joins the pipeline's passes (once); `Create` first when needed.
    void AddRenderPasses(RenderPipeline& pipeline);
    void RemoveRenderPasses(RenderPipeline& pipeline);

    Ref<RadialBlurPass> m_ScriptablePass;
};

}  // namespace mavo

/*
 * Draws a radial blur over the camera's image from a pipeline pass. Components register while
 * enabled, and the pass asks `Current` for the one to use, first in `Setup` to decide whether to
 * run and again in `Execute` to read its values. The feature creates the pass and adds it to or
 * removes it from the pipeline.
 */
#include "render/radial_blur.h"

#include "assets/shader_manager.h"
#include "platform/graphics/graphics_device.h"
#include "platform/graphics/registry.h"

namespace mavo {

namespace {
Registry<RadialBlur>& Enabled() {
    static Registry<RadialBlur> registry;
    return registry;
}
}  // namespace

void RadialBlur::OnEnable() { Enabled().Add(this, slot_); }
void RadialBlur::OnDisable() { Enabled().Remove(slot_); }

RadialBlur* RadialBlur::Current() {
    const auto& items = Enabled().items();
    RadialBlur* found = nullptr;
    for (RadialBlur* blur : items) {
        // No early exit: later entries overwrite earlier ones, so the last active one in the
        // registry's order wins, and null is returned when there is none.
        if (blur->IsActiveAndEnabled()) found = blur;
    }
    return found;
}

RadialBlurPass::RadialBlurPass() {
    renderPassEvent = RenderPassEvent::AfterOpaque;
    LoadMaterial();
}

void RadialBlurPass::LoadMaterial() {
    Ref<Shader> shader = ShaderManager::instance().LoadShader("Image/ImageRadialBlur", "ImageRadialBlur");
    if (shader) m_material = Material::Create(shader.Get());
    // A prefix test: a version starting with "OpenGL ES" matches, one starting with "Direct3D"
    // does not.
    m_isOpenGL = GraphicsDevice::Instance().version().rfind("OpenGL", 0) == 0;
}

bool RadialBlurPass::Setup(Camera& camera) {
    RadialBlur* blur = RadialBlur::Current();
    if (!blur || !blur->IsActive()) return false;
    // The pipeline is made before the shader bundle is read; look again once a blur is wanted.
    if (!m_material) LoadMaterial();
    currentTarget = camera.targetTexture.Get();
    return true;
}

void RadialBlurPass::Execute(RenderContext& context) {
    Camera* camera = context.camera;
    if (!camera || !camera->PostProcessingActive() || !m_material || !context.colorTarget) return;
    // Looked up afresh instead of being kept from `Setup`, so a blur switched off in between is
    // not drawn.
    RadialBlur* blur = RadialBlur::Current();
    m_radialBlur = blur;
    if (!blur || !blur->IsActive()) return;
    m_material->SetFloat("_BlurStrength", blur->blurStrength);
    m_material->SetFloat("_BlurWidth", static_cast<float>(blur->blurWidth));
    float imgHeight = 1, imgWidth = 1;
    // On OpenGL a 1920 by 1080 target gives `_imgHeight` 1920 and `_imgWidth` 1080; elsewhere both
    // stay 1.
    if (m_isOpenGL) {
        // Crossed on purpose: the shader's sampling steps were tuned with width in "_imgHeight".
        // A camera drawing to the screen uses the image it is drawn into.
        RenderTexture* sized = camera->targetTexture ? camera->targetTexture.Get() : context.colorTarget;
        imgHeight = static_cast<float>(sized->width());
        imgWidth = static_cast<float>(sized->height());
    }
    m_material->SetFloat("_imgHeight", imgHeight);
    m_material->SetFloat("_imgWidth", imgWidth);
    lastImgHeight = imgHeight;
    lastImgWidth = imgWidth;
    context.Blit(*context.colorTarget, *context.colorTarget, m_material.Get(), 0);
}

void RadialBlurRenderPassFeature::Create() {
    if (!m_ScriptablePass) m_ScriptablePass = Make<RadialBlurPass>();
}

void RadialBlurRenderPassFeature::AddRenderPasses(RenderPipeline& pipeline) {
    Create();
    pipeline.AddPass(m_ScriptablePass);
}

void RadialBlurRenderPassFeature::RemoveRenderPasses(RenderPipeline& pipeline) {
    // The pass object is kept, so adding the feature again reuses it and its material.
    if (m_ScriptablePass) pipeline.RemovePass(*m_ScriptablePass);
}

}  // namespace mavo

/*
 * Creates the radial blur feature on the first call and holds it in a static; later calls return
 * early.
 */
#include "render/render_links.h"

#include "platform/graphics/render_pipeline.h"
#include "render/radial_blur.h"

namespace mavo {

void InstallRenderLinks() {
    static Ref<RadialBlurRenderPassFeature> radialBlur;
    if (radialBlur) return;
    radialBlur = Make<RadialBlurRenderPassFeature>();
    radialBlur->AddRenderPasses(RenderPipeline::Instance());
}

}  // namespace mavo

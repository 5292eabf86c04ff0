#include "render/render_links.h"

#include "core/start_up_command.h"
#include "platform/graphics/render_pipeline.h"
#include "render/game_quality_group.h"
#include "render/game_quality_manager.h"
#include "render/hdr_manager.h"
#include "render/radial_blur.h"

namespace mavo {

void InstallRenderLinks() {
    static Ref<RadialBlurRenderPassFeature> radialBlur;
    if (radialBlur) return;
    radialBlur = Make<RadialBlurRenderPassFeature>();
    radialBlur->AddRenderPasses(RenderPipeline::Instance());

    // The quality group comes last of the start-up groups; HDR, then quality, open the managers.
    static Ref<GameQualityGroup> group = Make<GameQualityGroup>();
    StartUpSteps::modules.push_back({"GameQualityGroup", [] { group->Init(); }});
    StartUpSteps::managers.insert(StartUpSteps::managers.begin(),
                                  {{"HDRManager", [] { HDRManager::ins().InitManager(); }},
                                   {"GameQualityManager", [] { GameQualityManager::ins().InitManager(); }}});
}

}  // namespace mavo

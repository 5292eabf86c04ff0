/*
 * Registers the proxy and a command bound to no notification; Dispose removes the proxy by its
 * NAME and passes the same empty notification list as Init.
 */
#include "story/animation_module_group.h"

#include "core/app_facade.h"

namespace mavo {

void AnimationModuleGroup::Init() {
    AppFacade& facade = *AppFacade::instance();
    facade.RegisterProxy(Make<AnimationModuleProxy>());
    // The feature's command answers no notification.
    facade.RegisterMultiCommand<AnimationCommand>({});
}

void AnimationModuleGroup::Dispose() {
    AppFacade& facade = *AppFacade::instance();
    facade.RemoveMultiCommand({});
    facade.RemoveProxy(AnimationModuleProxy::NAME);
}

}  // namespace mavo

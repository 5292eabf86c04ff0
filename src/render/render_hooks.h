#pragma once
// What the render folder asks of the scene host without standing on it: whether a scene or
// map change runs, and the thing registry's shadow refresh. The scene folder installs them;
// until then the camera steers as if nothing were busy and the shadow item only sets the
// main light.

#include <functional>
#include "platform/runtime/link.h"

namespace mavo {

class RenderHooks {
public:
    /// True while the scene stack switches scenes or changes map.
    static inline Link<bool()> isSceneBusy{"RenderHooks::isSceneBusy"};
    /// The current map's thing registry shows or hides character shadows from the quality item.
    static inline Link<void()> updateShadowShow{"RenderHooks::updateShadowShow"};

    static bool SceneBusy() { return isSceneBusy && isSceneBusy(); }
    static void UpdateShadowShow() {
        if (updateShadowShow) updateShadowShow();
    }
};

}  // namespace mavo

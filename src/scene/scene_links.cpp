/*
 * Empties the installed slots and supplies the loading screen's body, from the installed maker or
 * as a plain map.
 */
#include "scene/scene_links.h"

#include "platform/runtime/collections.h"

namespace mavo {

void SceneLinks::Reset() {
    createThings = nullptr;
    clearAllCacheEffect = nullptr;
    recoverActiveEffectList = nullptr;
    setEffectsPause = nullptr;
    createDamageTips = nullptr;
    setDamageTipsPause = nullptr;
    downloadStatusChange = nullptr;
    emptyThingBatch = nullptr;
    loadingInfo = nullptr;
}

Value SceneLinks::LoadingInfo(int loadingType, int oldMapId, int newMapId) {
    // An installed slot takes the whole call; the map below is built only when the slot is empty.
    if (loadingInfo) return loadingInfo(loadingType, oldMapId, newMapId);
    auto info = Make<ValueMap>();
    info->Set("loadingType", Value(loadingType));
    info->Set("oldMapId", Value(oldMapId));
    info->Set("newMapId", Value(newMapId));
    return Value(info.Get());
}

}  // namespace mavo

#pragma once
// What the scene host needs of the folders that fill a map: the thing registry, the effect
// pools, the damage numbers and the loading screen's record. Each slot
// is installed by the folder that owns the class (through the start-up wiring); a slot left
// empty makes that step a no-op, so a map still loads, enters and clears without them.

#include <cstdint>
#include <functional>

#include "platform/runtime/link.h"
#include "platform/runtime/object.h"
#include "platform/runtime/value.h"

namespace mavo {

class SceneObject;

/// The registry of a map's characters and bullets, as the scene host drives it.
class SceneThings : public Object {
public:
    virtual void ClearAllCharacter() = 0;
    virtual void ClearAllBullet() = 0;
    virtual void ClearEffectLogic() = 0;
    /// False when `info` is not a character description.
    virtual bool CreateCharacter(const Value& info) = 0;
    virtual void DelCharacter(uint32_t id) = 0;
    virtual void SetBulletsPause(bool isPause) = 0;
    /// Shows or hides the characters' shadows as the quality settings say.
    virtual void UpdateShadowShow() = 0;
    /// The root object of every character and bullet; null before it exists.
    virtual SceneObject* thingContainer() const = 0;
};

struct SceneLinks {
    /// Makes the registry and initialises it with the host's scene object.
    static inline Link<Ref<SceneThings>(SceneObject& host)> createThings{"SceneLinks::createThings"};
    /// The effect pools: drop every cached effect, return the running ones, pause all.
    static inline Link<void()> clearAllCacheEffect{"SceneLinks::clearAllCacheEffect"};
    static inline Link<void()> recoverActiveEffectList{"SceneLinks::recoverActiveEffectList"};
    static inline Link<void(bool isPause)> setEffectsPause{"SceneLinks::setEffectsPause"};
    /// The damage numbers: made with the host; pause all.
    static inline Link<void()> createDamageTips{"SceneLinks::createDamageTips"};
    static inline Link<void(bool isPause)> setDamageTipsPause{"SceneLinks::setDamageTipsPause"};
    /// Background download of split assets on or off.
    static inline Link<void(bool start)> downloadStatusChange{"SceneLinks::downloadStatusChange"};
    /// The body of "SHOW_LOADING_UI_FOR_LOAD_SCENE"; without the loading screen's record it
    /// is a map of the same three fields.
    static inline Link<Value(int loadingType, int oldMapId, int newMapId)> loadingInfo{
        "SceneLinks::loadingInfo"};
    /// A fresh, empty batch of things to add (the proxy's `helpMsg`).
    static inline Link<Value()> emptyThingBatch{"SceneLinks::emptyThingBatch"};

    /// The loading body through `loadingInfo`, or the map of three fields.
    static Value LoadingInfo(int loadingType, int oldMapId, int newMapId);
    /// Empties every slot (tests).
    static void Reset();
};

}  // namespace mavo

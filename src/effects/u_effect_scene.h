#pragma once
// `UEffectScene`: an effect template that carries its own camera (a 3D backdrop shown inside
// a UI window). It loads like an effect player, puts the camera and the instance on the
// effect-scene layers and announces the end of loading with "LOAD_EFFECT_PREFAB_FINISH".

#include <string>

#include "assets/pool_release.h"
#include "platform/engine/component.h"
#include "platform/runtime/callback.h"
#include "platform/runtime/maths.h"

namespace mavo {

class Prefab;
class SceneObject;

class UEffectScene : public Behaviour, public IDisposable {
public:
    std::string bundleName;
    std::string prefabName;
    Callback<void(SceneObject*)> fnCallBack;
    Callback<void()> fnIOError;

    void SetEffectKey(const std::string& key);
    /// The holder's local position becomes (x, y, 0).
    void SetSceneOffSet(Vector2 offSet);
    void Load();
    virtual void Clear();
    /// Destroys the holder at once.
    void Dispose() override;
    bool isLoaded() const { return _isLoaded; }

    void OnStart() override;
    void OnDestroy() override;

private:
    void OnBundleLoaded();
    void OnLoadError();
    Routine FetchTemplate();
    void CreateView(const Prefab& prefab);

    bool _isDestroy = false;
    bool _isLoaded = false;
};

}  // namespace mavo

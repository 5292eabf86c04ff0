#pragma once
// `UEffectMovie`: plays one artist-built effect. It sits on an empty holder object, is given
// an effect key ("bundle" or "bundle@template"), loads the bundle through the resource
// loader once, instantiates the template under its holder, works out how long the effect
// lasts and runs a play clock that reports the end of a one-shot effect. It pauses, hides,
// speeds up and renumbers the render queues of its instance. Templates and lifetimes are
// cached per effect id for every player, so a loaded player replays without instantiating.

#include <string>
#include <unordered_map>

#include "assets/pool_release.h"
#include "platform/engine/component.h"
#include "platform/runtime/callback.h"

namespace mavo {

class Animator;
class Prefab;
class SceneObject;

class UEffectMovie : public Behaviour, public IDisposable {
public:
    using PlayerCallback = Callback<void(UEffectMovie*)>;

    UEffectMovie();

    /// Lifetimes worked out from templates, and the templates themselves, by effect id.
    static inline std::unordered_map<std::string, float> dicEffectLifeTime;
    static inline std::unordered_map<std::string, Handle<Prefab>> dicCachePrefab;

    bool ignoreLoadTime = false;
    std::string bundleName;
    /// Empty: the bundle's main template.
    std::string prefabName;
    PlayerCallback fnPlayEnd;
    PlayerCallback fnLoaded;
    bool isLoop = false;

    void SetEffectKey(const std::string& key);
    void Load();
    void Play();
    void Stop();
    void UpdateLifeTime();
    void PlayAction(const std::string& actionName, bool restart = false);
    void SetShow(bool isShow);
    void SetEffectLayer(int layer);
    /// Any name moves the effect to "FightEffect".
    void SetEffectLayer(const std::string& layerName);
    void UpdateStartRenderQ();
    void UpdateMinRenderQ();
    /// Destroys the holder object.
    void Dispose() override;
    /// Drops both callbacks.
    virtual void Clear();
    /// Not bound: switches off play-on-awake of every particle system below the holder.
    void ClosePlayOnAwake();

    uint32_t ownerID() const { return ownerId_; }
    void SetOwnerID(uint32_t id);
    int startRenderQ() const { return startRenderQ_; }
    void SetStartRenderQ(int queue);
    int minRenderQ() const { return minRenderQ_; }
    void SetMinRenderQ(int queue);
    void SetPlaySpeed(float speed);
    float lifeTime() const { return lifeTime_; }
    void SetLifeTime(float seconds);
    bool isPause() const { return isPause_; }
    void SetIsPause(bool pause);
    float actOutSpeed() const { return actOutSpeed_; }
    void SetActOutSpeed(float speed) { actOutSpeed_ = speed; }
    const std::string& id();
    bool isPlay() const { return isPlay_; }
    bool isLoaded() const;
    Animator* animator() const;
    SceneObject* effectObj() const { return effectObj_.Get(); }
    float playTotalTime() const { return playTotalTime_; }

    static void ClearAllCache();
    /// Fetches the template of `key` into the cache when its bundle is already loaded.
    static void LoadDicCachePrefab(const std::string& key);

    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

protected:
    virtual void ToStartState();
    virtual void LoadView();
    /// The at-creation hook; the base does nothing.
    virtual void OnCreated() {}
    /// One step of the play clock.
    virtual void CheckPlayEnd();
    /// The when-destroyed hook.
    virtual void OnDestroyed();

    /// Moves the clock to the lowest float, so the end fires once, and calls `fnPlayEnd`.
    void EndPlayClock();

    bool isDestroy_ = false;
    float playTotalTime_ = 0;
    float configLifeTime_ = -1;
    float lifeTime_ = 0;

private:
    void OnBundleLoaded();
    Routine FetchTemplate();
    void CreateView(const Prefab& prefab);
    Routine LoadedAtEndOfFrame();
    void LoadedStep();
    void ApplyLifeTime();
    void ApplyActiveState();
    void ApplyPause();
    void ApplyPlaySpeed();
    void RestartAsRunning();

    uint32_t ownerId_ = 0;
    bool isLoading_ = false;
    Handle<SceneObject> effectObj_;
    bool restartPlay_ = false;
    bool isPlay_ = false;
    std::string id_;
    Handle<Animator> animator_;
    std::string actionName_;
    bool invalidatePause_ = false;
    bool isPause_ = false;
    int startRenderQ_ = 0;
    int minRenderQ_ = 0;
    float playSpeed_ = 1;
    int originLayer_ = 0;
    float fightSpeedTick_ = 0;
    float actOutSpeed_ = 1;
};

}  // namespace mavo

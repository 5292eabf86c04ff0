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

    uint32_t ownerID() const { return ownerId; }
    void SetOwnerID(uint32_t id);
    int startRenderQ() const { return _startRenderQ; }
    void SetStartRenderQ(int queue);
    int minRenderQ() const { return _minRenderQ; }
    void SetMinRenderQ(int queue);
    void SetPlaySpeed(float speed);
    float lifeTime() const { return _lifeTime; }
    void SetLifeTime(float seconds);
    bool isPause() const { return _isPause; }
    void SetIsPause(bool pause);
    float actOutSpeed() const { return _actOutSpeed; }
    void SetActOutSpeed(float speed) { _actOutSpeed = speed; }
    const std::string& id();
    bool isPlay() const { return _isPlay; }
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

    bool isDestroy = false;
    float playTotalTime_ = 0;
    float configLifeTime = -1;
    float _lifeTime = 0;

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

    uint32_t ownerId = 0;
    bool isLoading = false;
    Handle<SceneObject> effectObj_;
    bool restartPlay = false;
    bool _isPlay = false;
    std::string _id;
    Handle<Animator> m_animator;
    std::string m_actionName;
    bool invalidatePause = false;
    bool _isPause = false;
    int _startRenderQ = 0;
    int _minRenderQ = 0;
    float m_playSpeed = 1;
    int originLayer = 0;
    float fightSpeedTick = 0;
    float _actOutSpeed = 1;
};

}  // namespace mavo

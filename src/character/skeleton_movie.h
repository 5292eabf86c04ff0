#pragma once
// `SkeletonMovie`: one animated model on a scene object of its own. It loads a model bundle
// (and optionally a clip bundle) through the resource loader in one request, instantiates the
// model's view template under itself (at most one view per frame across all models), plays
// and cross-fades named animator states, hides the bones an action lists, and reports the
// end of an action through a callback. Play requests made before the view exists are kept
// and the newest starts, from its beginning, once the view is made.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/callback.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/link.h"

namespace mavo {

class Animator;
class AnimationClip;
class AnimationData;
class AssetBundle;
class AvatarBoneVisible;
class SceneObject;
class ShadowItem;
class Transform;

/// What a model item yields: a template of the model's view, from which copies are made.
/// It is a view template (`Prefab`) or a model file (`ModelData`, ".glb") whose nodes,
/// meshes and materials become the view.
class AvatarViewTemplate {
public:
    AvatarViewTemplate() = default;
    /// From a loaded object: a template, a model file, or nothing usable.
    static AvatarViewTemplate From(Object* loaded);

    explicit operator bool() const { return static_cast<bool>(asset_); }
    /// A new copy under `parent` (at the root when null).
    Ref<SceneObject> Instantiate(Transform* parent) const;

private:
    Ref<Object> asset_;
};

class SkeletonMovie final : public Behaviour {
public:
    using LoadedFn = Callback<void(SkeletonMovie*)>;
    using PlayEndFn = Callback<void()>;

    /// The most view instantiations in one frame, across all models.
    static inline int32_t maxViewCount = 1;
    static inline int32_t frameCount = -1;
    static inline int32_t viewCount = 0;
    /// The end-callback delay when the model has no animator.
    static constexpr float waitLoadTime = 1.0f;

    // Fields in declaration order.
    /// None, or an id (an empty one loads no clips and finds no hidden bones).
    std::optional<std::string> animationId;
    std::string modelUrl;
    LoadedFn fnLoaded;
    bool isAutoCreate = true;
    Ref<List<std::string>> urls = Make<List<std::string>>();
    std::string _animationUrl;
    bool _isLoaded = false;
    bool _isCreate = false;
    bool _isDestroy = false;
    bool _isLoading = false;
    PlayEndFn fnPlayEnd;
    Ref<AnimationData> aniData;
    std::unique_ptr<std::unordered_map<std::string, Ref<AnimationClip>>> _cacheDicClip;
    Ref<AvatarBoneVisible> boneVisible;
    std::unique_ptr<std::unordered_map<std::string, Handle<Transform>>> bones;
    std::string animationName;
    Handle<Animator> animator;
    bool _isPlaying = false;
    float _aniNormalTime = 0;
    bool _isPause = false;
    float _playSpeed = 1;
    /// Called once the view has been made (its animator, renderers and bones exist).
    LoadedFn fnViewCreated;
    /// The view exists (made, with or without an animator).
    bool hasView() const { return hasView_; }

    /// A new unnamed object under the avatar cache root carrying a model; nothing loads yet.
    /// Without an animation id the hidden bones are keyed by the model item.
    static SkeletonMovie* Create(const std::string& modelUrl, std::optional<std::string> animationId);

    /// Makes the one load request (once); every play request calls it.
    void Load();
    bool isLoaded() const { return _isLoaded; }
    const std::string& curAnimationName() const { return animationName; }
    /// The current state's normalised time on layer 0, not wrapped; 0 without an animator.
    float normalizedTime() const;

    Transform* FindBone(const std::string& boneName);
    AnimationClip* GetAnimationClip(const std::string& name);
    bool HasAni(const std::string& name) const;

    void Play(const std::string& name, PlayEndFn fnPlayEnd = {}, float normalizedTime = 0) {
        PlayInternal(name, std::move(fnPlayEnd), normalizedTime);
    }
    void PlayInternal(const std::string& name, PlayEndFn fnPlayEnd, float normalizedTime);
    void PlayWithCheck(const std::string& name);
    /// `fadeLength` is a fraction of the current state's length.
    void CrossFade(const std::string& name, PlayEndFn fnPlayEnd, float fadeLength, float normalizedTime);
    void Pause();
    void Resume();
    void Stop() { _isPlaying = false; }
    void ClearPauseState() { _isPause = false; }
    void SetFnPlayEnd(PlayEndFn fn);
    void CallPlayEnd();

    /// Starts view creation (once) when automatic creation is off.
    void CreateView();
    /// A frozen copy of the model at its current pose, already in the after-image shader, or
    /// null before loading; the caller places its object.
    Ref<ShadowItem> CreateShadowItem();
    /// Drops `fnLoaded` and destroys the model's object with its view.
    void Dispose();
    /// The asset to take from the model bundle at the current graphics quality.
    std::string GetModelQualityName(const std::string& modelName, AssetBundle& bundle) const;

    void Update() override;
    void OnDestroy() override;

private:
    void LoadComplete();
    Routine LoadCompleteRoutine();
    Routine CreateViewRoutine();
    void CreateBoneVisible();
    void CreateViewInstance();
    void InstantiateView(const AvatarViewTemplate& view);
    void CheckEnd();
    static bool TakeViewQuota();

    AvatarViewTemplate viewTemplate_;
    bool hasView_ = false;
    // The hash of `animationName`: end detection compares it every frame without building text.
    int animationHash_ = 0;
};

}  // namespace mavo

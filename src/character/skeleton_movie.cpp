/*
 * Loads a model with its animation data, builds the view below its own object and plays named
 * animator states with an end callback. Load leads to LoadComplete, and each view built ends up in
 * InstantiateView. A play request may come first: its name and callback are kept, and
 * InstantiateView starts it once the view stands. The flag _isCreate admits one view creation, and
 * _isDestroy stops steps that arrive late.
 */
#include "character/skeleton_movie.h"

#include <cmath>
#include <filesystem>

#include "assets/game_loader.h"
#include "assets/url_manager.h"
#include "battle/shadow_thing.h"
#include "character/animation_data.h"
#include "character/avatar_bone_visible.h"
#include "character/avatar_control.h"
#include "character/avatar_model_view.h"
#include "core/game_vars.h"
#include "platform/animation/animator.h"
#include "platform/content/asset_bundle.h"
#include "platform/content/prefab.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/runtime/log.h"
#include "render/game_quality_manager.h"
#include "ui/ui_tools.h"

namespace mavo {

namespace {

constexpr const char* kCharacterLayer = "Character";

// Searches depth first, testing a child before its own descendants, so the first match in that
// order wins among equal names. The root itself is not tested, and destroyed children are skipped
// with all below them.
Transform* FindDescendant(Transform& root, const std::string& name) {
    for (const Ref<SceneObject>& child : root.Children()) {
        if (child->IsDestroyed()) continue;
        if (child->name() == name) return &child->transform();
        if (Transform* found = FindDescendant(child->transform(), name)) return found;
    }
    return nullptr;
}

// Halves go to the even integer.
int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

// Takes only a Prefab or ModelData. Anything else, null included, leaves the template without an
// asset, which the callers test for.
AvatarViewTemplate AvatarViewTemplate::From(Object* loaded) {
    AvatarViewTemplate view;
    if (dynamic_cast<Prefab*>(loaded) || dynamic_cast<ModelData*>(loaded)) view.asset_ = Ref<Object>(loaded);
    return view;
}

Ref<SceneObject> AvatarViewTemplate::Instantiate(Transform* parent) const {
    if (auto* prefab = dynamic_cast<Prefab*>(asset_.Get())) return prefab->Instantiate(parent);
    auto* model = dynamic_cast<ModelData*>(asset_.Get());
    if (!model) return {};
    auto copy = SceneObject::Create(model->name());
    // The copy stays inactive until the component has its model, so that nothing that runs on
    // activation finds it without one.
    copy->SetActive(false);
    if (parent) copy->transform().SetParent(parent, false);
    copy->AddComponent<AvatarModelView>().model = Ref<ModelData>(model);
    copy->SetActive(true);
    return copy;
}

SkeletonMovie* SkeletonMovie::Create(const std::string& modelUrl, std::optional<std::string> animationId) {
    auto object = SceneObject::Create("");
    object->transform().SetParent(&AvatarControl::tmpRoot(), false);
    auto& movie = object->AddComponent<SkeletonMovie>();
    movie.modelUrl = modelUrl;
    movie.animationId = std::move(animationId);
    return &movie;
}

void SkeletonMovie::Load() {
    // The flag is not cleared in this code, so PlayInternal can call Load on each play without
    // queueing the urls again.
    if (_isLoading) return;
    _isLoading = true;
    if (animationId && !animationId->empty()) {
        _animationUrl = UrlManager::GetAniPath(*animationId);
        urls->Add(_animationUrl);
    }
    urls->Add(modelUrl);
    GameLoader* loader = GameVars::loader.Get();
    if (!loader || loader->IsLoadedUrls(urls->items)) {
        // Without a loader nothing can arrive: the load completes as failed.
        LoadComplete();
        return;
    }
    // The load can outlast this component. The handle then yields null and the completion does
    // nothing.
    Handle<SkeletonMovie> self(this);
    auto complete = [self] {
        if (SkeletonMovie* movie = self.Get()) movie->LoadComplete();
    };
    // A failed item completes the load too: the model goes on without it.
    loader->Load(urls->items, LoadDataItem::CompleteFn(complete), {}, {},
                 LoadDataItem::ErrorFn([complete](Ref<List<std::string>>) { complete(); }), 0, 0, false);
}

void SkeletonMovie::LoadComplete() {
    if (_isDestroy) return;
    _isLoaded = true;
    // A routine needs an active object and an enabled component. Otherwise the view is built at
    // once, outside the per-frame quota.
    if (sceneObject().activeInHierarchy() && enabled()) {
        StartRoutine(LoadCompleteRoutine());
        return;
    }
    CreateBoneVisible();
    if (isAutoCreate) {
        CreateViewInstance();
        // A failed view ends here, so fnLoaded is not called for it.
        if (!hasView_) return;
    }
    fnLoaded(this);
}

Routine SkeletonMovie::LoadCompleteRoutine() {
    CreateBoneVisible();
    if (isAutoCreate && !_isCreate) {
        // Set before the wait, so that a CreateView call in the meantime does not build a second
        // view.
        _isCreate = true;
        co_await CreateViewRoutine();
        if (!hasView_ || _isDestroy) co_return;
    }
    fnLoaded(this);
}

void SkeletonMovie::CreateBoneVisible() {
    // The animation id, when there is one, takes precedence over the model url as the key.
    const std::string& key = animationId ? *animationId : modelUrl;
    if (AvatarHideBoneActions* config = Config_AvatarHideBoneInfoManager::GetConfig(key)) {
        boneVisible = Make<AvatarBoneVisible>(*this);
        boneVisible->config = Ref<AvatarHideBoneActions>(config);
    }
}

void SkeletonMovie::CreateView() {
    if (_isCreate || _isDestroy) return;
    _isCreate = true;
    StartRoutine(CreateViewRoutine());
}

Routine SkeletonMovie::CreateViewRoutine() {
    if (_isDestroy) co_return;
    co_await NextFrame{};
    GameLoader* loader = GameVars::loader.Get();
    Object* loaded = loader ? loader->GetData_Obj(modelUrl) : nullptr;
    AvatarViewTemplate view;
    if (auto* bundle = dynamic_cast<AssetBundle*>(loaded)) {
        Ref<AssetBundleRequest> request = bundle->LoadAssetAsync(GetModelQualityName(modelUrl, *bundle));
        co_await Ref<AsyncOperation>(request);
        // The component may have been destroyed during the wait, so the flag is read again after
        // it.
        if (_isDestroy) co_return;
        view = AvatarViewTemplate::From(request->asset.Get());
    } else {
        view = AvatarViewTemplate::From(loaded);
    }
    if (_isDestroy) co_return;
    if (!view) {
        Log::Error("Can not find prefab form model url : {}", modelUrl);
        co_return;
    }
    while (!TakeViewQuota()) co_await NextFrame{};
    InstantiateView(view);
}

void SkeletonMovie::CreateViewInstance() {
    if (_isCreate || _isDestroy) return;
    _isCreate = true;
    GameLoader* loader = GameVars::loader.Get();
    Object* loaded = loader ? loader->GetData_Obj(modelUrl) : nullptr;
    AvatarViewTemplate view;
    if (auto* bundle = dynamic_cast<AssetBundle*>(loaded)) {
        try {
            view = AvatarViewTemplate::From(bundle->LoadAsset(GetModelQualityName(modelUrl, *bundle)).Get());
        } catch (const ContentError& e) {
            Log::Error("{}", e.what());
        }
    } else {
        view = AvatarViewTemplate::From(loaded);
    }
    if (view) InstantiateView(view);
}

// Spreads view creation over frames. The first request in a new frame always passes and restarts
// the count at 1. With maxViewCount at 2, a third request in that frame gets false, and
// CreateViewRoutine asks again in the next.
bool SkeletonMovie::TakeViewQuota() {
    if (Time::frameCount() == frameCount) {
        if (viewCount >= maxViewCount) return false;
        ++viewCount;
        return true;
    }
    frameCount = Time::frameCount();
    viewCount = 1;
    return true;
}

void SkeletonMovie::InstantiateView(const AvatarViewTemplate& view) {
    // Kept because CreateShadowItem builds its copies from the same template.
    viewTemplate_ = view;
    Ref<SceneObject> copy = view.Instantiate(&transform());
    if (!copy) return;
    Transform& t = copy->transform();
    t.SetLocalScale(Vector3::one());
    t.SetLocalRotation(Quaternion::identity());
    t.SetLocalPosition(Vector3::zero());
    UITools::SetAllLayerCheck(t, layer());
    if (!_animationUrl.empty()) {
        GameLoader* loader = GameVars::loader.Get();
        aniData = Ref<AnimationData>(loader ? loader->GetData_Obj<AnimationData>(_animationUrl) : nullptr);
        if (aniData) aniData->AddClips(*copy);
    }
    animator = Handle<Animator>(copy->GetComponent<Animator>());
    if (!animator.Get()) Log::Error("动画文件错误\t{}", modelUrl);
    hasView_ = true;
    // Starts the animation that was asked for before the view existed, with its stored name and
    // callback.
    if (_isPlaying) PlayInternal(animationName, fnPlayEnd, 0);
    fnViewCreated(this);
}

// Picks the asset variant for the quality level. Level 0 asks for _Low on the Character layer and
// _Mid elsewhere; levels 1 and 2 ask for _Mid on the Character layer only. At level 0 a character
// model "a/hero.ab" gives "hero_Low" if the bundle has it, and plain "hero" if not.
std::string SkeletonMovie::GetModelQualityName(const std::string& modelName, AssetBundle& bundle) const {
    std::string base = std::filesystem::path(modelName).stem().string();
    // Halves matter at the tier borders: 0.5 becomes 0, while 2.5 becomes 2 and stays in the
    // middle tier.
    int level = RoundHalfEven(GameQualityManager::ins().GetQualityItemParam(GameQualityItem::QUALITY_ITEM_QUALITY));
    bool isCharacter = LayerMask::LayerToName(layer()) == kCharacterLayer;
    const char* suffix = nullptr;
    if (level == 0) {
        suffix = isCharacter ? "_Low" : "_Mid";
    } else if (level == 1 || level == 2) {
        suffix = isCharacter ? "_Mid" : nullptr;
    }
    if (suffix && bundle.Contains(base + suffix)) return base + suffix;
    return base;
}

float SkeletonMovie::normalizedTime() const {
    Animator* a = animator.Get();
    return a ? a->GetCurrentAnimatorStateInfo(0).normalizedTime : 0;
}

Transform* SkeletonMovie::FindBone(const std::string& boneName) {
    if (boneName.empty()) return nullptr;
    if (!bones) bones = std::make_unique<std::unordered_map<std::string, Handle<Transform>>>();
    if (auto it = bones->find(boneName); it != bones->end()) {
        if (Transform* cached = it->second.Get()) return cached;
        // The cached bone no longer exists, so the entry is dropped and the search runs again.
        bones->erase(it);
    }
    if (!_isLoaded) return nullptr;
    Transform* found = FindDescendant(transform(), boneName);
    // Only hits are cached. The load can be complete before the view stands, so a name missed now
    // may be found later.
    if (found) (*bones)[boneName] = Handle<Transform>(found);
    return found;
}

AnimationClip* SkeletonMovie::GetAnimationClip(const std::string& name) {
    if (!_isLoaded) return nullptr;
    // Loaded animation data has the last word: a name it lacks is not looked up in the controller.
    if (aniData) return aniData->GetClips(name);
    Animator* a = animator.Get();
    if (!a) return nullptr;
    // Built once, from the controller present at the first request. Among clips of equal name the
    // last one stays.
    if (!_cacheDicClip) {
        _cacheDicClip = std::make_unique<std::unordered_map<std::string, Ref<AnimationClip>>>();
        if (auto controller = a->runtimeAnimatorController()) {
            for (const Ref<AnimationClip>& clip : controller->animationClips()) (*_cacheDicClip)[clip->name()] = clip;
        }
    }
    auto it = _cacheDicClip->find(name);
    return it == _cacheDicClip->end() ? nullptr : it->second.Get();
}

bool SkeletonMovie::HasAni(const std::string& name) const {
    Animator* a = animator.Get();
    return a && a->HasState(0, Animator::StringToHash(name));
}

void SkeletonMovie::PlayInternal(const std::string& name, PlayEndFn callback, float normalizedTime) {
    _isPause = false;
    animationName = name;
    animationHash_ = Animator::StringToHash(name);
    fnPlayEnd = std::move(callback);
    _isPlaying = true;
    _aniNormalTime = 0;
    // This can complete on the spot when the urls are loaded already, so _isLoaded is read only
    // afterwards.
    Load();
    // Leaving here does not lose the request: name, callback and _isPlaying are already stored for
    // InstantiateView.
    if (!_isLoaded || name.empty() || !HasAni(name)) return;
    Animator& a = *animator;
    a.Play(name, 0, normalizedTime);
    if (boneVisible) boneVisible->Play(name);
    // The state info must already name the new state for end detection.
    if (fnPlayEnd) a.Advance(0);
}

void SkeletonMovie::PlayWithCheck(const std::string& name) {
    // The same name does not restart the animation. A different one takes over the current
    // callback.
    if (animationName != name) PlayInternal(name, fnPlayEnd, 0);
}

void SkeletonMovie::CrossFade(const std::string& name, PlayEndFn callback, float fadeLength, float normalizedTime) {
    _isPlaying = true;
    // Before the load there is nothing to fade from, so this becomes a plain play from the start,
    // without the fade length and start time.
    if (!_isLoaded) {
        PlayInternal(name, std::move(callback), 0);
        return;
    }
    animationName = name;
    animationHash_ = Animator::StringToHash(name);
    _isPause = false;
    fnPlayEnd = std::move(callback);
    _aniNormalTime = 0;
    if (!HasAni(name)) return;
    Animator& a = *animator;
    AnimatorStateInfo current = a.GetCurrentAnimatorStateInfo(0);
    if (!current.IsName(animationName)) {
        // Puts the animator back on its current state at the same point of the cycle before
        // fading: a time of 2.3 cycles becomes 0.3.
        a.Play(current.name, 0, current.normalizedTime - std::floor(current.normalizedTime));
    }
    a.CrossFade(name, fadeLength, 0, normalizedTime);
    if (fnPlayEnd) a.Advance(0);
    if (boneVisible) boneVisible->Play(name);
}

void SkeletonMovie::Update() { CheckEnd(); }

// Detects the end of a cycle by its wrap. _aniNormalTime holds the highest fraction seen so far;
// after 0.95, a time of 1.02 gives 0.02, which is lower, so the callback fires.
void SkeletonMovie::CheckEnd() {
    if (!fnPlayEnd) return;
    Animator* a = animator.Get();
    if (!a) {
        // Without an animator the same field counts seconds, and the callback fires after
        // waitLoadTime, so whoever waits for the end is still called.
        _aniNormalTime += Time::deltaTime();
        if (_aniNormalTime >= waitLoadTime) CallPlayEnd();
        return;
    }
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    // During a cross fade the current state may still be the old one, whose time must not count
    // toward the new animation.
    if (info.name.empty() || info.shortNameHash != animationHash_) return;
    float t = info.normalizedTime - std::floor(info.normalizedTime);
    if (t < _aniNormalTime) {
        CallPlayEnd();
    } else {
        _aniNormalTime = t;
    }
}

void SkeletonMovie::Pause() {
    if (!_isLoaded || animationName.empty() || _isDestroy) return;
    _isPause = true;
    if (Animator* a = animator.Get()) {
        _playSpeed = a->speed();
        a->SetSpeed(0);
    } else {
        // Resume may find an animator that was not there yet, and then sets normal speed.
        _playSpeed = 1;
    }
}

void SkeletonMovie::Resume() {
    _isPause = false;
    if (Animator* a = animator.Get()) a->SetSpeed(_playSpeed);
}

void SkeletonMovie::SetFnPlayEnd(PlayEndFn fn) {
    fnPlayEnd = std::move(fn);
    // Also restarts the timed wait that applies while there is no animator.
    _aniNormalTime = 0;
}

void SkeletonMovie::CallPlayEnd() {
    // Taken out and cleared before the call, so it fires once, and an animation started from
    // inside it can store a new callback that is not wiped afterwards.
    PlayEndFn fn = std::move(fnPlayEnd);
    fnPlayEnd.Clear();
    fn();
}

// Makes a second copy of the view, puts it in the state and time the source shows now, and freezes
// it there.
Ref<ShadowItem> SkeletonMovie::CreateShadowItem() {
    if (!_isLoaded || !viewTemplate_) return {};
    Ref<SceneObject> copy = viewTemplate_.Instantiate(nullptr);
    if (!copy) return {};
    Ref<ShadowItem> item = ShadowItem::Create(modelUrl);
    item->gameObject = copy.Get();
    copy->SetActive(true);
    item->Init();
    Animator* frozen = copy->GetComponent<Animator>();
    if (!frozen) frozen = &copy->AddComponent<Animator>();
    Animator* source = animator.Get();
    // With no animation or no source animator there is no pose to copy, and the item is returned
    // unposed.
    if (animationName.empty() || !source) return item;
    if (aniData) aniData->AddClips(*copy);
    // A controller the copy brought along is kept; only a missing one is taken from the source.
    if (!frozen->runtimeAnimatorController()) frozen->SetRuntimeAnimatorController(source->runtimeAnimatorController());
    AnimatorStateInfo info = source->GetCurrentAnimatorStateInfo(0);
    frozen->Play(info.name, 0, info.normalizedTime);
    // Applies the pose at once, since the animator is switched off next and would not update
    // later.
    frozen->Advance(0);
    frozen->SetEnabled(false);
    return item;
}

void SkeletonMovie::Dispose() {
    fnLoaded.Clear();
    if (SceneObject* object = SceneObjectOrNull(); object && !object->IsDestroyed()) Destroy(object);
    // Set here as well as in OnDestroy, so pending loads and routines see it even if the
    // destruction itself comes later.
    _isDestroy = true;
}

void SkeletonMovie::OnDestroy() {
    _cacheDicClip.reset();
    boneVisible = {};
    _isDestroy = true;
}

}  // namespace mavo

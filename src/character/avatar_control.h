#pragma once
// An avatar control: a character's handle on its model. It owns the body (`SkeletonMovie`),
// forwards play, cross-fade, pause, speed, bone and after-image requests to it, keeps the
// model's material state and a mask of hidden equipment cell types, and collects the body's
// renderers into that material state once the body is loaded. A plain object: its owner
// gives it a root object (`objRoot`) to place the body under and an effect binder.
//
// `Create(false)` makes the lite kind (one body, made once); `Create(true)` the complex kind
// (swappable bodies and equipment cells).

#include <optional>
#include <string>

#include "character/avatar_bone_visible.h"
#include "character/avatar_material.h"
#include "character/skeleton_movie.h"
#include "platform/runtime/callback.h"
#include "platform/runtime/object.h"

namespace mavo {

class Animator;
class AnimationClip;
class EffectLogic;
class SceneObject;
class ShadowThing;
class Transform;

/// A callback into `self` that does not keep it alive: models and cells are held by the scene
/// and by their control, so a callback that held the control would keep it for ever.
template <class C, class... A>
Callback<void(A...)> WeakCall(C* self, void (C::*method)(A...)) {
    Handle<C> weak(self);
    return Callback<void(A...)>([weak, method](A... args) {
        if (C* alive = weak.Get()) (alive->*method)(args...);
    });
}

class AvatarControl : public Object {
public:
    using PlayEndFn = SkeletonMovie::PlayEndFn;

    AvatarControl();
    ~AvatarControl() override;

    static Ref<AvatarControl> Create(bool isComplex);

    /// The persistent, empty object "AvatarCache" that holds models while they load and
    /// parks detached equipment parts; made on first use, and again when it was destroyed.
    static Transform& tmpRoot();

    float m_animationSpeed = 1;
    float m_offSetY = 0;
    BitBoolMap mapHideCell;
    Ref<EffectLogic> effectLogic;
    Handle<SceneObject> objRoot;
    Ref<AvatarMaterial> avatarMaterial;
    Handle<ARenderContainer> bodyRenderC;

    /// Takes the body's view root (its animator's object), gets its renderer set (added when
    /// missing) and makes it the body's set in the material state.
    void UpdateBodyRender(SkeletonMovie* body);

    virtual void UpdateOffYFly(float offY) { m_offSetY = offY; }
    virtual Animator* mainAnimator() const { return nullptr; }
    virtual AnimationClip* GetAnimationClip(const std::string&) { return nullptr; }
    virtual float GetAnimationTime(const std::string&) { return -1; }
    virtual float GetNormalizedTime() { return -1; }
    virtual std::string curAnimationName() const { return {}; }
    virtual void PlayWithCheck(const std::string&) {}
    virtual void Dispose() {}
    virtual void Play(const std::string&, PlayEndFn, float) {}
    virtual void SetAvatarCellVisible(int type, bool value) { mapHideCell.SetBitValue(type, !value); }
    virtual void SetAvatarCellVisible(int mask) { mapHideCell.value = mask; }
    virtual void SetAvatarCell(int, int) {}
    virtual void CreateMain(const std::string&, std::optional<std::string>, int) {}
    /// An after-image of the model: a new, reset `ShadowThing` holding frozen copies of its
    /// parts, or null; the caller places it and gives it its life.
    virtual ShadowThing* CreateShadowThing() { return nullptr; }
    virtual Transform* FindBone(const std::string&) { return nullptr; }
    /// `fadeLength` is a fraction of the current state's length.
    virtual void CrossFade(const std::string&, PlayEndFn, float, float) {}
    virtual void PauseAction() {}
    virtual void ResumeAction() {}
    virtual void OnLoadCompleted(SkeletonMovie*) {}
    virtual void SetAnimationSpeed(float value) { m_animationSpeed = value; }
    virtual float animationSpeed() const { return m_animationSpeed; }

protected:
    /// A new, reset after-image holding a frozen copy of `body`, or null before it is loaded.
    static ShadowThing* ShadowThingOf(SkeletonMovie& body);
    /// Puts the body under `objRoot` with reset placement and `objRoot`'s layer.
    void PlaceUnderRoot(SkeletonMovie& body);
    /// Holds a body that has just come into view still when the owner paused the action
    /// before this body could take the pause.
    void KeepPaused(SkeletonMovie& body) {
        if (actionPaused_) body.Pause();
    }

    /// The owner's action is paused (PauseAction until ResumeAction). A body takes a pause
    /// only once its view exists, so a body made or swapped in meanwhile is paused on arrival.
    bool actionPaused_ = false;

private:
    static inline Handle<Transform> _tmpRoot;
};

}  // namespace mavo

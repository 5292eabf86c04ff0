#pragma once
// The lite avatar control: one body, made once with automatic view creation, no equipment.
// Fighters use it. Its forwarding members expect the body to exist.

#include "character/avatar_control.h"

namespace mavo {

class AvatarControlLite final : public AvatarControl {
public:
    Handle<SkeletonMovie> avatarMain;

    void UpdateOffYFly(float offY) override;
    Animator* mainAnimator() const override;
    AnimationClip* GetAnimationClip(const std::string& name) override;
    float GetAnimationTime(const std::string& name) override;
    std::string curAnimationName() const override;
    void PlayWithCheck(const std::string& name) override;
    void Dispose() override;
    void Play(const std::string& name, PlayEndFn fnPlayEnd, float normalizedTime) override;
    /// The hair is ignored; a second call makes a second body.
    void CreateMain(const std::string& modelUrl, std::optional<std::string> animationId, int hair) override;
    ShadowThing* CreateShadowThing() override;
    Transform* FindBone(const std::string& name) override;
    void CrossFade(const std::string& name, PlayEndFn fnPlayEnd, float fadeLength, float normalizedTime) override;
    void PauseAction() override;
    void ResumeAction() override;
    void OnLoadCompleted(SkeletonMovie* movie) override;
    void SetAnimationSpeed(float value) override;

private:
    SkeletonMovie& Body() const;
};

}  // namespace mavo

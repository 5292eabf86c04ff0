/*
 * Drives a single body movie and forwards playback, clip and bone requests to it. Creation
 * configures the movie and starts its load; the load callback then applies render state, speed and
 * pause that could not reach an animator earlier. Speed and height offset are stored in the
 * control, so they can be set before a body exists. Playback and bone lookups throw when there is
 * no body, while disposal, speed, offset and current-name calls tolerate that.
 */
#include "character/avatar_control_lite.h"

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/object.h"

namespace mavo {

SkeletonMovie& AvatarControlLite::Body() const {
    SkeletonMovie* body = avatarMain.Get();
    if (!body) throw NullReferenceError("the avatar has no body");
    return *body;
}

void AvatarControlLite::CreateMain(const std::string& modelUrl, std::optional<std::string> animationId, int) {
    SkeletonMovie* body = SkeletonMovie::Create(modelUrl, std::move(animationId));
    avatarMain = Handle<SkeletonMovie>(body);
    body->sceneObject().SetName("Avatar");
    body->isAutoCreate = true;
    PlaceUnderRoot(*body);
    // Uses the stored offset, so a height set before creation still places the new body.
    body->transform().SetLocalPosition({0, m_offSetY, 0});
    // Handle and callback are both set before Load, so a completion finds its handler and matches
    // the current body.
    body->fnLoaded = WeakCall(this, &AvatarControlLite::OnLoadCompleted);
    body->Load();
}

void AvatarControlLite::OnLoadCompleted(SkeletonMovie* movie) {
    if (movie == avatarMain.Get()) UpdateBodyRender(movie);
    if (Animator* animator = movie->animator.Get()) animator->SetSpeed(m_animationSpeed);
    KeepPaused(*movie);
}

void AvatarControlLite::UpdateOffYFly(float offY) {
    m_offSetY = offY;
    if (SkeletonMovie* body = avatarMain.Get()) body->transform().SetLocalPosition({0, offY, 0});
}

Animator* AvatarControlLite::mainAnimator() const { return Body().animator.Get(); }
AnimationClip* AvatarControlLite::GetAnimationClip(const std::string& name) { return Body().GetAnimationClip(name); }

float AvatarControlLite::GetAnimationTime(const std::string& name) {
    AnimationClip* clip = Body().GetAnimationClip(name);
    // -1 marks a missing clip, which callers must tell apart from a real length.
    return clip ? clip->length() : -1;
}

std::string AvatarControlLite::curAnimationName() const {
    SkeletonMovie* body = avatarMain.Get();
    return body ? body->animationName : std::string();
}

void AvatarControlLite::PlayWithCheck(const std::string& name) { Body().PlayWithCheck(name); }

void AvatarControlLite::Dispose() {
    if (SkeletonMovie* body = avatarMain.Get()) body->Dispose();
    avatarMain = {};
}

void AvatarControlLite::Play(const std::string& name, PlayEndFn fnPlayEnd, float normalizedTime) {
    Body().PlayInternal(name, std::move(fnPlayEnd), normalizedTime);
}

void AvatarControlLite::CrossFade(const std::string& name, PlayEndFn fnPlayEnd, float fadeLength, float normalizedTime) {
    Body().CrossFade(name, std::move(fnPlayEnd), fadeLength, normalizedTime);
}

ShadowThing* AvatarControlLite::CreateShadowThing() {
    SkeletonMovie* body = avatarMain.Get();
    if (!body || !body->isLoaded()) return nullptr;
    return ShadowThingOf(*body);
}

Transform* AvatarControlLite::FindBone(const std::string& name) { return Body().FindBone(name); }
void AvatarControlLite::PauseAction() {
    // Fetched before the flag changes, so a missing body throws and leaves the pause state as it
    // was.
    SkeletonMovie& body = Body();
    actionPaused_ = true;
    body.Pause();
}

void AvatarControlLite::ResumeAction() {
    SkeletonMovie& body = Body();
    actionPaused_ = false;
    body.Resume();
}

void AvatarControlLite::SetAnimationSpeed(float value) {
    m_animationSpeed = value;
    SkeletonMovie* body = avatarMain.Get();
    if (Animator* animator = body ? body->animator.Get() : nullptr) animator->SetSpeed(value);
}

}  // namespace mavo

#pragma once
// The clip player of older content: an `Animation` component holds named states, one per
// clip, and plays them directly (no controller). Play starts at once; CrossFade fades the
// target in and every other state out over seconds. A state that does not loop stops at
// its end (ClampForever holds its last pose and keeps playing).

#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_driver.h"

namespace mavo {

class AnimationState final : public Object {
public:
    const std::string& name() const { return name_; }
    Ref<AnimationClip> clip() const { return clip_; }
    float length() const { return clip_ ? clip_->length() : 0; }
    float time = 0;
    float speed = 1;
    float weight = 0;
    bool enabled = false;
    WrapMode wrapMode = WrapMode::Default;
    float normalizedTime() const { return length() > 0 ? time / length() : 0; }
    void SetNormalizedTime(float value) { time = value * length(); }

private:
    friend class Animation;
    std::string name_;
    Ref<AnimationClip> clip_;
    float fadeTarget_ = 0, fadeSpeed_ = 0;  // weight per second towards the target
};

class Animation final : public AnimatedBehaviour {
public:
    /// The clip `Play()` without a name plays, and that plays at start when `playAutomatically`.
    Ref<AnimationClip> clip;
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;

    /// Adds (or replaces) the state of that name.
    void AddClip(Ref<AnimationClip> clip, std::string name);
    void RemoveClip(const std::string& name);
    AnimationClip* GetClip(const std::string& name) const;
    /// The state of that name, or null; scripts reach it as `animation[name]`.
    AnimationState* GetState(const std::string& name) const;
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    const std::vector<Ref<AnimationState>>& states() const { return states_; }

    /// Plays the named state (the default clip's when empty) from the start and stops the
    /// others; false when there is no such state.
    bool Play(const std::string& name = {});
    void CrossFade(const std::string& name, float fadeLength = 0.3f);
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;
    /// Poses the objects as the playing states are now, without moving time.
    void Sample();

    void OnStart() override;
    /// A copy gets the same states (clips, names, speeds, wrap modes), not playing.
    void CopyFrom(const Component& source, CloneMap& map) override;
    void Advance(float deltaTime) override;

private:
    AnimationState* StateFor(const std::string& name);
    std::vector<Ref<AnimationState>> states_;
};

}  // namespace mavo

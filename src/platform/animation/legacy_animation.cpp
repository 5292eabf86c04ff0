/*
 * Plays clips straight from a list of named states and blends the enabled ones by weight. Play and
 * CrossFade only set times, weights and fade values on the states; Advance moves these on each
 * step, and Sample turns them into one pose for the objects below the component. Advance poses
 * before it stops finished states, so the last pose is still shown. AddClip keeps names unique and
 * refuses null clips, and other methods rely on both.
 */
#include "platform/animation/legacy_animation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/transform.h"

namespace mavo {

namespace {
// The most specific setting wins: the state's mode, then its clip's, then the component's. The
// result can still be Default, which Advance treats like Once.
WrapMode ModeOf(const AnimationState& s, WrapMode fallback) {
    if (s.wrapMode != WrapMode::Default) return s.wrapMode;
    if (s.clip() && s.clip()->wrapMode != WrapMode::Default) return s.clip()->wrapMode;
    return fallback;
}

// Maps the ever-growing state time into the clip. The early return keeps a zero length away from
// the wrapping below.
float ClipTime(float time, float length, WrapMode mode) {
    if (length <= 0) return 0;
    switch (mode) {
        case WrapMode::Loop: return Mathf::Repeat(time, length);
        case WrapMode::PingPong: {
            // One cycle is forth and back, twice the length. With length 2, time 3 lies on the way
            // back and gives 4 - 3 = 1.
            float t = Mathf::Repeat(time, 2 * length);
            return t > length ? 2 * length - t : t;
        }
        default: return std::clamp(time, 0.0f, length);
    }
}
}  // namespace

void Animation::AddClip(Ref<AnimationClip> newClip, std::string name) {
    if (!newClip) return;
    // Replacing creates a new state at the end of the list, so speed, time and wrap mode set on
    // the old one are lost, and an AnimationState fetched earlier no longer belongs to this
    // component.
    RemoveClip(name);
    auto state = Make<AnimationState>();
    state->name_ = std::move(name);
    state->clip_ = std::move(newClip);
    states_.push_back(std::move(state));
}

void Animation::RemoveClip(const std::string& name) {
    std::erase_if(states_, [&](const Ref<AnimationState>& s) { return s->name_ == name; });
}

AnimationClip* Animation::GetClip(const std::string& name) const {
    AnimationState* s = GetState(name);
    return s ? s->clip_.Get() : nullptr;
}

AnimationState* Animation::GetState(const std::string& name) const {
    for (const auto& s : states_) {
        if (s->name_ == name) return s.Get();
    }
    return nullptr;
}

// An empty name means the default clip: its existing state is reused under whatever name it has,
// and otherwise one is added under the clip's name. The new state is then the last element,
// because AddClip appends.
AnimationState* Animation::StateFor(const std::string& name) {
    if (!name.empty()) return GetState(name);
    if (!clip) return nullptr;
    for (const auto& s : states_) {
        if (s->clip_ == clip) return s.Get();
    }
    AddClip(clip, clip->name());
    return states_.back().Get();
}

// Restarts the target even when it already plays. Sampling at once shows the first pose without
// waiting for the next step.
bool Animation::Play(const std::string& name) {
    AnimationState* target = StateFor(name);
    if (!target) return false;
    for (const auto& s : states_) {
        if (s.Get() != target) {
            s->enabled = false;
            s->weight = 0;
            s->time = 0;
        }
    }
    target->enabled = true;
    target->weight = 1;
    target->fadeSpeed_ = 0;
    target->time = 0;
    Sample();
    return true;
}

void Animation::CrossFade(const std::string& name, float fadeLength) {
    AnimationState* target = StateFor(name);
    if (!target) return;
    if (fadeLength <= 0) {
        Play(name);
        return;
    }
    // A target that already plays keeps its time and weight, so the fade continues from where it
    // is instead of jumping.
    if (!target->enabled) {
        target->enabled = true;
        target->time = 0;
        target->weight = 0;
    }
    for (const auto& s : states_) {
        s->fadeTarget_ = s.Get() == target ? 1.0f : 0.0f;
        // Weight per second: a fade of 0.5 seconds gives 2, so a step of 0.1 seconds moves the
        // weight by 0.2.
        s->fadeSpeed_ = 1.0f / fadeLength;
    }
}

// Nothing is sampled here, so stopping does not itself move the objects.
void Animation::Stop() {
    for (const auto& s : states_) {
        s->enabled = false;
        s->time = 0;
        s->weight = 0;
    }
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = GetState(name)) {
        s->enabled = false;
        s->time = 0;
        s->weight = 0;
    }
}

bool Animation::IsPlaying(const std::string& name) const {
    AnimationState* s = GetState(name);
    return s && s->enabled;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const Ref<AnimationState>& s) { return s->enabled; });
}

// The clips are shared but the states are new objects whose time, weight and enabled flag keep
// their defaults. Using `back()` after AddClip works because source states have unique names and a
// clip.
void Animation::CopyFrom(const Component& source, CloneMap&) {
    const auto& from = static_cast<const Animation&>(source);
    states_.clear();
    for (const auto& s : from.states_) {
        AddClip(s->clip_, s->name_);
        states_.back()->speed = s->speed;
        states_.back()->wrapMode = s->wrapMode;
    }
}

void Animation::OnStart() {
    // A script may have started something before this runs; the check keeps the default clip from
    // replacing it.
    if (playAutomatically && clip && !isPlaying()) Play();
}

void Animation::Advance(float deltaTime) {
    bool any = false;
    for (const auto& s : states_) {
        if (!s->enabled) continue;
        any = true;
        s->time += deltaTime * s->speed;
        if (s->fadeSpeed_ > 0) {
            float delta = s->fadeSpeed_ * deltaTime;
            // Clamping to the target makes the weight land on it exactly, which the equality test
            // below needs to end the fade.
            s->weight = s->weight < s->fadeTarget_ ? std::min(s->fadeTarget_, s->weight + delta)
                                                   : std::max(s->fadeTarget_, s->weight - delta);
            if (s->weight == s->fadeTarget_) s->fadeSpeed_ = 0;
        }
    }
    if (!any) return;
    Sample();
    // States that ran out (or faded out) stop after their last pose is shown.
    for (const auto& s : states_) {
        if (!s->enabled) continue;
        WrapMode mode = ModeOf(*s, wrapMode);
        bool ends = mode == WrapMode::Default || mode == WrapMode::Once;
        // Loop, PingPong and ClampForever never end by time, only by fading out. The fade test
        // asks for a finished fade, so a target that has just started at weight 0 is not stopped.
        if ((ends && s->time >= s->length()) || (s->fadeTarget_ == 0 && s->fadeSpeed_ == 0 && s->weight <= 0)) {
            s->enabled = false;
            s->time = 0;
            s->weight = 0;
        }
    }
}

void Animation::Sample() {
    Transform& root = transform();
    // Scratch poses kept between frames (all animation runs on the main thread), so a
    // steady frame allocates nothing.
    static Pose pose;
    static Pose next;
    pose.clear();
    float total = 0;
    for (const auto& s : states_) {
        if (!s->enabled || !s->clip_ || s->weight <= 0) continue;
        next.clear();
        s->clip_->Evaluate(root, ClipTime(s->time, s->length(), ModeOf(*s, wrapMode)), next);
        total += s->weight;
        // Dividing by the running total makes the weights relative. Weights 0.75 and 0.25 give
        // factors 1 and 0.25, and a lone state at weight 0.2 still gets factor 1.
        BlendPose(pose, next, s->weight / total);
    }
    ApplyPose(pose);
}

}  // namespace mavo

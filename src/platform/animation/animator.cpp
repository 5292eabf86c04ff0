/*
 * Plays a controller's states on one object: requests are queued, and Advance applies them, moves
 * the clocks, fires clip events and then poses the objects. current_ is the state playing and
 * next_, when set, the one being faded in; when the fade ends, next_ becomes current_. Because of
 * the queue, a Play or CrossFade called from an event handler does not swap states in the middle
 * of a step. There is one layer, and state queries for higher ones give empty results.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/runtime/log.h"

namespace mavo {

bool AnimatorStateInfo::IsName(const std::string& stateName) const {
    return !name.empty() && (stateName == name || stateName == "Base Layer." + name);
}

int Animator::StringToHash(const std::string& name) {
    // CRC-32 of the bytes, read as a signed number.
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : name) {
        crc ^= c;
        // The mask 0u - (crc & 1u) is all ones when the low bit is set and 0 otherwise, so the
        // polynomial is applied without a branch. "123456789" gives 0xCBF43926, returned as
        // -873187034: negative hashes are normal.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return static_cast<int>(~crc);
}

float Animator::Playing::Length() const {
    return state && state->clip ? state->clip->length() : 0;
}

// Not wrapped for loops: 2.5 seconds into a 1-second clip gives 2.5, while ClipTime gives 0.5 if
// the state loops and 1 if not. A state without length reports 1, as if finished, and no state
// reports 0.
float Animator::Playing::Normalized() const {
    float length = Length();
    return length > 0 ? time / length : (state ? 1.0f : 0.0f);
}

float Animator::Playing::ClipTime() const {
    float length = Length();
    if (length <= 0) return 0;
    if (state->loop) return Mathf::Repeat(time, length);
    return std::clamp(time, 0.0f, length);
}

void Animator::SetRuntimeAnimatorController(Ref<RuntimeAnimatorController> controller) {
    controller_ = std::move(controller);
    current_ = {};
    next_.reset();
    pending_.clear();
    defaultStarted_ = false;
    if (controller_ && !controller_->defaultState.empty()) {
        // Queued, not started, so a Play made before the next Advance is applied after the default
        // state and replaces it.
        pending_.push_back(Request{controller_->defaultState, 0});
        defaultStarted_ = true;
    }
}

void Animator::OnStart() {
    // Queues the default state only when nothing has been requested or is playing, so an earlier
    // Play is not overridden.
    if (!defaultStarted_ && pending_.empty() && !current_.state && controller_ && !controller_->defaultState.empty()) {
        pending_.push_back(Request{controller_->defaultState, 0});
    }
    defaultStarted_ = true;
}

void Animator::CopyFrom(const Component& source, CloneMap&) {
    const auto& from = static_cast<const Animator&>(source);
    speed_ = from.speed_;
    // Setting a controller resets playback, so an identical one is left alone. The source's
    // playing state and time are not copied.
    if (controller_ != from.controller_) SetRuntimeAnimatorController(from.controller_);
}

bool Animator::HasState(int layer, int stateHash) const {
    if (layer > 0 || !controller_) return false;
    for (const auto& s : controller_->states) {
        if (StringToHash(s.name) == stateHash || StringToHash("Base Layer." + s.name) == stateHash) return true;
    }
    return false;
}

bool Animator::HasStateNamed(const std::string& state) const {
    return controller_ && controller_->FindState(state) != nullptr;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (layer > 0) {
        Log::Warning("{}: the animator has only layer 0, not {}", Describe(), layer);
        return;
    }
    pending_.push_back(Request{state, normalizedTime});
}

void Animator::CrossFade(const std::string& state, float fadeLength, int layer, float normalizedTime) {
    if (layer > 0) {
        Log::Warning("{}: the animator has only layer 0, not {}", Describe(), layer);
        return;
    }
    pending_.push_back(Request{state, normalizedTime, true, fadeLength});
}

void Animator::Apply(const Request& request) {
    const AnimatorStateDef* target = controller_ ? controller_->FindState(request.state) : nullptr;
    if (!target) {
        Log::Warning("{}: no state \"{}\"", Describe(), request.state);
        return;
    }
    Playing start{*target, 0};
    float offset = request.normalizedTime < 0 ? 0 : request.normalizedTime;
    start.time = offset * start.Length();
    if (!request.fade || !current_.state) {
        if (request.normalizedTime < 0 && current_.state->name == target->name && !next_) return;  // keeps playing
        current_ = start;
        next_.reset();
        return;
    }
    // fadeLength is a share of the current state's length, not seconds: 0.25 of a 2-second clip
    // fades for 0.5 seconds. A current state without length gives 0, which turns the fade into a
    // plain cut.
    float duration = request.fadeLength * current_.Length();
    if (duration <= 0) {
        current_ = start;
        next_.reset();
        return;
    }
    // A fade that interrupts a fade starts from the pose being faded to.
    if (next_) current_ = *next_;
    next_ = start;
    fadeDuration_ = duration;
    fadeElapsed_ = 0;
}

void Animator::FireEvents(const Playing& playing, float from, float to) {
    const AnimationClip* clip = playing.state ? playing.state->clip.Get() : nullptr;
    if (!clip || clip->events.empty() || to <= from) return;
    float length = clip->length();
    auto fire = [&](float a, float b) {  // events in (a, b] of clip time
        for (const auto& e : clip->events) {
            if (e.time > a && e.time <= b) {
                Value arg = e.stringParameter.empty() ? Value(e.floatParameter) : Value(e.stringParameter);
                sceneObject().SendMessage(e.functionName, std::span<const Value>(&arg, 1));
            }
        }
    };
    if (!playing.state->loop || length <= 0) {
        // The interval excludes its lower end, so starting from -1 lets an event at time 0 fire on
        // the first step. Clamping both ends to the length empties the interval once the clip is
        // over, so an event on the last instant is not repeated.
        fire(from <= 0 ? -1.0f : std::min(from, length), std::min(to, length));
        return;
    }
    // A looping state may wrap within one step; each pass fires its events once.
    double first = std::floor(from / length), last = std::floor(to / length);
    // Bounds the work when a long step meets a very short clip; passes beyond the cap are dropped.
    last = std::min(last, first + 64);
    for (double k = first; k <= last; ++k) {
        // With length 1, a step from 0.8 to 1.3 covers (0.8, 1] in pass 0 and (-1, 0.3] in pass 1,
        // so an event at 0 fires on the wrap.
        float a = k == first ? from - static_cast<float>(k) * length : -1.0f;
        float b = k == last ? to - static_cast<float>(k) * length : length;
        fire(a, b);
    }
}

void Animator::Advance(float deltaTime) {
    if (!pending_.empty()) {
        std::vector<Request> requests = std::move(pending_);
        pending_.clear();
        for (const Request& request : requests) Apply(request);
    }
    if (!current_.state) return;
    float step = deltaTime * speed_;
    float before = current_.time;
    current_.time += step * current_.state->speed;
    FireEvents(current_, before, current_.time);
    if (next_) {
        float nextBefore = next_->time;
        next_->time += step * next_->state->speed;
        FireEvents(*next_, nextBefore, next_->time);
        // The absolute value lets a fade finish while the animator runs backwards. The speeds of
        // the two states do not affect it.
        fadeElapsed_ += std::abs(step);
        if (fadeElapsed_ >= fadeDuration_) {
            current_ = *next_;
            next_.reset();
        }
    }
    Sample();
}

void Animator::Sample() {
    Transform& root = transform();
    // Scratch poses kept between frames (all animation runs on the main thread), so a
    // steady frame allocates nothing.
    static Pose pose;
    static Pose target;
    pose.clear();
    // A state may have no clip. The pose then stays empty, and a clip fading in blends from the
    // objects' present placement.
    if (current_.state->clip) current_.state->clip->Evaluate(root, current_.ClipTime(), pose);
    if (next_ && next_->state->clip) {
        target.clear();
        next_->state->clip->Evaluate(root, next_->ClipTime(), target);
        BlendPose(pose, target, fadeDuration_ > 0 ? fadeElapsed_ / fadeDuration_ : 1);
    }
    ApplyPose(pose);
}

AnimatorStateInfo Animator::Info(const Playing& playing) const {
    AnimatorStateInfo info;
    if (!playing.state) return info;
    info.name = playing.state->name;
    info.shortNameHash = StringToHash(info.name);
    info.fullPathHash = StringToHash("Base Layer." + info.name);
    info.normalizedTime = playing.Normalized();
    info.length = playing.Length();
    info.speed = playing.state->speed;
    info.loop = playing.state->loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    return layer > 0 ? AnimatorStateInfo{} : Info(current_);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    return layer > 0 || !next_ ? AnimatorStateInfo{} : Info(*next_);
}

bool Animator::IsInTransition(int layer) const { return layer <= 0 && next_.has_value(); }

}  // namespace mavo

#pragma once
// The animator: plays the named states of its controller on the objects below it.
//
// Requests (Play, CrossFade) take effect, in order, at the animator's next step, so right
// after them the state info still describes what played before; `Advance(0)` applies them.
// Normalised time is the state's time over its length and is not wrapped: it grows past 1
// for every state, looping or not (a looping state shows its clip at the fractional part,
// another one holds its last pose). During a cross-fade the current state is still the old
// one and the target is the next state; the fade length is a fraction of the current
// state's length. Only layer 0 exists; -1 means it too.

#include <optional>
#include <string>
#include <vector>

#include "platform/animation/animation_driver.h"
#include "platform/animation/animator_controller.h"

namespace mavo {

/// What a layer plays: a value copied out of the animator.
struct AnimatorStateInfo {
    std::string name;
    int shortNameHash = 0;
    int fullPathHash = 0;
    float normalizedTime = 0;
    float length = 0;
    float speed = 1;
    bool loop = false;

    /// The state's own name or its name under the base layer ("Base Layer.Run").
    bool IsName(const std::string& stateName) const;
};

class Animator final : public AnimatedBehaviour {
public:
    /// A stable hash of a state name, as `shortNameHash` carries.
    static int StringToHash(const std::string& name);

    Ref<RuntimeAnimatorController> runtimeAnimatorController() const { return controller_; }
    /// Swapping the controller drops what played and starts the new default state.
    void SetRuntimeAnimatorController(Ref<RuntimeAnimatorController> controller);

    float speed() const { return speed_; }
    void SetSpeed(float value) { speed_ = value; }

    /// Starts a state. A normalised time below zero (the default) keeps the time when the
    /// state already plays and starts from 0 otherwise.
    void Play(const std::string& state, int layer = -1, float normalizedTime = -1);
    /// Fades to a state over `fadeLength` times the current state's length, starting the
    /// target at `normalizedTime` (0 when negative).
    void CrossFade(const std::string& state, float fadeLength, int layer = -1, float normalizedTime = -1);
    bool HasState(int layer, int stateHash) const;
    bool HasStateNamed(const std::string& state) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    int layerCount() const { return 1; }

    void Advance(float deltaTime) override;
    void OnStart() override;
    /// A copy gets the controller and speed and starts the default state.
    void CopyFrom(const Component& source, CloneMap& map) override;

private:
    struct Playing {
        std::optional<AnimatorStateDef> state;  // a copy: the controller may change
        float time = 0;  // seconds into the state, not wrapped
        float Length() const;
        float Normalized() const;
        float ClipTime() const;
    };
    struct Request {
        std::string state;
        float normalizedTime = -1;
        bool fade = false;
        float fadeLength = 0;
    };
    void Apply(const Request& request);
    void Sample();
    void FireEvents(const Playing& playing, float from, float to);
    AnimatorStateInfo Info(const Playing& playing) const;

    Ref<RuntimeAnimatorController> controller_;
    float speed_ = 1;
    Playing current_;
    std::optional<Playing> next_;
    float fadeDuration_ = 0, fadeElapsed_ = 0;
    std::vector<Request> pending_;  // applied in order at the next step
    bool defaultStarted_ = false;
};

}  // namespace mavo

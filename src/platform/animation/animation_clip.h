#pragma once
// Clips: keyed positions, rotations and scales of the objects below an animated root,
// addressed by their relative paths ("Hips/Chest"; empty for the root itself). Clips come
// from the animations of a ".glb" model or from a ".clip" file:
//
//   {"length": 1, "wrapMode": "Loop", "frameRate": 30,
//    "channels": [{"path": "Arm", "property": "position", "interpolation": "linear",
//                  "times": [0, 1], "values": [0, 0, 0, 1, 0, 0]}],
//    "events": [{"time": 0.5, "function": "OnHit", "string": "left"}]}
//
// "property" is position (x y z per key), rotation (x y z w) or scale; "interpolation" is
// linear, step or cubic (cubic keys carry in-tangent, value and out-tangent).

#include <span>
#include <string>
#include <vector>

#include "platform/content/asset.h"
#include "platform/content/model_data.h"
#include "platform/runtime/maths.h"

namespace mavo {

class SceneObject;
class Transform;

enum class WrapMode : uint8_t { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

struct ClipChannel {
    enum class Target : uint8_t { Position, Rotation, Scale };
    enum class Interpolation : uint8_t { Linear, Step, Cubic };
    std::string path;
    Target target = Target::Position;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<float> times;
    std::vector<float> values;  // 3 or 4 numbers per key; three times that for cubic keys

    int Components() const { return target == Target::Rotation ? 4 : 3; }
    /// The channel's value at `time` (clamped to its keys), as x y z (w).
    Vector4 Evaluate(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

/// One sampled value for one object: what blending works on.
struct PoseValue {
    Transform* transform = nullptr;
    ClipChannel::Target target = ClipChannel::Target::Position;
    Vector4 value;
};
using Pose = std::vector<PoseValue>;

class AnimationClip final : public Asset {
public:
    std::vector<ClipChannel> channels;
    std::vector<AnimationEvent> events;
    WrapMode wrapMode = WrapMode::Default;
    float frameRate = 30;
    bool legacy = false;

    /// Seconds; the last key time unless set.
    float length() const { return length_; }
    void SetLength(float seconds) { length_ = seconds < 0 ? 0 : seconds; }
    bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }
    bool empty() const { return channels.empty(); }

    /// A clip from one animation of a model; rotations and positions are in this system's space.
    static Ref<AnimationClip> FromModel(const ModelAnimation& animation);
    /// Reads a ".clip" file; throws `ContentError` naming the file and field.
    static Ref<AnimationClip> Parse(std::span<const uint8_t> bytes, const std::string& where);

    /// Puts every animated object below `root` where the clip has it at `time` (seconds,
    /// clamped to the clip). Paths that name no object are skipped.
    void SampleAnimation(SceneObject& root, float time) const;
    /// The same values, collected instead of applied.
    void Evaluate(Transform& root, float time, Pose& out) const;
    void AddEvent(AnimationEvent event);

private:
    float length_ = 0;
};

/// Finds the object a channel path names below `root`. A path may also start with the
/// root's own node (as model node paths do).
Transform* FindAnimated(Transform& root, std::string_view path);
/// Sets the pose on its objects.
void ApplyPose(const Pose& pose);
/// Blends `to` over `from` by `weight` (0: from, 1: to). Values only in `to` blend from
/// the object's present placement.
void BlendPose(Pose& from, const Pose& to, float weight);

}  // namespace mavo

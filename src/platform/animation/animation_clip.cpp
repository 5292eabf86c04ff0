/*
 * Turns keyed tracks into transforms: a clip comes from model data or parsed JSON, is sampled at a
 * time into a pose, and the pose is then blended or written to the scene. Sampling is kept apart
 * from applying, so two poses can be mixed before a transform changes. Positions, scales and
 * rotations all travel as Vector4, and the target stored beside each value decides whether w
 * counts and whether to mix by lerp or slerp.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/content/content_json.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace mavo {

namespace {

// Reads n floats starting at index `at`. Elements past the end of the array keep their defaults,
// so an empty channel gives zeros, or for four components the identity rotation (0, 0, 0, 1),
// instead of an out-of-range read.
Vector4 Read(const std::vector<float>& values, size_t at, int n) {
    Vector4 v{0, 0, 0, n == 4 ? 1.0f : 0.0f};
    float* out[4] = {&v.x, &v.y, &v.z, &v.w};
    for (int i = 0; i < n && at + i < values.size(); ++i) *out[i] = values[at + i];
    return v;
}

Vector4 Lerp4(Vector4 a, Vector4 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

Vector4 SlerpAsVector(Vector4 a, Vector4 b, float t) {
    Quaternion q = Quaternion::Slerp(Quaternion(a.x, a.y, a.z, a.w), Quaternion(b.x, b.y, b.z, b.w), t);
    return {q.x, q.y, q.z, q.w};
}

// Brings a quaternion back to unit length, which component-wise cubic mixing does not preserve. A
// length near zero leaves no direction to keep, so identity is returned instead of dividing by it.
Vector4 Normalised(Vector4 q) {
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (n <= 1e-8f) return {0, 0, 0, 1};
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

// Packs the object's present local value in the layout Read gives, with w at 0 for position and
// scale, so BlendPose can use it as a start value.
Vector4 Current(const Transform& t, ClipChannel::Target target) {
    switch (target) {
        case ClipChannel::Target::Position: {
            Vector3 p = t.localPosition();
            return {p.x, p.y, p.z, 0};
        }
        case ClipChannel::Target::Rotation: {
            Quaternion q = t.localRotation();
            return {q.x, q.y, q.z, q.w};
        }
        case ClipChannel::Target::Scale: {
            Vector3 s = t.localScale();
            return {s.x, s.y, s.z, 0};
        }
    }
    return {};
}

ClipChannel::Target TargetOf(const std::string& name, const std::string& where) {
    if (name == "position" || name == "translation") return ClipChannel::Target::Position;
    if (name == "rotation") return ClipChannel::Target::Rotation;
    if (name == "scale") return ClipChannel::Target::Scale;
    throw ContentError(where + ": unknown property \"" + name + "\"");
}

ClipChannel::Interpolation InterpolationOf(const std::string& name, const std::string& where) {
    if (name == "linear") return ClipChannel::Interpolation::Linear;
    if (name == "step") return ClipChannel::Interpolation::Step;
    if (name == "cubic") return ClipChannel::Interpolation::Cubic;
    throw ContentError(where + ": unknown interpolation \"" + name + "\"");
}

WrapMode WrapOf(const std::string& name, const std::string& where) {
    if (name == "Default") return WrapMode::Default;
    if (name == "Once") return WrapMode::Once;
    if (name == "Loop") return WrapMode::Loop;
    if (name == "PingPong") return WrapMode::PingPong;
    if (name == "ClampForever") return WrapMode::ClampForever;
    throw ContentError(where + ": unknown wrapMode \"" + name + "\"");
}

// Keys must rise in time and carry the numbers their kind needs; bad channels would read
// outside their values.
void Check(const ClipChannel& c, const std::string& where) {
    // A cubic key stores three groups of components, so a rotation takes 4 * 3 = 12 numbers per
    // key and a position 9. Two linear position keys need exactly 6 values; a surplus is rejected
    // as well as a shortage.
    size_t per = static_cast<size_t>(c.Components()) * (c.interpolation == ClipChannel::Interpolation::Cubic ? 3 : 1);
    if (c.values.size() != c.times.size() * per) {
        throw ContentError(where + ": " + std::to_string(c.times.size()) + " keys need " +
                           std::to_string(c.times.size() * per) + " values, not " + std::to_string(c.values.size()));
    }
    for (size_t i = 0; i < c.times.size(); ++i) {
        // Equal neighbouring times pass, which allows a jump at one instant. The binary search in
        // ClipChannel::Evaluate relies on this order.
        if (!std::isfinite(c.times[i]) || (i > 0 && c.times[i] < c.times[i - 1])) {
            throw ContentError(where + ": key times must be finite and rising");
        }
    }
}

}  // namespace

Vector4 ClipChannel::Evaluate(float time) const {
    const int n = Components();
    const bool cubic = interpolation == Interpolation::Cubic;
    const size_t stride = static_cast<size_t>(n) * (cubic ? 3 : 1);
    const size_t valueAt = cubic ? n : 0;  // the value sits after the in-tangent
    if (times.empty()) return Read(values, 0, n);
    // The negated comparison also sends a NaN time to the first key.
    if (!(time > times.front())) return Read(values, valueAt, n);
    if (time >= times.back()) return Read(values, (times.size() - 1) * stride + valueAt, n);
    // upper_bound finds the first key later than `time`, so one step back gives the key at or
    // before it. With times 0, 1, 1, 2 and time 1 it stops at index 3 and k is 2, so the later of
    // two equal keys wins. The early returns above ensure that k + 1 exists.
    size_t k = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
    float span = times[k + 1] - times[k];
    float t = span > 0 ? (time - times[k]) / span : 1;
    Vector4 a = Read(values, k * stride + valueAt, n);
    Vector4 b = Read(values, (k + 1) * stride + valueAt, n);
    Vector4 result;
    switch (interpolation) {
        case Interpolation::Step: return a;
        case Interpolation::Linear:
            return target == Target::Rotation ? SlerpAsVector(a, b, t) : Lerp4(a, b, t);
        case Interpolation::Cubic: {
            // Takes the left key's outgoing tangent and the right key's incoming one. For a
            // position between keys 0 and 1 (n = 3, stride 9) they start at indices 6 and 9.
            Vector4 outA = Read(values, k * stride + 2 * n, n);
            Vector4 inB = Read(values, (k + 1) * stride, n);
            float t2 = t * t, t3 = t2 * t;
            float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
            auto mix = [&](float va, float oa, float vb, float ib) {
                // Tangents are per second while t runs from 0 to 1, hence the factor span. At t =
                // 0.5 both values weigh 0.5, and the tangents weigh 0.125 and -0.125 times span.
                return h00 * va + h10 * span * oa + h01 * vb + h11 * span * ib;
            };
            result = {mix(a.x, outA.x, b.x, inB.x), mix(a.y, outA.y, b.y, inB.y), mix(a.z, outA.z, b.z, inB.z),
                      mix(a.w, outA.w, b.w, inB.w)};
            return target == Target::Rotation ? Normalised(result) : result;
        }
    }
    return a;
}

Ref<AnimationClip> AnimationClip::FromModel(const ModelAnimation& animation) {
    auto clip = Make<AnimationClip>();
    clip->SetName(animation.name);
    float length = animation.length;
    for (const ModelChannel& source : animation.channels) {
        if (source.target == ModelChannel::Target::Weights) continue;  // morph weights are not animated here
        ClipChannel c;
        c.path = source.nodePath;
        c.target = source.target == ModelChannel::Target::Position ? ClipChannel::Target::Position
                   : source.target == ModelChannel::Target::Rotation ? ClipChannel::Target::Rotation
                                                                     : ClipChannel::Target::Scale;
        c.interpolation = source.interpolation == ModelChannel::Interpolation::Step ? ClipChannel::Interpolation::Step
                          : source.interpolation == ModelChannel::Interpolation::CubicSpline
                              ? ClipChannel::Interpolation::Cubic
                              : ClipChannel::Interpolation::Linear;
        c.times = source.times;
        c.values = source.values;
        // The model's stated length is only a lower bound: a length of 1 with a last key at 1.5
        // gives 1.5.
        if (!c.times.empty()) length = std::max(length, c.times.back());
        clip->channels.push_back(std::move(c));
    }
    clip->SetLength(length);
    return clip;
}

Ref<AnimationClip> AnimationClip::Parse(std::span<const uint8_t> bytes, const std::string& where) {
    nlohmann::json doc = ReadContentJson(bytes, where);
    if (!doc.is_object()) throw ContentError(where + ": not a JSON object");
    auto clip = Make<AnimationClip>();
    try {
        clip->wrapMode = WrapOf(doc.value("wrapMode", std::string("Default")), where);
        clip->frameRate = doc.value("frameRate", 30.0f);
        clip->legacy = doc.value("legacy", false);
        float length = 0;
        int index = 0;
        for (const auto& item : doc.value("channels", nlohmann::json::array())) {
            std::string at = where + ": channels[" + std::to_string(index++) + "]";
            ClipChannel c;
            // Missing required fields and wrong types surface as JSON library exceptions. They are
            // converted here, inside the loop, because the outer handler does not know which
            // channel failed.
            try {
                c.path = item.value("path", std::string());
                c.target = TargetOf(item.at("property").get<std::string>(), at);
                c.interpolation = InterpolationOf(item.value("interpolation", std::string("linear")), at);
                c.times = item.at("times").get<std::vector<float>>();
                c.values = item.at("values").get<std::vector<float>>();
            } catch (const nlohmann::json::exception& e) {
                throw ContentError(at + ": " + e.what());
            }
            Check(c, at);
            if (!c.times.empty()) length = std::max(length, c.times.back());
            clip->channels.push_back(std::move(c));
        }
        for (const auto& item : doc.value("events", nlohmann::json::array())) {
            AnimationEvent e;
            e.time = item.value("time", 0.0f);
            e.functionName = item.value("function", std::string());
            e.stringParameter = item.value("string", std::string());
            e.floatParameter = item.value("float", 0.0f);
            e.intParameter = item.value("int", 0);
            clip->AddEvent(std::move(e));
        }
        // An explicit length wins over the last key time even when it is shorter: with keys up to
        // 2 and a length of 1, sampling clamps at 1.
        length = doc.value("length", length);
        if (!std::isfinite(length) || length < 0) throw ContentError(where + ": length must be a number of seconds");
        clip->SetLength(length);
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(where + ": " + e.what());
    }
    return clip;
}

// Inserting at the upper bound keeps the list sorted whatever order events arrive in, and events
// sharing a time stay in the order they were added.
void AnimationClip::AddEvent(AnimationEvent event) {
    auto at = std::upper_bound(events.begin(), events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, std::move(event));
}

// Tries the literal reading first. For a root now called "Hero(Clone)", the model path "Hero/Hips"
// fails as a child path, so its first segment is dropped and "Hips" is looked up. The dropped
// segment is not compared with the root's name.
Transform* FindAnimated(Transform& root, std::string_view path) {
    if (path.empty()) return &root;
    if (Transform* found = root.Find(path)) return found;
    // Model node paths start with the model's root node, which is the animated object
    // itself (whatever it is called now, as "Hero(Clone)").
    if (path == root.sceneObject().name()) return &root;
    auto slash = path.find('/');
    if (slash == std::string_view::npos) return nullptr;
    return root.Find(path.substr(slash + 1));
}

void AnimationClip::Evaluate(Transform& root, float time, Pose& out) const {
    // A time that is not finite counts as 0, since clamp would let NaN through. Looping is the
    // caller's task: a time past the end stays at the end here.
    float t = std::clamp(std::isfinite(time) ? time : 0.0f, 0.0f, length_);
    for (const ClipChannel& c : channels) {
        Transform* target = FindAnimated(root, c.path);
        if (!target) continue;
        out.push_back({target, c.target, c.Evaluate(t)});
    }
}

void AnimationClip::SampleAnimation(SceneObject& root, float time) const {
    Pose pose;
    Evaluate(root.transform(), time, pose);
    ApplyPose(pose);
}

void ApplyPose(const Pose& pose) {
    for (const PoseValue& p : pose) {
        const Vector4& v = p.value;
        switch (p.target) {
            case ClipChannel::Target::Position: p.transform->SetLocalPosition({v.x, v.y, v.z}); break;
            case ClipChannel::Target::Rotation: {
                Vector4 q = Normalised(v);
                p.transform->SetLocalRotation(Quaternion(q.x, q.y, q.z, q.w));
                break;
            }
            case ClipChannel::Target::Scale: p.transform->SetLocalScale({v.x, v.y, v.z}); break;
        }
    }
}

// Mixes into `from` in place, matching entries by object and property. Entries only in `from` keep
// their full value whatever the weight. A position with x = 2 in `from` and 6 in `to` becomes 3 at
// weight 0.25.
void BlendPose(Pose& from, const Pose& to, float weight) {
    weight = std::clamp(weight, 0.0f, 1.0f);
    for (const PoseValue& b : to) {
        auto a = std::find_if(from.begin(), from.end(), [&](const PoseValue& p) {
            return p.transform == b.transform && p.target == b.target;
        });
        Vector4 start = a != from.end() ? a->value : Current(*b.transform, b.target);
        Vector4 mixed = b.target == ClipChannel::Target::Rotation ? SlerpAsVector(start, b.value, weight)
                                                                  : Lerp4(start, b.value, weight);
        if (a != from.end()) {
            a->value = mixed;
        } else {
            // Appending can invalidate `a`, so the iterator must not be used after this.
            from.push_back({b.transform, b.target, mixed});
        }
    }
}

}  // namespace mavo

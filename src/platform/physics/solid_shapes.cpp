#include "platform/physics/solid_shapes.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/transform.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/character_controller.h"

namespace mavo {

bool SolidShapeOf(const Collider& c, SolidShape& shape) {
    Vector3 position;
    Quaternion rotation;
    ColliderPose(c, position, rotation);
    Vector3 scale = c.transform().lossyScale();
    Vector3 s(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
    shape = SolidShape();
    shape.position = position;
    shape.rotation = rotation;
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        Vector3 size = box->size();
        shape.box = true;
        shape.half = Vector3(std::fabs(size.x) * s.x, std::fabs(size.y) * s.y, std::fabs(size.z) * s.z) * 0.5f;
        return true;
    }
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        shape.coreA = shape.coreB = position;
        shape.radius = std::fabs(sphere->radius()) * std::max({s.x, s.y, s.z});
        return true;
    }
    if (auto* controller = dynamic_cast<const CharacterController*>(&c)) {
        controller->WorldCapsule(shape.coreA, shape.coreB, shape.radius);
        return true;
    }
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        int d = capsule->direction();
        shape.radius = std::fabs(capsule->radius()) * std::max(s[(d + 1) % 3], s[(d + 2) % 3]);
        float half = std::max(0.0f, std::fabs(capsule->height()) * s[d] * 0.5f - shape.radius);
        Vector3 unit;
        unit[d] = 1;
        Vector3 axis = rotation * unit;
        shape.coreA = position - axis * half;
        shape.coreB = position + axis * half;
        return true;
    }
    return false;
}

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 ab = b - a;
    float t = ab.SqrMagnitude() > 0 ? Mathf::Clamp01(Vector3::Dot(p - a, ab) / ab.SqrMagnitude()) : 0;
    return a + ab * t;
}

Vector3 NearestOnSolid(const SolidShape& shape, Vector3 p) {
    if (shape.box) {
        const Vector3 h = shape.half;
        Vector3 local = Quaternion::Inverse(shape.rotation) * (p - shape.position);
        Vector3 clamped(Mathf::Clamp(local.x, -h.x, h.x), Mathf::Clamp(local.y, -h.y, h.y), Mathf::Clamp(local.z, -h.z, h.z));
        return shape.position + shape.rotation * clamped;
    }
    Vector3 onCore = ClosestOnSegment(shape.coreA, shape.coreB, p);
    return onCore + (p - onCore).Normalized() * shape.radius;
}

bool SurfaceDistance(const SolidShape& shape, Vector3 p, float& distance, Vector3& outward) {
    if (shape.box) {
        Vector3 local = Quaternion::Inverse(shape.rotation) * (p - shape.position);
        Vector3 beyond, normal;
        int nearestFace = 0;
        float deepest = -INFINITY;
        for (int i = 0; i < 3; ++i) {
            float q = std::fabs(local[i]) - shape.half[i];
            beyond[i] = std::copysign(std::max(q, 0.0f), local[i]);
            if (q > deepest) deepest = q, nearestFace = i;
        }
        float out = beyond.Magnitude();
        if (out > 0) {
            distance = out;
            normal = beyond / out;
        } else {
            // Inside: the nearest face's plane.
            distance = deepest;
            normal[nearestFace] = local[nearestFace] < 0 ? -1.0f : 1.0f;
        }
        outward = shape.rotation * normal;
        return true;
    }
    Vector3 away = p - ClosestOnSegment(shape.coreA, shape.coreB, p);
    float length = away.Magnitude();
    if (length == 0) return false;
    distance = length - shape.radius;
    outward = away / length;
    return true;
}

bool SettleOnSurface(const Collider& collider, Vector3 from, Vector3 direction, float radius, float length,
                     RaycastHit& hit) {
    SolidShape shape;
    if (!SolidShapeOf(collider, shape)) return false;
    // Newton's steps along the cast on the gap between the ball and the surface: one step on a
    // face, a few on a rounded part, from a start a hundredth away.
    float t = hit.distance, gap = 0;
    Vector3 at, outward;
    for (int step = 0; step < 12; ++step) {
        float distance;
        at = from + direction * t;
        if (!SurfaceDistance(shape, at, distance, outward)) return false;
        gap = distance - radius;
        float slope = Vector3::Dot(outward, direction);
        if (slope > -1e-4f) return false;  // grazing or leaving: the cast's own answer stands
        float next = t - gap / slope;
        if (!(next >= 0 && next <= length)) return false;
        if (next == t) break;
        t = next;
    }
    if (std::fabs(gap) > 1e-3f) return false;
    float distance;
    at = from + direction * t;
    if (!SurfaceDistance(shape, at, distance, outward)) return false;
    hit.distance = t;
    hit.point = at - outward * distance;
    hit.normal = outward;
    return true;
}

}  // namespace mavo

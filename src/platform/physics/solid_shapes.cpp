/*
 * Turns primitive colliders into exact world-space solids and moves approximate cast hits onto
 * their true surfaces. SolidShapeOf gives either a turned box or a core segment with a radius, and
 * the distance functions answer for both kinds. The two settle functions then run Newton's steps
 * on the gap between the moving ball or capsule and the solid, and write the hit only once the gap
 * has closed. When they return false, the caller keeps the hit it came with.
 */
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
        // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 under
        // scale (1, 3, 2) becomes 1.5.
        shape.radius = std::fabs(sphere->radius()) * std::max({s.x, s.y, s.z});
        return true;
    }
    if (auto* controller = dynamic_cast<const CharacterController*>(&c)) {
        controller->WorldCapsule(shape.coreA, shape.coreB, shape.radius);
        return true;
    }
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        int d = capsule->direction();
        // The radius takes the larger scale of the two axes across the capsule; for direction 1
        // (y) those are z and x.
        shape.radius = std::fabs(capsule->radius()) * std::max(s[(d + 1) % 3], s[(d + 2) % 3]);
        // The height includes both caps: height 2 with radius 0.5, unscaled, leaves a half core of
        // 0.5. Where the caps use up the whole height the core becomes a point and the capsule a
        // sphere.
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
    // The share of ab at which p projects, held to the segment. With a = (0, 0, 0), b = (4, 0, 0)
    // and p = (1, 3, 0), t is 4 / 16 = 0.25 and the result (1, 0, 0). A segment without length
    // gives a and avoids a division by zero.
    float t = ab.SqrMagnitude() > 0 ? Mathf::Clamp01(Vector3::Dot(p - a, ab) / ab.SqrMagnitude()) : 0;
    return a + ab * t;
}

void ClosestBetweenSegments(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3& onFirst, Vector3& onSecond) {
    const Vector3 u = b - a, v = d - c, w = a - c;
    const float uu = u.SqrMagnitude(), vv = v.SqrMagnitude(), vw = Vector3::Dot(v, w);
    float s = 0, t = 0;
    if (uu == 0 && vv == 0) {
        // Two points.
    } else if (uu == 0) {
        t = Mathf::Clamp01(vw / vv);
    } else {
        const float uw = Vector3::Dot(u, w);
        if (vv == 0) {
            s = Mathf::Clamp01(-uw / uu);
        } else {
            // The nearest pair of the two lines, clamped to the first segment, then the
            // second's parameter for it, clamped in turn with the first's taken again.
            const float uv = Vector3::Dot(u, v), denominator = uu * vv - uv * uv;
            // Parallel segments make the denominator 0; s then starts at the first end and the
            // lines below find the t that goes with it.
            s = denominator > 0 ? Mathf::Clamp01((uv * vw - uw * vv) / denominator) : 0;
            t = (uv * s + vw) / vv;
            if (t < 0) {
                t = 0;
                // Once t is pinned to an end of the second segment the earlier s no longer fits,
                // so the first segment's point nearest that end is taken.
                s = Mathf::Clamp01(-uw / uu);
            } else if (t > 1) {
                t = 1;
                s = Mathf::Clamp01((uv - uw) / uu);
            }
        }
    }
    onFirst = a + u * s;
    onSecond = c + v * t;
}

Vector3 NearestOnSolid(const SolidShape& shape, Vector3 p) {
    if (shape.box) {
        const Vector3 h = shape.half;
        // In the box's own frame its sides lie along the axes, so clamping each coordinate gives
        // the nearest point.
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
            // How far p lies past the faces on this axis, with its side as the sign. For half size
            // (1, 1, 1) and local (3, -2, 0) this gives (2, -1, 0), a distance of about 2.24 to
            // the edge.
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
            // For half size (1, 1, 1) and local (0.5, 0, -0.9) the least depth is on z: distance
            // -0.1, normal (0, 0, -1).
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
        // A ball of radius 0.5 heading straight for a face at 10 from t = 9.4 has gap 0.1 and
        // slope -1, so it lands on 9.5.
        float next = t - gap / slope;
        // Negated so that a NaN also fails.
        if (!(next >= 0 && next <= length)) return false;
        if (next == t) break;
        t = next;
    }
    if (std::fabs(gap) > 1e-3f) return false;
    float distance;
    // The last step may have moved t after the surface was measured, so point and normal are taken
    // afresh at the final t.
    at = from + direction * t;
    if (!SurfaceDistance(shape, at, distance, outward)) return false;
    hit.distance = t;
    hit.point = at - outward * distance;
    hit.normal = outward;
    return true;
}

float SegmentGap(const SolidShape& shape, Vector3 a, Vector3 b, float radius, Vector3& onSegment, Vector3& onSolid) {
    if (!shape.box) {
        Vector3 onCore;
        ClosestBetweenSegments(a, b, shape.coreA, shape.coreB, onSegment, onCore);
        Vector3 away = onSegment - onCore;
        float distance = away.Magnitude();
        onSolid = distance > 0 ? onCore + away * (shape.radius / distance) : onCore;
        return distance - shape.radius - radius;
    }
    // The distance from a point of the segment to the box is convex along the segment: a
    // golden-section search finds its least to a few parts in a billion of the segment.
    auto distanceAt = [&](float s) {
        Vector3 p = Vector3::Lerp(a, b, s);
        return (p - NearestOnSolid(shape, p)).Magnitude();
    };
    constexpr float kGolden = 0.618034f;
    float low = 0, high = 1;
    // A segment without length skips the search; the midpoint below is then its single point.
    if ((b - a).SqrMagnitude() > 0) {
        float left = high - kGolden * (high - low), right = low + kGolden * (high - low);
        float atLeft = distanceAt(left), atRight = distanceAt(right);
        for (int step = 0; step < 40; ++step) {
            if (atLeft <= atRight) {
                // The least lies left of the right sample, so that sample becomes the new end. The
                // old left sample is reused, which leaves one new distance to compute per step; it
                // must be copied before left is overwritten.
                high = right;
                right = left, atRight = atLeft;
                left = high - kGolden * (high - low);
                atLeft = distanceAt(left);
            } else {
                low = left;
                left = right, atLeft = atRight;
                right = low + kGolden * (high - low);
                atRight = distanceAt(right);
            }
        }
    }
    onSegment = Vector3::Lerp(a, b, (low + high) * 0.5f);
    onSolid = NearestOnSolid(shape, onSegment);
    return (onSegment - onSolid).Magnitude() - radius;
}

bool SettleCapsuleOnSurface(const Collider& collider, Vector3 a, Vector3 b, Vector3 direction, float radius,
                            float length, RaycastHit& hit) {
    SolidShape shape;
    if (!SolidShapeOf(collider, shape)) return false;
    // Newton's steps on the gap along the cast, from its start. Between two convex solids the
    // gap is convex along a straight move, so the steps never pass the contact: one lands on
    // a face, a few on a rounded part.
    float t = 0, gap = 0;
    Vector3 onSegment, onSolid, outward;
    for (int step = 0; step < 24; ++step) {
        const Vector3 moved = direction * t;
        gap = SegmentGap(shape, a + moved, b + moved, radius, onSegment, onSolid);
        if (step == 0 && gap <= 0) return false;  // it starts in the solid: the cast's own answer stands
        outward = (onSegment - onSolid).Normalized();
        if (outward.SqrMagnitude() == 0) return false;
        // Contact is reached, and the points and normal from this pass already belong to this t.
        if (gap <= 0) break;
        float slope = Vector3::Dot(outward, direction);
        if (slope > -1e-4f) return false;  // grazing or leaving
        float next = t - gap / slope;
        // No lower bound is needed: with a positive gap and a negative slope t only grows.
        if (!(next <= length)) return false;
        if (next == t) break;
        t = next;
    }
    if (std::fabs(gap) > 1e-3f) return false;
    hit.distance = t;
    hit.point = onSolid;
    hit.normal = outward;
    return true;
}

}  // namespace mavo

/*
 * Does the vector, rotation, colour, box and matrix arithmetic in a left-handed space, taking and
 * returning angles in degrees. Rotations are quaternions ordered x, y, z, w, while glm's
 * constructor takes w first, so each crossing reorders them. Matrices are copied into glm for
 * products, inverses and projections and copied back. No state is kept between calls: Encapsulate
 * changes its own box, TryParseHex fills its out argument, and the rest return new values.
 */
#include "platform/runtime/maths.h"

#include <cstring>
#define GLM_FORCE_LEFT_HANDED
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace mavo {

namespace {
// Copies the floats as they lie, so m.m must keep glm's column-major order: m[0] to m[2] begin the
// first column and m[12] to m[14] hold the translation.
glm::mat4 ToGlm(const Matrix4x4& m) {
    glm::mat4 g;
    std::memcpy(&g[0][0], m.m, sizeof(m.m));
    return g;
}
Matrix4x4 FromGlm(const glm::mat4& g) {
    Matrix4x4 m;
    std::memcpy(m.m, &g[0][0], sizeof(m.m));
    return m;
}
float WrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // Adding 360 to a tiny negative such as -0.000001 rounds to exactly 360, which must become 0
    // to keep the result below 360.
    if (d >= 360.0f) d = 0;
    return d;
}
}  // namespace

// The limits are tested before the cast because casting NaN or an out-of-range double to an
// integer is undefined. Fractions drop towards zero: -2.7 gives -2.
int32_t Mathf::SaturateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(value);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.Magnitude();
    // Returning target itself makes the last step land exactly. A negative maxDelta steps away
    // from the target, and then the zero test is what prevents a division by zero.
    if (m <= maxDelta || m == 0) return target;
    return current + d / m * maxDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) return 0;
    // Rounding can push the cosine of parallel vectors just past 1, where acos would give NaN.
    float c = Mathf::Clamp(Dot(from, to) / denominator, -1, 1);
    return std::acos(c) * Mathf::Rad2Deg;
}

// Dividing by the squared length lets normal have any length: (3, 4, 0) on (2, 0, 0) gives 6 / 4 =
// 1.5 times the normal, so (3, 0, 0).
Vector3 Vector3::Project(Vector3 v, Vector3 normal) {
    float sqr = Dot(normal, normal);
    if (sqr < Mathf::Epsilon) return {};
    return normal * (Dot(v, normal) / sqr);
}

// The product a * b turns by b first and then by a.
Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// A shortened form of q * v * inverse(q) that holds only for a unit q. A quarter turn about y
// takes (0, 0, 1) to (1, 0, 0).
Vector3 operator*(Quaternion q, Vector3 v) {
    Vector3 u{q.x, q.y, q.z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// Rolls about z first, then pitches about x, then yaws about y. EulerAngles takes the angles apart
// in this same order, so the two must change together.
Quaternion Quaternion::Euler(float x, float y, float z) {
    return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) * AngleAxis(z, Vector3::forward());
}

Quaternion Quaternion::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::EulerAngles() const {
    Quaternion q = Normalized();
    // Rotation matrix entries of R = Ry * Rx * Rz.
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float m20 = 2 * (q.x * q.z - q.w * q.y);
    float sinPitch = Mathf::Clamp(-m12, -1, 1);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    // Within about a quarter of a degree of straight up or down, yaw and roll turn about the same
    // axis and cannot be told apart, so yaw takes the whole turn.
    if (std::fabs(sinPitch) > 0.99999f) {
        yaw = std::atan2(-m20, m00);
        roll = 0;
    } else {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    }
    return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg), WrapDegrees(roll * Mathf::Rad2Deg)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0) return identity();
    Vector3 r = Vector3::Cross(up, f);
    // Looking along the up hint leaves no right-hand side to keep: take the shortest turn
    // from forward, so that looking straight up or down only pitches.
    if (r.SqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
    r = r.Normalized();
    // The up hint need not be perpendicular to forward; this rebuilt up is, as quat_cast needs a
    // matrix of unit columns at right angles.
    Vector3 u = Vector3::Cross(f, r);
    glm::mat3 m(glm::vec3(r.x, r.y, r.z), glm::vec3(u.x, u.y, u.z), glm::vec3(f.x, f.y, f.z));
    glm::quat g = glm::quat_cast(m);
    return Quaternion(g.x, g.y, g.z, g.w).Normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    float d = Vector3::Dot(a, b);
    if (d > 0.999999f) return identity();
    // Opposite directions have a zero cross product and so no axis of their own: any perpendicular
    // one serves, built from right, or from up when a lies along right.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // Adding 1 to the cosine yields the half angle without trigonometry: at 90 degrees the cross
    // product has length 1 and w is 1, which normalise to 0.707 each.
    return Quaternion(c.x, c.y, c.z, 1 + d).Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    glm::quat g = glm::slerp(glm::quat(a.w, a.x, a.y, a.z), glm::quat(b.w, b.x, b.y, b.z), t);
    return Quaternion(g.x, g.y, g.z, g.w).Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // Both q and -q are the same rotation; flipping b makes the blend take the shorter way.
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t)
        .Normalized();
}

// The absolute value treats q and -q as equal, so the result stays within 0 to 180. Differences
// below about 0.16 degrees read as 0, which makes RotateTowards finish on its target.
float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0) return to;
    // With 90 degrees to go and maxDegrees 30, t is 1/3. Slerp clamps a negative t to 0, so a
    // negative limit stays at from.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

// Accepts six or eight hex digits after an optional '#', and leaves out untouched on failure.
// Without alpha digits the colour is opaque: "#FF8000" gives 1, 128 / 255, 0, 1.
bool Color::TryParseHex(const char* text, Color& out) {
    if (!text) return false;
    if (*text == '#') ++text;
    size_t n = std::strlen(text);
    if (n != 6 && n != 8) return false;
    unsigned values[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        unsigned v = 0;
        for (int k = 0; k < 2; ++k) {
            char c = text[i * 2 + k];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= c - '0';
            else if (c >= 'a' && c <= 'f') v |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') v |= c - 'A' + 10;
            else return false;
        }
        values[i] = v;
    }
    out = {values[0] / 255.0f, values[1] / 255.0f, values[2] / 255.0f, values[3] / 255.0f};
    return true;
}

// A box spanning -1 to 1 on an axis, given a point at 5, spans -1 to 5: center 2, extents 3.
void Bounds::Encapsulate(Vector3 p) {
    Vector3 lo = Vector3::Min(min(), p), hi = Vector3::Max(max(), p);
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}
void Bounds::Encapsulate(const Bounds& b) {
    Encapsulate(b.min());
    Encapsulate(b.max());
}
bool Bounds::Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}
// Boxes that only touch count as intersecting, just as Contains accepts points on a face.
bool Bounds::Intersects(const Bounds& b) const {
    Vector3 a0 = min(), a1 = max(), b0 = b.min(), b1 = b.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) { return FromGlm(glm::translate(glm::mat4(1), glm::vec3(t.x, t.y, t.z))); }
Matrix4x4 Matrix4x4::Scale(Vector3 s) { return FromGlm(glm::scale(glm::mat4(1), glm::vec3(s.x, s.y, s.z))); }
Matrix4x4 Matrix4x4::Rotate(Quaternion r) { return FromGlm(glm::mat4_cast(glm::quat(r.w, r.x, r.y, r.z))); }
// Read from the right: a point is scaled, then rotated, then moved.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) { return Translate(t) * Rotate(r) * Scale(s); }
// The fov is the vertical angle; depth maps to -1 at n and 1 at f, as in Ortho.
Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float n, float f) {
    return FromGlm(glm::perspectiveLH_NO(fov * Mathf::Deg2Rad, aspect, n, f));
}
Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
    return FromGlm(glm::orthoLH_NO(l, r, b, t, n, f));
}
Matrix4x4 Matrix4x4::LookAt(Vector3 eye, Vector3 target, Vector3 up) {
    return FromGlm(glm::lookAtLH(glm::vec3(eye.x, eye.y, eye.z), glm::vec3(target.x, target.y, target.z),
                                 glm::vec3(up.x, up.y, up.z)));
}
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) { return FromGlm(ToGlm(a) * ToGlm(b)); }
// Compares bits, so 0 and -0 differ.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(a.m, b.m, sizeof(a.m)) == 0; }
Vector4 Matrix4x4::operator*(Vector4 v) const {
    glm::vec4 r = ToGlm(*this) * glm::vec4(v.x, v.y, v.z, v.w);
    return {r.x, r.y, r.z, r.w};
}
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4(p.x, p.y, p.z, 1);
    // Projections need this division; a w of 0 leaves the point undivided.
    float w = r.w != 0 ? r.w : 1;
    return {r.x / w, r.y / w, r.z / w};
}
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    Vector4 r = *this * Vector4(p.x, p.y, p.z, 1);
    return {r.x, r.y, r.z};
}
// With w 0 the translation drops out, as suits directions.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    Vector4 r = *this * Vector4(v.x, v.y, v.z, 0);
    return {r.x, r.y, r.z};
}
Matrix4x4 Matrix4x4::Inverse() const { return FromGlm(glm::inverse(ToGlm(*this))); }
Matrix4x4 Matrix4x4::Transpose() const { return FromGlm(glm::transpose(ToGlm(*this))); }
// Column lengths are never negative, so a scale of -2 reads as 2.
Vector3 Matrix4x4::LossyScale() const {
    return {Vector3(m[0], m[1], m[2]).Magnitude(), Vector3(m[4], m[5], m[6]).Magnitude(),
            Vector3(m[8], m[9], m[10]).Magnitude()};
}
Quaternion Matrix4x4::Rotation() const {
    Vector3 s = LossyScale();
    // A column flattened to zero is divided by 1, which keeps NaN out of the matrix.
    auto safe = [](float v) { return v > 1e-12f ? v : 1.0f; };
    glm::mat3 r(glm::vec3(m[0], m[1], m[2]) / safe(s.x), glm::vec3(m[4], m[5], m[6]) / safe(s.y),
                glm::vec3(m[8], m[9], m[10]) / safe(s.z));
    glm::quat g = glm::quat_cast(r);
    return Quaternion(g.x, g.y, g.z, g.w).Normalized();
}

}  // namespace mavo

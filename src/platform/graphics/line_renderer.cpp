/*
 * Turns points into flat strips of triangles that face the camera, for lines and for trails.
 * PrepareFrame must run first: it works out the world points and the bounds, and AddDraws then
 * hands those points to BuildRibbon with the camera. The strip is rebuilt on each AddDraws call,
 * since its sideways direction depends on the view. One mesh and a few scratch vectors are reused
 * for this.
 */
#include "platform/graphics/line_renderer.h"

#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/default_materials.h"

namespace mavo {

void RibbonRenderer::OnCreate() {
    shadowCastingMode = ShadowCastingMode::Off;
    if (!sharedMaterial()) SetSharedMaterial(&DefaultLineMaterial());
    mesh_ = Make<Mesh>();
    mesh_->SetName("ribbon");
    mesh_->MarkDynamic();
}

// Half the padding lands on either side, because it is added to the size: a width of 0.1 grows the
// box by 0.05 each way, as far as the strip's edge lies from its centre line.
void RibbonRenderer::UpdateBounds(const std::vector<Vector3>& points) {
    if (points.empty()) {
        ribbonBounds_ = Bounds();
        return;
    }
    Vector3 lo = points[0], hi = points[0];
    for (const auto& p : points) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    float pad = std::max(startWidth, endWidth) * widthMultiplier;
    ribbonBounds_ = Bounds((lo + hi) * 0.5f, hi - lo + Vector3(pad, pad, pad));
}

// Expects world-space points. Fewer than two give no segment, so nothing is drawn, and the early
// return also keeps n - 1 from being zero in the division for t.
void RibbonRenderer::BuildRibbon(const Camera& camera, const std::vector<Vector3>& points,
                                 const std::vector<float>& widths, const std::vector<Color>& colors,
                                 bool loop, DrawList& list) {
    const size_t n = points.size();
    if (n < 2) return;
    vertices_.clear();
    vertexColors_.clear();
    uvs_.clear();
    indices_.clear();
    const Vector3 eye = camera.transform().position();
    const Vector3 forward = camera.transform().forward();
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n - 1);
        const Vector3& p = points[i];
        // An inner point takes its direction from both neighbours, which smooths the corner. The
        // ends of an open line use themselves as the missing neighbour; a loop wraps round to the
        // other end.
        Vector3 prev = i > 0 ? points[i - 1] : (loop ? points[n - 1] : p);
        Vector3 next = i + 1 < n ? points[i + 1] : (loop ? points[0] : p);
        Vector3 tangent = (next - prev).Normalized();
        // All view rays of an orthographic camera are parallel, so its forward serves for every
        // point; in perspective the ray from the eye differs per point.
        Vector3 view = camera.orthographic ? forward : (p - eye).Normalized();
        Vector3 side = Vector3::Cross(tangent, view).Normalized();
        // The choice is made per point: a list shorter than the points covers the first ones, and
        // the rest blend from start to end by t.
        float width =
            (i < widths.size() ? widths[i] : startWidth + (endWidth - startWidth) * t) * widthMultiplier;
        Color c = i < colors.size() ? colors[i] : Color::Lerp(startColor, endColor, t);
        vertices_.push_back(p - side * (width * 0.5f));
        vertices_.push_back(p + side * (width * 0.5f));
        vertexColors_.push_back(c);
        vertexColors_.push_back(c);
        uvs_.emplace_back(t, 0.0f);
        uvs_.emplace_back(t, 1.0f);
    }
    size_t segments = loop ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        // Point i owns vertices 2i and 2i + 1. Segment 0 gives 0, 1, 3 and 0, 3, 2; in a loop of
        // three points the last segment has a = 4 and b = 0, which closes the strip.
        auto a = static_cast<uint32_t>(2 * i);
        auto b = static_cast<uint32_t>(2 * ((i + 1) % n));
        indices_.insert(indices_.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    mesh_->EditVertices().assign(vertices_.begin(), vertices_.end());
    mesh_->EditColors().assign(vertexColors_.begin(), vertexColors_.end());
    mesh_->EditUVs().assign(uvs_.begin(), uvs_.end());
    // With no normals in the mesh, Mesh::Bind fills in (0, 0, -1) for each vertex.
    mesh_->EditNormals().clear();
    mesh_->EditIndices(0).assign(indices_.begin(), indices_.end());
    mesh_->EndEdit();
    AddMeshDraws(*mesh_, Matrix4x4::identity(), list, camera);
}

// --- LineRenderer ------------------------------------------------------------------------

void LineRenderer::SetPositionCount(int count) {
    // A line of more points than this is junk, not a line to draw.
    constexpr int kMaxPositions = 1 << 20;
    if (count < 0 || count > kMaxPositions)
        throw ArgumentError("positionCount " + std::to_string(count) + " is not within 0 to " + std::to_string(kMaxPositions));
    // Growing keeps the points already set; shrinking drops those at the end.
    positions_.resize(static_cast<size_t>(count));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || static_cast<size_t>(index) >= positions_.size()) {
        throw ArgumentError(
            fmt::format("line position {} out of range (count {})", index, positions_.size()));
    }
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= positions_.size()) {
        throw ArgumentError(
            fmt::format("line position {} out of range (count {})", index, positions_.size()));
    }
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::vector<Vector3> positions) {
    positions_ = std::move(positions);
}

// Copies the points even when they are already in world space, so that AddDraws reads the same
// array in both cases.
void LineRenderer::PrepareFrame() {
    world_.resize(positions_.size());
    const Matrix4x4& m = transform().localToWorldMatrix();
    for (size_t i = 0; i < positions_.size(); ++i) {
        world_[i] = useWorldSpace ? positions_[i] : m.MultiplyPoint3x4(positions_[i]);
    }
    UpdateBounds(world_);
}

void LineRenderer::AddDraws(const Camera& camera, DrawList& list) {
    BuildRibbon(camera, world_, widths_, colors_, loop, list);
}

// --- TrailRenderer -----------------------------------------------------------------------

void TrailRenderer::PrepareFrame() {
    clock_ += Time::deltaTime();
    // Ages are measured on the trail's own clock, the sum of frame times: with time = 1, a point
    // born at 2.0 goes once the clock passes 3.0.
    std::erase_if(points_, [&](const Point& p) { return clock_ - p.born > time; });
    Vector3 here = transform().position();
    // The empty test must come first, as back() needs an element. After that a point is recorded
    // only when the object has moved at least minVertexDistance from the last one.
    if (emitting &&
        (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)) {
        points_.push_back({here, clock_});
    }
    positions_.clear();
    colors_.clear();
    widths_.clear();
    // Oldest first, so the strip runs from the tail (end values) to the head (start values);
    // the head follows the object between recorded points.
    auto add = [&](Vector3 at, float born) {
        // Age runs from 0 when born to 1 at the end of life. With time = 2, a point 0.5 seconds
        // old has age 0.25, so a width going from 0.1 to 0 stands at 0.075 there. A time of zero
        // would divide by zero, hence the fixed 1.
        float age = time > 0 ? Mathf::Clamp01((clock_ - born) / time) : 1.0f;
        positions_.push_back(at);
        colors_.push_back(Color::Lerp(startColor, endColor, age));
        widths_.push_back(startWidth + (endWidth - startWidth) * age);
    };
    for (const Point& p : points_) add(p.position, p.born);
    // This extra head goes into the drawn arrays only, not into points_, so it is neither counted
    // nor aged. It is skipped when the object still stands on the last recorded point.
    if (emitting && !points_.empty() && !(points_.back().position == here)) add(here, clock_);
    UpdateBounds(positions_);
}

void TrailRenderer::AddDraws(const Camera& camera, DrawList& list) {
    BuildRibbon(camera, positions_, widths_, colors_, false, list);
}

}  // namespace mavo

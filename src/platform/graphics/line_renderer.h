#pragma once
// Lines and trails: ribbons through points that turn their face to the camera. A line has
// per-point positions and, optionally, per-point widths and colours; a trail records where
// its object has been and lets the points fade out after `time` seconds.

#include <vector>

#include "platform/graphics/renderer.h"

namespace mavo {

/// The camera-facing strip through points; shared by lines and trails.
class RibbonRenderer : public Renderer {
public:
    void OnCreate() override;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    float widthMultiplier = 1.0f;

protected:
    Bounds LocalBounds() const override { return ribbonBounds_; }
    bool worldSpaceGeometry() const override { return true; }
    /// Builds the strip from world points; widths and colours empty mean start to end.
    void BuildRibbon(const Camera& camera, const std::vector<Vector3>& points,
                     const std::vector<float>& widths, const std::vector<Color>& colors, bool loop,
                     DrawList& list);
    void UpdateBounds(const std::vector<Vector3>& points);
    Bounds ribbonBounds_;
    Ref<Mesh> mesh_;

private:
    std::vector<Vector3> vertices_;
    std::vector<Color> vertexColors_;
    std::vector<Vector2> uvs_;
    std::vector<uint32_t> indices_;
};

class LineRenderer final : public RibbonRenderer {
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions);
    const std::vector<Vector3>& positions() const { return positions_; }
    /// Per-point widths and colours; empty (the default) runs from start to end values.
    void SetWidths(std::vector<float> widths) { widths_ = std::move(widths); }
    void SetColors(std::vector<Color> colors) { colors_ = std::move(colors); }
    bool useWorldSpace = true;
    bool loop = false;

protected:
    void PrepareFrame() override;
    void AddDraws(const Camera& camera, DrawList& list) override;

private:
    std::vector<Vector3> positions_;
    std::vector<Vector3> world_;
    std::vector<float> widths_;
    std::vector<Color> colors_;
};

class TrailRenderer final : public RibbonRenderer {
public:
    /// Seconds a point lives.
    float time = 1.0f;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    bool autodestruct = false;
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const { return points_.at(static_cast<size_t>(index)).position; }
    void Clear() { points_.clear(); }

protected:
    void PrepareFrame() override;
    void AddDraws(const Camera& camera, DrawList& list) override;

private:
    struct Point {
        Vector3 position;
        float born;
    };
    std::vector<Point> points_;
    std::vector<Vector3> positions_;
    std::vector<Color> colors_;
    std::vector<float> widths_;
    float clock_ = 0;
};

}  // namespace mavo

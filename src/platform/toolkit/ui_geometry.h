#pragma once
// A widget's geometry: quads in the widget's own space, and the same vertices moved into
// its panel's space. Buffers keep their capacity, so refilling an unchanged-size widget
// allocates nothing.

#include <vector>

#include "platform/runtime/maths.h"

namespace mavo {

class UIDrawCall;

struct UIGeometry {
    std::vector<Vector3> verts;  // four per quad, counter-clockwise from bottom left
    std::vector<Vector2> uvs;
    std::vector<Color> cols;
    std::vector<Vector3> rtpVerts;  // `verts` in the panel's space

    bool hasVertices() const { return !verts.empty(); }
    void Clear() {
        verts.clear();
        uvs.clear();
        cols.clear();
        rtpVerts.clear();
    }
    void ApplyTransform(const Matrix4x4& widgetToPanel) {
        rtpVerts.resize(verts.size());
        for (size_t i = 0; i < verts.size(); ++i) rtpVerts[i] = widgetToPanel.MultiplyPoint3x4(verts[i]);
    }
    /// Appends one quad.
    void AddQuad(Vector2 v0, Vector2 v1, Vector2 uv0, Vector2 uv1, Color c) {
        verts.push_back({v0.x, v0.y, 0});
        verts.push_back({v0.x, v1.y, 0});
        verts.push_back({v1.x, v1.y, 0});
        verts.push_back({v1.x, v0.y, 0});
        uvs.push_back({uv0.x, uv0.y});
        uvs.push_back({uv0.x, uv1.y});
        uvs.push_back({uv1.x, uv1.y});
        uvs.push_back({uv1.x, uv0.y});
        for (int i = 0; i < 4; ++i) cols.push_back(c);
    }
};

}  // namespace mavo

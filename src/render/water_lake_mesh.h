#pragma once
// `WaterLakeMesh`: a flat grid of `row_num` x `lin_num` vertices (2 to 1000 a side) whose
// vertex colours carry a fixed pattern the water shader reads as wave phases.

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"

namespace mavo {

class MeshFilter;

/// A vertex colour as 8-bit red, green, blue and alpha.
struct VertexColor32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const VertexColor32&, const VertexColor32&) = default;
};

class WaterLakeMesh final : public Behaviour {
public:
    static constexpr int kMinSide = 2;
    static constexpr int kMaxSide = 1000;

    void OnStart() override;
    void CreateMesh();

    int row_num = 2;
    int lin_num = 2;
    float size_x = 1;
    float size_y = 1;
    Handle<MeshFilter> meshFilter;
    std::vector<uint8_t> bytes;
    std::vector<Vector3> verts;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<VertexColor32> colors;
    std::vector<uint32_t> indexs;
};

}  // namespace mavo

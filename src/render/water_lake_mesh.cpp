/*
 * Builds a flat grid mesh once at start and hands it to a mesh filter. OnStart first brings the
 * side lengths into range and fills the phase table, because CreateMesh divides by side minus one
 * and indexes twelve table entries. The vertex arrays stay in the component as the source from
 * which the mesh is filled.
 */
#include "render/water_lake_mesh.h"

#include <algorithm>

#include "platform/engine/scene_object.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/renderer.h"

namespace mavo {

void WaterLakeMesh::OnStart() {
    // At least two vertices a side keep R - 1 and L - 1 above zero in the divisions below.
    row_num = std::clamp(row_num, kMinSide, kMaxSide);
    lin_num = std::clamp(lin_num, kMinSide, kMaxSide);
    // Wave phases by row and column; the water shader reads them from the vertex colours.
    bytes = {51, 238, 68, 221, 85, 204, 102, 221, 119, 187, 136, 170};
    if (!meshFilter) meshFilter = sceneObject().GetComponent<MeshFilter>();
    CreateMesh();
}

void WaterLakeMesh::CreateMesh() {
    const int R = row_num, L = lin_num;
    const size_t count = static_cast<size_t>(R) * static_cast<size_t>(L);
    verts.assign(count, {});
    normals.assign(count, {0, 0, 1});
    uvs.assign(count, {});
    colors.assign(count, {});
    for (int i = 0; i < L; ++i) {
        for (int j = 0; j < R; ++j) {
            // Vertices lie row after row: with R = 3, row 1 and column 2 give index 5.
            size_t n = static_cast<size_t>(i) * static_cast<size_t>(R) + static_cast<size_t>(j);
            float u = static_cast<float>(j) / static_cast<float>(R - 1);
            float v = static_cast<float>(i) / static_cast<float>(L - 1);
            verts[n] = {size_x * u, size_y * v, 0};
            uvs[n] = {u, v};
            // The table repeats every 12 rows and columns; red and blue carry the row's phase,
            // green the column's.
            uint8_t line = bytes[static_cast<size_t>(i % 12)];
            colors[n] = {line, bytes[static_cast<size_t>(j % 12)], line, 255};
        }
    }
    // Six indices for each cell; a 3 x 2 grid has 2 cells and 12 indices.
    indexs.assign(static_cast<size_t>(6) * static_cast<size_t>(R - 1) * static_cast<size_t>(L - 1), 0);
    for (int i = 0; i + 1 < L; ++i) {
        for (int j = 0; j + 1 < R; ++j) {
            uint32_t b = static_cast<uint32_t>(i * R + j);
            uint32_t r = static_cast<uint32_t>(R);
            size_t slot = (static_cast<size_t>(i) * static_cast<size_t>(R - 1) + static_cast<size_t>(j)) * 6;
            // Two triangles share the diagonal from b to b + r + 1. With R = 3, the first cell
            // gives 0, 4, 1 and 0, 3, 4.
            const uint32_t quad[6] = {b, b + r + 1, b + 1, b, b + r, b + r + 1};
            std::copy(std::begin(quad), std::end(quad), indexs.begin() + static_cast<std::ptrdiff_t>(slot));
        }
    }
    auto mesh = Make<Mesh>();
    mesh->SetName("WaterLakeMesh");
    mesh->SetVertices(verts);
    mesh->SetTriangles(indexs);
    mesh->SetUVs(uvs);
    mesh->SetNormals(normals);
    std::vector<Color> floats(count);
    for (size_t n = 0; n < count; ++n) {
        const VertexColor32& c = colors[n];
        floats[n] = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    }
    mesh->SetColors(std::move(floats));
    // Without a filter the mesh is built but shown nowhere.
    if (MeshFilter* filter = meshFilter.Get()) filter->SetSharedMesh(mesh);
}

}  // namespace mavo

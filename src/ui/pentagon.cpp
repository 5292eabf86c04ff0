/*
 * Recomputes the chart on each UpdatePentagon call: the rates scale the axes into vec3List,
 * BuildFill and BuildOutline turn the points into two new meshes, and UpdateDepth aligns the
 * render queues. Slot 0 of vec3List is the centre, and slots 1 to 5 of both lists are the axis
 * points. OnStart gives the fill its material, without which UpdateDepth does nothing.
 */
#include "ui/pentagon.h"

#include <cmath>

#include "assets/shader_manager.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/renderer.h"
#include "ui/ui_tools.h"

namespace mavo {

namespace {

// The five axes at full length, clockwise from the top.
constexpr Vector2 kAxes[5] = {{0, 58}, {-57, 15}, {-35, -55}, {35, -55}, {57, 15}};

Vector2 Flat(Vector3 v) { return {v.x, v.y}; }

// Coinciding points yield a zero vector instead of a division by almost zero; Intersect then sees
// a zero cross product and returns its first point.
Vector2 UnitOrZero(Vector2 d) {
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    return length < 0.00001f ? Vector2() : Vector2(d.x / length, d.y / length);
}

// A quarter turn clockwise: (1, 0) becomes (0, -1).
Vector2 Normal(Vector2 d) { return {d.y, -d.x}; }

// Where the lines through a (along da) and b (along db) meet; a itself for parallel lines.
Vector2 Intersect(Vector2 a, Vector2 da, Vector2 b, Vector2 db) {
    const float cross = da.x * db.y - da.y * db.x;
    if (std::fabs(cross) < 1e-8f) return a;
    // For a = (0, 0), da = (1, 0), b = (3, -2), db = (0, 1), cross is 1 and t is 3, so the lines
    // meet at (3, 0).
    const float t = ((b.x - a.x) * db.y - (b.y - a.y) * db.x) / cross;
    return {a.x + da.x * t, a.y + da.y * t};
}

MeshFilter& MeshOf(SceneObject& object) { return UITools::GetOrCreateComponent<MeshFilter>(object); }

}  // namespace

void Pentagon::OnStart() {
    Ref<Shader> shader = ShaderManager::instance().LoadShader("UI/PentagonColor", "PentagonColor");
    MeshRenderer* fill = m_meshRenderer.Get();
    if (!fill || !shader) return;
    Ref<Material> material = Material::Create(shader.Get());
    material->SetColor("_MainColor", mainColor);
    fill->SetSharedMaterials({material});
}

void Pentagon::UpdatePentagon() {
    // Pointers, because each call lowers the members themselves by 0.005. A rate of 0.5 is drawn
    // as 0.495, which puts the first point at (0, 28.71).
    float* rates[5] = {&rate1, &rate2, &rate3, &rate4, &rate5};
    vec3List[0] = Vector3(0, 2.7f, 0);
    for (int k = 0; k < 5; ++k) {
        *rates[k] -= 0.005f;
        // The floor applies to the drawn value only; the member may fall below zero.
        const float rate = *rates[k] <= 0 ? 0.005f : *rates[k];
        Vector3 point(kAxes[k].x * rate, kAxes[k].y * rate, 0);
        if (point.x == 0 && point.y == 0) point = Vector3(1, 1, 1);
        vec3List[static_cast<size_t>(k + 1)] = point;
    }
    BuildFill();
    BuildOutline();
    // Runs last, because BuildOutline may just have replaced the outline's material and with it
    // the queue set earlier.
    UpdateDepth();
}

void Pentagon::BuildFill() {
    auto mesh = Make<Mesh>();
    mesh->SetVertices(std::vector<Vector3>(vec3List.begin(), vec3List.end()));
    mesh->SetUVs({{0, 0}, {1, 0}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    // A fan of five triangles around vertex 0; the last one joins point 5 back to point 1.
    mesh->SetTriangles({0, 2, 1, 0, 3, 2, 0, 4, 3, 0, 5, 4, 0, 1, 5});
    MeshOf(sceneObject()).SetSharedMesh(mesh);
}

void Pentagon::BuildOutline() {
    SceneObject* outline = obj.Get();
    if (!outline) return;
    // Each corner: the edges from the previous and the next axis point, both pushed outwards
    // by the outline's width, meet there.
    for (int k = 1; k <= 5; ++k) {
        const Vector2 at = Flat(vec3List[k]);
        const Vector2 prev = Flat(vec3List[k == 1 ? 5 : k - 1]), next = Flat(vec3List[k == 5 ? 1 : k + 1]);
        const Vector2 din = UnitOrZero(at - prev), dout = UnitOrZero(at - next);
        const Vector2 inPoint = prev + Normal(din) * outLineSize;
        // dout runs against the direction of din, so its normal is subtracted to push to the same
        // side.
        const Vector2 outPoint = next - Normal(dout) * outLineSize;
        const Vector2 corner = Intersect(inPoint, din, outPoint, dout);
        vec3OutLineList[static_cast<size_t>(k)] = Vector3(corner.x, corner.y, 0);
    }
    Vector3 q[10];
    for (int k = 0; k < 5; ++k) {
        // Inner points take 0 to 4 and outer ones 5 to 9, so i and i + 5 share an axis.
        q[k] = vec3List[static_cast<size_t>(k + 1)];
        q[k + 5] = vec3OutLineList[static_cast<size_t>(k + 1)];
    }
    const int quads[5][4] = {{0, 5, 9, 4}, {3, 4, 9, 8}, {2, 3, 8, 7}, {2, 7, 6, 1}, {0, 1, 6, 5}};
    const Vector2 uvA[4] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}}, uvB[4] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
    // Twenty vertices, not ten shared ones, since a corner can need different UVs in its two
    // quads.
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    for (int i = 0; i < 5; ++i) {
        // Quads 0 and 3 start with an inner and an outer corner, the others with two inner ones.
        // Separate tables keep u running along the band and v across it.
        const Vector2* uv = (i == 0 || i == 3) ? uvA : uvB;
        for (int j = 0; j < 4; ++j) {
            vertices.push_back(q[quads[i][j]]);
            uvs.push_back(uv[j]);
        }
    }
    auto mesh = Make<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(std::move(uvs));
    mesh->SetTriangles({0, 1, 3, 1, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 11, 9, 10, 11, 12, 13, 15, 13, 14, 15, 16, 17, 18,
                        18, 19, 16});
    MeshOf(*outline).SetSharedMesh(mesh);
    MeshRenderer& renderer = UITools::GetOrCreateComponent<MeshRenderer>(*outline);
    mr = &renderer;
    if (Ref<Shader> shader = ShaderManager::instance().LoadShader("Unlit/Transparent Colored", "TransparentColored")) {
        Ref<Material> material = Material::Create(shader.Get());
        if (texture) material->SetTexture("_MainTex", texture);
        material->SetFloat("_Brightness", 1.2f);
        renderer.SetSharedMaterials({material});
    }
}

void Pentagon::UpdateDepth() {
    MeshRenderer* fill = m_meshRenderer.Get();
    MeshRenderer* outline = mr.Get();
    if (!fill || !outline || !fill->sharedMaterial() || !outline->sharedMaterial()) return;
    const int fillQueue = fill->sharedMaterial()->renderQueue();
    // With the fill at 3000, an outline at 3010 stays and one at 3025 moves to 3010.
    if (std::abs(outline->sharedMaterial()->renderQueue() - fillQueue) > 10)
        outline->sharedMaterial()->SetRenderQueue(fillQueue + 10);
}

}  // namespace mavo

/*
 * Turns the box colliders on a scene's ground layer into one triangle soup in scene space and
 * bakes a navigation mesh from it. `BakeSceneNavigation` parses the scene and walks each root; the
 * walk carries the parent's matrix down and appends boxes to a shared `Ground`. JSON errors met on
 * the way are rethrown as `ContentError` with the file's name.
 */
#include "nav_baker.h"

#include <array>
#include <vector>

#include "platform/content/content_json.h"
#include "platform/physics/nav_mesh_bake.h"
#include "platform/runtime/maths.h"

namespace mavo::pack {

namespace {

using nlohmann::json;

// Every three indices make one triangle and count from the start of `vertices`, across all boxes.
struct Ground {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
};

// A missing value or one that is not an array of three gives the fallback, but three entries that
// are not numbers make the JSON library throw.
Vector3 VectorOf(const json& node, const char* key, Vector3 fallback) {
    auto it = node.find(key);
    if (it == node.end() || !it->is_array() || it->size() != 3) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// Four numbers are taken as a quaternion and three as Euler angles; an array of another length
// ends up as zero angles.
Quaternion RotationOf(const json& node) {
    auto it = node.find("rotation");
    if (it == node.end() || !it->is_array()) return Quaternion::identity();
    if (it->size() == 4)
        return Quaternion((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                          (*it)[3].get<float>());
    return Quaternion::Euler(VectorOf(node, "rotation", Vector3()));
}

// A box collider's eight corners in the scene, as twelve triangles.
void AddBox(const Matrix4x4& world, Vector3 center, Vector3 size, Ground& ground) {
    // Taken before the corners are added, so that a second box's indices start at 8. Bits 0, 1 and
    // 2 of a corner's number choose the positive side in x, y and z: corner 6 is (-0.5, 0.5, 0.5).
    const auto base = static_cast<uint32_t>(ground.vertices.size());
    for (int corner = 0; corner < 8; ++corner) {
        Vector3 local(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f);
        ground.vertices.push_back(
            world.MultiplyPoint3x4(center + Vector3(local.x * size.x, local.y * size.y, local.z * size.z)));
    }
    // Faces wound so that their normals point out of the box (the top one up).
    static constexpr std::array<uint32_t, 36> kFaces = {2, 6, 7, 2, 7, 3, 0, 1, 5, 0, 5, 4, 0, 4, 6, 0, 6, 2,
                                                        1, 3, 7, 1, 7, 5, 0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6};
    for (uint32_t index : kFaces) ground.indices.push_back(base + index);
}

// A node without a layer is on layer 0. The -1 for other names matches no ground layer, as the
// packer passes 0 to 31.
int LayerOf(const json& node, int groundLayer) {
    auto it = node.find("layer");
    if (it == node.end()) return 0;
    if (it->is_string()) return it->get<std::string>() == "Ground" ? groundLayer : -1;
    return it->is_number_integer() ? it->get<int>() : -1;
}

void Walk(const json& node, const Matrix4x4& parent, int groundLayer, Ground& ground, int depth) {
    // Roots are at depth 0; whatever lies below depth 64 is left out without an error.
    if (!node.is_object() || depth > 64) return;
    const Matrix4x4 world = parent * Matrix4x4::TRS(VectorOf(node, "position", Vector3()), RotationOf(node),
                                                    VectorOf(node, "scale", Vector3(1, 1, 1)));
    if (LayerOf(node, groundLayer) == groundLayer) {
        for (const json& component : node.value("components", json::array())) {
            if (!component.is_object() || component.value("type", "") != "Engine.BoxCollider") continue;
            const json fields = component.value("fields", json::object());
            AddBox(world, VectorOf(fields, "center", Vector3()), VectorOf(fields, "size", Vector3(1, 1, 1)),
                   ground);
        }
    }
    // Children are visited even when this node is off the ground layer, since each child's own
    // layer decides.
    for (const json& child : node.value("children", json::array()))
        Walk(child, world, groundLayer, ground, depth + 1);
}

}  // namespace

std::optional<Bytes> BakeSceneNavigation(const Bytes& scene, int groundLayer, const std::string& file) {
    json document = ReadContentJson(scene, file);
    if (!document.is_object()) throw ContentError(file + ": not a JSON object");
    Ground ground;
    try {
        for (const json& root : document.value("roots", json::array()))
            Walk(root, Matrix4x4::identity(), groundLayer, ground, 0);
    } catch (const json::exception& e) {
        throw ContentError(file + ": " + e.what());
    }
    // Without ground there is no mesh, and the packer then adds no ".navmesh" to the bundle.
    if (ground.indices.empty()) return std::nullopt;
    try {
        std::vector<uint8_t> baked = BakeNavMesh(ground.vertices, ground.indices);
        if (baked.empty()) return std::nullopt;
        return Bytes(baked.begin(), baked.end());
    } catch (const std::exception& e) {
        throw ContentError(file + ": the ground cannot be baked (" + std::string(e.what()) + ")");
    }
}

}  // namespace mavo::pack

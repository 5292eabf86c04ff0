#pragma once
// Models read from binary glTF (".glb"): meshes, materials, embedded pictures, skins, the
// node tree and animations, as plain data for the drawing and animation layers.
//
// Everything is converted to this system's left-handed space (the file's x axis is
// mirrored): positions, normals, node placements, bind poses and animation keys. Triangles
// are reordered so that they keep their front side. Texture coordinates are as in the file
// (origin at the picture's top-left, which is its first row of pixels).

#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/content/asset.h"
#include "platform/content/image_data.h"
#include "platform/runtime/maths.h"

namespace mavo {

/// A range of a mesh's indices drawn with one material.
struct ModelSubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
    int material = -1;
};

/// One glTF mesh: its primitives share one vertex list and become sub-meshes.
struct ModelMesh {
    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;           // empty when the file has none
    std::vector<Vector2> uvs;               // empty when the file has none
    std::vector<Color> colors;              // empty when the file has none
    std::vector<uint32_t> indices;          // triangles
    std::vector<std::array<uint16_t, 4>> joints;  // per vertex: indices into the skin's joints
    std::vector<Vector4> weights;                 // per vertex, matching `joints`
    std::vector<ModelSubMesh> subMeshes;
};

struct ModelMaterial {
    std::string name;
    Color baseColor{1, 1, 1, 1};
    int baseColorImage = -1;  // index into `images`
    float metallic = 1;
    float roughness = 1;
    bool doubleSided = false;
    std::string alphaMode = "OPAQUE";
    float alphaCutoff = 0.5f;
};

struct ModelSkin {
    std::string name;
    std::vector<int> joints;               // node indices
    std::vector<std::string> jointPaths;   // node paths from the model's root, matching `joints`
    std::vector<Matrix4x4> bindPoses;      // inverse bind matrices, matching `joints`
    int skeleton = -1;
};

struct ModelNode {
    std::string name;
    std::string path;  // names from the root down, joined by '/'
    int parent = -1;
    std::vector<int> children;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
    int mesh = -1;
    int skin = -1;
};

struct ModelChannel {
    enum class Target : uint8_t { Position, Rotation, Scale, Weights };
    enum class Interpolation : uint8_t { Linear, Step, CubicSpline };
    int node = -1;
    std::string nodePath;
    Target target = Target::Position;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<float> times;
    /// `components` numbers per key (three for cubic-spline keys: in-tangent, value, out-tangent).
    std::vector<float> values;
    int components = 3;
};

struct ModelAnimation {
    std::string name;
    float length = 0;
    std::vector<ModelChannel> channels;
};

class ModelData final : public Asset {
public:
    std::vector<ModelMesh> meshes;
    std::vector<ModelMaterial> materials;
    std::vector<Ref<ImageData>> images;
    std::vector<ModelSkin> skins;
    std::vector<ModelNode> nodes;
    std::vector<int> roots;
    std::vector<ModelAnimation> animations;

    /// Reads a ".glb" file; its buffers and pictures must be embedded. Throws `ContentError`
    /// naming the file and what is wrong.
    static Ref<Asset> Read(std::span<const uint8_t> bytes, AssetContext& context);
};

}  // namespace mavo

// Models read from binary glTF files made here: geometry mirrored into this system's space,
// the skin, the node tree and an animation; files that reach outside themselves are refused.

#include <nlohmann/json.hpp>

#include "content_fixture.h"
#include "platform/content/asset_bundle.h"
#include "platform/content/bundle_format.h"
#include "platform/content/model_data.h"
#include "platform/content/zip_archive.h"

namespace mavo::testing {
namespace {

using nlohmann::json;

// Writes a small binary glTF model byte by byte, loads it through a bundle and compares the result
// with numbers worked out by hand. TriangleGlb fills a binary buffer, describes it in JSON, lets
// the caller edit that JSON and joins both as chunks. BundleWith packs the bytes so that the tests
// go through the ordinary asset path. The loader mirrors the x axis, and most expected values
// follow from that. The failure cases reuse the same model with one edit each, or cut it short.
template <class T>
void Append(Bytes& out, std::initializer_list<T> values) {
    for (T v : values) {
        // The bytes are copied as they lie in memory. glTF is little-endian, so the host has to be
        // as well.
        const auto* p = reinterpret_cast<const uint8_t*>(&v);
        out.insert(out.end(), p, p + sizeof(T));
    }
}

// Padding to a multiple of four comes before the length is written, so the length includes it: 61
// bytes are stored as 64. The JSON chunk is padded with spaces, because zero bytes would not parse
// as JSON.
void AppendChunk(Bytes& out, uint32_t type, Bytes data, uint8_t pad) {
    while (data.size() % 4) data.push_back(pad);
    Append<uint32_t>(out, {static_cast<uint32_t>(data.size()), type});
    out.insert(out.end(), data.begin(), data.end());
}

// One skinned triangle under a root node, a bone with a placement, and a two-key animation.
Bytes TriangleGlb(const std::function<void(json&)>& edit = {}) {
    // The offsets noted beside each part must agree with the view table below. Adding a value to
    // one part moves every later one; the buffer ends at 156 + 48 = 204 bytes.
    Bytes bin;
    Append<float>(bin, {1, 0, 0, 0, 1, 0, 0, 0, 1});                                   // 0: positions
    Append<uint32_t>(bin, {0, 1, 2});                                                // 36: indices
    Append<float>(bin, {0, 2});                                                      // 48: key times
    Append<float>(bin, {1, 0, 0, 3, 0, 0});                                          // 56: key values
    Append<float>(bin, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -2, -3, 1});         // 80: inverse bind
    Append<uint8_t>(bin, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});                      // 144: joints
    Append<float>(bin, {1, 0, 0, 0, 0.5f, 0.5f, 0, 0, 1, 0, 0, 0});                  // 156: weights
    json views = json::array();
    // Views are numbered by their place in this list, and accessor n below reads view n, so both
    // lists must keep the same order.
    for (auto [offset, length] : {std::pair{0, 36}, {36, 12}, {48, 8}, {56, 24}, {80, 64}, {144, 12}, {156, 48}}) {
        views.push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", length}});
    }
    auto accessor = [](int view, int type, int count, const char* shape) {
        return json{{"bufferView", view}, {"componentType", type}, {"count", count}, {"type", shape}};
    };
    // A brace list made up only of name and value pairs becomes a JSON object, and any other
    // becomes an array. The extra pairs of braces are therefore needed for arrays that hold a
    // single object.
    json gltf = {
        {"asset", {{"version", "2.0"}}},
        {"buffers", {{{"byteLength", bin.size()}}}},
        {"bufferViews", views},
        {"accessors",
         {accessor(0, 5126, 3, "VEC3"), accessor(1, 5125, 3, "SCALAR"), accessor(2, 5126, 2, "SCALAR"), accessor(3, 5126, 2, "VEC3"),
          accessor(4, 5126, 1, "MAT4"), accessor(5, 5121, 3, "VEC4"), accessor(6, 5126, 3, "VEC4")}},
        {"meshes", {{{"name", "Tri"}, {"primitives", {{{"attributes", {{"POSITION", 0}, {"JOINTS_0", 5}, {"WEIGHTS_0", 6}}}, {"indices", 1}}}}}}},
        {"nodes",
         {{{"name", "Root"}, {"children", {1}}, {"mesh", 0}, {"skin", 0}},
          {{"name", "Bone"}, {"translation", {1, 2, 3}}, {"rotation", {0, 0.70710678, 0, 0.70710678}}}}},
        {"skins", {{{"joints", {1}}, {"inverseBindMatrices", 4}}}},
        {"animations",
         {{{"name", "Wave"},
           {"samplers", {{{"input", 2}, {"output", 3}}}},
           {"channels", {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "translation"}}}}}}}}},
        {"scenes", {{{"nodes", {0}}}}},
        {"scene", 0},
    };
    // The edit changes only the description. The binary part stays as it is, so an edit can make
    // the two disagree.
    if (edit) edit(gltf);
    std::string text = gltf.dump();
    Bytes chunks;
    AppendChunk(chunks, 0x4E4F534A, Bytes(text.begin(), text.end()), ' ');
    AppendChunk(chunks, 0x004E4942, bin, 0);
    Bytes glb;
    // The total length counts the 12 bytes of this header as well as both chunks.
    Append<uint32_t>(glb, {0x46546C67, 2, static_cast<uint32_t>(12 + chunks.size())});
    glb.insert(glb.end(), chunks.begin(), chunks.end());
    return glb;
}

Ref<AssetBundle> BundleWith(const Bytes& glb) {
    ZipWriter zip;
    zip.Add("models/tri.glb", glb);
    return AssetBundle::LoadFromMemory(bundle_format::Compose(zip.Finish()), "models.mavo3d");
}

TEST(ModelData, ReadsGeometrySkinNodesAndAnimationsMirrored) {
    auto model = BundleWith(TriangleGlb())->LoadAsset<ModelData>("tri");
    ASSERT_TRUE(model);
    ASSERT_EQ(model->meshes.size(), 1u);
    const ModelMesh& mesh = model->meshes[0];
    EXPECT_EQ(mesh.name, "Tri");
    // Only x changes sign: (1, 0, 0) becomes (-1, 0, 0). The other two corners have x = 0, and a
    // negative zero compares equal to it.
    EXPECT_EQ(mesh.positions, (std::vector<Vector3>{{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
    EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 2, 1})) << "the mirror turns the winding round";
    ASSERT_EQ(mesh.subMeshes.size(), 1u);
    EXPECT_EQ(mesh.subMeshes[0].indexCount, 3u);
    EXPECT_EQ(mesh.joints.size(), 3u);
    EXPECT_EQ(mesh.weights[1], (Vector4{0.5f, 0.5f, 0, 0}));
    // The source has no normals, and the loader leaves the list empty rather than making some up.
    EXPECT_TRUE(mesh.normals.empty());

    ASSERT_EQ(model->nodes.size(), 2u);
    EXPECT_EQ(model->roots, (std::vector<int>{0}));
    const ModelNode& bone = model->nodes[1];
    EXPECT_EQ(bone.path, "Root/Bone");
    EXPECT_EQ(bone.parent, 0);
    EXPECT_EQ(bone.position, (Vector3{-1, 2, 3}));
    // A mirror in x reverses a turn about y, so the bone's 90 degrees become -90: y changes sign
    // and w stays.
    EXPECT_NEAR(bone.rotation.y, -0.70710678f, 1e-6);
    EXPECT_NEAR(bone.rotation.w, 0.70710678f, 1e-6);

    ASSERT_EQ(model->skins.size(), 1u);
    EXPECT_EQ(model->skins[0].jointPaths, (std::vector<std::string>{"Root/Bone"}));
    // The file stores matrices by column, so the last four numbers, -1, -2, -3, 1, are the
    // translation. Mirroring turns x into 1 and leaves y at -2.
    EXPECT_FLOAT_EQ(model->skins[0].bindPoses[0](0, 3), 1);
    EXPECT_FLOAT_EQ(model->skins[0].bindPoses[0](1, 3), -2);

    ASSERT_EQ(model->animations.size(), 1u);
    const ModelAnimation& wave = model->animations[0];
    EXPECT_EQ(wave.name, "Wave");
    // The length is the time of the last key, 2.
    EXPECT_FLOAT_EQ(wave.length, 2);
    ASSERT_EQ(wave.channels.size(), 1u);
    EXPECT_EQ(wave.channels[0].nodePath, "Root/Bone");
    EXPECT_EQ(wave.channels[0].target, ModelChannel::Target::Position);
    // Keys for a position are mirrored like the node itself: x goes from 1 to -1 and from 3 to -3.
    EXPECT_EQ(wave.channels[0].values, (std::vector<float>{-1, 0, 0, -3, 0, 0}));
}

TEST(ModelData, ANodePlacedByAMatrixGetsTheSamePlacement) {
    auto model = BundleWith(TriangleGlb([](json& g) {
                     // Translation and rotation are removed first, so that the matrix alone gives
                     // the placement. It holds the same quarter turn about y, with 1, 2, 3 in its
                     // last column, and must come apart into the same values as before.
                     g["nodes"][1].erase("translation");
                     g["nodes"][1].erase("rotation");
                     g["nodes"][1]["matrix"] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 2, 3, 1};
                 }))->LoadAsset<ModelData>("tri");
    ASSERT_TRUE(model);
    const ModelNode& bone = model->nodes[1];
    EXPECT_EQ(bone.position, (Vector3{-1, 2, 3}));
    EXPECT_NEAR(bone.rotation.y, -0.70710678f, 1e-6);
    EXPECT_NEAR(bone.rotation.w, 0.70710678f, 1e-6);
    EXPECT_NEAR(bone.scale.x, 1, 1e-6);
}

TEST(ModelData, BadModelsAreNamedErrors) {
    // Each edit breaks one link. 1000 positions of 12 bytes need 12000 where the view has 36,
    // accessor 42 does not exist among the seven, and node 1 takes its own parent as a child. For
    // the outside file only the bundle and model names are looked for in the message.
    const std::pair<std::function<void(json&)>, const char*> cases[] = {
        {[](json& g) { g["accessors"][0]["count"] = 1000; }, "past the end"},
        {[](json& g) { g["buffers"][0]["uri"] = "../../secret.bin"; }, "models.mavo3d: models/tri.glb"},
        {[](json& g) { g["meshes"][0]["primitives"][0]["indices"] = 42; }, "indices"},
        {[](json& g) { g["nodes"][1]["children"] = {0}; }, "cycle"},
    };
    for (const auto& [edit, problem] : cases) {
        // The bundle around the model is intact and opens; the fault shows when the model is
        // loaded.
        auto bundle = BundleWith(TriangleGlb(edit));
        try {
            bundle->LoadAsset("tri");
            ADD_FAILURE() << problem;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(problem), std::string::npos) << e.what();
        }
    }
    Bytes truncated = TriangleGlb();
    // The header still states the full length while half the bytes are gone.
    truncated.resize(truncated.size() / 2);
    EXPECT_THROW(BundleWith(truncated)->LoadAsset("tri"), ContentError);
}

}  // namespace
}  // namespace mavo::testing

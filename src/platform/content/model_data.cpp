/*
 * Turns a binary glTF file into plain ModelData. The JSON depth is checked first, then tinygltf
 * parses the container with its file access replaced by refusing callbacks, and the parsed parts
 * are copied out one kind at a time. Numbers stored in accessors are fetched through GltfReader,
 * whose errors carry the file's path. Nodes must be read before skins and animations, because both
 * copy the node paths worked out there. The mirroring of x happens wherever a point, rotation,
 * matrix or key is copied, so a new kind of spatial data needs its own mirroring step.
 */
#include "platform/content/model_data.h"

#include <tiny_gltf.h>

#include <cmath>
#include <limits>

#include "platform/runtime/json.h"

namespace mavo {

namespace {

// Mirrors the file's x axis into this system's left-handed space.
Vector3 MirrorPoint(Vector3 v) { return {-v.x, v.y, v.z}; }
// Mirroring x keeps the x part of a rotation's axis but reverses turns about y and z, so only
// those two parts change sign. A quarter turn about y, (0, 0.71, 0, 0.71), becomes (0, -0.71, 0,
// 0.71).
Quaternion MirrorRotation(Quaternion q) { return {q.x, -q.y, -q.z, q.w}; }
// Applies the x mirror on both sides of the matrix. An entry changes sign when it lies in row 0 or
// in column 0 but not in both: (0, 3) flips, while (0, 0) is negated twice and stays. The rule is
// the same for a transposed matrix.
Matrix4x4 MirrorMatrix(const Matrix4x4& m) {
    Matrix4x4 out = m;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            if ((row == 0) != (column == 0)) out(row, column) = -m(row, column);
        }
    }
    return out;
}

// Typed access to the model's accessors. Floats and Integers look up the accessor, compare its
// component count with what the caller expects, and let Walk hand them a pointer to each element.
// The model is held by reference and must outlive the reader.
class GltfReader {
public:
    GltfReader(const tinygltf::Model& model, std::string what) : model_(model), what_(std::move(what)) {}

    // Being noreturn, a call may end a branch that would otherwise have to return a value, as the
    // default case in Component does.
    [[noreturn]] void Fail(const std::string& problem) const { throw ContentError(what_ + ": " + problem); }

    /// The accessor's elements as floats, `components` each; normalised integers are scaled.
    std::vector<float> Floats(int index, int components) const {
        const auto& accessor = Accessor(index);
        int have = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type));
        if (have != components) Fail("accessor " + std::to_string(index) + " has " + std::to_string(have) + " components, not " + std::to_string(components));
        std::vector<float> out(accessor.count * static_cast<size_t>(components));
        // The output is tightly packed even when the buffer interleaves several attributes:
        // component 1 of element 2 in a three-component accessor lands at index 7.
        Walk(accessor, [&](size_t element, const uint8_t* data) {
            for (int c = 0; c < components; ++c) out[element * static_cast<size_t>(components) + static_cast<size_t>(c)] = Component(accessor, data, c);
        });
        return out;
    }

    /// The accessor's elements as unsigned integers (indices, joints).
    std::vector<uint32_t> Integers(int index, int components) const {
        const auto& accessor = Accessor(index);
        int have = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type));
        if (have != components) Fail("accessor " + std::to_string(index) + " has the wrong number of components");
        std::vector<uint32_t> out(accessor.count * static_cast<size_t>(components));
        // Steps between the components inside one element; the distance between elements is Walk's
        // concern.
        int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(accessor.componentType));
        Walk(accessor, [&](size_t element, const uint8_t* data) {
            for (int c = 0; c < components; ++c) {
                const uint8_t* p = data + c * size;
                uint32_t value = 0;
                switch (accessor.componentType) {
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: value = *p; break;
                    // glTF data is little-endian, so the bytes 0x34 0x12 give 0x1234. Joining
                    // single bytes also asks for no alignment of p.
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: value = static_cast<uint32_t>(p[0] | p[1] << 8); break;
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: std::memcpy(&value, p, 4); break;
                    // The type is looked at once per element, so an empty accessor of another
                    // known type gives an empty list and no error.
                    default: Fail("accessor " + std::to_string(index) + " does not hold unsigned integers");
                }
                out[element * static_cast<size_t>(components) + static_cast<size_t>(c)] = value;
            }
        });
        return out;
    }

    // Counts elements, not numbers: a three-component accessor holding 24 floats counts 8.
    size_t Count(int index) const { return Accessor(index).count; }
    int Components(int index) const { return tinygltf::GetNumComponentsInType(static_cast<uint32_t>(Accessor(index).type)); }

private:
    // An index of -1 stands for an absent reference and fails here, so callers test optional
    // accessors before asking for them.
    const tinygltf::Accessor& Accessor(int index) const {
        if (index < 0 || static_cast<size_t>(index) >= model_.accessors.size()) Fail("accessor " + std::to_string(index) + " does not exist");
        return model_.accessors[static_cast<size_t>(index)];
    }

    // Calls `visit` with each element's first byte, after checking that every element lies
    // inside its buffer.
    template <class F>
    void Walk(const tinygltf::Accessor& accessor, F&& visit) const {
        // A sparse accessor lists replacements for some of its elements. Reading only the base
        // data would silently give wrong values, so it is refused.
        if (accessor.sparse.isSparse) Fail("sparse accessors are not supported");
        if (accessor.bufferView < 0 || static_cast<size_t>(accessor.bufferView) >= model_.bufferViews.size()) {
            Fail("an accessor has no buffer view");
        }
        const auto& view = model_.bufferViews[static_cast<size_t>(accessor.bufferView)];
        if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= model_.buffers.size()) Fail("a buffer view has no buffer");
        const auto& buffer = model_.buffers[static_cast<size_t>(view.buffer)].data;
        int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(accessor.componentType));
        int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type));
        if (componentSize <= 0 || components <= 0) Fail("an accessor has an unknown type");
        size_t elementSize = static_cast<size_t>(componentSize * components);
        // A byte stride of 0 means that the elements follow each other without gaps.
        size_t stride = view.byteStride ? view.byteStride : elementSize;
        size_t start = view.byteOffset + accessor.byteOffset;
        // An empty accessor has no last element, and count - 1 would wrap around for it.
        if (accessor.count > 0) {
            // The last element needs its own size but not a whole stride. With start 0, stride 16,
            // three elements and 12 bytes each, the end is 44, not 48; a buffer that stops right
            // after the last element is therefore accepted.
            size_t last = start + stride * (accessor.count - 1) + elementSize;
            if (last > view.byteOffset + view.byteLength || last > buffer.size() || last < start) {
                Fail("an accessor reaches past the end of its buffer");
            }
        }
        for (size_t i = 0; i < accessor.count; ++i) visit(i, buffer.data() + start + i * stride);
    }

    // Converts one component to float. Only normalised integers are scaled, so an unsigned byte of
    // 255 gives 1 when normalised and 255 otherwise.
    float Component(const tinygltf::Accessor& accessor, const uint8_t* data, int c) const {
        switch (accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                // Copied instead of read through a float pointer, since the bytes need not be
                // aligned for a float.
                std::memcpy(&f, data + c * 4, 4);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: {
                float v = data[c];
                return accessor.normalized ? v / 255.0f : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                float v = static_cast<float>(data[c * 2] | data[c * 2 + 1] << 8);
                return accessor.normalized ? v / 65535.0f : v;
            }
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                float v = static_cast<int8_t>(data[c]);
                // Signed bytes reach -128, which divided by 127 falls just below -1. The clamp
                // makes -128 and -127 both give -1; the 16-bit case below does the same for
                // -32768.
                return accessor.normalized ? std::max(v / 127.0f, -1.0f) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                int16_t s;
                std::memcpy(&s, data + c * 2, 2);
                float v = s;
                return accessor.normalized ? std::max(v / 32767.0f, -1.0f) : v;
            }
            // 32-bit unsigned integers end up here too: only Integers accepts them.
            default: Fail("an accessor holds a component type that is not supported");
        }
    }

    const tinygltf::Model& model_;
    std::string what_;
};

// Called by tinygltf for a picture it finds. The library expects failure as a false result with a
// message, so exceptions are caught here and turned into that; Read then raises the failed load as
// a ContentError with the file's path.
bool DecodeEmbeddedImage(tinygltf::Image* image, const int, std::string* error, std::string*, int, int,
                         const unsigned char* bytes, int size, void*) {
    try {
        Ref<ImageData> decoded = DecodeImage(std::span<const uint8_t>(bytes, static_cast<size_t>(size)), "picture");
        image->width = decoded->width();
        image->height = decoded->height();
        // DecodeImage gives four 8-bit channels whatever the picture held, and these fields must
        // say so: Read refuses an image whose component count is not 4.
        image->component = 4;
        image->bits = 8;
        image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
        image->image = decoded->pixels();
        return true;
    } catch (const std::exception& e) {
        *error = e.what();
        return false;
    }
}

// Buffers and pictures come from inside the file only: a name in a model never opens a file.
bool NoFile(const std::string&, void*) { return false; }
// Stands in for tinygltf's path expansion and leaves the name alone, so the refusal below quotes
// it as the model wrote it.
std::string SameName(const std::string& name, void*) { return name; }
bool RefuseRead(std::vector<unsigned char>*, std::string* error, const std::string& name, void*) {
    *error = "external file \"" + name + "\" refused: models must embed their buffers and pictures";
    return false;
}
bool RefuseWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// Appends each primitive to the mesh's shared lists and records it as one sub-mesh. At the start
// of a round an optional list is either empty or exactly as long as positions; every branch below
// has to keep it so, because one index addresses all the lists.
void ReadMesh(const tinygltf::Mesh& source, const GltfReader& reader, ModelMesh& mesh) {
    mesh.name = source.name;
    for (const auto& primitive : source.primitives) {
        // A mode of -1 is one that was left unset, and glTF's default is triangles.
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) {
            reader.Fail("mesh \"" + source.name + "\": only triangle lists are supported");
        }
        auto attribute = [&](const char* name) {
            auto it = primitive.attributes.find(name);
            return it == primitive.attributes.end() ? -1 : it->second;
        };
        int position = attribute("POSITION");
        if (position < 0) reader.Fail("mesh \"" + source.name + "\" has a primitive without positions");
        // The number of vertices already added by earlier primitives, and so the offset for this
        // primitive's indices.
        size_t base = mesh.positions.size();
        size_t count = reader.Count(position);
        // Indices are stored as 32-bit numbers, so the combined vertex count has to fit in one.
        if (base + count > std::numeric_limits<uint32_t>::max()) reader.Fail("mesh \"" + source.name + "\" is too large");
        auto positions = reader.Floats(position, 3);
        for (size_t i = 0; i < count; ++i) mesh.positions.push_back(MirrorPoint({positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]}));

        // Optional attributes are kept per vertex across primitives: a primitive that lacks
        // one fills its vertices with a neutral value so that the lists stay aligned.
        auto fill = [&](auto& list, auto neutral, int index, int components, auto make) {
            // While no primitive has brought the attribute, the list stays empty, which is how a
            // mesh entirely without it is recognised.
            if (index < 0) {
                if (!list.empty()) list.resize(base + count, neutral);
                return;
            }
            if (reader.Count(index) != count) reader.Fail("mesh \"" + source.name + "\": attribute counts differ");
            // The first primitive with the attribute pads for those before it. If 4 vertices came
            // without normals and 3 now come with them, the list gets 4 neutral normals and then
            // the 3 real ones.
            if (list.size() < base) list.resize(base, neutral);
            auto values = reader.Floats(index, components);
            for (size_t i = 0; i < count; ++i) list.push_back(make(&values[i * static_cast<size_t>(components)]));
        };
        fill(mesh.normals, Vector3{0, 0, 1}, attribute("NORMAL"), 3, [](const float* v) { return MirrorPoint({v[0], v[1], v[2]}); });
        fill(mesh.uvs, Vector2{}, attribute("TEXCOORD_0"), 2, [](const float* v) { return Vector2{v[0], v[1]}; });
        int color = attribute("COLOR_0");
        // An absent colour takes 4 only to pass the check below; fill does not read components for
        // an index of -1.
        int colorComponents = color >= 0 ? reader.Components(color) : 4;
        if (colorComponents != 3 && colorComponents != 4) reader.Fail("mesh \"" + source.name + "\": colours need three or four components");
        fill(mesh.colors, Color{1, 1, 1, 1}, color, colorComponents,
             [colorComponents](const float* v) { return Color{v[0], v[1], v[2], colorComponents == 4 ? v[3] : 1.0f}; });
        fill(mesh.weights, Vector4{}, attribute("WEIGHTS_0"), 4, [](const float* v) { return Vector4{v[0], v[1], v[2], v[3]}; });
        int joints = attribute("JOINTS_0");
        if (joints >= 0) {
            if (reader.Count(joints) != count) reader.Fail("mesh \"" + source.name + "\": attribute counts differ");
            // Pads earlier vertices that had no joints with four zeros, and changes nothing when
            // the list already has base entries.
            mesh.joints.resize(base);
            auto values = reader.Integers(joints, 4);
            for (size_t i = 0; i < count; ++i) {
                std::array<uint16_t, 4> j{};
                // Joints are kept in 16 bits. A larger number is held at 65535 instead of
                // wrapping: 70000 would otherwise turn into 4464, a different joint.
                for (size_t c = 0; c < 4; ++c) j[c] = static_cast<uint16_t>(std::min<uint32_t>(values[i * 4 + c], 65535));
                mesh.joints.push_back(j);
            }
        } else if (!mesh.joints.empty()) {
            mesh.joints.resize(base + count);
        }

        ModelSubMesh sub;
        // Taken before this primitive's indices are appended, so it marks where they begin.
        sub.indexStart = static_cast<uint32_t>(mesh.indices.size());
        sub.material = primitive.material;
        std::vector<uint32_t> indices;
        if (primitive.indices >= 0) {
            indices = reader.Integers(primitive.indices, 1);
        } else {
            indices.resize(count);
            // Without indices the vertices form triangles in the order they are stored: 0, 1, 2,
            // then 3, 4, 5.
            for (size_t i = 0; i < count; ++i) indices[i] = static_cast<uint32_t>(i);
        }
        if (indices.size() % 3 != 0) reader.Fail("mesh \"" + source.name + "\": index count is not a multiple of three");
        for (size_t i = 0; i < indices.size(); i += 3) {
            // Mirroring one axis reverses the winding, so the second and third corners swap to
            // keep the front side. With base 10 the triangle 4, 5, 6 is stored as 14, 16, 15.
            for (size_t k : {size_t{0}, size_t{2}, size_t{1}}) {
                // Compared with this primitive's own count before base is added; otherwise an
                // index could reach a vertex of another primitive.
                if (indices[i + k] >= count) reader.Fail("mesh \"" + source.name + "\": an index is out of range");
                mesh.indices.push_back(static_cast<uint32_t>(base) + indices[i + k]);
            }
        }
        sub.indexCount = static_cast<uint32_t>(indices.size());
        mesh.subMeshes.push_back(sub);
    }
}

// A node placed by a matrix (column-major, without shear) gets the placement it describes.
void PlaceByMatrix(const std::vector<double>& m, ModelNode& node) {
    // Each column takes four numbers, of which the fourth is skipped. Columns 0 to 2 are the
    // scaled axes and column 3, at m[12] to m[14], is the position.
    auto column = [&](int c) { return Vector3{static_cast<float>(m[c * 4]), static_cast<float>(m[c * 4 + 1]), static_cast<float>(m[c * 4 + 2])}; };
    Vector3 x = column(0), y = column(1), z = column(2);
    Vector3 scale{x.Magnitude(), y.Magnitude(), z.Magnitude()};
    // A mirroring matrix keeps its mirror in the scale.
    if (Vector3::Dot(Vector3::Cross(x, y), z) < 0) scale.x = -scale.x;
    float r[3][3];
    Vector3 axes[3] = {x, y, z};
    for (int c = 0; c < 3; ++c) {
        float s = (c == 0 ? scale.x : c == 1 ? scale.y : scale.z);
        // Dividing by the signed scale also turns a mirrored x axis back, which leaves a pure
        // rotation for the quaternion. An axis of length zero has no direction and becomes a zero
        // vector, avoiding a division by zero.
        Vector3 a = s != 0 ? axes[c] * (1 / s) : Vector3{};
        r[0][c] = a.x;
        r[1][c] = a.y;
        r[2][c] = a.z;
    }
    Quaternion q;
    // The branch is picked so that s is not close to zero, since the other parts are divided by
    // it. No rotation has trace 3, so s is 4 and w is 1. A half turn about x has the diagonal 1,
    // -1, -1 and trace -1; the second branch gives s = 4 and the quaternion (1, 0, 0, 0).
    float trace = r[0][0] + r[1][1] + r[2][2];
    if (trace > 0) {
        float s = std::sqrt(trace + 1) * 2;
        q = {(r[2][1] - r[1][2]) / s, (r[0][2] - r[2][0]) / s, (r[1][0] - r[0][1]) / s, s / 4};
    } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
        float s = std::sqrt(1 + r[0][0] - r[1][1] - r[2][2]) * 2;
        q = {s / 4, (r[0][1] + r[1][0]) / s, (r[0][2] + r[2][0]) / s, (r[2][1] - r[1][2]) / s};
    } else if (r[1][1] > r[2][2]) {
        float s = std::sqrt(1 + r[1][1] - r[0][0] - r[2][2]) * 2;
        q = {(r[0][1] + r[1][0]) / s, s / 4, (r[1][2] + r[2][1]) / s, (r[0][2] - r[2][0]) / s};
    } else {
        float s = std::sqrt(1 + r[2][2] - r[0][0] - r[1][1]) * 2;
        q = {(r[0][2] + r[2][0]) / s, (r[1][2] + r[2][1]) / s, s / 4, (r[1][0] - r[0][1]) / s};
    }
    // All the work above is in the file's space, and only the results are mirrored. The scale
    // needs no change, because mirroring x on both sides of a diagonal matrix gives the same
    // matrix.
    node.position = MirrorPoint(column(3));
    node.rotation = MirrorRotation(q.Normalized());
    node.scale = scale;
}

// Copies placements and links parents first, then walks down from the roots to build the paths.
// The node list gets its full size at the start because linking writes to children that may come
// later in the file.
void ReadNodes(const tinygltf::Model& model, const GltfReader& reader, ModelData& data) {
    data.nodes.resize(model.nodes.size());
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        const auto& source = model.nodes[i];
        auto& node = data.nodes[i];
        // The substitute name also keeps every path non-empty, which the cycle test at the end
        // depends on.
        node.name = source.name.empty() ? "node" + std::to_string(i) : source.name;
        node.mesh = source.mesh;
        node.skin = source.skin;
        // Applied before the separate parts, so a translation, rotation or scale that is also
        // present replaces the matching part of the matrix's placement.
        if (source.matrix.size() == 16) PlaceByMatrix(source.matrix, node);
        if (source.translation.size() == 3) {
            node.position = MirrorPoint({static_cast<float>(source.translation[0]), static_cast<float>(source.translation[1]),
                                         static_cast<float>(source.translation[2])});
        }
        if (source.rotation.size() == 4) {
            node.rotation = MirrorRotation({static_cast<float>(source.rotation[0]), static_cast<float>(source.rotation[1]),
                                            static_cast<float>(source.rotation[2]), static_cast<float>(source.rotation[3])});
        }
        if (source.scale.size() == 3) {
            node.scale = {static_cast<float>(source.scale[0]), static_cast<float>(source.scale[1]), static_cast<float>(source.scale[2])};
        }
        for (int child : source.children) {
            // A node may be claimed as a child only once and never by itself. With at most one
            // parent each, the nodes can form only trees or closed loops, and the loops are caught
            // at the end.
            if (child < 0 || static_cast<size_t>(child) >= model.nodes.size() || data.nodes[static_cast<size_t>(child)].parent >= 0 ||
                static_cast<size_t>(child) == i) {
                reader.Fail("node \"" + node.name + "\" has a bad child");
            }
            node.children.push_back(child);
            data.nodes[static_cast<size_t>(child)].parent = static_cast<int>(i);
        }
    }
    // Paths from the roots down; a node's parent may come after it in the file.
    for (size_t i = 0; i < data.nodes.size(); ++i) {
        if (data.nodes[i].parent >= 0) continue;
        data.roots.push_back(static_cast<int>(i));
        // An explicit stack holds each node with its finished path, so a deep tree does not use up
        // the call stack. A child Spine under a root Hips gets Hips/Spine; siblings with equal
        // names get equal paths.
        std::vector<std::pair<int, std::string>> stack{{static_cast<int>(i), data.nodes[i].name}};
        while (!stack.empty()) {
            // The entry is copied out, so index and path remain valid after the pop and while
            // children are pushed.
            auto [index, path] = stack.back();
            stack.pop_back();
            auto& node = data.nodes[static_cast<size_t>(index)];
            node.path = path;
            for (int child : node.children) stack.emplace_back(child, path + "/" + data.nodes[static_cast<size_t>(child)].name);
        }
    }
    for (const auto& node : data.nodes) {
        // Nodes in a loop all have a parent, so none of them is a root and the walk never reaches
        // them. If 0 and 1 are each other's child, both paths are still empty here.
        if (node.path.empty()) reader.Fail("the node tree has a cycle");
    }
}

// Keeps the joints in file order, since the joint numbers stored per vertex are positions in this
// list. The paths and bind poses are appended in step with it.
void ReadSkins(const tinygltf::Model& model, const GltfReader& reader, ModelData& data) {
    for (const auto& source : model.skins) {
        ModelSkin skin;
        skin.name = source.name;
        skin.skeleton = source.skeleton;
        std::vector<float> matrices;
        if (source.inverseBindMatrices >= 0) {
            matrices = reader.Floats(source.inverseBindMatrices, 16);
            // Sixteen numbers per joint: a skin with 20 joints needs exactly 320.
            if (matrices.size() != source.joints.size() * 16) reader.Fail("skin \"" + source.name + "\": bind poses do not match its joints");
        }
        for (size_t j = 0; j < source.joints.size(); ++j) {
            int joint = source.joints[j];
            if (joint < 0 || static_cast<size_t>(joint) >= data.nodes.size()) reader.Fail("skin \"" + source.name + "\" names a missing joint");
            skin.joints.push_back(joint);
            skin.jointPaths.push_back(data.nodes[static_cast<size_t>(joint)].path);
            Matrix4x4 bind;
            if (!matrices.empty()) std::memcpy(bind.m, &matrices[j * 16], sizeof bind.m);
            skin.bindPoses.push_back(MirrorMatrix(bind));
        }
        data.skins.push_back(std::move(skin));
    }
}

// Joins each channel with its sampler into one self-contained ModelChannel. A sampler used by two
// channels is copied into both, as each mirrors the values according to its own target.
void ReadAnimations(const tinygltf::Model& model, const GltfReader& reader, ModelData& data) {
    for (const auto& source : model.animations) {
        ModelAnimation animation;
        animation.name = source.name;
        for (const auto& channelSource : source.channels) {
            if (channelSource.sampler < 0 || static_cast<size_t>(channelSource.sampler) >= source.samplers.size()) {
                reader.Fail("animation \"" + source.name + "\" has a channel without a sampler");
            }
            const auto& sampler = source.samplers[static_cast<size_t>(channelSource.sampler)];
            ModelChannel channel;
            channel.node = channelSource.target_node;
            // A channel without a valid target node is left out and does not fail the model.
            if (channel.node < 0 || static_cast<size_t>(channel.node) >= data.nodes.size()) continue;
            channel.nodePath = data.nodes[static_cast<size_t>(channel.node)].path;
            const std::string& path = channelSource.target_path;
            if (path == "translation") {
                channel.target = ModelChannel::Target::Position;
            } else if (path == "rotation") {
                channel.target = ModelChannel::Target::Rotation;
            } else if (path == "scale") {
                channel.target = ModelChannel::Target::Scale;
            } else if (path == "weights") {
                channel.target = ModelChannel::Target::Weights;
            } else {
                reader.Fail("animation \"" + source.name + "\" animates \"" + path + "\"");
            }
            // Any other interpolation name leaves the channel at its default, Linear.
            if (sampler.interpolation == "STEP") channel.interpolation = ModelChannel::Interpolation::Step;
            if (sampler.interpolation == "CUBICSPLINE") channel.interpolation = ModelChannel::Interpolation::CubicSpline;
            channel.times = reader.Floats(sampler.input, 1);
            size_t keys = channel.times.size();
            // Cubic-spline keys carry an in-tangent, a value and an out-tangent, so 5 keys need 15
            // output elements.
            size_t perKey = channel.interpolation == ModelChannel::Interpolation::CubicSpline ? 3 : 1;
            // For positions, rotations and scales this counts whole vectors, but for weights it
            // counts single numbers: 10 linear keys with 20 outputs mean 2 weights per key.
            size_t total = reader.Count(sampler.output);
            switch (channel.target) {
                case ModelChannel::Target::Rotation: channel.components = 4; break;
                // Morph weights: one number per target, as many targets as the keys leave room for.
                case ModelChannel::Target::Weights: channel.components = static_cast<int>(keys ? total / (keys * perKey) : 0); break;
                default: channel.components = 3; break;
            }
            if (channel.target == ModelChannel::Target::Weights) {
                channel.values = reader.Floats(sampler.output, 1);
            } else {
                channel.values = reader.Floats(sampler.output, channel.components);
                if (total != keys * perKey) reader.Fail("animation \"" + source.name + "\": keys and values do not match");
                // Moves one vector at a time, so cubic-spline tangents are mirrored along with the
                // values; a slope changes sign together with the number it belongs to.
                for (size_t v = 0; v + static_cast<size_t>(channel.components) <= channel.values.size(); v += static_cast<size_t>(channel.components)) {
                    float* value = &channel.values[v];
                    if (channel.target == ModelChannel::Target::Position) value[0] = -value[0];
                    if (channel.target == ModelChannel::Target::Rotation) {
                        // The same sign changes as in MirrorRotation, made in place.
                        value[1] = -value[1];
                        value[2] = -value[2];
                    }
                }
            }
            // The animation lasts until the latest final key of its channels. This takes the last
            // time of a channel as its largest, as glTF requires rising key times.
            if (!channel.times.empty()) animation.length = std::max(animation.length, channel.times.back());
            animation.channels.push_back(std::move(channel));
        }
        data.animations.push_back(std::move(animation));
    }
}

// The JSON chunk of a binary model is checked for depth before the model library reads it:
// that library walks the JSON once a level. A file that is no binary model is left to it.
void CheckJsonChunk(std::span<const uint8_t> bytes) {
    // The file header is followed by the first chunk's header: its length is at byte 12, its type
    // at byte 16, and its content starts at byte 20.
    constexpr size_t kHeader = 12, kChunkHeader = 8;
    constexpr uint32_t kJsonChunk = 0x4E4F534A;  // "JSON"
    auto word = [&](size_t at) {
        return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
               uint32_t(bytes[at + 3]) << 24;
    };
    // The size is tested first, because word reads four bytes without a check of its own.
    if (bytes.size() < kHeader + kChunkHeader || word(kHeader + 4) != kJsonChunk) return;
    // The length is the file's own claim, so it is cut to the bytes that are really there after
    // the two headers.
    size_t length = std::min<size_t>(word(kHeader), bytes.size() - kHeader - kChunkHeader);
    json::CheckDepth(std::string_view(reinterpret_cast<const char*>(bytes.data()) + kHeader + kChunkHeader, length));
}

}  // namespace

Ref<Asset> ModelData::Read(std::span<const uint8_t> bytes, AssetContext& context) {
    const std::string& what = context.CurrentPath();
    // tinygltf takes the size as an unsigned int, so a longer input would be cut short by the cast
    // below.
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) throw ContentError(what + ": model too large");
    try {
        CheckJsonChunk(bytes);
    } catch (const ArgumentError& error) {
        // The depth check knows nothing of the file, so its error is raised again as a
        // ContentError with the path.
        throw ContentError(what + ": not a readable model (" + error.what() + ")");
    }
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(&DecodeEmbeddedImage, nullptr);
    // Has to be set before loading, as do the picture callbacks: tinygltf calls both while it
    // parses.
    tinygltf::FsCallbacks fs{&NoFile, &SameName, &RefuseRead, &RefuseWrite, nullptr};
    loader.SetFsCallbacks(fs);
    tinygltf::Model model;
    std::string error, warning;
    if (!loader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(), static_cast<unsigned int>(bytes.size()))) {
        throw ContentError(what + ": not a readable model (" + (error.empty() ? warning : error) + ")");
    }
    GltfReader reader(model, what);
    auto data = Make<ModelData>();
    for (const auto& image : model.images) {
        // A picture that DecodeEmbeddedImage filled has pixels and four components; anything else
        // did not come from inside the file.
        if (image.image.empty() || image.component != 4) reader.Fail("picture \"" + image.name + "\" is not embedded");
        data->images.push_back(Make<ImageData>(image.width, image.height, image.image));
    }
    for (const auto& source : model.materials) {
        ModelMaterial material;
        material.name = source.name;
        const auto& pbr = source.pbrMetallicRoughness;
        if (pbr.baseColorFactor.size() == 4) {
            material.baseColor = {static_cast<float>(pbr.baseColorFactor[0]), static_cast<float>(pbr.baseColorFactor[1]),
                                  static_cast<float>(pbr.baseColorFactor[2]), static_cast<float>(pbr.baseColorFactor[3])};
        }
        // A material names a texture, and the texture names the picture. The picture's index is
        // what gets stored: texture 3 with source 1 gives 1. A missing or unknown texture leaves
        // -1.
        if (int texture = pbr.baseColorTexture.index; texture >= 0 && static_cast<size_t>(texture) < model.textures.size()) {
            material.baseColorImage = model.textures[static_cast<size_t>(texture)].source;
        }
        material.metallic = static_cast<float>(pbr.metallicFactor);
        material.roughness = static_cast<float>(pbr.roughnessFactor);
        material.doubleSided = source.doubleSided;
        material.alphaMode = source.alphaMode;
        material.alphaCutoff = static_cast<float>(source.alphaCutoff);
        data->materials.push_back(std::move(material));
    }
    for (const auto& mesh : model.meshes) {
        // The mesh is added first and filled in place, which saves moving its lists afterwards.
        data->meshes.emplace_back();
        ReadMesh(mesh, reader, data->meshes.back());
    }
    ReadNodes(model, reader, *data);
    ReadSkins(model, reader, *data);
    ReadAnimations(model, reader, *data);
    return data;
}

}  // namespace mavo

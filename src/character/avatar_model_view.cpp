/*
 * Turns a loaded model into scene objects. PartsOf converts the model's meshes and materials and
 * keeps them in a static cache, so views of one model with one shader name share them. Build first
 * makes an object for each node it reaches from the roots, then adds renderers to those that draw
 * a mesh, taking materials from SlotsOf. CopyFrom serves clones instead: it marks them as built
 * and points their skinned renderers at the cloned bones.
 */
#include "character/avatar_model_view.h"

#include <unordered_map>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/texture.h"
#include "platform/runtime/log.h"

namespace mavo {

namespace {

// What one model file turns into, shared by every view of it.
struct ModelParts {
    Handle<ModelData> model;
    // The name that was asked for, even when the default shader had to stand in, so the next
    // request with that name still finds this entry.
    std::string shader;
    std::vector<Ref<Mesh>> meshes;
    // Holds at least one material once PartsOf has filled it; SlotsOf counts on entry 0 being
    // there.
    std::vector<Ref<Material>> materials;
};

Ref<Texture2D> TextureOf(const ImageData& image) {
    auto texture = Make<Texture2D>(image.width(), image.height());
    // The picture's first row goes first, as the model's texture coordinates expect.
    std::vector<uint32_t> rgba(static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()));
    // The smaller of the two sizes bounds the copy. A 2 by 2 picture needs 16 bytes; with only 12
    // at hand, three pixels are filled and the fourth stays 0.
    std::memcpy(rgba.data(), image.pixels().data(), std::min(rgba.size() * 4, image.pixels().size()));
    texture->SetPixels32(rgba);
    texture->Apply();
    return texture;
}

Ref<Mesh> MeshOf(const ModelMesh& source, const ModelData& model, int skin) {
    auto mesh = Make<Mesh>();
    mesh->SetName(source.name);
    mesh->SetVertices(source.positions);
    if (!source.normals.empty()) mesh->SetNormals(source.normals);
    if (!source.uvs.empty()) mesh->SetUVs(source.uvs);
    if (!source.colors.empty()) mesh->SetColors(source.colors);
    // A source without sub-meshes still gets one, which the loop below then leaves without
    // triangles.
    mesh->SetSubMeshCount(std::max<int>(1, static_cast<int>(source.subMeshes.size())));
    for (size_t i = 0; i < source.subMeshes.size(); ++i) {
        const ModelSubMesh& part = source.subMeshes[i];
        auto begin = source.indices.begin() + part.indexStart;
        // Start and count are entries of the shared index list, not triangles: start 6 and count 3
        // copy entries 6, 7 and 8, which make one triangle.
        mesh->SetTriangles(std::vector<uint32_t>(begin, begin + part.indexCount), static_cast<int>(i));
    }
    // A skin of -1 means no node draws this mesh with one. The mesh then gets no bind poses, and
    // Build tests for exactly that when it picks the renderer.
    if (skin >= 0 && !source.joints.empty()) {
        std::vector<BoneWeight> weights(source.joints.size());
        for (size_t v = 0; v < source.joints.size(); ++v) {
            const auto& j = source.joints[v];
            // A vertex past the end of the weight list follows its first joint alone: with 10
            // joint entries and 8 weights, vertices 8 and 9 get (1, 0, 0, 0).
            const Vector4 w = v < source.weights.size() ? source.weights[v] : Vector4(1, 0, 0, 0);
            weights[v] = {j[0], j[1], j[2], j[3], w.x, w.y, w.z, w.w};
        }
        mesh->SetBoneWeights(std::move(weights));
        mesh->SetBindposes(model.skins[static_cast<size_t>(skin)].bindPoses);
    }
    mesh->RecalculateBounds();
    // Normals are worked out from the triangles, so this has to come after the sub-meshes are
    // filled.
    if (source.normals.empty()) mesh->RecalculateNormals();
    return mesh;
}

Ref<Material> MaterialOf(const ModelMaterial& source, const ModelData& model, Shader* shader) {
    auto material = Material::Create(shader);
    material->SetName(source.name);
    material->SetMainColor(source.baseColor);
    if (source.baseColorImage >= 0 && source.baseColorImage < static_cast<int>(model.images.size())) {
        if (const Ref<ImageData>& image = model.images[static_cast<size_t>(source.baseColorImage)]) {
            material->SetMainTexture(TextureOf(*image));
        }
    }
    return material;
}

ModelParts& PartsOf(ModelData& model, const std::string& shaderName) {
    static std::unordered_map<const ModelData*, ModelParts> cache;
    // A freed model's address can come back for another one: the handle tells them apart.
    if (auto found = cache.find(&model);
        found != cache.end() && found->second.model.Get() == &model && found->second.shader == shaderName) {
        return found->second;
    }
    // The parts of models that are gone go with them (the views made from them hold what they
    // draw), so the cache holds the live models' parts only, not every model ever loaded.
    std::erase_if(cache, [](const auto& entry) { return !entry.second.model.Get(); });
    ModelParts& parts = cache[&model];
    // There is one entry per model, so asking for the same model with another shader name replaces
    // the earlier parts here, and going back to the first name converts everything again.
    parts = {};
    parts.model = Handle<ModelData>(&model);
    parts.shader = shaderName;
    Shader* shader = Shader::Find(shaderName);
    if (!shader) shader = Shader::Find(AvatarModelView::kDefaultShader);
    for (const ModelMaterial& m : model.materials) parts.materials.push_back(MaterialOf(m, model, shader));
    if (parts.materials.empty()) parts.materials.push_back(Material::Create(shader));
    // A mesh is skinned by the skin of the first node that draws it with one.
    std::vector<int> skinOf(model.meshes.size(), -1);
    for (const ModelNode& node : model.nodes) {
        // If nodes 2 and 5 both draw mesh 0, with skins 1 and 3, the mesh takes the bind poses of
        // skin 1; the test for a negative entry keeps node 5 from replacing it.
        if (node.mesh >= 0 && node.skin >= 0 && skinOf[static_cast<size_t>(node.mesh)] < 0) {
            skinOf[static_cast<size_t>(node.mesh)] = node.skin;
        }
    }
    for (size_t i = 0; i < model.meshes.size(); ++i) parts.meshes.push_back(MeshOf(model.meshes[i], model, skinOf[i]));
    return parts;
}

// Gives one material per sub-mesh in the same order, so slot i paints the triangles of sub-mesh i.
// An index outside the list, such as -1 or 4 among three materials, falls back to material 0.
std::vector<Ref<Material>> SlotsOf(const ModelMesh& mesh, const ModelParts& parts) {
    std::vector<Ref<Material>> slots;
    for (const ModelSubMesh& part : mesh.subMeshes) {
        int index = part.material >= 0 && part.material < static_cast<int>(parts.materials.size()) ? part.material : 0;
        slots.push_back(parts.materials[static_cast<size_t>(index)]);
    }
    if (slots.empty()) slots.push_back(parts.materials[0]);
    return slots;
}

}  // namespace

void AvatarModelView::OnCreate() { Build(); }

void AvatarModelView::Build() {
    // Without a model the flag stays unset, so a later call can still build once one is assigned.
    if (built_ || !model) return;
    built_ = true;
    ModelParts& parts = PartsOf(*model, shader);
    const ModelData& data = *model;
    std::vector<Transform*> made(data.nodes.size(), nullptr);
    // Parents come before their children when the nodes are walked from the roots.
    std::vector<int> order(data.roots.rbegin(), data.roots.rend());
    while (!order.empty()) {
        int index = order.back();
        order.pop_back();
        const ModelNode& node = data.nodes[static_cast<size_t>(index)];
        auto object = SceneObject::Create(node.name);
        object->SetLayer(layer());
        Transform* parent = node.parent >= 0 ? made[static_cast<size_t>(node.parent)] : &transform();
        object->transform().SetParent(parent, false);
        object->transform().SetLocalPositionAndRotation(node.position, node.rotation);
        object->transform().SetLocalScale(node.scale);
        made[static_cast<size_t>(index)] = &object->transform();
        // Pushed backwards because the stack gives back the last entry first: children 4 and 5 go
        // in as 5, 4, and 4 is made with its whole subtree before 5. Siblings thus keep the file's
        // order.
        for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) order.push_back(*it);
    }
    // A second pass, because a skin may name any node as a joint, including one made after the
    // node that draws the mesh.
    for (size_t i = 0; i < data.nodes.size(); ++i) {
        const ModelNode& node = data.nodes[i];
        // Nodes that cannot be reached from the roots have no object and are passed over.
        if (node.mesh < 0 || !made[i]) continue;
        SceneObject& holder = made[i]->sceneObject();
        const ModelMesh& source = data.meshes[static_cast<size_t>(node.mesh)];
        const Ref<Mesh>& mesh = parts.meshes[static_cast<size_t>(node.mesh)];
        if (node.skin >= 0 && !mesh->bindposes().empty()) {
            auto& renderer = holder.AddComponent<SkinnedMeshRenderer>();
            renderer.SetSharedMesh(mesh);
            for (int joint : data.skins[static_cast<size_t>(node.skin)].joints) {
                // A joint out of range still adds an empty handle: the weights refer to bones by
                // position in this list, so leaving one out would shift all the later ones.
                Transform* bone = joint >= 0 && joint < static_cast<int>(made.size()) ? made[static_cast<size_t>(joint)] : nullptr;
                renderer.bones.push_back(Handle<Transform>(bone));
            }
            renderer.SetSharedMaterials(SlotsOf(source, parts));
        } else {
            holder.AddComponent<MeshFilter>().SetSharedMesh(mesh);
            holder.AddComponent<MeshRenderer>().SetSharedMaterials(SlotsOf(source, parts));
        }
    }
}

void AvatarModelView::CopyFrom(const Component& source, CloneMap& map) {
    const auto& original = static_cast<const AvatarModelView&>(source);
    // With the flag carried over, a Build call on a built copy returns at once instead of making a
    // second node tree under it.
    built_ = original.built_;
    for (SkinnedMeshRenderer* from : original.sceneObject().GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
        auto* to = dynamic_cast<SkinnedMeshRenderer*>(map.Remap(from));
        // If the map answers with the source renderer itself, it must be left alone: clearing its
        // bones below would empty the very list being walked.
        if (!to || to == from) continue;
        if (!to->sharedMesh() && from->sharedMesh()) to->SetSharedMesh(Ref<Mesh>(from->sharedMesh()));
        if (to->sharedMaterials().empty()) to->SetSharedMaterials(from->sharedMaterials());
        // Rebuilt in the source's order, with an empty handle where a bone has no counterpart, so
        // the positions used by the weights still hold.
        to->bones.clear();
        for (const Handle<Transform>& bone : from->bones) {
            to->bones.push_back(Handle<Transform>(dynamic_cast<Transform*>(map.Remap(bone.Get()))));
        }
    }
}

}  // namespace mavo

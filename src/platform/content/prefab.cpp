/*
 * Builds live objects from parsed template trees. Both asset kinds read their tree once and share
 * it as const, then build from it on request: a prefab returns a new root, while a scene asset
 * places its roots in a given scene. A prefab's root also gets a TemplateLink that leads back to
 * the prefab.
 */
#include "platform/content/prefab.h"

#include "platform/content/template_tree.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace mavo {

Prefab::Prefab(std::shared_ptr<const TemplateTree> tree) : tree_(std::move(tree)) {}
Prefab::~Prefab() = default;

const std::string& Prefab::RootName() const { return tree_->Nodes().front().name; }

Ref<SceneObject> Prefab::Instantiate(Transform* parent) const {
    if (IsDestroyed()) throw NullReferenceError("cannot instantiate unloaded " + Describe());
    TemplateLink::EnsureRegistered();
    // Only the tree's first root is used and linked.
    Ref<SceneObject> root = tree_->Build(parent).front();
    // The link holds a reference, so the prefab object stays alive as long as the link does. The
    // const_cast is needed because the field refers to a non-const Asset.
    root->AddComponent<TemplateLink>().source = Ref<Asset>(const_cast<Prefab*>(this));
    return root;
}

Ref<SceneObject> Prefab::Instantiate(Vector3 position, Quaternion rotation, Transform* parent) const {
    Ref<SceneObject> root = Instantiate(parent);
    // The placement is set after the build, so code that runs during it does not see this position
    // yet.
    root->transform().SetPositionAndRotation(position, rotation);
    return root;
}

Ref<Asset> Prefab::Read(std::span<const uint8_t> bytes, AssetContext& context) {
    auto tree = std::make_shared<TemplateTree>(TemplateTree::Read(bytes, context, false));
    return Make<Prefab>(std::move(tree));
}

SceneAsset::SceneAsset(std::shared_ptr<const TemplateTree> tree) : tree_(std::move(tree)) {}
SceneAsset::~SceneAsset() = default;

void SceneAsset::BuildInto(Scene& scene) const {
    Scene& persistent = SceneManager::PersistentScene();
    for (auto& root : tree_->Build(nullptr)) {
        // A root that asked, while it was being built, to outlive scene loads stays kept.
        if (root->scene() == &persistent) continue;
        if (root->scene() != &scene) {
            // Taken out of its old scene first, so that two scenes do not list the same root.
            if (Scene* from = root->scene()) from->RemoveRoot(*root);
            scene.AddRoot(root);
        }
    }
}

Ref<Asset> SceneAsset::Read(std::span<const uint8_t> bytes, AssetContext& context) {
    auto tree = std::make_shared<TemplateTree>(TemplateTree::Read(bytes, context, true));
    return Make<SceneAsset>(std::move(tree));
}

namespace {
Value GetSource(const MemberInfo&, void* self) {
    // The pointer goes through Object because a direct cast from void would skip any adjustment
    // between base and derived addresses.
    return Value(static_cast<TemplateLink*>(static_cast<Object*>(self))->source);
}
void SetSource(const MemberInfo&, void* self, const Value& value) {
    static_cast<TemplateLink*>(static_cast<Object*>(self))->source = Ref<Asset>(value.As<Asset>());
}
}  // namespace

void TemplateLink::EnsureRegistered() {
    auto& registry = TypeRegistry::Instance();
    // Makes repeated calls harmless, as each Instantiate makes one.
    if (registry.FindByCppType(typeid(TemplateLink))) return;
    TypeInfo& type = registry.Add("Engine.TemplateLink", TypeInfo::Kind::Class, &typeid(TemplateLink));
    const TypeInfo* base = TypeOf<Component>();
    type.SetBase(base ? base : &registry.ObjectType());
    type.sceneBound = true;
    type.create = [] { return Ref<Object>(Make<TemplateLink>()); };
    type.isInstance = [](const Object& object) { return dynamic_cast<const TemplateLink*>(&object) != nullptr; };
    auto member = std::make_unique<MemberInfo>();
    member->name = "source";
    member->kind = MemberKind::Field;
    member->shape = FieldShape::ObjectRef;
    member->declaredType = &typeid(Asset);
    member->get = &GetSource;
    member->set = &SetSource;
    type.AddMember(std::move(member));
}

}  // namespace mavo

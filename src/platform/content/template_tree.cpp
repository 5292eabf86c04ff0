/*
 * Turns template and scene JSON into a flat list of nodes, and turns that list into live objects.
 * Reading makes two passes: the first places the nodes in depth-first order, the second plans
 * components and fields, which may then refer to nodes that come later. Checking runs the same
 * passes with assets left unread and drops the result. Building also goes over the list twice,
 * creating objects with their components first and filling fields second, and wakes the roots
 * last. Indices tie the steps together: a parent's index is smaller than its child's, and a node
 * reference resolves to an index.
 */
#include "platform/content/template_tree.h"

#include "platform/content/content_json.h"
#include "platform/engine/engine.h"
#include "platform/runtime/text_position.h"

namespace mavo {

using Json = json::Document;

namespace {

// The root is at depth 0, so a node at depth 256 is still read and one at 257 is refused.
constexpr int kMaxDepth = 256;

// Fills the caller's node and asset lists in place. ReadNode must have run for all roots before
// ReadComponents, and the JSON handed to ReadNode must outlive both calls, because only pointers
// to it are kept.
class TreeReader {
public:
    TreeReader(AssetContext& context, std::vector<TemplateTree::Node>& nodes, std::vector<Ref<Asset>>& assets,
               bool assetsUnread = false)
        : context_(context), nodes_(nodes), assets_(assets), assetsUnread_(assetsUnread) {}

    // First pass: the nodes and their placement, so that fields can refer to any of them.
    void ReadNode(const Json& j, int parent, const std::string& parentPath, bool rootIsEmptyPath, int depth = 0) {
        if (!j.is_object()) throw ContentError(File() + ": a node must be an object");
        // Reading and building walk the tree recursively; a tree this deep is broken content.
        if (depth > kMaxDepth) throw ContentError(File() + ": node \"" + parentPath + "\": nodes nest deeper than " + std::to_string(kMaxDepth));
        TemplateTree::Node node;
        node.parent = parent;
        node.name = Text(j, "name", "GameObject", File() + ": a node");
        // In a template the root's path is "", so its child "Body" gets "Body" and the grandchild
        // "Head" gets "Body/Head". In a scene the root "Level" keeps its name, which gives
        // "Level/Body/Head".
        node.path = parent < 0 ? (rootIsEmptyPath ? "" : node.name) : (parentPath.empty() ? node.name : parentPath + "/" + node.name);
        // A root is named by its name here, since its path may be empty and would tell the reader
        // of the message nothing.
        std::string where = File() + ": node \"" + (parent < 0 ? node.name : node.path) + "\"";
        CheckKeys(j, where, {"name", "id", "active", "layer", "tag", "position", "rotation", "scale", "components", "children"});
        if (auto it = j.find("id"); it != j.end()) {
            if (!it->is_number_integer()) throw ContentError(where + ": \"id\" must be a whole number");
            node.id = it->get<int>();
            // The search covers the nodes read so far, those under earlier roots too, so an id has
            // to be unique in the whole document and not just among siblings.
            for (const auto& other : nodes_) {
                if (other.id == node.id) throw ContentError(where + ": id " + std::to_string(node.id) + " is used twice");
            }
        }
        if (auto it = j.find("active"); it != j.end()) {
            if (!it->is_boolean()) throw ContentError(where + ": \"active\" must be true or false");
            node.active = it->get<bool>();
        }
        node.tag = Text(j, "tag", "Untagged", where);
        if (auto it = j.find("layer"); it != j.end()) node.layer = Layer(*it, where);
        if (auto it = j.find("position"); it != j.end()) node.position = Vector(*it, where, "position");
        if (auto it = j.find("scale"); it != j.end()) node.scale = Vector(*it, where, "scale");
        if (auto it = j.find("rotation"); it != j.end()) node.rotation = Rotation(*it, where);
        // The recursion below grows the list and may move its elements, so the children get an
        // index and a copy of the path, not a reference to the node, which is moved from here.
        int index = static_cast<int>(nodes_.size());
        std::string path = node.path;
        nodes_.push_back(std::move(node));
        // Keeps this list in step with the nodes: entry i is the JSON of node i, which
        // ReadComponents relies on.
        sources_.push_back(&j);
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) throw ContentError(where + ": \"children\" must be a list");
            for (const Json& child : *it) ReadNode(child, index, path, rootIsEmptyPath, depth + 1);
        }
    }

    // Second pass: components and their fields.
    void ReadComponents() {
        for (size_t i = 0; i < nodes_.size(); ++i) {
            const Json& j = *sources_[i];
            // This pass adds no nodes, so the reference stays valid while components are appended
            // to it.
            auto& node = nodes_[i];
            std::string where = File() + ": node \"" + (node.parent < 0 ? node.name : node.path) + "\"";
            auto it = j.find("components");
            if (it == j.end()) continue;
            if (!it->is_array()) throw ContentError(where + ": \"components\" must be a list");
            for (const Json& c : *it) node.components.push_back(ReadComponent(c, where));
        }
    }

private:
    std::string File() const { return context_.CurrentPath(); }

    TemplateTree::ComponentPlan ReadComponent(const Json& c, const std::string& nodeWhere) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            throw ContentError(nodeWhere + ": a component needs a \"type\"");
        }
        std::string typeName = c["type"].get<std::string>();
        TemplateTree::ComponentPlan plan;
        plan.type = TypeRegistry::Instance().FindByName(typeName);
        // Being registered is not enough: the type must be a class that has a create function,
        // otherwise it is reported as unknown.
        if (!plan.type || plan.type->GetKind() != TypeInfo::Kind::Class || !plan.type->create) {
            throw ContentError(nodeWhere + ": unknown component type \"" + typeName + "\"");
        }
        plan.where = nodeWhere + ": component \"" + typeName + "\"";
        CheckKeys(c, plan.where, {"type", "enabled", "fields"});
        if (auto e = c.find("enabled"); e != c.end()) {
            if (!e->is_boolean()) throw ContentError(plan.where + ": \"enabled\" must be true or false");
            // Without the key the plan keeps -1, and Build then leaves the component's own
            // starting state alone.
            plan.enabled = e->get<bool>() ? 1 : 0;
        }
        FieldSource source;
        source.where = plan.where;
        source.assets = &context_;
        // All components share the tree's one asset list, which is what Assets() hands out.
        source.keep = &assets_;
        source.assetsUnread = assetsUnread_;
        source.findNode = [this](const Json& reference) { return FindNode(reference); };
        if (auto f = c.find("fields"); f != c.end()) plan.fields = PlanFields(*plan.type, *f, source);
        return plan;
    }

    // Returns an index into the node list, or -1 when nothing matches. An "id" takes precedence:
    // if it is present but matches no node, a "node" path beside it is not tried. Siblings may
    // share a name and so a path; the first in depth-first order is then the one found.
    int FindNode(const Json& reference) const {
        if (auto id = reference.find("id"); id != reference.end()) {
            if (!id->is_number_integer()) return -1;
            for (size_t i = 0; i < nodes_.size(); ++i) {
                if (nodes_[i].id == id->get<int>()) return static_cast<int>(i);
            }
            return -1;
        }
        const Json& path = reference["node"];
        if (!path.is_string()) return -1;
        for (size_t i = 0; i < nodes_.size(); ++i) {
            if (nodes_[i].path == path.get<std::string>()) return static_cast<int>(i);
        }
        return -1;
    }

    // A misspelt key would otherwise be dropped without a word.
    static void CheckKeys(const Json& j, const std::string& where, std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : j.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end()) throw ContentError(where + ": unknown key \"" + key + "\"");
        }
    }

    // An absent key gives the fallback, while a value of another kind, null included, is an error.
    // Empty text is accepted as it stands.
    static std::string Text(const Json& j, const char* key, const char* fallback, const std::string& where) {
        auto it = j.find(key);
        if (it == j.end()) return fallback;
        if (!it->is_string()) throw ContentError(where + ": \"" + key + "\" must be text");
        return it->get<std::string>();
    }

    static int Layer(const Json& j, const std::string& where) {
        // Starts out of range, so a value that is neither a whole number nor text, such as 2.5 or
        // true, ends in the same error as layer 32.
        int layer = -1;
        if (j.is_number_integer()) layer = j.get<int>();
        if (j.is_string()) layer = LayerMask::NameToLayer(j.get<std::string>());
        if (layer < 0 || layer > 31) throw ContentError(where + ": unknown layer " + json::Brief(j));
        return layer;
    }

    // Both bounds are inclusive. Callers index the result without checking, relying on at least
    // min entries being there.
    static std::vector<float> Numbers(const Json& j, const std::string& where, const char* what, size_t min, size_t max) {
        if (!j.is_array() || j.size() < min || j.size() > max) {
            throw ContentError(where + ": \"" + what + "\" must be a list of " + std::to_string(min) + " numbers");
        }
        std::vector<float> numbers;
        for (const Json& n : j) {
            if (!n.is_number()) throw ContentError(where + ": \"" + what + "\" must hold numbers");
            numbers.push_back(n.get<float>());
        }
        return numbers;
    }

    static Vector3 Vector(const Json& j, const std::string& where, const char* what) {
        auto n = Numbers(j, where, what, 3, 3);
        return {n[0], n[1], n[2]};
    }

    static Quaternion Rotation(const Json& j, const std::string& where) {
        auto n = Numbers(j, where, "rotation", 3, 4);
        // Three numbers are Euler angles and four are a quaternion. The latter is normalised, so
        // [0, 0, 0, 2] is accepted and becomes [0, 0, 0, 1].
        if (n.size() == 3) return Quaternion::Euler(n[0], n[1], n[2]);
        return Quaternion(n[0], n[1], n[2], n[3]).Normalized();
    }

    AssetContext& context_;
    std::vector<TemplateTree::Node>& nodes_;
    std::vector<Ref<Asset>>& assets_;
    bool assetsUnread_;
    // Points into the parsed document, one entry per node, and is only valid while that document
    // lives.
    std::vector<const Json*> sources_;
};

// Names the file being checked; no asset is read through it.
class CheckingContext final : public AssetContext {
public:
    // Keeps a reference to the name, so the string must outlive the context; Check passes its own
    // parameter, which does.
    explicit CheckingContext(const std::string& file) : file_(file) {}
    const std::string& CurrentPath() const override { return file_; }
    Ref<Asset> Resolve(std::string_view) override { return {}; }

private:
    const std::string& file_;
};

// A template that is not JSON names the line and column where reading stopped; one nested
// too deep is refused by the parse that every reader of outside JSON goes through.
Json ParseTemplate(std::span<const uint8_t> bytes, const std::string& file) {
    try {
        return json::ParseDocument(bytes);
    } catch (const json::SyntaxError& e) {
        // The parser reports a byte offset, which is turned into a line and column by going over
        // the same bytes as text.
        const text::Position at = text::PositionOf(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), e.offset);
        throw ContentError(file + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": not valid JSON");
    } catch (const ArgumentError& e) {
        throw ContentError(file + ": " + e.what());
    }
}

void ReadDocument(const Json& document, TreeReader& reader, const std::string& file, bool scene) {
    if (scene) {
        if (!document.is_object()) throw ContentError(file + ": a scene is an object with \"roots\"");
        auto roots = document.find("roots");
        // A scene without "roots" is valid and gives an empty tree.
        if (roots != document.end()) {
            if (!roots->is_array()) throw ContentError(file + ": \"roots\" must be a list");
            for (const Json& root : *roots) reader.ReadNode(root, -1, "", false);
        }
    } else {
        reader.ReadNode(document, -1, "", true);
    }
    // Runs once after the last root, so fields in one root of a scene can refer to nodes in
    // another.
    reader.ReadComponents();
}

}  // namespace

TemplateTree TemplateTree::Read(std::span<const uint8_t> bytes, AssetContext& context, bool scene) {
    // Must stay alive until ReadDocument returns, as the reader holds pointers into it. The
    // finished tree does not need it.
    Json document = ParseTemplate(bytes, context.CurrentPath());
    TemplateTree tree;
    TreeReader reader(context, tree.nodes_, tree.assets_);
    ReadDocument(document, reader, context.CurrentPath(), scene);
    return tree;
}

void TemplateTree::Check(std::span<const uint8_t> bytes, const std::string& file, bool scene) {
    Json document = ParseTemplate(bytes, file);
    TemplateTree tree;
    CheckingContext context(file);
    // The last argument marks assets as unread, so an empty result from the checking context is
    // not meant as a failed load. The tree is discarded; the only outcome is whether something
    // throws.
    TreeReader reader(context, tree.nodes_, tree.assets_, true);
    ReadDocument(document, reader, file, scene);
}

// Three lists are kept: objects owns each object by node index, nodes holds the same objects as
// plain pointers for resolving node references, and roots is both the result and what is destroyed
// on failure.
std::vector<Ref<SceneObject>> TemplateTree::Build(Transform* parent) const {
    std::vector<Ref<SceneObject>> objects;
    std::vector<SceneObject*> nodes;
    std::vector<Ref<SceneObject>> roots;
    objects.reserve(nodes_.size());
    try {
        for (const Node& node : nodes_) {
            auto object = SceneObject::Create(node.name);
            object->SetLayer(node.layer);
            object->SetTag(node.tag);
            // The parent's object already exists, because a parent comes before its children in
            // the list.
            Transform* under = node.parent >= 0 ? &objects[static_cast<size_t>(node.parent)]->transform() : parent;
            // Attached before placement is set, since position, rotation and scale are relative to
            // the parent. With no parent given, the object stays where its creation put it.
            if (under) object->transform().SetParent(under, false);
            object->transform().SetLocalPositionAndRotation(node.position, node.rotation);
            object->transform().SetLocalScale(node.scale);
            object->SetActive(node.active);
            for (const ComponentPlan& plan : node.components) {
                Component& component = object->AddComponentSuspended(*plan.type);
                // Only a Behaviour can be switched on or off; for other components an "enabled"
                // value is accepted in the file but has no effect.
                if (auto* behaviour = dynamic_cast<Behaviour*>(&component); behaviour && plan.enabled >= 0) {
                    behaviour->SetEnabled(plan.enabled == 1);
                }
            }
            // Both lists are filled before the move below, which leaves object empty.
            if (node.parent < 0) roots.push_back(object);
            nodes.push_back(object.Get());
            objects.push_back(std::move(object));
        }
        const TypeInfo* transformType = TypeOf<Transform>();
        // A separate loop, because a field may refer to an object or component of a later node,
        // and by now all of them have been created.
        for (size_t i = 0; i < nodes_.size(); ++i) {
            // Components are matched to plans in order. A plan naming the transform got the
            // object's own transform back, which is not a new entry in the list.
            const auto& components = nodes[i]->Components();
            // Entry 0 was there before any plan added a component. With plans Camera, Transform,
            // Light, the camera is entry 1, the transform is taken from the object without
            // advancing, and the light is entry 2. If the list is shorter than expected, at()
            // throws and the cleanup below runs.
            size_t next = 1;
            for (const ComponentPlan& plan : nodes_[i].components) {
                Component* target = nullptr;
                if (transformType && plan.type->IsA(*transformType)) {
                    target = &nodes[i]->transform();
                } else {
                    target = components.at(next++).Get();
                }
                ApplyFields(*target, plan.fields, nodes, plan.where);
            }
        }
    } catch (...) {
        // Removes the half-built tree before passing the error on; no root has been woken yet.
        for (auto& root : roots) DestroyImmediate(root.Get());
        throw;
    }
    // Waits until the fields of all roots are filled, so code run on waking in one root finds the
    // others filled too.
    for (auto& root : roots) root->Awaken();
    return roots;
}

}  // namespace mavo

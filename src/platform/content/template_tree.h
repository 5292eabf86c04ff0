#pragma once
// The parsed form of a template file: nodes in depth-first order with their placement and
// components, every field already converted and checked. Building from it creates the
// objects, adds the components suspended, fills the fields and then wakes the tree, so
// `OnCreate` and `OnEnable` see filled fields. Internal to the content layer.
//
// A node in JSON:
//   { "name": "Hero", "id": 7, "active": true, "layer": 0 or "UI", "tag": "Player",
//     "position": [x, y, z], "rotation": [x, y, z] (degrees) or [x, y, z, w], "scale": [x, y, z],
//     "components": [ { "type": "Engine.Camera", "enabled": true, "fields": { ... } } ],
//     "children": [ ... ] }
// A field refers to a node by {"node": "Body/Head"} (a path from the template's root, "" being
// the root itself; in a scene, from the scene with the root's name first) or {"id": 7},
// optionally with "component": "TypeName"; to an asset by {"asset": "path"} or, for a field
// that holds an object, by the path as text. List items name assets only as {"asset": path},
// since a list may hold text. Unknown keys are errors, so a misspelling never goes unseen.

#include <span>
#include <string>
#include <vector>

#include "platform/content/template_fields.h"
#include "platform/runtime/maths.h"

namespace mavo {

class Transform;

class TemplateTree {
public:
    struct ComponentPlan {
        const TypeInfo* type = nullptr;
        int enabled = -1;  // -1: as the component starts
        std::vector<PlannedField> fields;
        std::string where;
    };
    struct Node {
        std::string name;
        std::string path;  // as references name it
        int parent = -1;
        int id = -1;
        bool active = true;
        int layer = 0;
        std::string tag = "Untagged";
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::one();
        std::vector<ComponentPlan> components;
    };

    /// Reads a template file. `scene`: the document is {"roots": [...]}; otherwise it is
    /// the root node itself. Throws `ContentError` naming the file, node and field.
    static TemplateTree Read(std::span<const uint8_t> bytes, AssetContext& context, bool scene);
    /// Checks a template file as `Read` does (node keys, component types, field names and
    /// values, node references) without reading the assets it names. Throws `ContentError`
    /// naming `file`, the node path, the component and the field.
    static void Check(std::span<const uint8_t> bytes, const std::string& file, bool scene);

    /// Builds every root under `parent` (null: the active scene's root) and wakes it.
    std::vector<Ref<SceneObject>> Build(Transform* parent) const;

    const std::vector<Node>& Nodes() const { return nodes_; }
    /// The assets the fields refer to; the template holds them for its instances.
    const std::vector<Ref<Asset>>& Assets() const { return assets_; }

private:
    std::vector<Node> nodes_;
    std::vector<Ref<Asset>> assets_;
};

}  // namespace mavo

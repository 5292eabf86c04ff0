#pragma once
// Field values read from JSON by the declared shape of each field, checked once when the
// asset is read and applied to every instance through the type table's setters.
//
// Used by templates (prefabs, scenes), where a field may also point at a node of the same
// file, and by record assets. Internal to the content layer.

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <vector>

#include "platform/content/asset.h"

namespace mavo {

class SceneObject;

/// A value as it will be set: ready, a node of the template, a value record filled member
/// by member, or a list.
struct PlannedValue {
    enum class Kind : uint8_t { Ready, Node, Record, List };
    Kind kind = Kind::Ready;
    Value value;
    int node = -1;
    // For node links: the component type to take from the node, or the node's transform.
    const TypeInfo* component = nullptr;
    bool transform = false;
    // For a record that is an item of a list: its type, whose default value it fills.
    const TypeInfo* record = nullptr;
    std::vector<std::pair<const MemberInfo*, PlannedValue>> members;
    std::vector<PlannedValue> items;
};

struct PlannedField {
    const MemberInfo* member = nullptr;
    PlannedValue value;
};

/// What field reading needs from its caller.
struct FieldSource {
    /// Names the place in errors: "file: node \"A/B\": component \"Camera\"".
    std::string where;
    AssetContext* assets = nullptr;
    /// The node index a {"node": path} or {"id": n} reference names; -1 when missing.
    /// Null where nodes cannot be referred to (record assets).
    std::function<int(const nlohmann::json& reference)> findNode;
    /// Every asset a value refers to is kept here, so the reader's result holds it.
    std::vector<Ref<Asset>>* keep = nullptr;
    /// Checking content without its assets (the packer): an asset a field names is not read,
    /// and the field is checked as though it held none.
    bool assetsUnread = false;
};

/// Reads the "fields" object of a component or record of `type`. Throws `ContentError`
/// naming the place and the field.
std::vector<PlannedField> PlanFields(const TypeInfo& type, const nlohmann::json& fields, FieldSource& source);

/// Sets planned fields on `target`; `nodes` are the objects built for the template's nodes.
/// Throws `ContentError` naming `where` and the field when a setter refuses a value.
void ApplyFields(Object& target, const std::vector<PlannedField>& fields, const std::vector<SceneObject*>& nodes,
                 const std::string& where);

}  // namespace mavo

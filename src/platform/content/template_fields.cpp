#include "platform/content/template_fields.h"

#include "platform/runtime/json_document.h"


#include <cmath>

#include "platform/engine/scene_object.h"
#include "platform/runtime/collections.h"

namespace mavo {

using Json = json::Document;

namespace {

struct Planner {
    FieldSource& source;
    std::string field;  // the field being read, for errors

    [[noreturn]] void Fail(const std::string& problem) const {
        throw ContentError(source.where + ": field \"" + field + "\": " + problem);
    }

    PlannedValue Ready(Value value) const {
        PlannedValue planned;
        planned.value = std::move(value);
        return planned;
    }

    PlannedValue Plan(const MemberInfo& member, const Json& j) {
        switch (member.shape) {
            case FieldShape::Bool:
                if (!j.is_boolean()) Fail("expected true or false");
                return Ready(Value(j.get<bool>()));
            case FieldShape::Integer: return Ready(Value(Integer(j)));
            case FieldShape::Number:
                if (!j.is_number()) Fail("expected a number");
                return Ready(Value(j.get<double>()));
            case FieldShape::Text:
                if (j.is_null()) return Ready(Value());
                if (!j.is_string()) Fail("expected text");
                return Ready(Value(j.get<std::string>()));
            case FieldShape::Enum: return Ready(Value(Enumeration(member, j)));
            case FieldShape::ValueRecord: return Record(member, j);
            case FieldShape::ObjectRef:
            case FieldShape::ObjectHandle: return Reference(member, j);
            case FieldShape::ObjectList:
            case FieldShape::ValueList: return List(member, j);
            case FieldShape::Callback: Fail("callbacks are connected by code, not in content");
            case FieldShape::Other: return Element(j);
        }
        Fail("cannot be set from content");
    }

    int64_t Integer(const Json& j) const {
        if (j.is_number_integer()) return j.get<int64_t>();
        if (j.is_number_float()) {
            double d = j.get<double>();
            if (std::trunc(d) == d && std::abs(d) < 9.2e18) return static_cast<int64_t>(d);
        }
        Fail("expected a whole number");
    }

    int64_t Enumeration(const MemberInfo& member, const Json& j) const {
        if (j.is_number()) return Integer(j);
        if (!j.is_string()) Fail("expected an enumeration name or number");
        const TypeInfo* type = member.declaredType ? TypeRegistry::Instance().FindByCppType(*member.declaredType) : nullptr;
        if (!type || type->GetKind() != TypeInfo::Kind::Enum) Fail("its enumeration names are not registered; give a number");
        std::string name = j.get<std::string>();
        for (const auto& [entry, value] : type->EnumValues()) {
            if (entry == name) return value;
        }
        Fail("\"" + name + "\" is not a value of " + type->FullName());
    }

    static const TypeInfo* RecordType(const std::type_info* declared) {
        const TypeInfo* type = declared ? TypeRegistry::Instance().FindByCppType(*declared) : nullptr;
        return type && type->GetKind() == TypeInfo::Kind::ValueRecord ? type : nullptr;
    }

    PlannedValue Record(const MemberInfo& member, const Json& j) {
        const TypeInfo* type = RecordType(member.declaredType);
        if (!type) Fail("its record type is not registered");
        if (!member.get) Fail("the record cannot be read back to be filled");
        return Record(*type, j);
    }

    // A list's items are records filled member by member when the list holds value records.
    PlannedValue List(const MemberInfo& member, const Json& j) {
        if (!j.is_array()) Fail("expected a list");
        const TypeInfo* itemType = RecordType(member.itemType);
        if (itemType && !itemType->newValue) Fail(itemType->Name() + " cannot be made to fill the list");
        PlannedValue list;
        list.kind = PlannedValue::Kind::List;
        const std::string outer = field;
        for (size_t i = 0; i < j.size(); ++i) {
            field = outer + "[" + std::to_string(i) + "]";
            list.items.push_back(itemType ? Record(*itemType, j[i]) : Element(j[i]));
            list.items.back().record = itemType;
        }
        field = outer;
        return list;
    }

    PlannedValue Record(const TypeInfo& type, const Json& j) {
        PlannedValue record;
        record.kind = PlannedValue::Kind::Record;
        std::vector<const MemberInfo*> parts;
        for (const MemberInfo* part : type.Fields()) {
            if (part->set) parts.push_back(part);
        }
        std::string outer = field;
        if (j.is_array()) {
            if (j.size() > parts.size()) Fail(type.Name() + " has " + std::to_string(parts.size()) + " members");
            for (size_t i = 0; i < j.size(); ++i) {
                field = outer + "." + parts[i]->name;
                record.members.emplace_back(parts[i], Plan(*parts[i], j[i]));
            }
        } else if (j.is_object()) {
            for (const auto& [name, value] : j.items()) {
                auto it = std::find_if(parts.begin(), parts.end(), [&](const MemberInfo* p) { return p->name == name; });
                if (it == parts.end()) Fail(type.Name() + " has no member \"" + name + "\"");
                field = outer + "." + name;
                record.members.emplace_back(*it, Plan(**it, value));
            }
        } else {
            Fail("expected " + type.Name() + " as a list or an object");
        }
        field = outer;
        return record;
    }

    Ref<mavo::Asset> FindAsset(const std::string& path) const {
        if (source.assetsUnread) return {};
        if (!source.assets) Fail("no assets can be referred to here");
        Ref<mavo::Asset> asset = source.assets->Resolve(path);
        if (!asset) Fail("asset \"" + path + "\" not found");
        if (source.keep) source.keep->push_back(asset);
        return asset;
    }

    PlannedValue Reference(const MemberInfo& member, const Json& j) {
        // A reference written as text is an asset's path.
        PlannedValue planned = j.is_string() ? Ready(Value(FindAsset(j.get<std::string>()))) : Element(j);
        if (planned.kind != PlannedValue::Kind::Node) {
            if (!planned.value.IsNull() && !planned.value.IsObject()) Fail("expected a node or an asset");
            CheckAssetType(member, planned.value);
            return planned;
        }
        // The declared type says what to take from the node, unless the reference names it.
        if (!planned.component && !planned.transform && member.declaredType && *member.declaredType != typeid(SceneObject)) {
            if (*member.declaredType == typeid(Transform)) {
                planned.transform = true;
            } else {
                planned.component = TypeRegistry::Instance().FindByCppType(*member.declaredType);
                if (!planned.component) Fail("the referenced component type is not registered");
            }
        }
        return planned;
    }

    void CheckAssetType(const MemberInfo& member, const Value& value) const {
        Object* object = value.AsObject();
        if (!object || !member.declaredType) return;
        const TypeInfo* wanted = TypeRegistry::Instance().FindByCppType(*member.declaredType);
        if (wanted && !object->GetType().IsA(*wanted)) Fail(object->Describe() + " is not of type " + wanted->FullName());
    }

    // A value whose shape the field does not fix: a scalar, a node or an asset.
    PlannedValue Element(const Json& j) {
        if (j.is_null()) return Ready(Value());
        if (j.is_boolean()) return Ready(Value(j.get<bool>()));
        if (j.is_number_integer()) return Ready(Value(j.get<int64_t>()));
        if (j.is_number()) return Ready(Value(j.get<double>()));
        if (j.is_string()) return Ready(Value(j.get<std::string>()));
        if (j.is_object() && j.contains("asset")) {
            if (!j["asset"].is_string()) Fail("an asset is named by its path");
            return Ready(Value(FindAsset(j["asset"].get<std::string>())));
        }
        if (j.is_object() && (j.contains("node") || j.contains("id"))) {
            if (!source.findNode) Fail("nodes cannot be referred to here");
            PlannedValue planned;
            planned.kind = PlannedValue::Kind::Node;
            planned.node = source.findNode(j);
            if (planned.node < 0) Fail("node " + json::Brief(j) + " not found in this file");
            if (auto c = j.find("component"); c != j.end()) {
                if (!c->is_string()) Fail("a component is named by its type");
                planned.component = TypeRegistry::Instance().FindByName(c->get<std::string>());
                if (!planned.component) Fail("unknown component type \"" + c->get<std::string>() + "\"");
            }
            return planned;
        }
        Fail("cannot read " + json::Brief(j));
    }
};

Value Realise(const PlannedValue& planned, const MemberInfo& member, void* self, const std::vector<SceneObject*>& nodes);

/// Sets the planned members of the record boxed in `record` and returns it.
Value FillRecord(Value record, const PlannedValue& planned, const std::vector<SceneObject*>& nodes) {
    auto* box = dynamic_cast<BoxBase*>(record.AsObject());
    if (!box) throw ArgumentError("the record could not be read");
    void* address = const_cast<void*>(box->Address());
    for (const auto& [part, value] : planned.members) part->set(*part, address, Realise(value, *part, address, nodes));
    return record;
}

Value Realise(const PlannedValue& planned, const MemberInfo& member, void* self, const std::vector<SceneObject*>& nodes) {
    switch (planned.kind) {
        case PlannedValue::Kind::Ready: return planned.value;
        case PlannedValue::Kind::Node: {
            SceneObject* node = nodes.at(static_cast<size_t>(planned.node));
            if (planned.transform) return Value(static_cast<Object*>(&node->transform()));
            if (planned.component) {
                Component* component = node->GetComponent(*planned.component);
                if (!component) {
                    throw ArgumentError("node \"" + node->name() + "\" has no " + planned.component->FullName());
                }
                return Value(static_cast<Object*>(component));
            }
            return Value(static_cast<Object*>(node));
        }
        case PlannedValue::Kind::Record:
            // The getter hands out a copy in a box of its own; fill it and set it back.
            return FillRecord(member.get(member, self), planned, nodes);
        case PlannedValue::Kind::List: {
            // A shared list is refilled in a new list of its own type; a copied one is handed
            // over as a list of values that its setter converts.
            Ref<ListBase> filled;
            if (member.shape == FieldShape::ObjectList) {
                Value current = member.get ? member.get(member, self) : Value();
                auto* list = current.As<ListBase>();
                if (!list) throw ArgumentError("the field holds no list to fill");
                filled = list->NewEmpty();
            } else {
                filled = Make<ValueList>();
            }
            for (const auto& item : planned.items) {
                filled->AddValue(item.record ? FillRecord(item.record->newValue(), item, nodes)
                                             : Realise(item, member, self, nodes));
            }
            return Value(filled);
        }
    }
    return Value();
}

}  // namespace

std::vector<PlannedField> PlanFields(const TypeInfo& type, const Json& fields, FieldSource& source) {
    if (fields.is_null()) return {};
    if (!fields.is_object()) throw ContentError(source.where + ": \"fields\" must be an object");
    std::vector<const MemberInfo*> members = type.Fields();
    std::vector<PlannedField> planned;
    for (const auto& [name, value] : fields.items()) {
        Planner planner{source, name};
        auto it = std::find_if(members.begin(), members.end(), [&](const MemberInfo* m) { return m->name == name; });
        if (it == members.end()) planner.Fail(type.FullName() + " has no such field");
        if (!(*it)->set) planner.Fail("is read-only");
        planned.push_back({*it, planner.Plan(**it, value)});
    }
    return planned;
}

void ApplyFields(Object& target, const std::vector<PlannedField>& fields, const std::vector<SceneObject*>& nodes,
                 const std::string& where) {
    void* self = &target;
    for (const auto& field : fields) {
        try {
            field.member->set(*field.member, self, Realise(field.value, *field.member, self, nodes));
        } catch (const ContentError&) {
            throw;
        } catch (const std::exception& e) {
            throw ContentError(where + ": field \"" + field.member->name + "\": " + e.what());
        }
    }
}

}  // namespace mavo

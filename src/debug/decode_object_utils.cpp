/*
 * Turns a value into indented text by recursion. `DecodeValue` appends to the shared
 * `stringBuilder` and calls itself one level deeper for each element or member, while nulls,
 * scalars and masked members end a branch. Map entries, record fields and class members pass
 * through one local helper, which is where masking happens; list elements have no name and go
 * straight to the recursion.
 */
#include "debug/decode_object_utils.h"

#include <typeinfo>
#include <vector>

#include "platform/records/record.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/text.h"
#include "platform/runtime/type_info.h"

namespace mavo {
namespace {

constexpr int kIndent = 6;
constexpr const char* kMasked = "******";

// A secret never reaches a log: a member of this name shows a mask instead of its value.
bool IsSecret(std::string_view memberName) { return text::ToLower(memberName) == "password"; }

// Everything that is not an object counts as scalar, null included, so `DecodeValue` has to test
// for null before it asks here. Boxed value records are objects but print on one line.
bool IsScalar(const Value& value) {
    if (!value.IsObject()) return true;
    return dynamic_cast<const BoxBase*>(value.AsObject()) != nullptr;  // value records
}

std::string ScalarText(const Value& value) {
    if (auto* box = dynamic_cast<const BoxBase*>(value.AsObject())) return box->Text();
    return value.ToString();
}

// Registered members of a class, the base class's first, each class's fields before its
// properties; both in declaration order.
std::vector<const MemberInfo*> PublicMembers(const TypeInfo& type) {
    // The walk goes from the class up to its root, and inserting at the front turns it round: for
    // C derived from B derived from A the chain reads A, B, C.
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = &type; t; t = t->Base()) chain.insert(chain.begin(), t);
    std::vector<const MemberInfo*> members;
    for (const TypeInfo* t : chain) {
        for (const auto& m : t->OwnMembers()) {
            // Unreadable members are left out because the dump calls the getter of every member
            // returned here.
            if (m->kind == MemberKind::Field && m->IsReadable()) members.push_back(m.get());
        }
        for (const auto& m : t->OwnMembers()) {
            if (m->kind == MemberKind::Property && m->IsReadable()) members.push_back(m.get());
        }
    }
    return members;
}

}  // namespace

std::string DecodeObjectUtils::Decode(const Value& object) {
    DecodeObjectUtils dumper;
    return dumper.DecodeObj(object);
}

std::string DecodeObjectUtils::DecodeObj(const Value& object) {
    // Clearing first lets one instance be used again without the previous dump in front of the new
    // one.
    stringBuilder.clear();
    DecodeValue(object, depth);
    return stringBuilder;
}

// A negative depth counts as 0; cast to `size_t` unclamped it would ask for an enormous string.
// Depth 2 gives 12 spaces.
std::string DecodeObjectUtils::GetSpace(int depth) { return std::string(static_cast<size_t>(depth > 0 ? depth : 0) * kIndent, ' '); }

std::string DecodeObjectUtils::GetObjType(const Value& object) {
    switch (object.GetKind()) {
        case Value::Kind::Null: return {};
        case Value::Kind::Bool: return "bool";
        case Value::Kind::Int: return "int";
        case Value::Kind::Float: return "float";
        case Value::Kind::Double: return "double";
        case Value::Kind::Text: return "string";
        case Value::Kind::Object: break;
    }
    // Only objects get this far. A record is named by the type it carries itself, other objects by
    // their entry in the registry.
    Object* target = object.AsObject();
    if (auto* record = dynamic_cast<Record*>(target)) return record->Type().FullName();
    return TypeRegistry::Instance().Of(*target).FullName();
}

void DecodeObjectUtils::DecodeValue(const Value& value, int depth) {
    if (value.IsNull()) {
        stringBuilder += "Null,\n";
        return;
    }
    if (IsScalar(value)) {
        stringBuilder += ScalarText(value) + ",\n";
        return;
    }
    const int inner = depth + 1;
    const std::string indent = GetSpace(depth);
    const std::string innerIndent = GetSpace(inner);
    Object* target = value.AsObject();
    // A list holding just 5, dumped at depth 0, gives "{", then "[0] : 5," indented by six spaces,
    // then "},".
    stringBuilder += indent + "{\n";

    auto member = [&](std::string_view name, const Value& memberValue) {
        stringBuilder += innerIndent;
        stringBuilder += name;
        stringBuilder += " : ";
        // The test comes before the recursion, so nothing nested under a secret is written either.
        // A null one still prints as Null, which shows that it was not set.
        if (IsSecret(name) && !memberValue.IsNull()) {
            stringBuilder += std::string(kMasked) + ",\n";
        } else {
            DecodeValue(memberValue, inner);
        }
    };

    // The order decides the form: lists and maps show their contents and records their own fields,
    // and only what is left falls back to registered members.
    if (auto* list = dynamic_cast<ListBase*>(target)) {
        for (int i = 0; i < list->Count(); ++i) {
            stringBuilder += innerIndent + "[" + std::to_string(i) + "] : ";
            DecodeValue(list->GetValue(i), inner);
        }
    } else if (auto* map = dynamic_cast<MapBase*>(target)) {
        for (int i = 0; i < map->Count(); ++i) {
            // The key's text serves as the member name, so a map entry keyed "Password" is masked
            // as well.
            const Value key = map->KeyAt(i);
            member(ScalarText(key), map->ValueAt(i));
        }
    } else if (auto* record = dynamic_cast<Record*>(target)) {
        for (const RecordField& field : record->Type().Fields()) member(field.name, record->Get(field));
    } else {
        void* self = static_cast<void*>(target);
        for (const MemberInfo* info : PublicMembers(TypeRegistry::Instance().Of(*target))) {
            member(info->name, info->get(*info, self));
        }
    }
    stringBuilder += indent + "},\n";
}

}  // namespace mavo

/*
 * Fills and queries the tables that describe bound classes, and keeps the process-wide registry
 * that owns them. Each table holds its ancestor chain, root first and itself last, so that
 * inheritance tests and depth are index arithmetic. Member lookup walks from a type towards its
 * root, while field listing runs the other way. The registry finds tables by full name, short name
 * or C++ type, and caches which table stands for an unregistered class until the next
 * registration. A message by name goes from the object to its table and then to the first method
 * that accepts the argument count.
 */
#include "platform/runtime/type_info.h"

#include "platform/runtime/record_text.h"

#include <algorithm>
#include <unordered_set>

namespace mavo {

// Splits at the last dot: "Engine.SceneObject" gives the name "SceneObject" and the module
// "Engine". Without a dot the whole text is the name and the module stays empty.
TypeInfo::TypeInfo(std::string fullName, Kind kind, const std::type_info* cppType)
    : fullName_(std::move(fullName)), kind_(kind), cppType_(cppType) {
    auto dot = fullName_.rfind('.');
    name_ = dot == std::string::npos ? fullName_ : fullName_.substr(dot + 1);
    module_ = dot == std::string::npos ? std::string() : fullName_.substr(0, dot);
    // A type ends its own chain, so a type without a base has depth 0 and IsA accepts the type
    // itself.
    ancestors_.push_back(this);
}

// Copies the base's chain as it is now, so the base must have had its own base set before. With
// the chain Object, A on the base, B gets Object, A, B and depth 2. `sceneBound` is only ever
// switched on by inheritance, so a flag set earlier on this type survives.
void TypeInfo::SetBase(const TypeInfo* base) {
    base_ = base;
    ancestors_.clear();
    if (base) ancestors_ = base->ancestors_;
    ancestors_.push_back(this);
    if (base) {
        sceneBound = sceneBound || base->sceneBound;
    }
}

// Takes ownership. The returned reference stays valid while more members are added, because the
// vector moves only the owning pointers.
MemberInfo& TypeInfo::AddMember(std::unique_ptr<MemberInfo> member) {
    member->owner = this;
    members_.push_back(std::move(member));
    return *members_.back();
}

// Returns the matches of one class only, the nearest that declares the name, with overloads in
// registration order.
std::vector<const MemberInfo*> TypeInfo::FindMembers(std::string_view name) const {
    std::vector<const MemberInfo*> found;
    for (const TypeInfo* type = this; type; type = type->base_) {
        for (const auto& member : type->members_) {
            if (member->name == name) found.push_back(member.get());
        }
        // A name declared on a derived class hides the base's members of that name.
        if (!found.empty()) break;
    }
    return found;
}

// Prints a record whose parts are all numbers as "Name(1, 2)", and any other as "Name(x = 1, label
// = a)". A printer set on the type takes precedence, and a record with no readable parts prints as
// its bare name.
std::string DescribeRecord(const TypeInfo& type, const void* value) {
    if (type.toText) return type.toText(value);
    // The stored members; a record bound through accessors only shows its settable ones.
    std::vector<const MemberInfo*> parts;
    for (const MemberInfo* member : type.Fields()) {
        if (member->kind == MemberKind::Field && member->get) parts.push_back(member);
    }
    if (parts.empty()) {
        for (const MemberInfo* member : type.Fields()) {
            if (member->get && member->set) parts.push_back(member);
        }
    }
    if (parts.empty()) return type.Name();
    std::vector<Value> values;
    bool numbers = true;
    for (const MemberInfo* part : parts) {
        try {
            values.push_back(part->get(*part, const_cast<void*>(value)));
        } catch (const std::exception&) {
            values.emplace_back("?");  // a member that cannot be read now (a destroyed object)
        }
        // The "?" placeholder is text, so one unreadable member is enough to bring the part names
        // back.
        numbers = numbers && values.back().IsNumber();
    }
    std::string text = type.Name() + "(";
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += ", ";
        if (!numbers) text += parts[i]->name + " = ";
        text += values[i].IsNull() ? std::string("nil") : values[i].ToString();
    }
    return text + ")";
}

const MemberInfo* TypeInfo::FindMember(std::string_view name) const {
    auto found = FindMembers(name);
    return found.empty() ? nullptr : found.front();
}

std::vector<const MemberInfo*> TypeInfo::Fields() const {
    std::vector<const MemberInfo*> fields;
    std::unordered_set<std::string_view> seen;
    // Root first, so inherited fields lead. If the base has a and b, and the derived type
    // redeclares a and adds c, the result is the derived a, then b, then c.
    for (const TypeInfo* type : ancestors_) {
        for (const auto& member : type->members_) {
            if (member->kind != MemberKind::Field && member->kind != MemberKind::Property) continue;
            if (!seen.insert(member->name).second) {
                // A derived redeclaration replaces the inherited one in place.
                std::replace_if(
                    fields.begin(), fields.end(), [&](const MemberInfo* m) { return m->name == member->name; },
                    member.get());
                continue;
            }
            fields.push_back(member.get());
        }
    }
    return fields;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeRegistry::TypeRegistry() {
    // Registered before anything else, so `Of` has a table to fall back on and `objectType_` is
    // set once construction ends.
    objectType_ = &Add("Object", TypeInfo::Kind::Class, &typeid(Object));
    objectType_->isInstance = [](const Object&) { return true; };
}

TypeInfo& TypeRegistry::Add(std::string fullName, TypeInfo::Kind kind, const std::type_info* cppType) {
    if (auto it = byName_.find(fullName); it != byName_.end()) {
        throw ArgumentError("type registered twice: " + fullName);
    }
    types_.push_back(std::make_unique<TypeInfo>(fullName, kind, cppType));
    TypeInfo* type = types_.back().get();
    byName_[fullName] = type;
    // `emplace` keeps the first type under a short name: after "A.Item" and "B.Item", "Item" finds
    // the former and the latter needs its full name. The C++ type map below works the other way,
    // as a later entry replaces the earlier one.
    byShortName_.emplace(type->Name(), type);
    if (cppType) byCppType_[std::type_index(*cppType)] = type;
    // A new type may be a nearer base than a cached answer, so the cache starts over.
    resolved_.clear();
    return *type;
}

const TypeInfo* TypeRegistry::FindByName(std::string_view name) const {
    std::string key(name);
    if (auto it = byName_.find(key); it != byName_.end()) return it->second;
    if (auto it = byShortName_.find(key); it != byShortName_.end()) return it->second;
    return nullptr;
}

const TypeInfo* TypeRegistry::FindByCppType(const std::type_info& type) const {
    auto it = byCppType_.find(std::type_index(type));
    return it == byCppType_.end() ? nullptr : it->second;
}

const TypeInfo& TypeRegistry::Of(const Object& object) {
    std::type_index key(typeid(object));
    if (auto it = byCppType_.find(key); it != byCppType_.end()) return *it->second;
    if (auto it = resolved_.find(key); it != resolved_.end()) return *it->second;
    // An unregistered class shows as its nearest registered base.
    const TypeInfo* best = objectType_;
    for (const auto& type : types_) {
        if (type->GetKind() != TypeInfo::Kind::Class || !type->isInstance) continue;
        // The depth must be strictly greater, so of several matches at the same depth the first
        // registered one stays.
        if (type->Depth() > best->Depth() && type->isInstance(object)) best = type.get();
    }
    // Cached by dynamic class, so the scan over all types is not repeated for each object.
    resolved_[key] = best;
    return *best;
}

// Throws both for an unknown name and for a type without a factory, where `TypeInfo::Create`
// returns a null reference.
Ref<Object> TypeRegistry::Create(std::string_view name) const {
    const TypeInfo* type = FindByName(name);
    if (!type) throw ArgumentError("unknown type \"" + std::string(name) + "\"");
    if (!type->create) throw ArgumentError("type \"" + std::string(name) + "\" cannot be created by name");
    return type->create();
}

bool SendMessageTo(Object& target, std::string_view name, std::span<const Value> args) {
    for (const MemberInfo* member : target.GetType().FindMembers(name)) {
        if (member->kind != MemberKind::Method || !member->invoke) continue;
        // A method with arity 3 and one required parameter accepts one to three arguments. Members
        // that do not fit are passed over, and the result of the chosen call is dropped.
        if (static_cast<int>(args.size()) > member->arity) continue;
        if (static_cast<int>(args.size()) < member->required) {
            // A message may omit the single argument of its method, which then gets its default.
            if (!(args.empty() && member->arity == 1)) continue;
        }
        member->invoke(*member, &target, args);
        return true;
    }
    return false;
}

}  // namespace mavo

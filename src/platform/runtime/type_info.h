#pragma once
// Type tables: one per class, declared once, serving the Lua binding, template fields,
// creation by name, cloning and messages by name.
//
// This header holds only the data. The builder that fills a table from member pointers
// (and instantiates the Lua call thunks) is `platform/script/types.h`.

#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/runtime/value.h"

struct lua_State;

namespace mavo {

using LuaCFunction = int (*)(lua_State*);

class TypeInfo;
struct MemberInfo;

/// How a member's declared type looks to templates and cloning.
enum class FieldShape : uint8_t {
    Other,       // converted through Value only
    Bool,
    Integer,
    Number,
    Text,
    Enum,
    ValueRecord, // vector, colour, rect... (see `fieldType`)
    ValueList,   // std::vector<...>: a list copied in and out (see `itemType`)
    ObjectRef,   // Ref<T>: owns or shares (assets, records)
    ObjectHandle,// Handle<T>: points at a node or component
    ObjectList,  // Ref<List<...>>
    Callback,
};

enum class MemberKind : uint8_t { Field, Property, Method, StaticMethod, StaticField, Constructor, Constant };

/// A parameter or result of a bound function as the scripts see it, for the reference page:
/// a word ("integer", "function", "object"...) and, where the registry may know it, the
/// declared type and the item type of a list.
struct TypeNote {
    const char* word = "any";
    const std::type_info* type = nullptr;
    const std::type_info* item = nullptr;
};

/// One member of a type table. Pointers to members are stored as bytes and read back by the
/// thunk instantiated for the member's exact signature.
struct MemberInfo {
    std::string name;
    MemberKind kind = MemberKind::Method;
    FieldShape shape = FieldShape::Other;
    const TypeInfo* owner = nullptr;
    /// The declared type of a field or property (a registered class or value record), if any.
    const std::type_info* declaredType = nullptr;
    /// The item type of a list field or property (a `List` or a `std::vector`), if any.
    const std::type_info* itemType = nullptr;
    int arity = 0;       // Lua-visible parameters
    int required = 0;    // parameters without defaults
    std::vector<Value> defaults;
    /// Of a function: each Lua-visible parameter, and what comes back (the return value if
    /// any, then the out parameters). Names are optional; when given there is one a parameter.
    std::vector<TypeNote> parameters;
    std::vector<TypeNote> results;
    std::vector<std::string> parameterNames;

    // Lua side. `body` does the work with this member as data; `lua` is the C function that
    // finds the member in its upvalue and calls `body`. `test` tells overloads apart.
    int (*body)(lua_State*, const MemberInfo&) = nullptr;
    bool (*test)(lua_State*, int first, int count, const MemberInfo&) = nullptr;
    int (*luaGet)(lua_State*, const MemberInfo&, void* self) = nullptr;
    int (*luaSet)(lua_State*, const MemberInfo&, void* self, int index) = nullptr;

    // Value side, for templates, cloning and messages by name.
    Value (*get)(const MemberInfo&, void* self) = nullptr;
    void (*set)(const MemberInfo&, void* self, const Value&) = nullptr;
    Value (*invoke)(const MemberInfo&, void* self, std::span<const Value> args) = nullptr;

    bool IsReadable() const { return get != nullptr; }
    bool IsWritable() const { return set != nullptr; }

    template <class P>
    void StorePointer(P pointer) {
        static_assert(sizeof(P) <= sizeof(pointer_));
        std::memcpy(pointer_, &pointer, sizeof(P));
    }
    template <class P>
    P LoadPointer() const {
        P pointer;
        std::memcpy(&pointer, pointer_, sizeof(P));
        return pointer;
    }

private:
    alignas(16) unsigned char pointer_[32] = {};
};

/// Per-class flags the frame loop reads, so that classes without frame callbacks cost nothing.
enum FrameCallbackFlags : uint8_t {
    kHasUpdate = 1,
    kHasLateUpdate = 2,
    kHasFixedUpdate = 4,
};

class TypeInfo {
public:
    enum class Kind : uint8_t { Class, ValueRecord, Enum, Static };

    TypeInfo(std::string fullName, Kind kind, const std::type_info* cppType);

    /// The name without its module path ("SceneObject").
    const std::string& Name() const { return name_; }
    /// The module path and name ("Engine.SceneObject"); no module for globals.
    const std::string& FullName() const { return fullName_; }
    const std::string& Module() const { return module_; }
    Kind GetKind() const { return kind_; }
    const std::type_info* CppType() const { return cppType_; }
    const TypeInfo* Base() const { return base_; }
    int Depth() const { return static_cast<int>(ancestors_.size()) - 1; }

    /// Whether this type is `other` or derives from it. Constant time.
    bool IsA(const TypeInfo& other) const {
        int d = other.Depth();
        return d <= Depth() && ancestors_[d] == &other;
    }

    /// Members declared on this class only, in registration order.
    const std::vector<std::unique_ptr<MemberInfo>>& OwnMembers() const { return members_; }
    /// Own and inherited members by name, the most derived first; overloads share a name.
    std::vector<const MemberInfo*> FindMembers(std::string_view name) const;
    const MemberInfo* FindMember(std::string_view name) const;
    /// Every instance field and property, inherited first, as templates and cloning see them.
    std::vector<const MemberInfo*> Fields() const;

    /// Creates an instance by name (no-argument construction); null when the class is abstract.
    Ref<Object> Create() const { return create ? create() : Ref<Object>(); }

    /// Enumeration entries, for enum types.
    const std::vector<std::pair<std::string, int64_t>>& EnumValues() const { return enumValues_; }

    // Filled by the builder.
    void SetBase(const TypeInfo* base);
    MemberInfo& AddMember(std::unique_ptr<MemberInfo> member);
    void AddEnumValue(std::string name, int64_t value) { enumValues_.emplace_back(std::move(name), value); }

    std::function<Ref<Object>()> create;
    bool (*isInstance)(const Object&) = nullptr;
    /// For value records: prints a copy (for logs and `Value::ToString`).
    std::string (*toText)(const void*) = nullptr;
    /// For value records: size and copy of the C++ value, used by the Lua binding.
    size_t valueSize = 0;
    void (*copyValue)(void* to, const void* from) = nullptr;
    /// For value records: a default-made value in a box, for content to fill list items.
    Value (*newValue)() = nullptr;
    void (*destroyValue)(void* value) = nullptr;
    bool (*equalValues)(const void* a, const void* b) = nullptr;
    uint8_t frameCallbacks = 0;
    bool sceneBound = false;
    /// Bound on first use from Lua instead of at state creation.
    bool lazy = false;
    /// Opaque slot for the Lua binding (the class's metatable reference per state).
    mutable int luaMetatable = 0;

private:
    std::string name_;
    std::string fullName_;
    std::string module_;
    Kind kind_;
    const std::type_info* cppType_;
    const TypeInfo* base_ = nullptr;
    std::vector<const TypeInfo*> ancestors_;
    std::vector<std::unique_ptr<MemberInfo>> members_;
    std::vector<std::pair<std::string, int64_t>> enumValues_;
};

/// All type tables of the process.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    TypeInfo& Add(std::string fullName, TypeInfo::Kind kind, const std::type_info* cppType);
    const TypeInfo* FindByName(std::string_view fullOrShortName) const;
    const TypeInfo* FindByCppType(const std::type_info& type) const;
    const TypeInfo* FindValueType(const std::type_info& type) const { return FindByCppType(type); }
    /// The table of an object's class, or of its nearest registered base; the opaque
    /// "Object" table when none is registered.
    const TypeInfo& Of(const Object& object);
    const TypeInfo& ObjectType() const { return *objectType_; }
    const std::vector<std::unique_ptr<TypeInfo>>& All() const { return types_; }

    /// Creates an instance of a registered class by name; throws when unknown.
    Ref<Object> Create(std::string_view name) const;

private:
    TypeRegistry();

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::string, TypeInfo*> byShortName_;
    std::unordered_map<std::type_index, TypeInfo*> byCppType_;
    std::unordered_map<std::type_index, const TypeInfo*> resolved_;
    TypeInfo* objectType_ = nullptr;
};

/// The registered table of `T`; null until registered.
template <class T>
const TypeInfo* TypeOf() {
    return TypeRegistry::Instance().FindByCppType(typeid(T));
}

/// Sends a message by name: calls the method `name` on `target` with `args`, if its type has
/// one taking that many arguments. Returns whether a method was found.
bool SendMessageTo(Object& target, std::string_view name, std::span<const Value> args);

}  // namespace mavo

#pragma once
// `Types`: declares a class once, for the Lua binding, templates, creation by name,
// cloning and messages by name.
//
//   types.Class<Badge, Behaviour>("Badge")
//       .Constructor<>()
//       .Field("label", &Badge::label)
//       .Property("count", &Badge::GetCount, &Badge::SetCount)
//       .Method("Load", &Badge::Load, {Value(0), Value(true)})   // trailing defaults
//       .Names({"path", "count", "async"})                         // the parameters' names
//       .Static("Find", &Badge::Find).StaticField("instance", &Badge::instance);
//   types.Value<Vector3>("Engine.Vector3").Constructor<float, float, float>().Field("x", &Vector3::x);
//   types.Enum<EnumState>("EnumState", {{"Dizzy", EnumState::Dizzy}});
//   types.Extend<Transform>().Method("Extra", +[](Transform& self, int n) { ... });
//   types.Lazy<MeshRenderer, Renderer>("Engine.MeshRenderer");   // bound on first use from Lua
//   types.Statics("LuaTools").Static("NewLuaTable", &LuaTools::NewLuaTable);   // statics only
//   types.Delegate<void(Module*)>("Module.VoidDelegate");   // Module.VoidDelegate(f) -> callback
//
// One call thunk is instantiated per signature; the member pointer itself is data in the
// member's table (`MemberInfo::StorePointer`). A name repeated on one class is an overload,
// chosen by argument count and kinds. Parameters that are non-const references to
// non-object types are out parameters: Lua does not pass them and receives them as extra
// results after the return value.

#include <memory>
#include <string>
#include <vector>

#include "platform/script/call_thunks.h"

namespace mavo {

/// Adds members to one type table.
template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(TypeInfo& type) : type_(&type) {}

    TypeInfo& Info() const { return *type_; }

    template <class... A>
    ClassBuilder& Constructor() {
        using Thunk = binding::ConstructorThunk<T, A...>;
        auto& member = Add("__ctor", MemberKind::Constructor);
        member.arity = Thunk::kArity;
        member.required = Thunk::kArity;
        member.body = &Thunk::Body;
        member.test = &Thunk::Test;
        member.invoke = &Thunk::Invoke;
        member.parameters = Thunk::Parameters();
        return *this;
    }

    /// Names the parameters of the function declared last, one name a Lua-visible parameter,
    /// for the script reference; without them the page gives only the types.
    ClassBuilder& Names(std::initializer_list<const char*> names) {
        const auto& members = type_->OwnMembers();
        MemberInfo* member = members.empty() ? nullptr : members.back().get();
        if (!member || static_cast<int>(names.size()) != member->arity ||
            (member->kind != MemberKind::Method && member->kind != MemberKind::StaticMethod &&
             member->kind != MemberKind::Constructor)) {
            throw ArgumentError(type_->FullName() + ": names given for a member that does not take them");
        }
        member->parameterNames.assign(names.begin(), names.end());
        return *this;
    }

    template <class C, class M>
    ClassBuilder& Field(std::string name, M C::*field) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>, "a field of another class");
        using Thunk = binding::FieldThunk<C, M>;
        auto& member = Add(std::move(name), MemberKind::Field);
        member.StorePointer(field);
        member.shape = binding::ShapeOf<M>();
        member.declaredType = binding::DeclaredTypeOf<M>();
        member.itemType = binding::ItemTypeOf<M>();
        member.luaGet = &Thunk::LuaGet;
        if constexpr (!binding::IsCallback<std::remove_cv_t<M>>::value) member.get = &Thunk::Get;
        if constexpr (!std::is_const_v<M>) {
            member.luaSet = &Thunk::LuaSet;
            if constexpr (!binding::IsCallback<M>::value) member.set = &Thunk::Set;
        }
        return *this;
    }

    template <class G>
    ClassBuilder& Property(std::string name, G getter) {
        return PropertyWith<G, std::nullptr_t>(std::move(name), getter, nullptr);
    }
    template <class G, class S>
    ClassBuilder& Property(std::string name, G getter, S setter) {
        return PropertyWith<G, S>(std::move(name), getter, setter);
    }

    template <class F>
    ClassBuilder& Method(std::string name, F function, std::vector<Value> defaults = {}) {
        using Thunk = typename binding::Signature<F>::Type;
        static_assert(!std::is_void_v<Thunk>, "a method takes its object first");
        return AddFunction<Thunk>(std::move(name), MemberKind::Method, function, std::move(defaults));
    }

    template <class F>
    ClassBuilder& Static(std::string name, F function, std::vector<Value> defaults = {}) {
        using Thunk = typename binding::Signature<F>::Static;
        static_assert(!std::is_void_v<Thunk>, "a static takes no object");
        return AddFunction<Thunk>(std::move(name), MemberKind::StaticMethod, function, std::move(defaults));
    }

    template <class M>
    ClassBuilder& StaticField(std::string name, M* field) {
        using Thunk = binding::StaticFieldThunk<M>;
        auto& member = Add(std::move(name), MemberKind::StaticField);
        member.StorePointer(field);
        member.shape = binding::ShapeOf<M>();
        member.luaGet = &Thunk::LuaGet;
        member.get = &Thunk::Get;
        if constexpr (!std::is_const_v<M>) {
            member.luaSet = &Thunk::LuaSet;
            member.set = &Thunk::Set;
        }
        return *this;
    }

    template <class G, class S = std::nullptr_t>
    ClassBuilder& StaticProperty(std::string name, G getter, S setter = nullptr) {
        using Thunk = binding::StaticPropertyThunk<G, S>;
        auto& member = Add(std::move(name), MemberKind::StaticField);
        member.StorePointer(binding::Accessors<G, S>{getter, setter});
        member.luaGet = &Thunk::LuaGet;
        member.get = &Thunk::Get;
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            member.luaSet = &Thunk::LuaSet;
            member.set = &Thunk::Set;
        }
        return *this;
    }

private:
    MemberInfo& Add(std::string name, MemberKind kind) {
        auto member = std::make_unique<MemberInfo>();
        member->name = std::move(name);
        member->kind = kind;
        return type_->AddMember(std::move(member));
    }

    template <class G, class S>
    ClassBuilder& PropertyWith(std::string name, G getter, S setter) {
        using Self =
            std::conditional_t<std::is_member_function_pointer_v<G>, typename binding::Signature<G>::Self, T>;
        using Thunk = binding::PropertyThunk<G, S, Self>;
        auto& member = Add(std::move(name), MemberKind::Property);
        member.StorePointer(binding::Accessors<G, S>{getter, setter});
        member.shape = binding::ShapeOf<std::remove_cvref_t<typename Thunk::Result>>();
        member.declaredType = binding::DeclaredTypeOf<std::remove_cvref_t<typename Thunk::Result>>();
        member.itemType = binding::ItemTypeOf<std::remove_cvref_t<typename Thunk::Result>>();
        member.luaGet = &Thunk::LuaGet;
        member.get = &Thunk::Get;
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            member.luaSet = &Thunk::LuaSet;
            member.set = &Thunk::Set;
        }
        return *this;
    }

    template <class Thunk, class F>
    ClassBuilder& AddFunction(std::string name, MemberKind kind, F function, std::vector<Value> defaults) {
        if (static_cast<int>(defaults.size()) > Thunk::kArity) {
            throw ArgumentError(type_->FullName() + "." + name + ": more defaults than parameters");
        }
        auto& member = Add(std::move(name), kind);
        member.StorePointer(function);
        member.arity = Thunk::kArity;
        member.required = Thunk::kArity - static_cast<int>(defaults.size());
        member.defaults = std::move(defaults);
        member.body = &Thunk::Body;
        member.test = &Thunk::Test;
        member.invoke = &Thunk::Invoke;
        member.parameters = Thunk::Parameters();
        member.results = Thunk::Results();
        return *this;
    }

    TypeInfo* type_;
};

/// The builder every folder's `types.cpp` is handed.
class Types {
public:
    explicit Types(TypeRegistry& registry = TypeRegistry::Instance()) : registry_(&registry) {}

    /// A reference class, optionally derived from a registered base.
    template <class T, class Base = void>
    ClassBuilder<T> Class(std::string fullName) {
        static_assert(std::is_base_of_v<Object, T>, "a class derives from Object");
        TypeInfo& type = registry_->Add(std::move(fullName), TypeInfo::Kind::Class, &typeid(T));
        if constexpr (std::is_void_v<Base>) {
            type.SetBase(&registry_->ObjectType());
        } else {
            static_assert(std::is_base_of_v<Base, T>, "the base of a class");
            const TypeInfo* base = registry_->FindByCppType(typeid(Base));
            if (!base) throw ArgumentError(type.FullName() + ": its base is not registered");
            type.SetBase(base);
            type.frameCallbacks = base->frameCallbacks;
        }
        type.frameCallbacks |= binding::FrameCallbacksOf<T, Base>();
        type.isInstance = [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; };
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            type.create = [] { return Ref<Object>(Make<T>()); };
        }
        TypeSlot<T>::info = &type;
        return ClassBuilder<T>(type);
    }

    /// A class bound into Lua on its first use rather than when the state is built.
    template <class T, class Base = void>
    ClassBuilder<T> Lazy(std::string fullName) {
        auto builder = Class<T, Base>(std::move(fullName));
        builder.Info().lazy = true;
        return builder;
    }

    /// A value record, copied in and out.
    template <class T>
    ClassBuilder<T> Value(std::string fullName) {
        static_assert(!std::is_base_of_v<Object, T>, "a value record is not an object");
        static_assert(alignof(T) <= 8, "value records are stored with 8-byte alignment");
        TypeInfo& type = registry_->Add(std::move(fullName), TypeInfo::Kind::ValueRecord, &typeid(T));
        type.valueSize = sizeof(T);
        type.copyValue = [](void* to, const void* from) {
            std::construct_at(static_cast<T*>(to), *static_cast<const T*>(from));
        };
        type.destroyValue = [](void* value) { std::destroy_at(static_cast<T*>(value)); };
        if constexpr (std::is_default_constructible_v<T>) type.newValue = [] { return Value::Boxed(T{}); };
        if constexpr (std::equality_comparable<T>) {
            type.equalValues = [](const void* a, const void* b) {
                return *static_cast<const T*>(a) == *static_cast<const T*>(b);
            };
        }
        if constexpr (requires(const T& v) {
                          { v.ToString() } -> std::convertible_to<std::string>;
                      }) {
            type.toText = [](const void* value) {
                return std::string(static_cast<const T*>(value)->ToString());
            };
        }
        TypeSlot<T>::info = &type;
        return ClassBuilder<T>(type);
    }

    /// An enumeration: Lua sees a table of numbers and passes numbers.
    template <class E>
    void Enum(std::string fullName, std::initializer_list<std::pair<const char*, E>> values) {
        static_assert(std::is_enum_v<E>);
        TypeInfo& type = registry_->Add(std::move(fullName), TypeInfo::Kind::Enum, &typeid(E));
        for (const auto& [name, value] : values) type.AddEnumValue(name, static_cast<int64_t>(value));
        TypeSlot<E>::info = &type;
    }

    /// A table of static functions and fields only ("LuaTools").
    ClassBuilder<void> Statics(std::string fullName) {
        return ClassBuilder<void>(registry_->Add(std::move(fullName), TypeInfo::Kind::Static, nullptr));
    }

    /// A delegate factory named after the delegate ("Module.VoidDelegate"): calling it with a
    /// Lua function gives a callback of `Signature`.
    template <class Signature>
    void Delegate(std::string fullName) {
        using Thunk = binding::DelegateThunk<Signature>;
        TypeInfo& type = registry_->Add(std::move(fullName), TypeInfo::Kind::Static, nullptr);
        auto member = std::make_unique<MemberInfo>();
        member->name = "__ctor";
        member->kind = MemberKind::Constructor;
        member->arity = 1;
        member->required = 1;
        member->body = &Thunk::Body;
        member->test = &Thunk::Test;
        member->parameters = {binding::NoteOf<Callback<Signature>>()};
        member->parameterNames = {"handler"};
        member->results = {binding::NoteOf<Callback<Signature>>()};
        type.AddMember(std::move(member));
    }

    /// More members for a class registered elsewhere (extension methods).
    template <class T>
    ClassBuilder<T> Extend() {
        if (!TypeSlot<T>::info)
            throw ArgumentError(std::string("extending a class that is not registered: ") + typeid(T).name());
        return ClassBuilder<T>(*TypeSlot<T>::info);
    }

private:
    TypeRegistry* registry_;
};

/// Registers the classes of this folder: lists, maps, enumerators and routines.
void RegisterScriptTypes(Types& types);

}  // namespace mavo

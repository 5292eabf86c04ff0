/*
 * Turns C++ functions, fields, properties and constructors into the plain function pointers that a
 * MemberInfo holds, for Lua calls and for calls with `Value`s. Signature picks a Thunk from a
 * function pointer's type; the thunk reads the pointer back from the member's bytes, converts the
 * arguments into holders, makes the call, and on the Lua side pushes the result and then the out
 * parameters. Param decides which parameters the script passes, and positions, arity, overload
 * tests and notes all rest on it, so they must stay in step. The last helpers classify declared
 * types for templates and cloning.
 */
#pragma once
// The call thunks behind `Types`: one instantiation per signature, reading the member
// pointer stored in the member's table. Included through `types.h`.

#include <array>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/callback.h"
#include "platform/runtime/collections.h"
#include "platform/script/lua_ref.h"

namespace mavo {

namespace lua {
/// The receiver of a member call or access at stack index 1: an `Object*` for classes, the
/// record's address for value types. Throws naming the member when it is null, destroyed
/// or of the wrong kind.
void* CheckSelf(lua_State* L, const MemberInfo& member);
}  // namespace lua

/// A parameter that the script passes in and gets back, as the call left it, as an extra
/// result (a `ref` parameter): `local hit, target = Nav.Ray(source, target)`. A bound
/// function takes it as `InOut<T>&`; a plain `T&` is an out parameter, not passed at all.
template <class T>
struct InOut {
    // Value-initialised, so a number starts at zero when a message by name brings neither an
    // argument nor a default.
    T value{};
};

namespace binding {

// These traits match the bare type only: IsInOut is false for `InOut<int>&`. Callers strip const
// and references before asking.
template <class T>
struct IsInOut : std::false_type {};
template <class T>
struct IsInOut<InOut<T>> : std::true_type {};

template <class T>
struct IsCallback : std::false_type {};
template <class S>
struct IsCallback<Callback<S>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {};

template <class C>
C* SelfAs(void* self) {
    if constexpr (std::is_base_of_v<Object, C>) {
        // For object classes the untyped pointer must hold an `Object*`. Going back through Object
        // lets the compiler adjust the address where the Object part does not sit at the start of
        // C; a direct cast from void would skip that.
        return static_cast<C*>(static_cast<Object*>(self));
    } else {
        return static_cast<C*>(self);
    }
}

/// Converts a `Value` to an argument type (messages by name, templates).
template <class D>
D FromValueArg(const mavo::Value& v) {
    if constexpr (std::is_pointer_v<D> &&
                  std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<D>>>) {
        // A dynamic cast, so Null and an object of another class both arrive as a null pointer,
        // not as an error.
        return v.As<std::remove_pointer_t<D>>();
    } else if constexpr (IsCallback<D>::value || std::is_base_of_v<LuaRef, D>) {
        // A `Value` has no kind for functions or Lua references, so these arguments arrive
        // default-made.
        return D{};
    } else if constexpr (std::is_same_v<D, Bytes>) {
        if (v.IsText()) return Bytes(v.Text().begin(), v.Text().end());
        return Bytes{};
    } else if constexpr (std::is_same_v<D, const TypeInfo*>) {
        // Takes the printed form of the value as a type name, full or short. An unknown name gives
        // null.
        return v.IsNull() ? nullptr : TypeRegistry::Instance().FindByName(v.ToString());
    } else {
        return FromValue<D>(v);
    }
}

/// Converts a result to a `Value`.
template <class R>
mavo::Value ToValueResult(R&& result) {
    using D = std::remove_cvref_t<R>;
    if constexpr (std::is_base_of_v<Object, D>) {
        // Refers to the returned object itself; nothing is copied.
        return mavo::Value(&result);
    } else if constexpr (IsCallback<D>::value || std::is_base_of_v<LuaRef, D>) {
        return mavo::Value();
    } else if constexpr (std::is_same_v<D, const TypeInfo*>) {
        // The full name is what FromValueArg looks up first, so a type survives the trip through a
        // `Value` even when its short name is shared.
        return result ? mavo::Value(result->FullName()) : mavo::Value();
    } else if constexpr (std::is_same_v<D, std::string_view> || std::is_same_v<D, const char*>) {
        // Copied into a string of its own, because a view or a character pointer does not own its
        // text.
        return mavo::Value(std::string(result));
    } else {
        return ToValue(result);
    }
}

template <class R>
void PushResult(lua_State* L, R&& result) {
    using D = std::remove_cvref_t<R>;
    // Objects are pushed by address and keep their identity. Everything else is left to the
    // LuaType of the bare type.
    if constexpr (std::is_base_of_v<Object, D>) {
        lua::PushObject(L, &result);
    } else {
        LuaType<D>::Push(L, result);
    }
}

template <class T>
struct IsHostListRef : std::false_type {};
template <class E>
struct IsHostListRef<Ref<List<E>>> : std::true_type {};

/// The class a list item stands for: the object a reference or handle points at, else itself.
template <class E>
const std::type_info* ItemClassOf() {
    // `Ref<T>`, `Handle<T>` and `T*` all report T, while an item of type int reports int.
    if constexpr (IsRef<E>::value || IsHandle<E>::value) {
        return &typeid(typename E::element_type);
    } else if constexpr (std::is_pointer_v<E>) {
        return &typeid(std::remove_cv_t<std::remove_pointer_t<E>>);
    } else {
        return &typeid(E);
    }
}

/// How a parameter or result of type `A` looks to the scripts (see `TypeNote`).
template <class A>
TypeNote NoteOf() {
    using D = std::remove_cvref_t<A>;
    // The order of the cases matters. bool is also an integral type, Bytes must be caught before
    // the vector case, and a `Ref` to a list would otherwise be noted as a plain object. `Value`
    // and the remaining Lua references end as "any".
    if constexpr (IsInOut<D>::value) {
        return NoteOf<decltype(D::value)>();
    } else if constexpr (std::is_same_v<D, bool>) {
        return {"boolean"};
    } else if constexpr (std::is_enum_v<D>) {
        return {"enumeration", &typeid(D)};
    } else if constexpr (std::is_integral_v<D>) {
        return {"integer"};
    } else if constexpr (std::is_floating_point_v<D>) {
        return {"number"};
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view> ||
                         std::is_same_v<D, const char*> || std::is_same_v<D, Bytes>) {
        return {"string"};
    } else if constexpr (std::is_same_v<D, const TypeInfo*>) {
        return {"type"};
    } else if constexpr (std::is_same_v<D, LuaFunctionRef> || IsCallback<D>::value) {
        return {"function"};
    } else if constexpr (std::is_same_v<D, LuaTableRef>) {
        return {"table"};
    } else if constexpr (IsHostListRef<D>::value) {
        return {"list", nullptr, ItemClassOf<typename decltype(D::element_type::items)::value_type>()};
    } else if constexpr (std::is_same_v<D, Ref<ListBase>>) {
        return {"list"};
    } else if constexpr (IsRef<D>::value || IsHandle<D>::value) {
        return {"object", &typeid(typename D::element_type)};
    } else if constexpr (std::is_pointer_v<D> &&
                         std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<D>>>) {
        return {"object", &typeid(std::remove_cv_t<std::remove_pointer_t<D>>)};
    } else if constexpr (std::is_base_of_v<Object, D>) {
        return {"object", &typeid(D)};
    } else if constexpr (IsVector<D>::value) {
        return {"list", nullptr, ItemClassOf<typename D::value_type>()};
    } else if constexpr (std::is_class_v<D> && !std::is_same_v<D, mavo::Value> &&
                         !std::is_base_of_v<LuaRef, D>) {
        return {"value", &typeid(D)};
    } else {
        return {"any"};
    }
}

/// One parameter of a bound function, as the thunk reads it.
template <class A>
struct Param {
    using D = std::remove_cvref_t<A>;
    // A reference to an object class, const or not, is an argument the script passes, never an out
    // parameter.
    static constexpr bool kObjectRef = std::is_reference_v<A> && std::is_base_of_v<Object, D>;
    // So `int` and `const int&` are passed, `int&` is out, and `Object&` is passed as an object.
    static constexpr bool kOut =
        std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>> && !kObjectRef;
    // `InOut<T>&` sets kOut as well, so code that tells the two apart has to test kInOut first.
    static constexpr bool kInOut = IsInOut<D>::value;
    // Out parameters are not passed; in-out ones are, and come back like out parameters.
    static constexpr int kLua = kOut && !kInOut ? 0 : 1;
    using Stored =
        std::conditional_t<kObjectRef, D*,
                           std::conditional_t<std::is_same_v<D, std::string_view>, std::string, D>>;

    static bool Test(lua_State* L, int index) {
        if constexpr (kObjectRef) {
            // Nil is refused because a C++ reference needs an object; an overload that takes a
            // pointer can still accept it.
            return lua::TestObjectAs<D>(L, index) && !lua::IsNil(L, index);
        } else if constexpr (kInOut) {
            return LuaType<decltype(D::value)>::Test(L, index);
        } else if constexpr (kOut) {
            return true;
        } else {
            return LuaType<D>::Test(L, index);
        }
    }
};

// Holds one argument for the length of the call. The function receives references into this
// holder, so an out parameter is written here and PushOut reads it afterwards. A string_view is
// held as a view, so its characters have to last until the call returns.
template <class A>
struct LuaArg {
    using P = Param<A>;
    std::conditional_t<std::is_same_v<typename P::D, std::string_view>, std::string_view, typename P::Stored>
        value{};

    LuaArg(lua_State* L, int index) {
        if constexpr (P::kObjectRef) {
            value = lua::CheckObjectAs<typename P::D>(L, index);
            // Get dereferences this pointer, so null has to stop here.
            if (!value)
                throw NullReferenceError("bad argument #" + std::to_string(lua::ArgumentNumber(index)) +
                                         " (object is null)");
        } else if constexpr (P::kInOut) {
            value.value = LuaType<decltype(P::D::value)>::Check(L, index);
        } else if constexpr (!P::kOut) {
            // Out parameters skip this and stay value-initialised, so the function finds zero in
            // an `int&`.
            value = LuaType<typename P::D>::Check(L, index);
        }
    }
    decltype(auto) Get() {
        if constexpr (P::kObjectRef) {
            return *value;
        } else if constexpr (std::is_rvalue_reference_v<A>) {
            return std::move(value);
        } else {
            // The parentheses make decltype(auto) yield a reference to the holder. Without them a
            // copy would be returned and whatever the function writes to an out parameter would be
            // lost.
            return (value);
        }
    }
};

template <class A>
struct ValueArg {
    using P = Param<A>;
    // Stored turns string_view into std::string here, since the text comes from a temporary that
    // ToString returns and has to be kept for the call.
    typename P::Stored value{};

    ValueArg(const MemberInfo& member, std::span<const mavo::Value> values, int index) {
        if constexpr (!P::kOut || P::kInOut) {
            const mavo::Value* source = nullptr;
            // A given value comes first, then a default. `defaults` starts at the first optional
            // parameter: with one required parameter, index 2 reads `defaults[1]`. With neither,
            // the argument stays value-initialised, except for object references, which throw.
            if (index < static_cast<int>(values.size())) {
                source = &values[static_cast<size_t>(index)];
            } else if (index >= member.required &&
                       index - member.required < static_cast<int>(member.defaults.size())) {
                source = &member.defaults[static_cast<size_t>(index - member.required)];
            }
            if constexpr (P::kObjectRef) {
                value = source ? source->As<typename P::D>() : nullptr;
                // A missing argument, Null and an object of another class all end here.
                if (!value)
                    throw NullReferenceError(member.name + ": argument " + std::to_string(index + 1) +
                                             " is null");
            } else if constexpr (std::is_same_v<typename P::D, std::string_view>) {
                // Uses the printed form, so the number 12 is accepted as "12".
                value = source ? source->ToString() : std::string();
            } else if constexpr (P::kInOut) {
                if (source) value.value = FromValueArg<decltype(P::D::value)>(*source);
            } else if (source) {
                value = FromValueArg<typename P::D>(*source);
            }
        }
    }
    decltype(auto) Get() {
        if constexpr (P::kObjectRef) {
            return *value;
        } else if constexpr (std::is_rvalue_reference_v<A>) {
            return std::move(value);
        } else {
            return (value);
        }
    }
};

// Gives each parameter its offset among the arguments the script passes. For (int, float&, bool)
// the offsets are 0, 1, 1 and the arity is 2. The out parameter shares the offset of its
// successor, which is harmless because its holder reads no argument.
template <class... A>
constexpr std::array<int, sizeof...(A)> LuaPositions() {
    std::array<int, sizeof...(A)> positions{};
    [[maybe_unused]] int i = 0;
    [[maybe_unused]] int k = 0;
    ((positions[static_cast<size_t>(i++)] = k, k += Param<A>::kLua), ...);
    return positions;
}

template <class... A>
constexpr int LuaArity() {
    // The trailing 0 makes the fold valid for a function without parameters.
    return (Param<A>::kLua + ... + 0);
}

/// How the receiver is handed to a function: member pointer, or a free function taking
/// the object (by reference or pointer) first.
enum class SelfPass { None, Member, Reference, Pointer };

/// The thunks of one signature. `Self` is the receiver (void for statics), `F` the stored
/// function pointer type.
template <class F, SelfPass kPass, class Self, class R, class... A>
struct Thunk {
    static constexpr int kArity = LuaArity<A...>();
    // The receiver takes stack index 1, which moves the arguments to 2; statics have no receiver.
    static constexpr int kFirst = kPass == SelfPass::None ? 1 : 2;

    // Discarded branches are not instantiated, so `*self` is never formed for statics, where Self
    // is void.
    template <class... V>
    static decltype(auto) Call(F f, Self* self, V&&... args) {
        if constexpr (kPass == SelfPass::Member) {
            return std::invoke(f, self, std::forward<V>(args)...);
        } else if constexpr (kPass == SelfPass::Reference) {
            return f(*self, std::forward<V>(args)...);
        } else if constexpr (kPass == SelfPass::Pointer) {
            return f(self, std::forward<V>(args)...);
        } else {
            return f(std::forward<V>(args)...);
        }
    }

    static Self* SelfOf(lua_State* L, const MemberInfo& member) {
        if constexpr (kPass == SelfPass::None) {
            return nullptr;
        } else {
            return SelfAs<Self>(lua::CheckSelf(L, member));
        }
    }

    static int Body(lua_State* L, const MemberInfo& member) {
        return Run(L, member, std::index_sequence_for<A...>{});
    }

    // The receiver stays alive through its own call, even if the call sweeps it out of the
    // pool or drops the host's last reference to it.
    static auto KeepAlive([[maybe_unused]] Self* self) {
        if constexpr (std::is_base_of_v<Object, Self>) {
            return Ref<Object>(static_cast<Object*>(self));
        } else {
            // Records and statics have nothing to hold. The plain number lets Run declare its
            // guard the same way for all receivers.
            return 0;
        }
    }

    // The receiver is checked before any argument. The braces make the argument conversions run
    // from left to right, so the first bad argument is the one reported.
    template <size_t... I>
    static int Run(lua_State* L, const MemberInfo& member, std::index_sequence<I...>) {
        Self* self = SelfOf(L, member);
        [[maybe_unused]] auto keep = KeepAlive(self);
        [[maybe_unused]] constexpr auto positions = LuaPositions<A...>();
        std::tuple<LuaArg<A>...> args{LuaArg<A>(L, kFirst + positions[I])...};
        // LoadPointer copies raw bytes, so F must be exactly the type that was stored in this
        // member.
        F f = member.LoadPointer<F>();
        int pushed = 0;
        if constexpr (std::is_void_v<R>) {
            Call(f, self, std::get<I>(args).Get()...);
        } else {
            // decltype(auto) keeps a returned reference a reference, so an object is pushed as
            // itself and a record is not copied before the push.
            decltype(auto) result = Call(f, self, std::get<I>(args).Get()...);
            PushResult(L, result);
            pushed = 1;
        }
        (PushOut<A>(L, std::get<I>(args), pushed), ...);
        // The number of values on the stack that Lua takes as results. `bool f(int, float&)` gives
        // 2: the bool, then the float.
        return pushed;
    }

    template <class Arg, class Holder>
    static void PushOut(lua_State* L, Holder& holder, int& pushed) {
        // Tested before kOut, which also holds for `InOut<T>&`; the script gets the inner value,
        // not the wrapper.
        if constexpr (Param<Arg>::kInOut) {
            LuaType<decltype(Param<Arg>::D::value)>::Push(L, holder.value.value);
            ++pushed;
        } else if constexpr (Param<Arg>::kOut) {
            LuaType<typename Param<Arg>::D>::Push(L, holder.value);
            ++pushed;
        }
    }

    static std::vector<TypeNote> Parameters() {
        std::vector<TypeNote> notes;
        ((Param<A>::kLua == 0 ? void() : notes.push_back(NoteOf<A>())), ...);
        return notes;
    }
    // Has to list results in the order Run pushes them. In-out parameters appear here and among
    // the parameters as well.
    static std::vector<TypeNote> Results() {
        std::vector<TypeNote> notes;
        if constexpr (!std::is_void_v<R>) notes.push_back(NoteOf<R>());
        ((Param<A>::kOut ? notes.push_back(NoteOf<A>()) : void()), ...);
        return notes;
    }

    static bool Test(lua_State* L, int first, int count, const MemberInfo& member) {
        // Arguments between `required` and `arity` may be missing, so overloads are first told
        // apart by count and only then by type.
        if (count < member.required || count > member.arity) return false;
        constexpr auto positions = LuaPositions<A...>();
        return TestEach(L, first, count, positions, std::index_sequence_for<A...>{});
    }
    template <size_t... I>
    static bool TestEach([[maybe_unused]] lua_State* L, [[maybe_unused]] int first,
                         [[maybe_unused]] int count,
                         [[maybe_unused]] const std::array<int, sizeof...(A)>& positions,
                         std::index_sequence<I...>) {
        // Tests only what was passed. With one argument given, a parameter at offset 1 counts as a
        // match, and out parameters match without a test. The fold stops at the first mismatch and
        // is true for no parameters.
        return ((Param<A>::kLua == 0 || positions[I] >= count || Param<A>::Test(L, first + positions[I])) && ...);
    }

    // The counterpart of Body for messages by name. Only the return value comes back; what the
    // call leaves in out parameters is dropped with the holders.
    static mavo::Value Invoke(const MemberInfo& member, void* self, std::span<const mavo::Value> values) {
        return InvokeWith(member, self, values, std::index_sequence_for<A...>{});
    }
    template <size_t... I>
    static mavo::Value InvokeWith(const MemberInfo& member, void* self,
                                  [[maybe_unused]] std::span<const mavo::Value> values,
                                  std::index_sequence<I...>) {
        [[maybe_unused]] constexpr auto positions = LuaPositions<A...>();
        std::tuple<ValueArg<A>...> args{ValueArg<A>(member, values, positions[I])...};
        F f = member.LoadPointer<F>();
        Self* typed = nullptr;
        if constexpr (kPass != SelfPass::None) {
            // No stack check has looked at the receiver on this path, so null is refused before
            // the pointer is cast and used.
            if (!self) throw NullReferenceError(member.name + ": no object");
            typed = SelfAs<Self>(self);
        }
        if constexpr (std::is_void_v<R>) {
            Call(f, typed, std::get<I>(args).Get()...);
            return mavo::Value();
        } else {
            return ToValueResult(Call(f, typed, std::get<I>(args).Get()...));
        }
    }
};

// Left undefined, so binding a kind of function pointer that has no specialisation below fails to
// compile.
template <class F>
struct Signature;

// `Static` is void because a member function cannot be called without its object.
template <class F, class R, class C, class... A>
struct MemberSignature {
    using Self = C;
    using Type = Thunk<F, SelfPass::Member, C, R, A...>;
    using Static = void;
};
// const and noexcept are part of a function's type, so each combination needs its own
// specialisation. F keeps the exact pointer type for loading it back.
template <class R, class C, class... A>
struct Signature<R (C::*)(A...)> : MemberSignature<R (C::*)(A...), R, C, A...> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) const> : MemberSignature<R (C::*)(A...) const, R, C, A...> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) noexcept> : MemberSignature<R (C::*)(A...) noexcept, R, C, A...> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) const noexcept> : MemberSignature<R (C::*)(A...) const noexcept, R, C, A...> {
};

template <class T>
constexpr SelfPass FreeSelfPass() {
    // A first parameter taken by value also counts as Reference: the call passes `*self` and the
    // parameter is copied from it.
    return std::is_pointer_v<T> ? SelfPass::Pointer : SelfPass::Reference;
}
// Removes the reference, then the pointer, then const, so `const T*` and `T&` both name T as the
// receiver.
template <class T>
using FreeSelf = std::remove_cv_t<std::remove_pointer_t<std::remove_reference_t<T>>>;

// A free function can be read in two ways. For `void f(T&, int)`, `Type` treats T as the receiver
// and has arity 1, while `Static` passes both as arguments and has arity 2.
template <class R, class S, class... A>
struct Signature<R (*)(S, A...)> {
    using Self = FreeSelf<S>;
    using Type = Thunk<R (*)(S, A...), FreeSelfPass<S>(), FreeSelf<S>, R, A...>;
    using Static = Thunk<R (*)(S, A...), SelfPass::None, void, R, S, A...>;
};
// The inherited thunk loads the pointer without noexcept in its type; a noexcept pointer converts
// to that implicitly and can be stored that way.
template <class R, class S, class... A>
struct Signature<R (*)(S, A...) noexcept> : Signature<R (*)(S, A...)> {};
// With no parameter there is no place for a receiver, so only the static form exists.
template <class R>
struct Signature<R (*)()> {
    using Self = void;
    using Type = void;
    using Static = Thunk<R (*)(), SelfPass::None, void, R>;
};

/// Field access through a data member pointer stored in the member.
template <class C, class M>
struct FieldThunk {
    using P = M C::*;
    static int LuaGet(lua_State* L, const MemberInfo& member, void* self) {
        auto& field = SelfAs<C>(self)->*member.LoadPointer<P>();
        if constexpr (IsCallback<std::remove_cv_t<M>>::value) {
            if constexpr (std::is_base_of_v<Object, C>) {
                using CB = std::remove_cv_t<M>;
                // A callback field is pushed together with the object that owns it and by
                // reference to the field, not as a copied value.
                LuaType<CB>::PushField(L, SelfAs<C>(self), const_cast<CB&>(field));
            } else {
                // A record is no Object that could be named as the owner, so its callbacks read as
                // nil.
                lua::PushNil(L);
            }
        } else {
            PushResult(L, field);
        }
        return 1;
    }
    static int LuaSet(lua_State* L, const MemberInfo& member, void* self, int index) {
        // Check must return before the assignment happens, so a rejected value leaves the field as
        // it was.
        SelfAs<C>(self)->*member.LoadPointer<P>() = LuaType<M>::Check(L, index);
        return 0;
    }
    static mavo::Value Get(const MemberInfo& member, void* self) {
        return ToValueResult(SelfAs<C>(self)->*member.LoadPointer<P>());
    }
    static void Set(const MemberInfo& member, void* self, const mavo::Value& value) {
        SelfAs<C>(self)->*member.LoadPointer<P>() = FromValueArg<M>(value);
    }
};

// Here the member stores a plain `M*` to the variable, so the receiver argument is ignored.
template <class M>
struct StaticFieldThunk {
    static int LuaGet(lua_State* L, const MemberInfo& member, void*) {
        if constexpr (IsCallback<std::remove_cv_t<M>>::value) {
            using CB = std::remove_cv_t<M>;
            // A static callback has no owning object, hence the null owner.
            LuaType<CB>::PushField(L, nullptr, const_cast<CB&>(*member.LoadPointer<M*>()));
        } else {
            PushResult(L, *member.LoadPointer<M*>());
        }
        return 1;
    }
    static int LuaSet(lua_State* L, const MemberInfo& member, void*, int index) {
        *member.LoadPointer<M*>() = LuaType<M>::Check(L, index);
        return 0;
    }
    static mavo::Value Get(const MemberInfo& member, void*) {
        return ToValueResult(*member.LoadPointer<M*>());
    }
    static void Set(const MemberInfo& member, void*, const mavo::Value& value) {
        *member.LoadPointer<M*>() = FromValueArg<M>(value);
    }
};

/// A property: a getter and an optional setter, stored together.
template <class G, class S>
struct Accessors {
    // Both pointers are stored as one block of bytes. Two member function pointers of 16 bytes
    // each just fill the 32 bytes of a MemberInfo, and StorePointer refuses to compile for
    // anything larger.
    G get;
    S set;
};

template <class G, class S, class Self>
struct PropertyThunk {
    using Pair = Accessors<G, S>;
    template <class F, class... V>
    static decltype(auto) Apply(F f, Self* self, V&&... args) {
        // True for member function pointers and for free functions taking `Self&`. What remains is
        // a free function taking `Self*`, which gets the pointer.
        if constexpr (std::is_invocable_v<F, Self&, V...>) {
            return std::invoke(f, *self, std::forward<V>(args)...);
        } else {
            return std::invoke(f, self, std::forward<V>(args)...);
        }
    }
    // The flag picks the specialisation, so the result type is only asked for in the form the
    // getter can be called with; naming the other would not compile.
    template <class F, bool = std::is_invocable_v<F, Self&>>
    struct GetterResult {
        using Type = std::invoke_result_t<F, Self&>;
    };
    template <class F>
    struct GetterResult<F, false> {
        using Type = std::invoke_result_t<F, Self*>;
    };
    using Result = typename GetterResult<G>::Type;

    // Finds the type a setter takes, without const and reference: a setter taking `const
    // std::string&` gives std::string. A property without a setter never needs it as long as
    // LuaSet and Set are not used, since template members are instantiated on use.
    template <class F>
    struct SetterParam;
    template <class R, class C, class V>
    struct SetterParam<R (C::*)(V)> {
        using Type = std::remove_cvref_t<V>;
    };
    template <class R, class C, class V>
    struct SetterParam<R (C::*)(V) noexcept> {
        using Type = std::remove_cvref_t<V>;
    };
    template <class R, class X, class V>
    struct SetterParam<R (*)(X, V)> {
        using Type = std::remove_cvref_t<V>;
    };

    static int LuaGet(lua_State* L, const MemberInfo& member, void* self) {
        // The getter may return a reference, and this keeps it one, so an object property hands
        // out the object itself.
        decltype(auto) result = Apply(member.LoadPointer<Pair>().get, SelfAs<Self>(self));
        PushResult(L, result);
        return 1;
    }
    static int LuaSet(lua_State* L, const MemberInfo& member, void* self, int index) {
        using V = typename SetterParam<S>::Type;
        // A setter that takes an object by reference gets the script's own object, not a converted
        // copy, and nil is refused because there would be nothing to refer to.
        if constexpr (std::is_base_of_v<Object, V>) {
            V* object = lua::CheckObjectAs<V>(L, index);
            if (!object) throw NullReferenceError("the value is null");
            Apply(member.LoadPointer<Pair>().set, SelfAs<Self>(self), *object);
        } else {
            Apply(member.LoadPointer<Pair>().set, SelfAs<Self>(self), LuaType<V>::Check(L, index));
        }
        return 0;
    }
    static mavo::Value Get(const MemberInfo& member, void* self) {
        return ToValueResult(Apply(member.LoadPointer<Pair>().get, SelfAs<Self>(self)));
    }
    static void Set(const MemberInfo& member, void* self, const mavo::Value& value) {
        using V = typename SetterParam<S>::Type;
        Apply(member.LoadPointer<Pair>().set, SelfAs<Self>(self), FromValueArg<V>(value));
    }
};

// Works like PropertyThunk with free functions that take no receiver, so the setter has exactly
// one parameter.
template <class G, class S>
struct StaticPropertyThunk {
    using Pair = Accessors<G, S>;
    template <class F>
    struct SetterParam;
    template <class R, class V>
    struct SetterParam<R (*)(V)> {
        using Type = std::remove_cvref_t<V>;
    };
    static int LuaGet(lua_State* L, const MemberInfo& member, void*) {
        decltype(auto) result = member.LoadPointer<Pair>().get();
        PushResult(L, result);
        return 1;
    }
    static int LuaSet(lua_State* L, const MemberInfo& member, void*, int index) {
        member.LoadPointer<Pair>().set(LuaType<typename SetterParam<S>::Type>::Check(L, index));
        return 0;
    }
    static mavo::Value Get(const MemberInfo& member, void*) {
        return ToValueResult(member.LoadPointer<Pair>().get());
    }
    static void Set(const MemberInfo& member, void*, const mavo::Value& value) {
        member.LoadPointer<Pair>().set(FromValueArg<typename SetterParam<S>::Type>(value));
    }
};

/// Constructors: reference objects are made and handed to the pool; records are copied out.
template <class T, class... A>
struct ConstructorThunk {
    static constexpr int kArity = LuaArity<A...>();

    // Object classes come back as a reference made by Make, records as plain values. The braces
    // serve aggregates that parentheses cannot build and fill their fields in declaration order.
    template <class... V>
    static auto Create(V&&... args) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return Make<T>(std::forward<V>(args)...);
        } else if constexpr (std::is_constructible_v<T, V...>) {
            return T(std::forward<V>(args)...);
        } else {
            return T{std::forward<V>(args)...};
        }
    }
    static int Body(lua_State* L, const MemberInfo& member) {
        return Run(L, std::index_sequence_for<A...>{});
    }
    template <size_t... I>
    static int Run([[maybe_unused]] lua_State* L, std::index_sequence<I...>) {
        std::tuple<LuaArg<A>...> args{LuaArg<A>(L, 1 + static_cast<int>(I))...};
        auto made = Create(std::get<I>(args).Get()...);
        // Pushes by the type that Create returned, a Ref or a record. Until then the local keeps a
        // new object alive.
        LuaType<decltype(made)>::Push(L, made);
        return 1;
    }
    static std::vector<TypeNote> Parameters() { return {NoteOf<A>()...}; }

    static bool Test(lua_State* L, int first, int count, const MemberInfo& member) {
        // The count must match exactly, unlike in Thunk::Test, so defaults play no part when Lua
        // overloads are told apart.
        if (count != kArity) return false;
        return TestEach(L, first, std::index_sequence_for<A...>{});
    }
    template <size_t... I>
    static bool TestEach([[maybe_unused]] lua_State* L, [[maybe_unused]] int first,
                         std::index_sequence<I...>) {
        return (Param<A>::Test(L, first + static_cast<int>(I)) && ...);
    }
    static mavo::Value Invoke(const MemberInfo& member, void*, std::span<const mavo::Value> values) {
        return InvokeWith(member, values, std::index_sequence_for<A...>{});
    }
    template <size_t... I>
    static mavo::Value InvokeWith([[maybe_unused]] const MemberInfo& member,
                                  [[maybe_unused]] std::span<const mavo::Value> values,
                                  std::index_sequence<I...>) {
        // Offsets equal parameter numbers here too, and ValueArg still fills missing values from
        // the member's defaults.
        std::tuple<ValueArg<A>...> args{ValueArg<A>(member, values, static_cast<int>(I))...};
        if constexpr (std::is_base_of_v<Object, T>) {
            return mavo::Value(Create(std::get<I>(args).Get()...));
        } else {
            // A `Value` has no kind for records, so the new one travels in a box.
            return mavo::Value::Boxed(Create(std::get<I>(args).Get()...));
        }
    }
};

/// A delegate factory: turns a Lua function into a callback of one signature, as a value the
/// script can keep, pass to host methods, or add to and remove from callback fields.
template <class Signature>
struct DelegateThunk {
    using CB = Callback<Signature>;
    static int Body(lua_State* L, const MemberInfo&) {
        // Refuses anything but a function up front, so nil raises an argument error and does not
        // become an empty callback.
        if (!lua::IsFunction(L, 1)) lua::ThrowArgument(L, 1, "function");
        LuaType<CB>::Push(L, LuaType<CB>::Check(L, 1));
        return 1;
    }
    static bool Test(lua_State* L, int first, int count, const MemberInfo&) {
        return count == 1 && lua::IsFunction(L, first);
    }
};

/// The shape a template or clone sees for a declared type.
template <class M>
FieldShape ShapeOf() {
    using D = std::remove_cv_t<M>;
    // bool comes before the integral case, which would also match it. Classes come last, because
    // text, callbacks, handles, references and vectors are classes too.
    if constexpr (std::is_same_v<D, bool>) {
        return FieldShape::Bool;
    } else if constexpr (std::is_enum_v<D>) {
        return FieldShape::Enum;
    } else if constexpr (std::is_integral_v<D>) {
        return FieldShape::Integer;
    } else if constexpr (std::is_floating_point_v<D>) {
        return FieldShape::Number;
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::optional<std::string>>) {
        return FieldShape::Text;
    } else if constexpr (IsCallback<D>::value) {
        return FieldShape::Callback;
    } else if constexpr (IsHandle<D>::value) {
        return FieldShape::ObjectHandle;
    } else if constexpr (IsRef<D>::value) {
        // A shared list is also a Ref, so it is singled out before the general answer.
        if constexpr (std::is_base_of_v<ListBase, typename D::element_type>) return FieldShape::ObjectList;
        return FieldShape::ObjectRef;
    } else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<D>>>) {
        // A property handing out a plain pointer (a renderer's material) takes an asset or a node.
        return FieldShape::ObjectRef;
    } else if constexpr (IsVector<D>::value && !std::is_same_v<D, Bytes>) {
        return FieldShape::ValueList;
    } else if constexpr (std::is_class_v<D>) {
        // Read when this function runs, so a record type needs its slot filled before members of
        // that type are described; otherwise they are classed as Other.
        return TypeSlot<D>::info ? FieldShape::ValueRecord : FieldShape::Other;
    } else {
        return FieldShape::Other;
    }
}

/// The item type of a list member: a `std::vector` copied in and out or a shared `List`.
template <class M>
const std::type_info* ItemTypeOf() {
    using D = std::remove_cv_t<M>;
    if constexpr (IsVector<D>::value && !std::is_same_v<D, Bytes>) {
        return &typeid(typename D::value_type);
    } else if constexpr (IsRef<D>::value) {
        using E = typename D::element_type;
        // Asks whether the class has an `items` container at all, so a `Ref` to anything but a
        // list yields null.
        if constexpr (requires { typename decltype(E::items)::value_type; }) {
            return &typeid(typename decltype(E::items)::value_type);
        } else {
            return nullptr;
        }
    } else {
        return nullptr;
    }
}

template <class M>
const std::type_info* DeclaredTypeOf() {
    using D = std::remove_cv_t<M>;
    // References, handles and pointers report the object class they lead to, while enumerations
    // and other classes report themselves. Plain numbers, text and callbacks have no declared
    // type.
    if constexpr (IsHandle<D>::value || IsRef<D>::value) {
        return &typeid(typename D::element_type);
    } else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<D>>>) {
        return &typeid(std::remove_cv_t<std::remove_pointer_t<D>>);
    } else if constexpr (std::is_enum_v<D>) {
        // Templates read enumerations by name through the enumeration's table.
        return &typeid(D);
    } else if constexpr (std::is_class_v<D> && !IsCallback<D>::value && !std::is_same_v<D, std::string>) {
        return &typeid(D);
    } else {
        return nullptr;
    }
}

// Whether `T` overrides a frame callback its base declares. Behaviour declares them all;
// a class that does not redeclare one costs the frame loop nothing.
template <class T, class B>
constexpr uint8_t FrameCallbacksOf() {
    uint8_t flags = 0;
    // A class without a base has nothing to compare with and gets no flags.
    if constexpr (!std::is_void_v<B>) {
        if constexpr (requires {
                          &T::Update;
                          &B::Update;
                      }) {
            // An inherited `&T::Update` still has the type of a pointer to a member of the class
            // that declared it, so the types differ only if T declares its own. The comparison is
            // with the direct base B alone. Redeclaring Update and FixedUpdate gives 1 | 4 = 5. A
            // class whose callback cannot be named this way, for instance because it is
            // overloaded, fails the requires test and gets no flag.
            if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&B::Update)>) flags |= kHasUpdate;
        }
        if constexpr (requires {
                          &T::LateUpdate;
                          &B::LateUpdate;
                      }) {
            if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&B::LateUpdate)>)
                flags |= kHasLateUpdate;
        }
        if constexpr (requires {
                          &T::FixedUpdate;
                          &B::FixedUpdate;
                      }) {
            if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&B::FixedUpdate)>)
                flags |= kHasFixedUpdate;
        }
    }
    return flags;
}

}  // namespace binding

}  // namespace mavo

#pragma once
// `NativeObject`: an object of the phone's native side, reached by class name and method
// name. The host calls methods with text, integer and boolean arguments and reads boolean,
// integer and text results, as the native side declares them; it never sees the
// implementation behind a class.
//
// Classes are provided by whatever stands for the native side on this machine: on the
// desktop the stand-in of `desktop_sdk.h` registers them. Making an object of a class that
// nobody provides throws `NativeError`, as does calling a method the class lacks.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/collections.h"
#include "platform/runtime/object.h"
#include "platform/runtime/value.h"

namespace mavo {

/// A native class or method is missing, or a call failed on the native side.
class NativeError : public std::runtime_error {
public:
    explicit NativeError(const std::string& what) : std::runtime_error(what) {}
};

/// What a native class does with the calls made on one of its objects.
class NativePeer {
public:
    virtual ~NativePeer() = default;
    /// Runs `method`; returns its result (null for a void method). Throws `NativeError`
    /// for a method the class does not have.
    virtual Value Invoke(std::string_view method, std::span<const Value> args) = 0;
    /// Reads a field; throws `NativeError` when there is no such field.
    virtual Value GetField(std::string_view field);
};

/// A native class: how to make its objects and what its static members do.
struct NativeClass {
    std::function<std::unique_ptr<NativePeer>(std::span<const Value> args)> construct;
    std::function<Value(std::string_view field)> getStatic;
};

class NativeObject : public Object {
public:
    /// A new object of `className`, built with `args`; throws `NativeError` when the class
    /// is not provided or cannot be built.
    explicit NativeObject(std::string className, std::span<const Value> args = {});
    /// Wraps an object the native side handed out (a field or a result).
    NativeObject(std::string className, std::shared_ptr<NativePeer> peer);

    /// Calls a method; with `R` given, reads its result as `R` (bool, int or text).
    template <class R = void, class... A>
    R Call(std::string_view method, const A&... args) {
        Value values[] = {Value(args)..., Value()};
        Value result = Invoke(method, std::span<const Value>(values, sizeof...(A)));
        if constexpr (!std::is_void_v<R>) return FromValue<R>(result);
    }
    /// Reads a field as `R`; an object field comes back as a `Ref<NativeObject>`.
    template <class R>
    R Get(std::string_view field) {
        return FromValue<R>(peer_->GetField(field));
    }
    /// A static field of `className`.
    template <class R>
    static R GetStatic(std::string_view className, std::string_view field) {
        return FromValue<R>(ReadStatic(className, field));
    }

    Value Invoke(std::string_view method, std::span<const Value> args);
    static Value ReadStatic(std::string_view className, std::string_view field);

    std::string Describe() const override { return "NativeObject " + className_; }

private:
    std::string className_;
    std::shared_ptr<NativePeer> peer_;
};

/// The classes the native side provides, by name.
class NativeClasses {
public:
    static void Register(std::string name, NativeClass nativeClass);
    static void Unregister(std::string_view name);
    static const NativeClass* Find(std::string_view name);
    static void Clear();
};

}  // namespace mavo

/*
 * Keeps a process-wide table from class name to its construct and getStatic functions, and builds
 * NativeObjects that forward calls to a peer. The table has no lock. An object holds its own peer,
 * so unregistering its class does not affect it.
 */
#include "platform/native/native_object.h"

#include <unordered_map>

namespace mavo {

namespace {

std::unordered_map<std::string, NativeClass>& Registry() {
    static std::unordered_map<std::string, NativeClass> classes;
    return classes;
}

const NativeClass& Require(std::string_view name) {
    const NativeClass* found = NativeClasses::Find(name);
    if (!found) throw NativeError("native class not found: " + std::string(name));
    return *found;
}

}  // namespace

// The default for peers without fields: every read fails.
Value NativePeer::GetField(std::string_view field) {
    throw NativeError("native field not found: " + std::string(field));
}

NativeObject::NativeObject(std::string className, std::span<const Value> args) : className_(std::move(className)) {
    const NativeClass& nativeClass = Require(className_);
    // An empty function marks a class that offers only static members.
    if (!nativeClass.construct) throw NativeError("native class cannot be built: " + className_);
    peer_ = nativeClass.construct(args);
    // Both constructors refuse a null peer, which is why Invoke can use peer_ unchecked.
    if (!peer_) throw NativeError("native class cannot be built: " + className_);
}

NativeObject::NativeObject(std::string className, std::shared_ptr<NativePeer> peer)
    : className_(std::move(className)), peer_(std::move(peer)) {
    if (!peer_) throw NativeError("null native object of class " + className_);
}

Value NativeObject::Invoke(std::string_view method, std::span<const Value> args) {
    return peer_->Invoke(method, args);
}

Value NativeObject::ReadStatic(std::string_view className, std::string_view field) {
    const NativeClass& nativeClass = Require(className);
    if (!nativeClass.getStatic) throw NativeError("native static field not found: " + std::string(field));
    return nativeClass.getStatic(field);
}

void NativeClasses::Register(std::string name, NativeClass nativeClass) {
    // A second registration under a name replaces the first.
    Registry()[std::move(name)] = std::move(nativeClass);
}

void NativeClasses::Unregister(std::string_view name) { Registry().erase(std::string(name)); }

// The pointer leads into the table and is valid until that entry is erased.
const NativeClass* NativeClasses::Find(std::string_view name) {
    auto it = Registry().find(std::string(name));
    return it == Registry().end() ? nullptr : &it->second;
}

void NativeClasses::Clear() { Registry().clear(); }

}  // namespace mavo

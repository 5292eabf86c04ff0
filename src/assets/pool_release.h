#pragma once
// What the pools do with an item they let go of: call its own release operation
// (`Dispose`) when it has one, destroy the scene object of a component, and drop anything else.

#include <type_traits>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/content/asset.h"
#include "platform/runtime/object.h"

namespace mavo {

/// An object with a release operation of its own, which pools and the loader call when
/// they let it go.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace mavo

namespace mavo::pool_release {

template <class T>
struct Pointee {
    using type = void;
};
template <class U>
struct Pointee<Ref<U>> {
    using type = U;
};
template <class U>
struct Pointee<U*> {
    using type = U;
};

/// A new item made with its parameterless constructor.
template <class T>
T MakeDefault() {
    using U = typename Pointee<T>::type;
    if constexpr (std::is_same_v<U, void>) {
        return T{};
    } else {
        return T(Make<U>());
    }
}

template <class P>
auto* Target(P& item) {
    if constexpr (std::is_pointer_v<P>) {
        return item;
    } else if constexpr (requires { item.Get(); }) {
        return item.Get();
    } else {
        return &item;
    }
}

/// True when something was done with the item beyond dropping it.
template <class P>
bool ReleaseOwn(P& item) {
    auto* target = Target(item);
    if (!target) return false;
    using U = std::remove_pointer_t<decltype(target)>;
    if constexpr (requires(U& u) { u.Dispose(); }) {
        target->Dispose();
        return true;
    } else if constexpr (std::is_polymorphic_v<U>) {
        if (auto* disposable = dynamic_cast<IDisposable*>(target)) {
            disposable->Dispose();
            return true;
        }
    }
    return false;
}

template <class P>
void ReleaseOrDestroyComponent(P& item) {
    if (ReleaseOwn(item)) return;
    auto* target = Target(item);
    using U = std::remove_pointer_t<decltype(target)>;
    if constexpr (std::is_base_of_v<Object, U>) {
        if (auto* component = dynamic_cast<Component*>(static_cast<Object*>(target))) {
            if (SceneObject* owner = component->SceneObjectOrNull()) Destroy(owner);
        }
    }
}

/// As above, and any other engine object is destroyed too.
inline void ReleaseOrDestroy(Object* object) {
    if (!object) return;
    if (auto* component = dynamic_cast<Component*>(object)) {
        if (SceneObject* owner = component->SceneObjectOrNull()) Destroy(owner);
    } else if (object->IsSceneBound()) {
        Destroy(object);
    } else if (auto* asset = dynamic_cast<Asset*>(object)) {
        asset->MarkUnloaded();
    }
}

}  // namespace mavo::pool_release

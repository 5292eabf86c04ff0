#pragma once
// `AssetReference`: one entry of the loader's cache. Engine objects other than bundles are
// also held weakly and are collectable: a collection drops the strong reference, lets the
// engine unload what nothing uses, and then either forgets the entry or restores it.

#include "platform/runtime/object.h"

namespace mavo {

class AssetReference final : public Object {
public:
    static Ref<AssetReference> Create(Ref<Object> value);

    Ref<Object> data;
    Handle<Object> weakRef;
    bool isAutoGC = false;

    /// The strong reference; null while a collection has dropped it.
    Object* GetData() const { return data.Get(); }
    /// Drops the strong reference (true) or restores it from the weak one (false).
    void SwitchWaitGC(bool waiting);
    /// The weak target is gone or destroyed.
    bool IsNull() const { return weakRef.Get() == nullptr; }
};

}  // namespace mavo

#include "assets/asset_reference.h"

#include "platform/content/asset.h"

namespace mavo {

Ref<AssetReference> AssetReference::Create(Ref<Object> value) {
    Ref<AssetReference> entry = Make<AssetReference>();
    // Engine objects are collectable; bundles, byte arrays and containers are not engine
    // objects of that kind and stay held strongly only.
    if (value && (dynamic_cast<Asset*>(value.Get()) || value->IsSceneBound())) {
        entry->weakRef = Handle<Object>(value.Get());
        entry->isAutoGC = true;
    }
    entry->data = std::move(value);
    return entry;
}

void AssetReference::SwitchWaitGC(bool waiting) {
    if (waiting) {
        data.Reset();
    } else {
        data = Ref<Object>(weakRef.Get());
    }
}

}  // namespace mavo

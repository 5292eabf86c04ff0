#pragma once
// An effect key split into what it names: "bundle" or "bundle@template". The bundle item is
// "Effect/" + bundle + ".mavo3d"; the id (the bundle item, plus "@" and the template name when
// there is one) keys the template and lifetime caches and names the holder object.

#include <functional>
#include <string>

#include "platform/runtime/routine.h"

namespace mavo {

class Prefab;

struct EffectKey {
    std::string bundleName;
    std::string prefabName;  // empty: the bundle's main template

    static EffectKey Parse(const std::string& key);
    std::string Id() const { return prefabName.empty() ? bundleName : bundleName + "@" + prefabName; }
};

/// Finds the template of `key` in the loader's data for its bundle: the bundle's main template
/// at once, or the named template read from the bundle on a later frame. Calls `done` with it,
/// or with null when there is none; nothing is called when the loader lacks the bundle.
Routine ResolveEffectTemplate(EffectKey key, std::function<void(Prefab*)> done);

}  // namespace mavo

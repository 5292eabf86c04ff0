#pragma once
// `FxTestPlay`: plays a list of effects at their start times after it is enabled, each
// destroyed after its life time, then switches its own object off.

#include <vector>

#include "platform/content/prefab.h"
#include "platform/engine/component.h"

namespace mavo {

class SceneObject;

class FxTestPlay : public Behaviour {
public:
    struct FxTestPlayItem {
        Ref<Prefab> prefab;
        float startTime = 0;
    };

    std::vector<FxTestPlayItem> items;
    std::vector<FxTestPlayItem> tmpItems;
    float time = 0;

    void OnEnable() override;
    void Update() override;

    /// Seconds an effect lives: its configured life time, else the computed one; a
    /// computed time above 5 s is logged and raised to at least 8 s.
    static float GetlifeTime(SceneObject& effect);
};

}  // namespace mavo

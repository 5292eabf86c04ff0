/*
 * Enabling takes a working copy of the item list and notes the time; each Update spawns the items
 * now due and drops them from the copy. Once it is empty the object switches itself off, and
 * enabling it again replays the untouched original list.
 */
#include "debug/fx_test_play.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/runtime/log.h"
#include "platform/runtime/value.h"
#include "scene/u_effect_config.h"

namespace mavo {
namespace {
constexpr float kLongEffect = 5;
constexpr float kLongEffectFloor = 8;
}  // namespace

void FxTestPlay::OnEnable() {
    tmpItems = items;
    time = Time::realtimeSinceStartup();
    // The sort is stable, so items with equal start times spawn in list order.
    std::stable_sort(tmpItems.begin(), tmpItems.end(),
                     [](const FxTestPlayItem& a, const FxTestPlayItem& b) { return a.startTime < b.startTime; });
}

void FxTestPlay::Update() {
    float elapsed = Time::realtimeSinceStartup() - time;
    for (auto it = tmpItems.begin(); it != tmpItems.end();) {
        if (it->startTime > elapsed) {
            ++it;
            continue;
        }
        if (!it->prefab) {
            Log::Warning("FxTestPlay: an item has no effect template");
        } else {
            Ref<SceneObject> effect = it->prefab->Instantiate(Vector3(), Quaternion::identity());
            effect->transform().SetLocalScale(Vector3::one());
            Destroy(effect.Get(), GetlifeTime(*effect));
        }
        // Items without a template are dropped too, so each warns once per run.
        it = tmpItems.erase(it);
    }
    if (tmpItems.empty()) sceneObject().SetActive(false);
}

float FxTestPlay::GetlifeTime(SceneObject& effect) {
    if (auto* config = effect.GetComponent<UEffectConfig>()) {
        config->SetEnabled(false);
        return config->lifeTime;
    }
    float lifeTime = UEffectConfig::CalculateEffectLifeTime(effect);
    // 6 s becomes 8 s, while 9.5 s and exactly 5 s stay as they are; the log shows the computed
    // value.
    if (lifeTime > kLongEffect) {
        Log::Warning("默认特效统计时间Fixed:\t" + Value(lifeTime).ToString());
        lifeTime = std::max(lifeTime, kLongEffectFloor);
    }
    return lifeTime;
}

}  // namespace mavo

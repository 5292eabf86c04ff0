/*
 * Looks up hero and effect rows, reads scale and placement from them, and sets up or removes
 * effects shown in the UI. Missing rows and lists pass through as null or as empty optionals, so
 * callers choose the fallback.
 */
#include "ui/ui_model_hero.h"

#include <limits>

#include "config/config_manager.h"
#include "core/game_vars.h"
#include "effects/effect_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "ui/ui_tools.h"

namespace mavo {

Record* HeroTemplate(int32_t npcId) { return ConfigManager::GetConfigData_ItemById("ConfigData.herotemplate", npcId); }

Record* EffectRecord(int32_t effectId) {
    return ConfigManager::GetConfigData_ItemById("ConfigData.EffectInfo", effectId);
}

float HeroScale(const Record& row) {
    const RecordList& scales = row.GetList("avatarScales");
    return scales.Count() > 0 ? static_cast<float>(scales.Number(0)) : 1.0f;
}

const RecordList* Placement(const Record* row) { return row ? &row->GetList("Interfaceposition") : nullptr; }

// For 10, 20, 5, 1.5 the position is (10, 20) and the size 1.5, with no angles; a list of two
// gives nothing. A null list counts as length 0, so `at` is not called on it.
ModelPlacement ReadPlacement(const RecordList* list) {
    ModelPlacement placement;
    const int n = list ? list->Count() : 0;
    auto at = [&](int index) { return static_cast<float>(list->Number(index)); };
    if (n >= 3) placement.position = Vector2(at(0), at(1));
    if (n >= 4) placement.size = at(3);
    if (n >= 7) placement.angles = Vector3(at(4), at(5), at(6));
    return placement;
}

EffectThing* TakeUIEffect(const std::string& key, Transform& parent, float scale) {
    if (key.empty()) return nullptr;
    EffectThing* effect = EffectManager::ins().CreateEffectByName(key);
    if (!effect) return nullptr;
    effect->Play();
    Transform& t = effect->transform();
    // Parented first, because the local values that follow are relative to the parent.
    t.SetParent(&parent, false);
    t.SetLocalPosition(Vector3());
    t.SetLocalRotation(Quaternion::identity());
    t.SetLocalScale(Vector3(scale, scale, scale));
    UITools::SetAllLayer(t, GameLayer::UI_MODEL_LAYER);
    effect->maxLifeTime = std::numeric_limits<float>::max();
    return effect;
}

void DropUIEffect(EffectThing* effect) {
    if (!effect) return;
    effect->Stop();
    // The pointer is dead after this, so callers must drop what they hold of the effect.
    DestroyImmediate(&effect->sceneObject());
}

}  // namespace mavo

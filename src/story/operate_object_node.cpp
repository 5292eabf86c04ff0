// Node type 2 and the pool of plot effects. Characters are the stage's business (the record
// goes over the bus); effects are made here and tracked by id until their play ends, a
// remove node names them, or story mode is left.

#include <utility>

#include "character/base_character.h"
#include "effects/effect_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/runtime/log.h"
#include "story/plot_records.h"
#include "story/story_bus.h"
#include "story/story_city_module.h"
#include "story/story_event_const.h"
#include "story/story_node_actions.h"
#include "story/story_things_container.h"

namespace mavo {

namespace {

constexpr const char* kPlotLayer = "StoryPlot";
constexpr int kSeatInScene = 0;

// Each caller drops the effect's pool entry before coming here, so a callback made during `Stop`
// or `Recover` finds no entry for it.
void StopAndReturn(EffectThing& effect) {
    effect.Stop();
    effect.Recover();
}

// Null while the story city module or its things container does not exist; `CreateEffect` then
// leaves the effect's parent as it is.
Transform* StageThings() {
    StoryCityModule* module = StoryCityModule::ins.Get();
    if (!module || !module->ThingsContainer()) return nullptr;
    return module->ThingsContainer()->thingContainer.Get();
}

}  // namespace

// Dereferences `operateObject` unchecked: the caller must have seen `HasPayload()` return true, as
// `SingleStoryLogic::StartNodeAction` does.
void OperateObjectNode::SetNodeAndStart(NodeProto& node) {
    const OperateObjectProto& record = *node.operateObject;
    if (record.objectType != kPlotEffectType) {
        StoryBus::Raise(StoryEventConst::OPERATE_CREATE_ONE_OBJECT, Value(node.operateObject));
        return;
    }
    // Of the operate types only 1 creates; every other value, not just 2, goes to removal.
    if (record.operateType == 1)
        CreateEffect(record);
    else
        RemoveEffect(record.objectID);
}

void OperateObjectNode::CreateEffect(const OperateObjectProto& record) {
    EffectManager& effects = EffectManager::ins();
    EffectThing* effect = nullptr;
    BaseCharacter* bearer = nullptr;
    // A bearer that cannot be found is no error: the effect is then made by name, without bind
    // information.
    if (record.bindBodyId > 0 && StoryCityModule::ins) bearer = StoryCityModule::ins->GetObject(record.bindBodyId);
    if (bearer) {
        m_bindInfo = BindInfo::Create();
        m_bindInfo.boneName = record.bindBoneName;
        effect = effects.CreateEffectCommon(record.objectName, m_bindInfo, bearer, kSeatInScene);
    } else {
        effect = effects.CreateEffectByName(record.objectName);
    }
    if (!effect) {
        Log::Warning("story effect \"" + record.objectName + "\" could not be made");
        return;
    }

    // Records without an id take the counter's present value and lower it by one, so two such
    // effects get different pool keys, n and then n - 1.
    const int32_t id = record.objectID != 0 ? record.objectID : effect_help_id--;
    Transform& place = effect->transform();
    if (const std::optional<Vector3> born = PlotXYZ(record.bornPos)) place.SetLocalPosition(*born);
    if (record.HasBornDir()) place.SetLocalEulerAngles(record.BornDir());
    if (record.baseScale > 0) place.SetLocalScale(Vector3(record.baseScale, record.baseScale, record.baseScale));

    // Handlers the effect still carries are dropped first, so `OnEffectEnd` is the only one left
    // on it.
    effect->fnPlayEnd.Clear();
    effect->fnPlayEnd.Add(&OnEffectEnd);
    // An id already taken keeps its first effect; the new one plays untracked.
    pool.try_emplace(id, EffectUse(effect));

    if (record.bindBodyId <= 0)
        if (Transform* things = StageThings()) place.SetParent(things);

    const int layer = LayerMask::NameToLayer(kPlotLayer);
    if (layer >= 0) effect->sceneObject().SetLayer(layer);
    // Milliseconds to seconds: 2500 becomes 2.5. Zero or less keeps the effect's own limit.
    if (record.lifeTime > 0) effect->maxLifeTime = static_cast<float>(record.lifeTime) / 1000.0f;
    effect->Play();
    if (layer >= 0) effect->SetEffectLayer(layer);
}

void OperateObjectNode::RemoveEffect(int32_t id) {
    auto found = pool.find(id);
    if (found == pool.end()) return;
    // Copied out because the erase destroys the entry; an unknown id has already returned.
    EffectUse use = found->second;
    pool.erase(found);
    if (EffectThing* effect = use.Get()) StopAndReturn(*effect);
}

// Matches by effect, not by id, since the callback brings no id. An effect that was never tracked
// erases nothing here but is still stopped and returned.
void OperateObjectNode::OnEffectEnd(UEffectMovie* ended) {
    EffectThing* effect = dynamic_cast<EffectThing*>(ended);
    if (!effect) return;
    std::erase_if(pool, [effect](const auto& entry) { return entry.second.Get() == effect; });
    StopAndReturn(*effect);
}

void OperateObjectNode::RemoveAll() {
    // The pool is emptied before any effect stops, so a callback that changes `pool` cannot
    // invalidate this loop.
    std::map<int32_t, EffectUse> pooled = std::exchange(pool, {});
    for (auto& [id, use] : pooled)
        if (EffectThing* effect = use.Get()) StopAndReturn(*effect);
}

EffectThing* OperateObjectNode::GetEffect(int32_t id) {
    auto found = pool.find(id);
    return found == pool.end() ? nullptr : found->second.Get();
}

}  // namespace mavo

// Kind 2 of the animation plots: characters go to the animation module as
// "ANIMATION_OPERATE_ONE_OBJECT"; plot effects live in a pool of their own until they end or
// the stage is cleared. A remove node forgets one, which then plays on to its own end or the
// stage's next clearing, whichever comes first.

#include <algorithm>

#include "core/app_facade.h"
#include "effects/effect_manager.h"
#include "effects/effect_thing.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "story/ani_node_actions.h"
#include "story/animation_module.h"
#include "story/animation_module_event.h"
#include "story/animation_things_container.h"
#include "story/plot_records.h"

namespace mavo {

std::map<int32_t, Handle<EffectThing>>& AniOperateObjectNode::pool() {
    static std::map<int32_t, Handle<EffectThing>> effects;
    return effects;
}

std::vector<Handle<EffectThing>>& AniOperateObjectNode::playingOn() {
    static std::vector<Handle<EffectThing>> effects;
    return effects;
}

namespace {

void StopAndDestroy(EffectThing& effect) {
    effect.Stop();
    Destroy(&effect.sceneObject());
}

}  // namespace

EffectThing* AniOperateObjectNode::GetEffect(int32_t id) {
    auto it = pool().find(id);
    return it != pool().end() ? it->second.Get() : nullptr;
}

void AniOperateObjectNode::SetNodeAndStart(NodeProto& node) {
    OperateObjectProto& record = *node.operateObject;
    if (record.objectType != kPlotEffectType) {
        if (AppFacade* facade = AppFacade::instance())
            facade->SendNotification(AnimationNotice::OPERATE_ONE_OBJECT, Value(Ref<OperateObjectProto>(&record)));
        return;
    }
    if (record.operateType == 1) {
        CreateEffect(record);
        return;
    }
    // Forgotten only: the effect plays on to its own end.
    auto found = pool().find(record.objectID);
    if (found == pool().end()) return;
    if (found->second) playingOn().push_back(found->second);
    pool().erase(found);
}

void AniOperateObjectNode::CreateEffect(const OperateObjectProto& record) {
    EffectThing* effect = EffectManager::ins().CreateEffectByName(record.objectName);
    if (!effect) return;
    Transform& place = effect->transform();
    place.SetLocalPosition(PlotXYZ(record.bornPos).value_or(Vector3()));
    if (record.HasBornDir()) place.SetLocalEulerAngles(record.BornDir());
    effect->fnPlayEnd = [](UEffectMovie* ended) {
        if (auto* thing = dynamic_cast<EffectThing*>(ended)) OnEffectEnd(*thing);
    };
    // An id already taken leaves the new effect unpooled.
    pool().try_emplace(record.objectID, Handle<EffectThing>(effect));
    AnimationModule* stage = AnimationModule::ins.Get();
    AnimationThingsContainer* things = stage ? stage->m_things.Get() : nullptr;
    if (things && things->thingContainer) place.SetParent(things->thingContainer.Get(), false);
    if (things) things->SetPlotLayer(effect->sceneObject());
    if (record.lifeTime > 0) effect->maxLifeTime = static_cast<float>(record.lifeTime) / 1000.0f;
    effect->Play();
    // Playing may have built the effect's view: it goes on the layer too.
    if (things) things->SetPlotLayer(effect->sceneObject());
}

void AniOperateObjectNode::OnEffectEnd(EffectThing& effect) {
    removeList.clear();
    for (const auto& [id, pooled] : pool())
        if (pooled.Get() == &effect) removeList.push_back(id);
    const size_t forgotten = std::erase_if(playingOn(), [&](const Handle<EffectThing>& e) { return e.Get() == &effect; });
    if (removeList.empty() && forgotten == 0) return;
    StopAndDestroy(effect);
    for (int32_t id : removeList) pool().erase(id);
    removeList.clear();
}

void AniOperateObjectNode::RemoveAll() {
    auto effects = std::move(pool());
    pool().clear();
    auto forgotten = std::move(playingOn());
    playingOn().clear();
    for (const auto& [id, effect] : effects)
        if (effect) StopAndDestroy(*effect);
    for (const Handle<EffectThing>& effect : forgotten)
        if (effect) StopAndDestroy(*effect);
}

}  // namespace mavo

#include "effects/u_effect_movie.h"

#include <algorithm>
#include <limits>

#include "assets/game_loader.h"
#include "battle/battle_tools.h"
#include "core/game_vars.h"
#include "effects/effect_key.h"
#include "effects/effects_links.h"
#include "platform/animation/animator.h"
#include "platform/content/prefab.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/graphics/material.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/renderer.h"
#include "platform/runtime/log.h"
#include "scene/effect_timing_parts.h"
#include "scene/u_effect_config.h"
#include "ui/ui_tools.h"

namespace mavo {

namespace {

// A material slot and the queue it had before a renumbering, ordered by that queue.
struct QueueSlot {
    Material* material;
    int queue;
};

std::vector<QueueSlot> SortedQueueSlots(SceneObject& holder) {
    std::vector<QueueSlot> slots;
    for (Renderer* renderer : holder.GetComponentsInChildren<Renderer>(false)) {
        for (const Ref<Material>& material : renderer->sharedMaterials()) {
            if (material) slots.push_back({material.Get(), material->renderQueue()});
        }
    }
    std::stable_sort(slots.begin(), slots.end(), [](const QueueSlot& a, const QueueSlot& b) { return a.queue < b.queue; });
    return slots;
}

void MoveTreeToLayer(SceneObject* object, int layer) {
    if (object && layer >= 0) UITools::SetAllLayerCheck(object->transform(), layer);
}

}  // namespace

UEffectMovie::UEffectMovie() : actOutSpeed_(EffectsLinks::fightSpeed ? EffectsLinks::fightSpeed() : 1.0f) {}

void UEffectMovie::OnCreate() { OnCreated(); }

void UEffectMovie::OnDestroy() {
    isDestroy_ = true;
    UEffectMovie::Clear();
    OnDestroyed();
}

void UEffectMovie::OnDestroyed() {}

void UEffectMovie::Clear() {
    fnPlayEnd.Clear();
    fnLoaded.Clear();
}

Animator* UEffectMovie::animator() const { return animator_.Get(); }

bool UEffectMovie::isLoaded() const { return effectObj_.Get() != nullptr; }

void UEffectMovie::SetEffectKey(const std::string& key) {
    EffectKey parsed = EffectKey::Parse(key);
    bundleName = std::move(parsed.bundleName);
    prefabName = std::move(parsed.prefabName);
}

const std::string& UEffectMovie::id() {
    if (id_.empty()) id_ = EffectKey{bundleName, prefabName}.Id();
    return id_;
}

// ---- loading -------------------------------------------------------------------------------

void UEffectMovie::Load() {
    if (isLoading_) return;
    isLoading_ = true;
    sceneObject().SetName(id());
    GameLoader* loader = GameVars::loader.Get();
    if (!loader) {
        Log::Error("UEffectMovie: no resource loader for " + bundleName);
        return;
    }
    if (loader->IsLoadedData(bundleName)) {
        OnBundleLoaded();
        return;
    }
    Handle<UEffectMovie> self(this);
    loader->Load(
        bundleName,
        [self] {
            if (UEffectMovie* player = self.Get()) player->OnBundleLoaded();
        },
        {}, {},
        [self](Ref<List<std::string>>) {
            // A bundle that cannot be had takes the player with it; no callback is called.
            if (UEffectMovie* player = self.Get()) player->Dispose();
        });
}

void UEffectMovie::OnBundleLoaded() {
    if (isDestroy_) return;
    LoadView();
    if (isPlay_) {
        if (ignoreLoadTime) playTotalTime_ = 0;
        ToStartState();
        RestartAsRunning();
    }
    ApplyActiveState();
    ApplyPause();
}

void UEffectMovie::LoadView() {
    auto cached = dicCachePrefab.find(id());
    if (cached != dicCachePrefab.end()) {
        if (Prefab* prefab = cached->second.Get()) {
            CreateView(*prefab);
        } else {
            // Its bundle was unloaded with its objects: this player cannot be made.
            Dispose();
        }
        return;
    }
    if (GameLoader* loader = GameVars::loader.Get()) loader->StartRoutine(FetchTemplate());
}

Routine UEffectMovie::FetchTemplate() {
    // Runs on the loader, which outlives the player; the reference keeps this object's
    // memory, and the destroyed flag says whether to go on.
    Ref<UEffectMovie> self(this);
    EffectKey key{bundleName, prefabName};
    Ref<Prefab> found;
    bool answered = false;
    // Arguments are named, not temporaries of the await expression: the compiler mishandles those.
    std::function<void(Prefab*)> take = [&](Prefab* prefab) {
        found = Ref<Prefab>(prefab);
        answered = true;
    };
    co_await ResolveEffectTemplate(key, take);
    if (self->isDestroy_ || !answered) co_return;
    if (found) {
        dicCachePrefab[self->id()] = Handle<Prefab>(found.Get());
        self->CreateView(*found);
    } else {
        Log::Error("无特效\t" + self->id());
    }
    self->UpdateStartRenderQ();
    self->UpdateMinRenderQ();
}

void UEffectMovie::CreateView(const Prefab& prefab) {
    SceneObject* holder = SceneObjectOrNull();
    if (isDestroy_ || !holder) return;
    Ref<SceneObject> instance = prefab.Instantiate(&holder->transform());
    effectObj_ = instance.Get();
    if (!isLoop) {
        ApplyLifeTime();
        lifeTime_ = configLifeTime_;
    }
    MoveTreeToLayer(instance.Get(), holder->layer());
    Transform& placed = instance->transform();
    placed.SetLocalPosition(Vector3{});
    placed.SetLocalRotation(Quaternion::identity());
    placed.SetLocalScale(Vector3::one());
    holder->SetName(holder->name() + "__OWNERID:" + std::to_string(ownerId_));
    originLayer_ = holder->layer();
    if (!instance->GetComponent<FxReplayHelp>()) instance->AddComponent<FxReplayHelp>();
    animator_ = holder->GetComponentInChildren<Animator>(true);
    if (IsActiveAndEnabled()) {
        StartRoutine(LoadedAtEndOfFrame());
    } else {
        LoadedStep();
    }
}

Routine UEffectMovie::LoadedAtEndOfFrame() {
    co_await EndOfFrame{};
    LoadedStep();
}

void UEffectMovie::LoadedStep() {
    if (Animator* anim = animator_.Get(); anim && !actionName_.empty()) {
        anim->Play(actionName_);
        anim->SetSpeed(playSpeed_);
    }
    fnLoaded(this);
    if (playSpeed_ != 1) SetPlaySpeed(playSpeed_);
}

void UEffectMovie::ApplyLifeTime() {
    if (configLifeTime_ >= 0 || !isLoaded()) return;
    SceneObject& instance = *effectObj_;
    if (auto* config = instance.GetComponent<UEffectConfig>()) {
        config->SetEnabled(false);
        configLifeTime_ = config->lifeTime;
        return;
    }
    auto known = dicEffectLifeTime.find(id());
    if (known == dicEffectLifeTime.end()) {
        known = dicEffectLifeTime.emplace(id(), UEffectConfig::CalculateEffectLifeTime(instance)).first;
    }
    configLifeTime_ = known->second;
}

void UEffectMovie::UpdateLifeTime() {
    if (isLoop) return;
    ApplyLifeTime();
    lifeTime_ = configLifeTime_;
}

void UEffectMovie::SetLifeTime(float seconds) {
    configLifeTime_ = seconds;
    lifeTime_ = seconds;
}

// ---- playing -------------------------------------------------------------------------------

void UEffectMovie::Play() {
    restartPlay_ = true;
    Load();
    if (!isLoop) {
        ApplyLifeTime();
        lifeTime_ = configLifeTime_;
    }
    isPlay_ = true;
    ToStartState();
    RestartAsRunning();
    playTotalTime_ = 0;
    restartPlay_ = false;
}

void UEffectMovie::Stop() {
    isPlay_ = false;
    ApplyActiveState();
    ApplyPause();
}

void UEffectMovie::ToStartState() {
    if (SceneObject* instance = effectObj_.Get()) {
        instance->SetActive(false);
        instance->SetActive(true);
    }
}

void UEffectMovie::RestartAsRunning() {
    invalidatePause_ = true;
    isPause_ = false;
    ApplyPause();
}

void UEffectMovie::ApplyActiveState() {
    SceneObject* instance = effectObj_.Get();
    if (instance && instance->activeSelf() != isPlay_) instance->SetActive(isPlay_);
}

void UEffectMovie::ApplyPause() {
    SceneObject* instance = effectObj_.Get();
    if (!instance || !invalidatePause_) return;
    invalidatePause_ = false;
    for (ParticleSystem* system : instance->GetComponentsInChildren<ParticleSystem>(true)) {
        if (isPause_) {
            system->Pause(false);
            continue;
        }
        if (restartPlay_) system->Stop(false);
        system->Play(false);
    }
}

void UEffectMovie::SetIsPause(bool pause) {
    isPause_ = pause;
    invalidatePause_ = true;
    ApplyPause();
}

void UEffectMovie::Update() {
    if (!isPlay_ || !isLoaded() || isPause_) return;
    fightSpeedTick_ += actOutSpeed_;
    while (fightSpeedTick_ >= 1) {
        CheckPlayEnd();
        fightSpeedTick_ -= 1;
    }
}

void UEffectMovie::CheckPlayEnd() {
    if (isLoop || lifeTime_ == 0) return;
    playTotalTime_ += Time::deltaTime();
    if (playTotalTime_ >= lifeTime_) EndPlayClock();
}

void UEffectMovie::EndPlayClock() {
    playTotalTime_ = std::numeric_limits<float>::lowest();
    fnPlayEnd(this);
}

void UEffectMovie::PlayAction(const std::string& actionName, bool restart) {
    if (!restart && actionName == actionName_) return;
    actionName_ = actionName;
    Animator* anim = animator_.Get();
    if (!anim) return;  // played by the loaded step
    if (restart) {
        anim->Play(actionName, 0, 0);
    } else {
        anim->Play(actionName);
    }
}

// ---- looks ---------------------------------------------------------------------------------

void UEffectMovie::SetShow(bool isShow) {
    if (!isLoaded()) return;
    MoveTreeToLayer(effectObj_.Get(), isShow ? originLayer_ : LayerMask::NameToLayer(BattleTools::layer_Hide));
}

void UEffectMovie::SetEffectLayer(int layer) {
    if (layer < 0) return;
    sceneObject().SetLayer(layer);
    MoveTreeToLayer(effectObj_.Get(), layer);
}

void UEffectMovie::SetEffectLayer(const std::string&) { SetEffectLayer(LayerMask::NameToLayer(BattleTools::layer_FightEffect)); }

void UEffectMovie::SetOwnerID(uint32_t id) {
    ownerId_ = id;
    if (id != 0) SetEffectLayer("FightEffect");
}

void UEffectMovie::SetPlaySpeed(float speed) {
    playSpeed_ = speed;
    if (isLoaded()) {
        SceneObject& holder = sceneObject();
        for (Animator* anim : holder.GetComponentsInChildren<Animator>(false)) anim->SetSpeed(speed);
        for (ParticleSystem* system : holder.GetComponentsInChildren<ParticleSystem>(false)) {
            system->main.simulationSpeed = speed;
        }
    }
    actOutSpeed_ = speed;
}

void UEffectMovie::SetStartRenderQ(int queue) {
    startRenderQ_ = queue;
    UpdateStartRenderQ();
}

void UEffectMovie::SetMinRenderQ(int queue) {
    minRenderQ_ = queue;
    UpdateMinRenderQ();
}

void UEffectMovie::UpdateStartRenderQ() {
    if (!isLoaded() || startRenderQ_ <= 0) return;
    std::vector<QueueSlot> slots = SortedQueueSlots(sceneObject());
    int given = startRenderQ_;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (i > 0 && slots[i].queue != slots[i - 1].queue) ++given;
        slots[i].material->SetRenderQueue(given);
    }
}

void UEffectMovie::UpdateMinRenderQ() {
    if (!isLoaded() || minRenderQ_ <= 0) return;
    std::vector<QueueSlot> slots = SortedQueueSlots(sceneObject());
    if (slots.empty() || slots.front().queue > minRenderQ_) return;
    int given = minRenderQ_;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (i > 0 && slots[i].queue != slots[i - 1].queue) {
            // Queues above what was given last already stand above the effect's floor.
            if (slots[i].queue > given) break;
            ++given;
        }
        slots[i].material->SetRenderQueue(given);
    }
}

void UEffectMovie::ClosePlayOnAwake() {
    for (ParticleSystem* system : sceneObject().GetComponentsInChildren<ParticleSystem>(false)) {
        system->main.playOnAwake = false;
    }
}

void UEffectMovie::Dispose() {
    if (SceneObject* holder = SceneObjectOrNull()) Destroy(holder);
}

// ---- the template cache --------------------------------------------------------------------

void UEffectMovie::ClearAllCache() { dicCachePrefab.clear(); }

void UEffectMovie::LoadDicCachePrefab(const std::string& key) {
    if (key.empty()) return;
    EffectKey parsed = EffectKey::Parse(key);
    std::string id = parsed.Id();
    if (dicCachePrefab.count(id)) return;
    GameLoader* loader = GameVars::loader.Get();
    if (!loader) return;
    loader->StartRoutine(ResolveEffectTemplate(parsed, [id](Prefab* prefab) {
        if (prefab) dicCachePrefab[id] = Handle<Prefab>(prefab);
    }));
}

}  // namespace mavo

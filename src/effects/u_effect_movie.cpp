/*
 * Turns an effect key into a live instance under the holder and drives it until its lifetime runs
 * out. Load goes through the resource loader to OnBundleLoaded, where LoadView takes the cached
 * template or starts FetchTemplate; CreateView then builds the instance and leads to LoadedStep,
 * which calls fnLoaded. A speed or action chosen before the instance exists is kept in a field and
 * applied by LoadedStep. From then on Update feeds the play clock, and CheckPlayEnd fires
 * fnPlayEnd. The template and lifetime caches are static, so players with the same id() share
 * their entries.
 */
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

// Reads every queue before the caller changes one, so renumbering cannot disturb the grouping. A
// material used by several renderers appears several times, but with the same queue, and so gets
// the same new number each time.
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

// A negative layer, which is what NameToLayer gives for an unknown name, leaves the tree where it
// is.
void MoveTreeToLayer(SceneObject* object, int layer) {
    if (object && layer >= 0) UITools::SetAllLayerCheck(object->transform(), layer);
}

}  // namespace

// The clock rate starts at the global fight speed if that hook is set, otherwise at 1.
UEffectMovie::UEffectMovie() : _actOutSpeed(EffectsLinks::fightSpeed ? EffectsLinks::fightSpeed() : 1.0f) {}

void UEffectMovie::OnCreate() { OnCreated(); }

void UEffectMovie::OnDestroy() {
    isDestroy = true;
    // The qualified call bypasses overrides of Clear. Both callbacks are already dropped when the
    // OnDestroyed hook runs.
    UEffectMovie::Clear();
    OnDestroyed();
}

void UEffectMovie::OnDestroyed() {}

void UEffectMovie::Clear() {
    fnPlayEnd.Clear();
    fnLoaded.Clear();
}

Animator* UEffectMovie::animator() const { return m_animator.Get(); }

bool UEffectMovie::isLoaded() const { return effectObj_.Get() != nullptr; }

void UEffectMovie::SetEffectKey(const std::string& key) {
    EffectKey parsed = EffectKey::Parse(key);
    bundleName = std::move(parsed.bundleName);
    prefabName = std::move(parsed.prefabName);
}

// Built on first use and then kept, so the key has to be set before anything asks for the id; Load
// already does, to name the holder.
const std::string& UEffectMovie::id() {
    if (_id.empty()) _id = EffectKey{bundleName, prefabName}.Id();
    return _id;
}

// ---- loading -------------------------------------------------------------------------------

void UEffectMovie::Load() {
    // The flag is not lowered again, so a second Play on the same player skips loading and only
    // restarts the instance.
    if (isLoading) return;
    isLoading = true;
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
    // The loader may answer after the player is gone. The handle then yields null and the callback
    // does nothing.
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
    if (isDestroy) return;
    LoadView();
    // Play was called before the bundle arrived, so the start is repeated here. LoadView may have
    // only started a routine; the steps below each accept a missing instance.
    if (_isPlay) {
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

// The lambda writes to locals of this coroutine, which stay alive while it is suspended. A null
// answer is logged as a missing template, while no answer at all ends the routine quietly.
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
    if (self->isDestroy || !answered) co_return;
    if (found) {
        dicCachePrefab[self->id()] = Handle<Prefab>(found.Get());
        self->CreateView(*found);
    } else {
        Log::Error("无特效\t" + self->id());
    }
    // Queue numbers set before loading found no materials to change, so they are applied now. The
    // minimum comes second and works on the queues the start number has just given.
    self->UpdateStartRenderQ();
    self->UpdateMinRenderQ();
}

void UEffectMovie::CreateView(const Prefab& prefab) {
    SceneObject* holder = SceneObjectOrNull();
    if (isDestroy || !holder) return;
    Ref<SceneObject> instance = prefab.Instantiate(&holder->transform());
    effectObj_ = instance.Get();
    // effectObj_ must be set before this, because ApplyLifeTime returns early while isLoaded() is
    // false.
    if (!isLoop) {
        ApplyLifeTime();
        _lifeTime = configLifeTime;
    }
    // The instance takes over the holder's layer, which SetEffectLayer may have changed before
    // loading. The resets below drop the template's own root placement, so the holder alone
    // positions the effect.
    MoveTreeToLayer(instance.Get(), holder->layer());
    Transform& placed = instance->transform();
    placed.SetLocalPosition(Vector3{});
    placed.SetLocalRotation(Quaternion::identity());
    placed.SetLocalScale(Vector3::one());
    holder->SetName(holder->name() + "__OWNERID:" + std::to_string(ownerId));
    originLayer = holder->layer();
    if (!instance->GetComponent<FxReplayHelp>()) instance->AddComponent<FxReplayHelp>();
    m_animator = holder->GetComponentInChildren<Animator>(true);
    // An active player waits for the end of the frame, which leaves callers the rest of it to set
    // fnLoaded or an action even when everything was cached. An inactive one takes the step at
    // once.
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

// Plays the action that PlayAction could only record while there was no animator. Speed is applied
// after fnLoaded, so a speed set in that callback counts too. A speed of 1 is skipped, which keeps
// _actOutSpeed as it was; SetPlaySpeed would overwrite it.
void UEffectMovie::LoadedStep() {
    if (Animator* anim = m_animator.Get(); anim && !m_actionName.empty()) {
        anim->Play(m_actionName);
        anim->SetSpeed(m_playSpeed);
    }
    fnLoaded(this);
    if (m_playSpeed != 1) SetPlaySpeed(m_playSpeed);
}

// A negative configLifeTime means not yet known. The instance's own UEffectConfig wins over the
// shared cache, and only an id without an entry is measured, once for all players.
void UEffectMovie::ApplyLifeTime() {
    if (configLifeTime >= 0 || !isLoaded()) return;
    SceneObject& instance = *effectObj_;
    if (auto* config = instance.GetComponent<UEffectConfig>()) {
        config->SetEnabled(false);
        configLifeTime = config->lifeTime;
        return;
    }
    auto known = dicEffectLifeTime.find(id());
    if (known == dicEffectLifeTime.end()) {
        known = dicEffectLifeTime.emplace(id(), UEffectConfig::CalculateEffectLifeTime(instance)).first;
    }
    configLifeTime = known->second;
}

void UEffectMovie::UpdateLifeTime() {
    if (isLoop) return;
    ApplyLifeTime();
    _lifeTime = configLifeTime;
}

// Zero or more sticks, since ApplyLifeTime leaves such a value alone; a negative one makes the
// next ApplyLifeTime work it out again. Zero means the end is not reported.
void UEffectMovie::SetLifeTime(float seconds) {
    configLifeTime = seconds;
    _lifeTime = seconds;
}

// ---- playing -------------------------------------------------------------------------------

void UEffectMovie::Play() {
    // Stays raised until RestartAsRunning has run, so that ApplyPause stops each particle system
    // before playing it and the effect starts over instead of continuing.
    restartPlay = true;
    Load();
    if (!isLoop) {
        ApplyLifeTime();
        _lifeTime = configLifeTime;
    }
    _isPlay = true;
    ToStartState();
    RestartAsRunning();
    // Also brings the clock back from the lowest float left by EndPlayClock, so a replay can
    // report its end again.
    playTotalTime_ = 0;
    restartPlay = false;
}

void UEffectMovie::Stop() {
    _isPlay = false;
    ApplyActiveState();
    ApplyPause();
}

// Switching the instance off and on restarts whatever begins on activation, and leaves it active
// even if Stop had hidden it.
void UEffectMovie::ToStartState() {
    if (SceneObject* instance = effectObj_.Get()) {
        instance->SetActive(false);
        instance->SetActive(true);
    }
}

void UEffectMovie::RestartAsRunning() {
    invalidatePause = true;
    _isPause = false;
    ApplyPause();
}

void UEffectMovie::ApplyActiveState() {
    SceneObject* instance = effectObj_.Get();
    if (instance && instance->activeSelf() != _isPlay) instance->SetActive(_isPlay);
}

// Works only when a change is marked in invalidatePause. Without an instance the mark is kept, so
// the request waits for a later call.
void UEffectMovie::ApplyPause() {
    SceneObject* instance = effectObj_.Get();
    if (!instance || !invalidatePause) return;
    invalidatePause = false;
    for (ParticleSystem* system : instance->GetComponentsInChildren<ParticleSystem>(true)) {
        if (_isPause) {
            system->Pause(false);
            continue;
        }
        if (restartPlay) system->Stop(false);
        system->Play(false);
    }
}

void UEffectMovie::SetIsPause(bool pause) {
    _isPause = pause;
    invalidatePause = true;
    ApplyPause();
}

void UEffectMovie::Update() {
    if (!_isPlay || !isLoaded() || _isPause) return;
    // The speed sets how many clock steps a frame makes, and each step adds the full frame time.
    // At 1.5 the first frame makes one step and keeps 0.5, the second reaches 2 and makes two; at
    // 0.5 every second frame makes one.
    fightSpeedTick += _actOutSpeed;
    while (fightSpeedTick >= 1) {
        CheckPlayEnd();
        fightSpeedTick -= 1;
    }
}

void UEffectMovie::CheckPlayEnd() {
    if (isLoop || _lifeTime == 0) return;
    playTotalTime_ += Time::deltaTime();
    if (playTotalTime_ >= _lifeTime) EndPlayClock();
}

void UEffectMovie::EndPlayClock() {
    // Adding a frame time to the lowest float is lost in rounding, so the end cannot be reached
    // again by waiting. The clock is moved before the callback because fnPlayEnd may call Play,
    // whose reset to 0 must survive.
    playTotalTime_ = std::numeric_limits<float>::lowest();
    fnPlayEnd(this);
}

// Repeating the current action does nothing unless restart is set, which plays it from time 0.
void UEffectMovie::PlayAction(const std::string& actionName, bool restart) {
    if (!restart && actionName == m_actionName) return;
    m_actionName = actionName;
    Animator* anim = m_animator.Get();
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
    // Hides by layer and not by deactivation, so particles and the play clock run on. Showing
    // returns to the layer the holder had in CreateView.
    MoveTreeToLayer(effectObj_.Get(), isShow ? originLayer : LayerMask::NameToLayer(BattleTools::layer_Hide));
}

void UEffectMovie::SetEffectLayer(int layer) {
    if (layer < 0) return;
    sceneObject().SetLayer(layer);
    MoveTreeToLayer(effectObj_.Get(), layer);
}

void UEffectMovie::SetEffectLayer(const std::string&) { SetEffectLayer(LayerMask::NameToLayer(BattleTools::layer_FightEffect)); }

// An id of 0 is stored without touching the layer. The holder's name carries the id known when
// CreateView ran.
void UEffectMovie::SetOwnerID(uint32_t id) {
    ownerId = id;
    if (id != 0) SetEffectLayer("FightEffect");
}

// Before loading the speed is only stored for LoadedStep. It also becomes the clock rate, so at
// speed 2 a one-shot effect ends in half the time.
void UEffectMovie::SetPlaySpeed(float speed) {
    m_playSpeed = speed;
    if (isLoaded()) {
        SceneObject& holder = sceneObject();
        for (Animator* anim : holder.GetComponentsInChildren<Animator>(false)) anim->SetSpeed(speed);
        for (ParticleSystem* system : holder.GetComponentsInChildren<ParticleSystem>(false)) {
            system->main.simulationSpeed = speed;
        }
    }
    _actOutSpeed = speed;
}

void UEffectMovie::SetStartRenderQ(int queue) {
    _startRenderQ = queue;
    UpdateStartRenderQ();
}

void UEffectMovie::SetMinRenderQ(int queue) {
    _minRenderQ = queue;
    UpdateMinRenderQ();
}

// Packs the queues into consecutive numbers while keeping their order and ties. With a start of
// 3000, queues 2900, 2900, 2950 and 3100 become 3000, 3000, 3001 and 3002.
void UEffectMovie::UpdateStartRenderQ() {
    if (!isLoaded() || _startRenderQ <= 0) return;
    std::vector<QueueSlot> slots = SortedQueueSlots(sceneObject());
    int given = _startRenderQ;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (i > 0 && slots[i].queue != slots[i - 1].queue) ++given;
        slots[i].material->SetRenderQueue(given);
    }
}

// Lifts only what lies too low. With a minimum of 3000, queues 2900, 2950 and 3100 become 3000 and
// 3001, and 3100 stays. If the lowest queue is already above the minimum, nothing changes.
void UEffectMovie::UpdateMinRenderQ() {
    if (!isLoaded() || _minRenderQ <= 0) return;
    std::vector<QueueSlot> slots = SortedQueueSlots(sceneObject());
    if (slots.empty() || slots.front().queue > _minRenderQ) return;
    int given = _minRenderQ;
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
    // The callback may run after this function returns, so it holds its own copy of the id. A null
    // template is not cached, and a later call tries again.
    loader->StartRoutine(ResolveEffectTemplate(parsed, [id](Prefab* prefab) {
        if (prefab) dicCachePrefab[id] = Handle<Prefab>(prefab);
    }));
}

}  // namespace mavo

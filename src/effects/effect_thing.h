#pragma once
// `EffectThing`: an effect player that lives in the effect manager's pool. It is taken for a
// key, placed, played and returned at its end, and never destroyed at its end: the next user
// of the key gets it already loaded. A following effect is re-placed on its fighter's bone
// late in every frame. Each taking starts a new use; references kept from an earlier use
// (`EffectUse`) read as null once the effect has moved on.

#include <cstdint>
#include <string>

#include "assets/object_pool_by_key.h"
#include "effects/bind_info.h"
#include "effects/thing_ref.h"
#include "effects/u_effect_movie.h"

namespace mavo {

class EffectContainer;
class EffectMaterial;

class EffectThing final : public UEffectMovie, public ICacheObject<std::string> {
public:
    EffectThing();

    /// Above 0 it replaces the lifetime and the loop flag.
    float maxLifeTime = 0;
    Handle<EffectContainer> container;
    BindInfo followBindInfo;
    /// The followed fighter's id, 0 for none.
    uint32_t followTargetId = 0;
    /// Recovers this effect; `SetAutoRecover` puts it into `fnPlayEnd`.
    PlayerCallback cacheOnPlayEnd;

    /// A new holder object carrying an effect thing.
    static Ref<EffectThing> Create();

    /// The character or thing it was put on, or null.
    IBaseThing* owner() const { return owner_.Get(); }
    void SetOwner(IBaseThing* thing) { owner_ = thing; }

    void Recover();
    void SetAutoRecover();
    EffectMaterial* GetEffectMaterial(bool isAutoCreate = true);
    float GetPlayTotalTime() const { return playTotalTime_; }
    std::string GetCacheKey() const override { return _CacheKey; }
    void SetCacheKey(std::string key) override { _CacheKey = std::move(key); }
    void Clear() override;

    /// Counts the times the effect was taken; see `EffectUse`.
    uint32_t useSerial() const { return useSerial_; }
    void BeginUse() { ++useSerial_; }

    void LateUpdate() override;

protected:
    void OnCreated() override;
    void CheckPlayEnd() override;
    void OnDestroyed() override;

private:
    void FollowTarget();

    ThingRef owner_;
    Handle<EffectMaterial> _efMaterial;
    std::string _CacheKey;
    uint32_t useSerial_ = 0;
};

/// One use of a pooled effect: reads as null once the effect was destroyed or taken again.
class EffectUse {
public:
    EffectUse() = default;
    EffectUse(EffectThing* effect) : effect_(effect), serial_(effect ? effect->useSerial() : 0) {}

    EffectThing* Get() const {
        EffectThing* effect = effect_.Get();
        return effect && effect->useSerial() == serial_ ? effect : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    bool Is(const EffectThing* effect) const { return effect && Get() == effect; }
    /// Whether this names `effect` in any of its uses, the current one or an earlier.
    bool Names(const EffectThing* effect) const { return effect_.GetEvenDestroyed() == effect; }
    void Reset() { *this = EffectUse(); }

private:
    Handle<EffectThing> effect_;
    uint32_t serial_ = 0;
};

}  // namespace mavo

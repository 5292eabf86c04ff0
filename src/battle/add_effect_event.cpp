/*
 * Turns one effect record into effects in the scene when the event starts. `Start` reads the
 * flags, has `FillTargets` translate the target type into a list of things, and calls
 * `CreateEffect` once per entry until one call yields nothing. A null entry is meaningful: it
 * places the effect at the cast's target point instead of on a fighter. Life time and looping are
 * set on each effect afterwards, and only effects hung on the caster are handed to the cast's
 * container.
 */
#include "battle/add_effect_event.h"

#include "battle/fight_control.h"
#include "battle/fight_data.h"
#include "battle/share_act_data.h"
#include "character/fight_character.h"
#include "effects/effect_container.h"
#include "effects/effect_manager.h"
#include "platform/engine/application.h"
#include "platform/engine/transform.h"
#include "platform/records/record.h"

namespace mavo {

namespace {

/// Effects at or above this queue draw over the fighters' models.
constexpr int kEffectRenderQueue = 2101;

// Unscoped so that the record's integer can be switched on directly. A value outside 0 to 3 leaves
// the target list empty, and the event then creates nothing.
enum TargetType { kPlayer = 0, kMainTarget = 1, kTargetPoint = 2, kAllTargets = 3 };

}  // namespace

// A missing cast or a launcher that is not found counts as visible, so only a launcher that is
// present can suppress the effect.
bool AEvent_AddEffect::needShow() const {
    FightData* cast = fightData();
    FightCharacter* launcher = cast ? FightControl::GetFightRole(cast->launchId) : nullptr;
    return !launcher || launcher->isShow();
}

void AEvent_AddEffect::FillTargets(int targetType) {
    targetList.clear();
    FightData* cast = fightData();
    auto role = [](uint32_t id) -> IFightThing* {
        FightCharacter* fighter = FightControl::GetFightRole(id);
        return fighter ? static_cast<IFightThing*>(fighter) : nullptr;
    };
    switch (targetType) {
        case kPlayer:
            targetList.push_back(owner());
            break;
        case kMainTarget:
            // A main target that is no longer found becomes null, so its effect falls back to the
            // target point.
            targetList.push_back(cast ? role(cast->targetId) : nullptr);
            break;
        case kTargetPoint:
            targetList.push_back(nullptr);
            break;
        case kAllTargets:
            if (cast) {
                // Ids keep their order and are not filtered: one whose fighter is not found still
                // adds a null entry, and a repeated id gets an effect each time.
                for (uint32_t id : cast->targetList->items) targetList.push_back(role(id));
            }
            break;
        default:
            break;
    }
}

void AEvent_AddEffect::Start() {
    Record* data = Payload("data_AddEffect");
    if (!data || !needShow()) return;
    // Both flags must be stored before the loop below, because `CreateEffect` reads them from the
    // members.
    isEffectRotateWithTarget = ReadFlag(*data, "isRotateWithTarget");
    isFaceScreen = ReadFlag(*data, "isFaceScreen");
    const int targetType = static_cast<int>(data->GetInt("targetType"));
    const int seatType = static_cast<int>(data->GetInt("seatType"));
    const bool loop = ReadFlag(*data, "isLoop");
    const float lifeTime = static_cast<float>(data->GetNumber("lifeTime"));
    FillTargets(targetType);
    // The list is shared by every effect event; it is used up within this start.
    const std::vector<IFightThing*> targets = std::move(targetList);
    // A moved-from vector is valid but its contents are unspecified; clearing makes the shared
    // list definitely empty.
    targetList.clear();
    for (IFightThing* target : targets) {
        EffectThing* effect = CreateEffect(target);
        if (!effect) break;
        effect->SetMinRenderQ(kEffectRenderQueue);
        // Both fields are reset first so that no earlier setting survives. Looping wins over life
        // time: with `lifeTime` 2, a looping effect keeps a maximum of 0 and a non-looping one
        // gets 2.
        effect->maxLifeTime = 0;
        effect->isLoop = false;
        if (loop) {
            effect->isLoop = true;
        } else if (lifeTime > 0) {
            effect->maxLifeTime = lifeTime;
        }
        effect->fnPlayEnd = effect->cacheOnPlayEnd;
        // Hung on the caster, it pauses with the cast and ends when the cast is cleared.
        const bool onCaster =
            targetType == kPlayer && (seatType == SeatType::AttachRole || seatType == SeatType::followTarget);
        if (onCaster && shareData && shareData->effectContainer)
            shareData->effectContainer->AddEffect(effect);
    }
}

EffectThing* AEvent_AddEffect::CreateEffect(IFightThing* target) {
    Record* data = Payload("data_AddEffect");
    FightData* cast = fightData();
    if (!data || !cast) return nullptr;
    BindInfo bindInfo =
        data->GetRecord("bindInfo") ? BindInfo::Create(*data->GetRecord("bindInfo")) : BindInfo::Create();
    // Set after the bind info is built, so the event's own flag overrides whatever the record's
    // `bindInfo` holds.
    bindInfo.isFaceScreen = isFaceScreen;
    const std::string& effectName = data->GetText("effectName");
    EffectThing* effect = nullptr;
    Vector3 axis = Vector3::up();
    if (target) {
        effect = EffectManager::ins().CreateEffectCommon(
            effectName, bindInfo, target, static_cast<int>(data->GetInt("seatType")), cast->launchId);
        axis = target->transform().up();
    } else {
        // Without a target, the bind position acts as an offset from the target point: (4, 0, 2)
        // with an offset of (0, 1, 0) gives (4, 1, 2).
        effect = EffectManager::ins().AddEffectToScene(effectName, cast->tPosition + bindInfo.position,
                                                       bindInfo.eulerAngle, bindInfo.scale, cast->launchId);
    }
    if (!effect) return nullptr;
    effect->SetPlaySpeed(cast->actOutSpeed);
    // Despite its name, the flag gives a single random turn at creation. Multiplying on the left
    // turns the effect about the target's up axis, or world up at the target point, on top of the
    // rotation it already has.
    if (isEffectRotateWithTarget) {
        Transform& t = effect->transform();
        const float degrees = static_cast<float>(Random::Range(0, 360));
        t.SetRotation(Quaternion::AngleAxis(degrees, axis) * t.rotation());
    }
    return effect;
}

}  // namespace mavo

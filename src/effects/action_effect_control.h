#pragma once
// `ActionEffectControl`: drops a trail of one-shot effects behind a character while it
// moves, one every `triggerTime` seconds of movement. Nothing in the host attaches it; the
// scripts may.

#include <cstdint>

#include "character/base_com_control.h"

namespace mavo {

class ActionEffectControl final : public BaseComControl {
public:
    /// The "EffectInfo" row of the trail effect.
    int32_t moveEffectId = 34;
    float triggerTime = 0.5f;
    /// How far behind the character, along its forward axis, before its scale.
    float effectOffset = 0;
    float nextTriggerTime = 0;

    void Go() override;
    void Update() override;

private:
    void MakeEffect();
};

}  // namespace mavo

#pragma once
// `TestCharacterLight`: publishes its light's colour and an ambient colour to every shader
// ("_GlobalCharacterLightColor", "_GlobalAmbienceLightColor") when they change.

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"

namespace mavo {

class TestCharacterLight final : public Behaviour {
public:
    void Update() override;

    Color color{0, 0, 0, 0};
    Color ambienceColor{0.4f, 0.4f, 0.4f, 1};
    Color _ambienceColor{0, 0, 0, 0};
};

}  // namespace mavo

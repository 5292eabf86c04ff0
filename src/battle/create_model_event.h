#pragma once
// Action event 26: brings a temporary flying fighter into the scene that plays a skill
// record of its own once its model has loaded, and removes it (with every other temporary
// fighter) when its life is over or the event is cut off.

#include <cstdint>

#include "battle/a_event_base.h"

namespace mavo {

class AirCharacter;

class AEvent_CreateModel final : public AEvent_Base {
public:
    /// The id of the newest temporary fighter; the first of a run is 2147483648.
    static constexpr uint32_t kBeforeFirstRoleId = 2147483647u;
    static inline uint32_t roleId = kBeforeFirstRoleId;
    static constexpr float kCheckInterval = 0.05f;

    float lifeTime = 0;
    Vector3 modelPosReal;
    int32_t modelId = 0;
    int32_t skillPlayId = 0;
    float timeCount = 0;
    Handle<AirCharacter> airCharacter;
    float checkAirTime = kCheckInterval;
    bool hadCheckAirTime = false;

    void Start() override;
    bool Update(float sectionTime, float deltaTime) override;
    void Done() override;

    void CreateModel();
    void CheckCreateRoleDone();
    void PlaySkill();
    void ClearModel();
};

}  // namespace mavo

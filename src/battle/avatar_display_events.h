#pragma once
// Action events that hide or show fighters for a while: every fighter outside the cast
// (14), or the launcher alone (28). The filter kind ends by setting the opposite of what it
// set; the launcher kind restores the launcher's earlier visibility.

#include <cstdint>

#include "battle/a_event_base.h"
#include "platform/runtime/collections.h"

namespace mavo {

class AEvent_DisplayAvatarFilter final : public AEvent_Base {
public:
    bool isShow = false;
    float duration = 0;
    /// The fighters it changed.
    Ref<List<uint32_t>> filterIdList;
    float timeCount = 0;

    void Start() override;
    bool Update(float sectionTime, float deltaTime) override;
    static void SetShow(bool isShow, const List<uint32_t>* idList);
};

class AEvent_DisplayAvatarLaunch final : public AEvent_Base {
public:
    bool isOriginShow = false;
    bool isShow = false;
    float duration = 0;
    Ref<List<uint32_t>> launchIdList;
    float timeCount = 0;

    void Start() override;
    bool Update(float sectionTime, float deltaTime) override;
};

}  // namespace mavo

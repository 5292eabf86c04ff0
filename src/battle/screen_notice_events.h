#pragma once
// Action events that speak to the fight screen: the cut-in play or pause notice (20), the
// launcher's portrait hidden for a while (30) and a speech dialog for an own-side launcher
// (24).

#include "battle/a_event_base.h"

namespace mavo {

class AEvent_PlayAndPause final : public AEvent_Base {
public:
    bool isPlay = false;
    float curTime = 0;

    void Start() override;
};

class AEvent_HideHeadImg final : public AEvent_Base {
public:
    float duration = 0;
    float timeCount = 0;

    void Start() override;
    bool Update(float sectionTime, float deltaTime) override;
    void SetShow(bool isShow);
};

class AEvent_TalkDialog final : public AEvent_Base {
public:
    static constexpr const char* kWindow = "TalkDialogUI";

    float closeTime = 0;
    bool isSelf = false;

    void Start() override;
    bool Update(float sectionTime, float deltaTime) override;
};

}  // namespace mavo

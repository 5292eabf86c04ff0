#pragma once
// Now and then plays a fighter's idle action (from its hero template) while it stands idle.
#include <cstdint>
#include <string>
#include "character/base_com_control.h"

namespace mavo {

class IdleRandomActControl : public BaseComControl {
public:
    /// Seconds until the next roll.
    float intervalTime = 0;
    /// The idle animation.
    std::string act;

    /// The "herotemplate" row names an idle action.
    static bool HaveIdleRandomAct(int32_t temp_id);

    void Init() override;
    void Update() override;

private:
    float rollInterval_ = 1;
    float actLength_ = -1;
    float playTimeLeft_ = 0;
    bool playing_ = false;
};

}  // namespace mavo

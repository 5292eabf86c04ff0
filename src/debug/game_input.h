#pragma once
// `GameInput`: desktop hot keys. The movement axes become the main-city movement notice
// (every frame while held, once more with the zero direction on release); J opens the
// scripts' battlefield command panel and the space bar their command panel.

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"

namespace mavo {

class GameInput : public Behaviour {
public:
    bool oldUseKeyboard = false;

    void Update() override;

    /// The movement step: reads "Vertical" and "Horizontal" and sends the notice.
    void HandlerKeyMove2();
    /// The direction the two axes give: normalised, or zero.
    static Vector3 MoveDirection(float vertical, float horizontal);

    // Kept for the scenes that bind them; the scene host's class state needs no set-up
    // here, so they do nothing.
    void TestSkill() {}
    void AddSkill() {}
    static void SynicHeroSkill() {}
};

}  // namespace mavo

#pragma once
// `EmBattleModelControl`: the touch handler of the formation screen. The player picks up a
// fighter standing on the formation ground, drags it over the ground and drops it; a click
// on a fighter reports it. What a drop means is the scripts' business.

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/runtime/callback.h"
#include "platform/runtime/maths.h"
#include "platform/toolkit/ui_event_handler.h"

namespace mavo {

class Camera;
class FightCharacter;

class EmBattleModelControl final : public Behaviour, public UIEventHandler {
public:
    /// Fighters in this id range are never picked up.
    static constexpr uint32_t kLockedIdMin = 2000;
    static constexpr uint32_t kLockedIdMax = 3000;
    /// Real seconds after pick-up before the fighter follows the pointer.
    static constexpr float kDragDelay = 0.1f;

    Handle<FightCharacter> m_selectCharacter;
    Vector3 m_initPos;
    Vector3 m_helpMovePos;
    /// The highest screen height at which the ground was found by the downward search.
    Vector3 m_finalMousePos;
    float m_pressTime = 0;
    bool m_isPress = false;
    Handle<Camera> bindCamera;
    Callback<void(bool, Vector3)> m_onPressAction;
    Callback<void(Vector3)> m_onClickAction;
    Callback<void(Vector3)> m_onTestPressAction;

    void OnStart() override;
    void Update() override;
    /// The toolkit's press and click events on the object.
    void OnPress(bool isDown) override;
    void OnClick() override;
    /// Picks the fighter with that id while pressed with nothing picked.
    void OnClickCharacterByPos(uint32_t id);

    FightCharacter* GetTouchCharacter();
    Vector3 GetTouchGroundPostion();

private:
    bool PointerOnScreen() const;
    bool CastGround(Vector3 screenPoint, Vector3& hit) const;
    Vector3 FallbackPosition() const;
    void Pick(FightCharacter& fighter);
};

}  // namespace mavo

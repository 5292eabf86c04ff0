#pragma once
// `Joystick`: an on-screen stick that reports a direction angle (degrees, 0 up, 90 right)
// and a strength (0..1, -1 released) to its subscribers. The finger that lands inside the
// stick first works it until the stick is released.

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/runtime/callback.h"
#include "platform/runtime/maths.h"
#include "platform/toolkit/ui_event_handler.h"

namespace mavo {

class UIBoxCollider;

class Joystick final : public Behaviour, public UIEventHandler {
public:
    using JsControlModel = Callback<void(float angle, float strength)>;

    /// The stick's subscribers; without one the stick does nothing.
    static inline JsControlModel Ev_JsCont;

    /// How far the thumb may leave the centre, in pixels.
    static constexpr float kThumbLimit = 40;

    std::string TAG = "TouchControl";
    float fl_drect = -1000;
    int int_touchIndex = -1;
    Rect rect_Joystick;
    Handle<Transform> tra_pre;
    Vector2 ve2_center;
    Vector3 ve3_preRegin;
    bool bool_InJoy = false;
    Vector2 ve2_move;
    Handle<UIBoxCollider> boxCol_js;

    void OnStart() override;
    void Update() override;
    void OnPress(bool down) override;
    float Axis2Angle(bool inDegree) const;

private:
    static Transform* BattleFind(Transform& root, std::string_view name);
    void Work(Vector2 touchPosition);
    Vector2 PosLimitDeal(Vector2 position, float angle) const;
};

}  // namespace mavo

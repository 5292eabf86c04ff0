/*
 * Turns a touch on the stick into an angle and a strength. `OnPress` opens and ends the grip;
 * while it is open, `Update` picks a touch and `Work` reports it, then moves the thumb within its
 * limit. The subscribers are static, so all sticks share them.
 */
#include "battle/joystick.h"

#include <cmath>

#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/toolkit/ui_box_collider.h"
#include "platform/toolkit/ui_camera.h"

namespace mavo {

namespace {

/// The camera of the UI toolkit that reads input, or null.
UICamera* InputCamera() {
    const auto& cameras = UICamera::list();
    return cameras.empty() ? nullptr : cameras.front();
}

}  // namespace

void Joystick::OnStart() {
    if (Transform* thumb = BattleFind(transform(), "Spr_Pre")) tra_pre = thumb;
    boxCol_js = GetComponent<UIBoxCollider>();
}

Transform* Joystick::BattleFind(Transform& root, std::string_view name) {
    for (int i = 0; i < root.childCount(); ++i) {
        Transform& child = root.GetChild(i);
        if (child.sceneObject().name() == name) return &child;
    }
    return nullptr;
}

// With x passed first, the angle runs clockwise from up: (0, 1) gives 0, (1, 0) gives 90 and (-1,
// 0) gives -90.
float Joystick::Axis2Angle(bool inDegree) const {
    const float radians = std::atan2(ve2_move.x, ve2_move.y);
    return inDegree ? radians * Mathf::Rad2Deg : radians;
}

void Joystick::Update() {
    if (Ev_JsCont.IsEmpty()) return;
    UICamera* camera = InputCamera();
    if (!camera) return;
    // A centre near zero means not measured yet. Once set, the centre and the box are kept and not
    // measured again.
    if (ve2_center.x * ve2_center.x + ve2_center.y * ve2_center.y < 1e-10f) {
        ve2_center = camera->WorldToScreenPoint(transform().position());
        if (UIBoxCollider* box = boxCol_js.Get()) {
            rect_Joystick = Rect(ve2_center.x - box->size.x / 2 + box->center.x,
                                 ve2_center.y - box->size.y / 2 + box->center.y, box->size.x, box->size.y);
        }
    }
    if (!bool_InJoy) return;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Vector2 position = Input::GetTouch(i).position;
        // An index of -1 means no touch is picked yet. The picked one is followed even outside the
        // box.
        if (int_touchIndex == -1 && rect_Joystick.Contains(position)) int_touchIndex = i;
        if (int_touchIndex == i) Work(position);
    }
}

void Joystick::Work(Vector2 touchPosition) {
    ve2_move = touchPosition - ve2_center;
    const float d = std::sqrt(ve2_move.x * ve2_move.x + ve2_move.y * ve2_move.y);
    const float r = boxCol_js ? boxCol_js->size.x * 0.5f : 0.0f;
    const float angle = Axis2Angle(true);
    // With a box 160 wide, r is 80: a touch 40 away reports 0.5, and one at 80 or more reports 1.
    Ev_JsCont(angle, r > 0 && d < r ? d / r : 1.0f);
    UICamera* camera = InputCamera();
    if (!tra_pre || !camera) return;
    const Vector2 limited = PosLimitDeal(touchPosition, angle);
    tra_pre->SetPosition(camera->ScreenToWorldPoint(limited));
}

Vector2 Joystick::PosLimitDeal(Vector2 position, float angle) const {
    const float radians = angle * Mathf::Deg2Rad;
    const float cx = ve2_center.x, cy = ve2_center.y;
    // Each axis is held on its own. A touch at (30, 40) from the centre has its limit at (24, 32)
    // and stops there; (10, 10) stays as it is.
    const float sx = cx + kThumbLimit * std::sin(radians);
    // In floats the cosine of 90 degrees is not exactly 0, so the centre's y is used directly.
    const float sy = std::fabs(angle) == 90 ? cy : cy + kThumbLimit * std::cos(radians);
    float x = position.x, y = position.y;
    // Beyond the limit point on the same side of the centre: held at the limit.
    if ((sx >= cx && x > sx) || (sx < cx && x < sx)) x = sx;
    if ((sy >= cy && y > sy) || (sy < cy && y < sy)) y = sy;
    return {x, y};
}

void Joystick::OnPress(bool down) {
    if (down) {
        bool_InJoy = true;
        if (tra_pre) ve3_preRegin = tra_pre->position();
        return;
    }
    bool_InJoy = false;
    int_touchIndex = -1;
    if (!Ev_JsCont.IsEmpty()) Ev_JsCont(0, -1);
    if (tra_pre) tra_pre->SetPosition(ve3_preRegin);
}

}  // namespace mavo

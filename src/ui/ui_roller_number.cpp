/*
 * Plays a rolling digit by swapping between the template digit and a moving strip of copies. Build
 * clones the template once per number into the wrap strip, and the scroll calls do nothing until
 * it has succeeded. ScrollToNumber starts the roll at once, while WaitScrollToNumber stores
 * absolute times and leaves the start to Update. Update then drags the strip each frame and ends
 * the roll at m_StopTime, when ShowStrip brings the template digit back.
 */
#include "ui/ui_roller_number.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/runtime/log.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_sprite.h"
#include "platform/toolkit/ui_wrap_content.h"

namespace mavo {

void UIRollerNumber::OnStart() {
    UIScrollView::OnStart();
    Build();
}

// m_init is set only after the template, its widget and the strip are found, so a call that fails
// can be repeated later. Once built, further calls return at once.
bool UIRollerNumber::Build() {
    if (m_init) return true;
    SceneObject* prefab = m_prefab.Get();
    UIWrapContent* strip = m_wrapContent.Get();
    if (!prefab || !prefab->GetComponent<UIWidget>() || !strip) return false;
    m_init = true;
    // Clearing first keeps a rebuild through ReInit from registering OnUpdateItem twice.
    strip->onInitializeItem = nullptr;
    strip->onInitializeItem.Add(this, &UIRollerNumber::OnUpdateItem);
    Transform& stripTransform = strip->transform();
    Vector3 at = prefab->transform().parent() ? stripTransform.InverseTransformVector(prefab->transform().position())
                                              : Vector3();
    const bool vertical = movement == Movement::Vertical, horizontal = movement == Movement::Horizontal;
    const float step = vertical || horizontal ? static_cast<float>(strip->itemSize) : 0.0f;
    // Both ends count: 0 to 9 gives ten copies, and with an itemSize of 50 a vertical strip puts
    // the copy for 3 at 150 below the first.
    for (int n = m_startNumber; n <= m_endNumber; ++n) {
        Ref<SceneObject> copy = Instantiate(*prefab, &stripTransform, false);
        copy->SetActive(true);
        copy->transform().SetLocalScale(Vector3::one());
        copy->transform().SetLocalPosition(at);
        if (vertical) at.y -= step;
        if (horizontal) at.x += step;
        ShowNumber(*copy, n);
        if (UISprite* sprite = copy->GetComponent<UISprite>(); sprite && !copy->GetComponent<UILabel>()) {
            copy->SetName(sprite->spriteName());
        } else {
            copy->SetName(std::to_string(n));
        }
        m_dicObj[n] = copy.Get();
    }
    UpdateScrollbars(true);
    ShowStrip(false);
    return true;
}

void UIRollerNumber::ReInit() {
    // A rebuild replaces the strip's copies; the earlier ones would roll along with the new.
    for (auto& [number, copy] : m_dicObj) {
        if (SceneObject* object = copy.Get()) {
            object->SetActive(false);
            // Detaching takes the old copy out of the strip's children before Build adds the new
            // ones.
            object->transform().SetParent(nullptr, false);
            Destroy(object);
        }
    }
    m_dicObj.clear();
    m_init = false;
    Build();
}

void UIRollerNumber::ShowNumber(SceneObject& digit, int num) {
    if (UILabel* label = digit.GetComponent<UILabel>()) {
        label->SetText(std::to_string(num));
    } else if (UISprite* sprite = digit.GetComponent<UISprite>()) {
        sprite->SetSpriteName(m_spriteName.empty() ? std::to_string(num) : m_spriteName + std::to_string(num));
    }
}

void UIRollerNumber::SetInitShow(int num) {
    if (SceneObject* still = m_prefab.Get()) ShowNumber(*still, num);
}

void UIRollerNumber::OnUpdateItem(SceneObject* go, int index, int) {
    if (!go) return;
    const int span = m_endNumber - m_startNumber + 1;
    if (span <= 0) return;
    // The second modulo lifts negative indexes into range: with a span of 10 and m_iStartNumber 0,
    // index -3 gives -3, then 7, and index 12 gives 2.
    const int shown = ((index + m_iStartNumber) % span + span) % span;
    if (UILabel* label = go->GetComponent<UILabel>()) label->SetText(std::to_string(shown));
}

void UIRollerNumber::ShowStrip(bool rolling) {
    if (UIWrapContent* strip = m_wrapContent.Get()) strip->sceneObject().SetActive(rolling);
    if (SceneObject* still = m_prefab.Get()) still->SetActive(!rolling);
}

bool UIRollerNumber::CheckBuilt() {
    if (Build()) return true;
    Log::Error("[UIRollerNumber :: ScrollToNumber] ScrollToNumber With not Init !!");
    return false;
}

void UIRollerNumber::ScrollToNumber(int num, float useTime) {
    if (!CheckBuilt()) return;
    m_StopTime = Time::time() + useTime;
    m_targetNum = num;
    BeginRoll();
}

void UIRollerNumber::ScrollToNumber(int num, float useTime, float speed) {
    if (!CheckBuilt()) return;
    // The speed is stored, so later calls without a speed argument use it too.
    m_rollSpeed = speed;
    ScrollToNumber(num, useTime);
}

void UIRollerNumber::WaitScrollToNumber(float waitTime, int num, float useTime) {
    if (!CheckBuilt()) return;
    // The stop time includes the wait, so the roll itself lasts useTime: called at 10 with a wait
    // of 2 and a useTime of 3, it starts at 12 and stops at 15.
    m_StopTime = Time::time() + useTime + waitTime;
    m_startTime = Time::time() + waitTime;
    m_targetNum = num;
    m_currSpeed = 0;
}

void UIRollerNumber::WaitScrollToNumber(float waitTime, int num, float useTime, float speed) {
    if (!CheckBuilt()) return;
    m_rollSpeed = speed;
    WaitScrollToNumber(waitTime, num, useTime);
}

void UIRollerNumber::BeginRoll() {
    m_isRolling = true;
    ShowStrip(true);
    // The target is written while the template digit is hidden, so it is ready when EndRoll shows
    // it.
    SetInitShow(m_targetNum);
    // Zero means that no start is pending; Update tests for a value above it.
    m_startTime = 0;
    m_currSpeed = 0;
    m_deltaVec = Vector3();
}

void UIRollerNumber::EndRoll() {
    m_startTime = 0;
    m_currSpeed = 0;
    m_isRolling = false;
    ShowStrip(false);
}

void UIRollerNumber::Roller(Vector3 distV) { DragBy(distV); }

void UIRollerNumber::Update() {
    if (!m_init) return;
    if (!m_isRolling && m_startTime > 0 && Time::time() >= m_startTime) BeginRoll();
    if (!m_isRolling) return;
    // The ramp counts frames, not seconds. At a roll speed of 1 the current speed climbs by 0.1 a
    // frame and reaches full speed after about ten frames.
    if (m_tweenSpeed && m_currSpeed + m_rollSpeed * 0.02f <= m_rollSpeed) {
        m_currSpeed += m_rollSpeed * 0.1f;
    } else {
        m_currSpeed = m_rollSpeed;
    }
    const float move = Time::deltaTime() / 10 * m_currSpeed;
    // The offset adds up over the frames, so at a positive speed each drag step is longer than the
    // last until fmod wraps it below 1. A full-speed frame of 0.02 seconds at speed 1 adds 0.002.
    if (movement == Movement::Vertical) m_deltaVec.y = std::fmod(m_deltaVec.y + move, 1.0f);
    if (movement == Movement::Horizontal) m_deltaVec.x = std::fmod(m_deltaVec.x + move, 1.0f);
    Roller(m_deltaVec);
    if (Time::time() >= m_StopTime) EndRoll();
}

// A roll or wait that was cut off by disabling is dropped, not resumed, and the template digit is
// shown again.
void UIRollerNumber::OnEnable() {
    UIScrollView::OnEnable();
    m_isRolling = false;
    m_startTime = 0;
    m_currSpeed = 0;
    if (m_init) ShowStrip(false);
}

void UIRollerNumber::OnDisable() {
    UIScrollView::OnDisable();
    m_isRolling = false;
    m_startTime = 0;
    m_currSpeed = 0;
}

void UIRollerNumber::OnDestroy() { OnDisable(); }

}  // namespace mavo

#include "ui/ui_tween_gravity.h"

#include <cmath>

#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/runtime/log.h"

namespace mavo {

void UITweenGravity::Play() {
    int points = paths ? paths->Count() : 0;
    int times = useTs ? useTs->Count() : 0;
    if (points < 2 || times <= 1 || points != times) {
        Log::Error("UITweenGravity With Error Params!! (must sure container 2 points and more)");
        return;
    }
    isPause = false;
    m_currIndex = 0;
    m_costTime = 0;
    m_needUpdate = true;
    Place((*paths)[0]);
}

void UITweenGravity::Stop() {
    m_needUpdate = false;
    m_currIndex = -1;
}

void UITweenGravity::OnPlayEnd() {
    Stop();
    // Switched off before the callbacks run, so that one of them may play the tween again.
    SetEnabled(false);
    if (EventDelegate::IsValid(fnPlayEnd)) EventDelegate::Execute(fnPlayEnd);
}

void UITweenGravity::Place(const Vector3& position) {
    m_currPos = position;
    if (target) target->transform().SetLocalPosition(position);
}

void UITweenGravity::Update() {
    if (!m_needUpdate || isPause || m_currIndex < 0) return;
    // The scripts may have shortened the arrays since `Play`.
    if (m_currIndex + 1 >= paths->Count() || m_currIndex >= useTs->Count()) {
        Stop();
        return;
    }
    m_costTime += Time::deltaTime();
    float duration = (*useTs)[m_currIndex];
    if (m_costTime > duration) {
        ++m_currIndex;
        m_currPos = (*paths)[m_currIndex];
        if (m_currIndex == paths->Count() - 1) {
            Place(m_currPos);
            OnPlayEnd();
            return;
        }
        m_costTime -= duration;
        duration = (*useTs)[m_currIndex];
    }
    const Vector3 from = (*paths)[m_currIndex];
    const Vector3 to = (*paths)[m_currIndex + 1];
    if (from.x == to.x && from.y == to.y && from.z == to.z) return;
    // A segment of no time is over at once: it ends when the next frame adds any time.
    float u = duration > 0 ? m_costTime / duration : 1.0f;
    float x = from.x + (to.x - from.x) * u;
    float z = from.z + (to.z - from.z) * u;
    float y = to.y > from.y ? from.y + (to.y - from.y) * std::sqrt(u) : from.y + (to.y - from.y) * u * u;
    Place(Vector3(x, y, z));
}

}  // namespace mavo

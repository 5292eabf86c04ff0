/*
 * Slides a transform along a straight line, timed by the real-time clock. Play puts one component
 * on a fresh carrier, fills it in and files it in the id map; Update then works out each position
 * from the start point, the end point and the elapsed time, so frame rate does not add drift.
 * Finished, abandoned and cancelled plays all go through Close, which fixes the order: leave the
 * map, stop stepping, run the callback, destroy the carrier.
 */
#include "story/story_move_liner_ani_event.h"

#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace mavo {

std::map<int32_t, Handle<StoryMoveLinerAniEvent>>& StoryMoveLinerAniEvent::s_dicInst() {
    static std::map<int32_t, Handle<StoryMoveLinerAniEvent>> live;
    return live;
}

int32_t StoryMoveLinerAniEvent::Play(float startX, float startY, float startZ, float endX, float endY, float endZ,
                                     float useTime, Transform* target, Callback<void()> fnEnd) {
    // With no target no carrier is made, and fnEnd is dropped without being called.
    if (!target) return INVALID_PLAY_ID;
    Ref<SceneObject> carrier = SceneObject::Create("AniMovePlayer");
    carrier->hideFlags = HideFlags::HideInHierarchy;
    auto& mover = carrier->AddComponent<StoryMoveLinerAniEvent>();
    mover.m_tfMover = target;
    mover.m_start_pos = {startX, startY, startZ};
    mover.m_end_pos = {endX, endY, endZ};
    mover.m_use_time = useTime;
    mover.m_fnEnd = std::move(fnEnd);
    mover.m_eventStartTime = Time::realtimeSinceStartup();
    mover.m_playId = ++LAST_PLAY_ID;
    s_dicInst()[mover.m_playId] = &mover;
    return mover.m_playId;
}

int32_t StoryMoveLinerAniEvent::Play(Vector3 startPos, Vector3 endPos, float useTime, Transform* target,
                                     Callback<void()> fnEnd) {
    return Play(startPos.x, startPos.y, startPos.z, endPos.x, endPos.y, endPos.z, useTime, target, std::move(fnEnd));
}

void StoryMoveLinerAniEvent::Close(int32_t playId) {
    auto& live = s_dicInst();
    auto it = live.find(playId);
    if (it == live.end()) return;
    Ref<StoryMoveLinerAniEvent> mover = it->second.Lock();
    // The entry goes before the callback runs, since that callback may start or close other plays
    // and so change this map.
    live.erase(it);
    if (!mover) return;
    // Destroying waits for the end of the frame; a closed play must not step again before.
    mover->SetEnabled(false);
    // Taken before the call, so a callback that closes again finds nothing to run.
    Callback<void()> fnEnd = std::move(mover->m_fnEnd);
    mover->m_fnEnd = nullptr;
    if (fnEnd) fnEnd();
    if (!mover->IsDestroyed()) Destroy(&mover->sceneObject());
}

void StoryMoveLinerAniEvent::Update() {
    Transform* target = m_tfMover.Get();
    // A play ended here leaves the target where the last step put it, but its end callback still
    // runs.
    if (!target || !target->parent()) {
        m_tfMover.Reset();
        Close(m_playId);
        return;
    }
    float elapsed = Time::realtimeSinceStartup() - m_eventStartTime;
    // From x 2 to x 10 with a use time of 4, an elapsed time of 1 gives 2 + 8 * 0.25 = 4. A use
    // time of 0 or less goes straight to the end point, so the division never sees zero.
    if (elapsed < m_use_time) {
        target->SetLocalPosition(m_start_pos + (m_end_pos - m_start_pos) * (elapsed / m_use_time));
    } else {
        target->SetLocalPosition(m_end_pos);
        Close(m_playId);
    }
}

}  // namespace mavo

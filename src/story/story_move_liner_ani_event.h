#pragma once
// `StoryMoveLinerAniEvent`: slides a target's local position from a start to an end point
// over a number of real-time seconds, independent of the time scale. Each play runs on a
// hidden carrier object "AniMovePlayer" of its own and is addressed by a play id; it ends
// itself at the end point (or when its target is gone or has lost its parent), or by
// `Close`. The end callback runs exactly once, inside the close.

#include <cstdint>
#include <map>

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"

namespace mavo {

class Transform;

class StoryMoveLinerAniEvent final : public Behaviour {
public:
    static constexpr int32_t INVALID_PLAY_ID = 0;

    /// Starts a move of `target`'s local position; 0 when the target is null.
    static int32_t Play(float startX, float startY, float startZ, float endX, float endY, float endZ, float useTime,
                        Transform* target, Callback<void()> fnEnd);
    static int32_t Play(Vector3 startPos, Vector3 endPos, float useTime, Transform* target, Callback<void()> fnEnd);
    /// Ends a play, calling its end callback; an unknown or closed id does nothing.
    static void Close(int32_t playId);

    /// The live plays by id; ids are never reused during a run.
    static std::map<int32_t, Handle<StoryMoveLinerAniEvent>>& s_dicInst();
    /// The last id handed out (1 at start, so the first play gets 2); counted apart from the
    /// clip sampler's.
    static inline int32_t LAST_PLAY_ID = 1;

    Handle<Transform> m_tfMover;
    Vector3 m_start_pos;
    Vector3 m_end_pos;
    float m_use_time = 0;
    Callback<void()> m_fnEnd;
    float m_eventStartTime = 0;
    int32_t m_playId = INVALID_PLAY_ID;

    void Update() override;
};

}  // namespace mavo

#pragma once
// `StoryCameraMoveAniEvent`: poses a target by sampling a named clip of the plot bundle at
// the real time elapsed since it started, independent of the time scale. Each play runs on a
// hidden carrier object "AniPlayer" of its own and is addressed by a play id; it ends itself
// after the clip's last pose, or by `Close`.

#include <cstdint>
#include <map>
#include <string>

#include "platform/engine/component.h"

namespace mavo {

class AnimationClip;
class Transform;

class StoryCameraMoveAniEvent final : public Behaviour {
public:
    static constexpr int32_t INVALID_PLAY_ID = 0;
    static constexpr const char* kBundle = "StoryAni/StoryAni.mavo3d";

    /// Samples `clipName` + ".anim" onto `target`; 0 when the clip is not in the cached plot
    /// bundle (logged) or the target is null.
    static int32_t Play(const std::string& clipName, Transform* target);
    /// Ends a play; an unknown id does nothing.
    static void Close(int32_t playId);

    /// The live plays by id; ids are never reused during a run.
    static std::map<int32_t, Handle<StoryCameraMoveAniEvent>>& s_dicInst();
    /// The last id handed out (1 at start, so the first play gets 2).
    static inline int32_t LAST_PLAY_ID = 1;

    Ref<AnimationClip> m_aniClip;
    Handle<Transform> m_tfMover;
    float m_eventStartTime = 0;
    int32_t m_playId = INVALID_PLAY_ID;

    void Update() override;
};

}  // namespace mavo

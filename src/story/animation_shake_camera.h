#pragma once
// `AnimationShakeCamera`: the plot shake on "AniCamera". It shakes like the story's, but its
// stop takes back exactly what the shake added, once, so the camera ends where the plot had
// put it.

#include "story/story_shake_camera.h"

namespace mavo {

class AnimationShakeCamera final : public StoryShakeCamera {
public:
    void StopShake() override;

protected:
    Transform* ShakeTarget() const override;
};

}  // namespace mavo

#pragma once
// `AnimationShakeCamera`: the plot shake on "AniCamera". It shakes and stops like the
// story's, on the stage's own camera.

#include "story/story_shake_camera.h"

namespace mavo {

class AnimationShakeCamera final : public StoryShakeCamera {
protected:
    Transform* ShakeTarget() const override;
};

}  // namespace mavo

#pragma once
// `HDRManager`: keeps the screen HDR effect on the main camera switched on or off and sets
// its strength from a level 0 to 100 (power 1.0 to 1.3); both are stored in the preferences.

#include <cstdint>

#include "platform/runtime/object.h"

namespace mavo {

class ImageEffect_Mul_HDR;

class HDRManager final : public Object {
public:
    static constexpr const char* kLevelKey = "GameQuality_HDR_Level";
    static constexpr const char* kValidKey = "GameQuality_HDR_Valid";
    static constexpr float kThreshold = 0.3f;

    static HDRManager& ins();
    static void ResetInstance();

    /// The effect's power for a level: 1 + 0.3 x clamp(level / 100, 0, 1).
    static float PowerOf(int32_t level);

    void InitManager();
    bool valid() const { return valid_; }
    void SetValid(bool value);
    int32_t hdrLevel() const { return hdrLevel_; }
    void SetHdrLevel(int32_t value);

    Handle<ImageEffect_Mul_HDR> hdr;
    bool isInit = false;

private:
    /// The effect on the main camera, added when missing; null without a main camera.
    ImageEffect_Mul_HDR* AttachEffect();
    int32_t hdrLevel_ = 0;
    bool valid_ = false;
};

}  // namespace mavo

#pragma once
// Small rules the movement, bullet and camera events share: camp mirroring, the cast's
// playback speed as a divisor, and the guard that keeps non-numbers out of transforms.

#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"

namespace mavo {

class BaseCharacter;
class Record;
class SceneObject;
class FightCharacter;
class FightData;
class Transform;

namespace move_rules {

/// The camp whose offsets are mirrored (`CAMP_BATTLE_ENEMY`).
constexpr int32_t kMirroredCamp = 2;
/// The player's own camp (`CAMP_BATTLE_SELF`).
constexpr int32_t kSelfCamp = 1;

/// The fight camp of a character's description; -1 without a character or a fight record.
int32_t CampOf(const BaseCharacter* character);
/// Whether offsets of this fighter owner have their x negated (camp 2); false for none.
bool MirrorsOffsets(const FightCharacter* hero);
inline Vector3 NegateX(Vector3 v) {
    return {-v.x, v.y, v.z};
}

/// A float member of a record (numbers are read as doubles).
float ReadFloat(const Record& record, std::string_view member);

/// The cast's playback speed as a divisor: 0 or less, or not a number, divides as 1.
float PlaybackDivisor(const FightData& fightData);

inline bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
/// Progress of `elapsed` over `total` clamped to 0..1; a total of 0 or less is done at once.
inline float Progress(float elapsed, float total) {
    if (!(total > 0)) return 1;
    float t = elapsed / total;
    return t < 0 ? 0 : (t > 1 ? 1 : t);
}

/// Sets a world position unless it holds a non-number (then the transform keeps its own).
void PlaceAt(Transform& transform, Vector3 position);
void PlaceLocalAt(Transform& transform, Vector3 position);
/// Turns `transform` to look at `point` unless the point is where it stands or not finite.
void LookAtPoint(Transform& transform, Vector3 point);

/// A new helper object under `parent` at its origin, with its rotation and unit scale: a
/// frame or a point that events place things by.
Ref<SceneObject> MakeChildFrame(const char* name, Transform& parent);

}  // namespace move_rules
}  // namespace mavo

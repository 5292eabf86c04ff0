/*
 * Implements the shared helpers that movement events use to read numbers, decide on mirroring and
 * write transforms. The setters ignore a position with a non-number in it, so one bad value leaves
 * the object where it was instead of spoiling its transform. Missing characters and unusable
 * speeds fall back to neutral answers, which spares callers their own checks.
 */
#include "battle/move_event_support.h"

#include "battle/fight_data.h"
#include "character/base_character.h"
#include "character/character_info.h"
#include "character/fight_character.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/records/record.h"

namespace mavo::move_rules {

int32_t CampOf(const BaseCharacter* character) {
    if (!character) return -1;
    const auto* fightInfo = character->GetInfo<CCharacterInfo_Fight>();
    return fightInfo ? fightInfo->camp : -1;
}

bool MirrorsOffsets(const FightCharacter* hero) {
    // A null hero yields camp -1, which never equals the mirrored camp, so owners that are not
    // fighters keep their offsets.
    return CampOf(hero) == kMirroredCamp;
}

float ReadFloat(const Record& record, std::string_view member) {
    return static_cast<float>(record.GetNumber(member));
}

float PlaybackDivisor(const FightData& fightData) {
    float speed = fightData.actOutSpeed;
    // A non-number fails `speed > 0`, and infinity fails the second test; both divide as 1.
    return speed > 0 && std::isfinite(speed) ? speed : 1.0f;
}

void PlaceAt(Transform& transform, Vector3 position) {
    if (IsFinite(position)) transform.SetPosition(position);
}

void PlaceLocalAt(Transform& transform, Vector3 position) {
    if (IsFinite(position)) transform.SetLocalPosition(position);
}

void LookAtPoint(Transform& transform, Vector3 point) {
    if (!IsFinite(point)) return;
    Vector3 direction = point - transform.position();
    // The limit is on the squared length, so it means a distance of 1e-5; closer points give no
    // usable direction.
    if (direction.SqrMagnitude() < 1e-10f) return;
    transform.LookAt(point);
}

// The local values are written out after attaching, so the frame coincides with its parent
// whatever it was created with. The caller receives the reference and decides how long to hold it.
Ref<SceneObject> MakeChildFrame(const char* name, Transform& parent) {
    Ref<SceneObject> made = SceneObject::Create(name);
    Transform& frame = made->transform();
    frame.SetParent(&parent, false);
    frame.SetLocalPosition(Vector3::zero());
    frame.SetLocalRotation(Quaternion::identity());
    frame.SetLocalScale(Vector3::one());
    return made;
}

}  // namespace mavo::move_rules

#pragma once
// What the UI model widgets share: the hero template rows, the model scale they give, the
// placement list, and effects taken from the effect pool for the UI and given back.

#include <optional>
#include <string>

#include "effects/effect_thing.h"
#include "platform/records/record.h"
#include "platform/runtime/maths.h"

namespace mavo {

class Transform;

/// The hero template row of `npcId`, or null.
Record* HeroTemplate(int32_t npcId);
/// The effect record of `effectId`, or null.
Record* EffectRecord(int32_t effectId);
/// The first avatar scale of a hero row, 1 when the list is empty.
float HeroScale(const Record& row);
/// The placement list ("Interfaceposition") of a row, or null.
const RecordList* Placement(const Record* row);

/// What a placement list gives a model shown in the UI: x and y, an unused entry, the size,
/// then three Euler angles. A part is there only when the list is long enough for it.
struct ModelPlacement {
    std::optional<Vector2> position;
    std::optional<float> size;
    std::optional<Vector3> angles;
};
ModelPlacement ReadPlacement(const RecordList* list);

/// An effect of `key` from the pool, played, on the model layer under `parent` at its origin,
/// scaled by `scale` and never recycled by age; null when none can be made.
EffectThing* TakeUIEffect(const std::string& key, Transform& parent, float scale);
/// Stops an effect taken for the UI and destroys it.
void DropUIEffect(EffectThing* effect);

}  // namespace mavo

#pragma once
// `BindInfo`: how a part or an effect sits on a bone. A value record, copied and never
// shared: Euler angles in degrees, a position offset and a scale relative to the bone, the
// bone's name (empty, or a bone the model lacks, means the owner's root) and whether a
// following effect turns with the fight camera.

#include <string>

#include "platform/runtime/maths.h"

namespace mavo {

class Record;

struct BindInfo {
    Vector3 eulerAngle;
    Vector3 position;
    Vector3 scale = Vector3::one();
    std::string boneName;
    bool isFaceScreen = false;

    /// Zero angles and offset, scale one, no bone.
    static BindInfo Create() { return BindInfo{}; }
    /// From a skill configuration record's placement (fields `boneName`, `eulerAngle`,
    /// `position`, `scale`; an absent vector reads as zero).
    static BindInfo Create(const Record& pBindInfo);
    /// From an "EffectInfo" row; an all-zero scale means one.
    void FillData(const Record& effectInfo);
};

}  // namespace mavo

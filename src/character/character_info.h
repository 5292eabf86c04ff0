#pragma once
// The scripts' description of one scene character. The character keeps the very record the
// scripts handed over as its `info` for its whole life, so a later change by the scripts
// (for example `hp`) is seen by every reader. Both records are plain data: nothing here
// validates, copies or notifies.
#include <cstdint>
#include <string>
#include "platform/runtime/collections.h"
#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"
#include "platform/runtime/value.h"
#include "render/lod_material.h"

namespace mavo {

class CCharacterInfo : public Object {
public:
    CCharacterInfo();

    /// The key in the thing registry; a dying fighter is re-keyed into the dead-body range.
    uint32_t id = 0;
    std::string name;
    /// Animation id handed to the avatar with the body key.
    std::string anID;
    /// Body key: the avatar loads "AvatarRes/Model/Model_" + key + ".mavo3d".
    std::string modelID;
    Vector3 pos;
    /// A `CharacterType`; chooses the character class.
    int32_t type = 0;
    int32_t tmpId = 0;
    int32_t slot = 0;
    /// Row of the "herotemplate" table.
    int32_t heroTmpId = 0;
    int32_t sex = 0;
    /// Head height above the origin at model scale 1.
    float headY = 2.5f;
    float avatarY = 0;
    /// Yaw at creation, degrees.
    float angle = 0;
    float baseScale = 1;
    /// True: stand on the ground (or the navigation mesh) at (pos.x, pos.z) under gravity.
    bool limitNavArea = true;
    /// Free for the module that made the record; the host never reads it.
    Value tempData;
    /// Level of detail of a fighter's materials; none keeps the avatar's own level.
    LODMaterial_Level lodLevel = LODMaterial_Level::none;
    /// Layer of a fighter's model container; the index of the layer "Character".
    int32_t objLayer = 0;
};

class CCharacterInfo_Fight : public CCharacterInfo {
public:
    CCharacterInfo_Fight();

    /// Buff effects shown as soon as the model exists.
    Ref<List<uint32_t>> effectBuffList;
    int32_t grade = 0;
    int32_t job = 0;
    /// A `CCharacterInfo_State`.
    int32_t state = 0;
    float hp = 0;
    float maxHp = 0;
    float energy = 0;
    float maxEnergy = 0;
    /// Path speed in units per second; also scales the reach of a joystick step.
    float moveSpeed = 0;
    /// A `CampType`; 1 is the player's side.
    int32_t camp = 0;
    uint32_t masterId = 0;
    Vector3 runToPos;
    bool showTitle = true;
};

}  // namespace mavo

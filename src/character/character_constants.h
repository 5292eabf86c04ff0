#pragma once
// Named constants that give the character record's integer fields their meaning, the
// animation state names every character part uses, and the first client dead-body id.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include "platform/runtime/object.h"

namespace mavo {

namespace CharacterType {
inline constexpr int32_t Torvak = 1;
inline constexpr int32_t MotherShip = 2;
inline constexpr int32_t Monster = 3;
inline constexpr int32_t Npc = 4;
inline constexpr int32_t Air = 5;
inline constexpr int32_t Fake = 30;
inline constexpr int32_t Player = 31;
}  // namespace CharacterType

namespace CampType {
inline constexpr int32_t CAMP_BATTLE_SELF = 1;
inline constexpr int32_t CAMP_BATTLE_ENEMY = 2;
inline constexpr int32_t Torvak = 3;
inline constexpr int32_t Monster = 4;
inline constexpr int32_t Player = 5;
}  // namespace CampType

namespace CCharacterInfo_State {
inline constexpr int32_t normal = 1;
inline constexpr int32_t collecting = 2;
inline constexpr int32_t dead = -1;
inline constexpr int32_t waitRelive = -2;
}  // namespace CCharacterInfo_State

/// Hit reaction kinds.
namespace RoleState {
inline constexpr int32_t None = 0;
inline constexpr int32_t HitBackFly = 1;
inline constexpr int32_t HitBack = 2;
}  // namespace RoleState

/// Bits naming which player values changed.
namespace ValueListUpdateType {
inline constexpr int32_t HP = 1;
inline constexpr int32_t MOVE_SPEED = 2;
inline constexpr int32_t WING = 4;
inline constexpr int32_t FATION_CLOTH = 8;
inline constexpr int32_t PET_CLIENT = 16;
inline constexpr int32_t MOUNT = 32;
inline constexpr int32_t WEAPON = 64;
inline constexpr int32_t HAIR = 128;
}  // namespace ValueListUpdateType

/// Animation state names shared by characters and avatars.
namespace ActionType {
inline constexpr std::string_view None = "None";
inline constexpr std::string_view Stand = "Stand";
inline constexpr std::string_view Standby = "Standby";
inline constexpr std::string_view Stun = "Stun";
inline constexpr std::string_view Show = "Show";
inline constexpr std::string_view Run = "Run";
inline constexpr std::string_view Hurt = "Hurt";
inline constexpr std::string_view RunIdle = "Run_Idle";
inline constexpr std::string_view Stand_Idle = "Stand_Idle";
inline constexpr std::string_view Stand_Idle_UI = "Stand_Idle_UI";
inline constexpr std::string_view Dead = "Dead";
inline constexpr std::string_view DeadPose = "DeadPose";
inline constexpr std::string_view Convey = "Convey";
}  // namespace ActionType

class CCharacterUtil : public Object {
public:
    /// Ids from 1000 to 1999 are client dead bodies; the registry hands them out.
    static constexpr uint32_t DeadCharacterId = 1000;
};

/// Player value names to ids, asked of the scripts ("LuaPort_GetValueToId") for each public
/// name constant of this class. The class declares none, so the table stays empty.
class EnumPlayerValueList {
public:
    static inline std::unordered_map<std::string, uint32_t> s_dicPbIdName;
    /// The id stored for the name, or 0; builds the table on the first call.
    static uint32_t GetValueToId(const std::string& valueName);

private:
    static inline bool built_ = false;
};

}  // namespace mavo

#pragma once
// The scripts' way into the scene host's character registry (and the story and animation
// stages' own registries). Before the scene host exists every look-up answers null.
#include <cstdint>
#include <functional>
#include "character/character_info.h"
#include "platform/runtime/object.h"

namespace mavo {

class BaseCharacter;
class FightCharacter;
class ThingsContainer;

class SceneCharacterInfoToLua : public Object {
public:
    /// The registries of the story and animation stages, installed by those stages.
    static inline std::function<ThingsContainer*()> storyThings;
    static inline std::function<ThingsContainer*()> animationThings;

    static CCharacterInfo* GetCharacterInfo(uint32_t id);
    static BaseCharacter* GetCharacter(uint32_t id);
    static FightCharacter* GetFightCharacter(uint32_t id);
    static BaseCharacter* GetCharacterByResId(int32_t id);
    static BaseCharacter* GetAniCharacter(uint32_t id);
    static BaseCharacter* GetStoryCharacter(uint32_t id);
    static void ClearAllCharacter();
};

}  // namespace mavo

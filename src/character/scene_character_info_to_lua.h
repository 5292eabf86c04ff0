#pragma once
// The scripts' way into the scene host's character registry (and the story and animation
// stages' own registries). Before the scene host exists every look-up answers null.
#include <cstdint>
#include <functional>
#include "character/character_info.h"
#include "platform/runtime/link.h"
#include "platform/runtime/object.h"

namespace mavo {

class BaseCharacter;
class FightCharacter;

class SceneCharacterInfoToLua : public Object {
public:
    /// The character of an id in the story stage's and in the animation stage's own registry;
    /// null while that stage or its registry does not exist.
    static inline Link<BaseCharacter*(uint32_t id)> storyCharacter{"SceneCharacterInfoToLua::storyCharacter"};
    static inline Link<BaseCharacter*(uint32_t id)> animationCharacter{
        "SceneCharacterInfoToLua::animationCharacter"};

    static CCharacterInfo* GetCharacterInfo(uint32_t id);
    static BaseCharacter* GetCharacter(uint32_t id);
    static FightCharacter* GetFightCharacter(uint32_t id);
    static BaseCharacter* GetCharacterByResId(int32_t id);
    static BaseCharacter* GetAniCharacter(uint32_t id);
    static BaseCharacter* GetStoryCharacter(uint32_t id);
    static void ClearAllCharacter();
};

}  // namespace mavo

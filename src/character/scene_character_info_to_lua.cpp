/*
 * Passes id look-ups on to the current ThingsContainer, which is fetched anew on each call, so no
 * registry pointer is kept here. Story and animation look-ups go through links instead, tested
 * before use. Callers must check the returned pointers for null.
 */
#include "character/scene_character_info_to_lua.h"

#include "character/base_character.h"
#include "character/fight_character.h"
#include "character/things_container.h"

namespace mavo {

CCharacterInfo* SceneCharacterInfoToLua::GetCharacterInfo(uint32_t id) {
    BaseCharacter* character = GetCharacter(id);
    // Null can mean an unknown id as well as a character without info.
    return character ? character->info.Get() : nullptr;
}

BaseCharacter* SceneCharacterInfoToLua::GetCharacter(uint32_t id) {
    ThingsContainer* things = ThingsContainer::Current();
    return things ? things->GetCharacter(id) : nullptr;
}

FightCharacter* SceneCharacterInfoToLua::GetFightCharacter(uint32_t id) {
    ThingsContainer* things = ThingsContainer::Current();
    return things ? things->GetFightRole(id) : nullptr;
}

// The key here is the template id, not the id of one character in the scene.
BaseCharacter* SceneCharacterInfoToLua::GetCharacterByResId(int32_t id) {
    ThingsContainer* things = ThingsContainer::Current();
    return things ? things->GetCharacterByTemplateId(id) : nullptr;
}

BaseCharacter* SceneCharacterInfoToLua::GetAniCharacter(uint32_t id) {
    return animationCharacter ? animationCharacter(id) : nullptr;
}

BaseCharacter* SceneCharacterInfoToLua::GetStoryCharacter(uint32_t id) {
    return storyCharacter ? storyCharacter(id) : nullptr;
}

void SceneCharacterInfoToLua::ClearAllCharacter() {
    if (ThingsContainer* things = ThingsContainer::Current()) things->ClearAllCharacter();
}

}  // namespace mavo

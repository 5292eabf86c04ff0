// The battle tools' look-ups of fighters: the fighter a collider belongs to and the edge
// distance to one.

#include "battle/battle_tools.h"
#include "character/fight_character.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"

namespace mavo {

FightCharacter* BattleTools::GetRoleForCollider(Collider* othCollider) {
    if (!othCollider) return nullptr;
    SceneObject* holder = othCollider->SceneObjectOrNull();
    if (!holder) return nullptr;
    // A "BearBox" collider sits one level below its fighter.
    if (holder->layer() == LayerMask::NameToLayer(layer_BearBox)) holder = holder->ParentObject();
    return holder ? holder->GetComponent<FightCharacter>() : nullptr;
}

float BattleTools::GetDistanceFor2DByRadius(Vector3 startPos, FightCharacter* target) {
    if (!target) return 0;
    return std::max(0.0f, GetDistanceFor2D(startPos, target->transform().position()) - target->radius);
}

}  // namespace mavo

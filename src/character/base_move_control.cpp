#include "character/base_move_control.h"

#include "character/physic_character.h"
#include "platform/physics/character_controller.h"

namespace mavo {

CharacterController* BaseMoveControl::characterController() {
    if (!controller_) {
        if (PhysicCharacter* character = owner.Get()) controller_ = character->characterController();
    }
    return controller_.Get();
}

}  // namespace mavo

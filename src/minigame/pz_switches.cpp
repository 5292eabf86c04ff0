/*
 * Keeps open and closed states in step with what the scene shows and with what they control. A
 * button passes its state on to its mechanism, a rope piece releases its hold by disabling itself,
 * and a chest swaps two objects and plays an animation. The start methods of the last two set the
 * first state through SetIsOpen.
 */
#include "minigame/pz_switches.h"

#include "platform/animation/skeleton_player.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace mavo {
namespace {
void Show(const Handle<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void PZ_Button::OnStart() {
    if (!mechanism) return;
    // The mechanism stops taking touches itself, leaving the button to drive it.
    mechanism->isEnableTouch = false;
    if (isLongTouch) mechanism->isEnableClose = true;
}

void PZ_Button::SetIsOpen(bool value) {
    PZ_Contrl::SetIsOpen(value);
    Show(objOpen, value);
    Show(objClose, !value);
    // A button may come without its mechanism; then it only shows its state.
    if (mechanism) mechanism->SetIsOpen(value);
}

void PZ_Button::OnMouseDown() {
    // A plain button changes state with each press. A long-touch one opens here and is closed by
    // OnMouseUp.
    if (mechanism && isEnableTouch) SetIsOpen(!IsOpen());
}

void PZ_Button::OnMouseUp() {
    if (isLongTouch) SetIsOpen(false);
}

void PZ_Repo::OnStart() {
    isEnableTouch = false;
    SetIsOpen(true);
}

void PZ_Repo::SetActive(bool value) {
    if (body) {
        // FreezeRotation still lets the body move, while FreezeAll pins it.
        body->SetConstraints(value ? RigidbodyConstraints2D::FreezeRotation : RigidbodyConstraints2D::FreezeAll);
    }
    if (bodyBox) bodyBox->SetEnabled(value);
    Show(spt, value);
}

void PZ_Repo::SetIsOpen(bool value) {
    // Opening does not bring a cut piece back; SetActive(true) has to be called for that.
    if (!value) SetActive(false);
    PZ_Contrl::SetIsOpen(value);
}

void PZ_TreasureChest::OnStart() {
    isEnableTouch = false;
    // Shows the closed picture from the start, whatever the scene had visible.
    SetIsOpen(false);
}

void PZ_TreasureChest::SetIsOpen(bool value) {
    Show(objOpen, value);
    Show(objClose, !value);
    PZ_Contrl::SetIsOpen(value);
    if (value && skeleton) skeleton->SetAnimation(0, "animation", false);
}

}  // namespace mavo

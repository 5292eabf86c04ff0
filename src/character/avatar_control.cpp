/*
 * Gives both kinds of control their common steps for a body: registering its renderers with the
 * material state, placing it under the owner's root and freezing it into an after-image. The
 * complex control registers a new body before placing it.
 */
#include "character/avatar_control.h"

#include "battle/battle_tools.h"
#include "battle/shadow_thing.h"
#include "character/avatar_control_complex.h"
#include "character/avatar_control_lite.h"
#include "effects/effect_logic.h"
#include "platform/animation/animator.h"
#include "platform/engine/scene.h"
#include "ui/ui_tools.h"

namespace mavo {

AvatarControl::AvatarControl() : avatarMaterial(Make<AvatarMaterial>()) {}
AvatarControl::~AvatarControl() = default;

Ref<AvatarControl> AvatarControl::Create(bool isComplex) {
    if (isComplex) return Make<AvatarControlComplex>();
    return Make<AvatarControlLite>();
}

Transform& AvatarControl::tmpRoot() {
    if (Transform* root = _tmpRoot.Get()) return *root;
    auto object = SceneObject::Create("AvatarCache");
    // Without this, a scene change would destroy the root along with whatever is parked under it.
    SceneManager::DontDestroyOnLoad(*object);
    _tmpRoot = Handle<Transform>(&object->transform());
    return object->transform();
}

void AvatarControl::UpdateBodyRender(SkeletonMovie* body) {
    Animator* animator = body ? body->animator.Get() : nullptr;
    if (!animator) return;
    auto& container = UITools::GetOrCreateComponent<ARenderContainer>(animator->sceneObject());
    // The old set goes first, so after a swap from body A to B only B's is registered; a repeat
    // call for B removes and re-adds it.
    if (ARenderContainer* old = bodyRenderC.Get()) avatarMaterial->RemoveItem(old);
    bodyRenderC = Handle<ARenderContainer>(&container);
    avatarMaterial->AddItem(&container);
}

void AvatarControl::PlaceUnderRoot(SkeletonMovie& body) {
    SceneObject* root = objRoot.Get();
    if (!root) return;
    BattleTools::SetTransformParent(&body.transform(), &root->transform(), true);
    BattleTools::ChangeAllLayer(&body.transform(), root->layer());
}

ShadowThing* AvatarControl::ShadowThingOf(SkeletonMovie& body) {
    Ref<ShadowItem> item = body.CreateShadowItem();
    // Checked before the after-image is made, so a failed copy leaves no empty one behind.
    if (!item) return nullptr;
    ShadowThing& thing = ShadowThing::Create();
    thing.Reset();
    // Parenting must precede the move below, which empties `item`.
    BattleTools::SetTransformParent(&item->gameObject->transform(), &thing.transform(), true);
    thing.AddItem(std::move(item));
    return &thing;
}

}  // namespace mavo

/*
 * Gives characters without physics something to show. A SimpleCharacter puts its avatar in a child
 * container, so OnCreate must run before CreateModel, which returns early without one. A
 * ClientThingCharacter puts an avatar on its own object or attaches a looping effect, and gives up
 * whichever it made when it leaves the scene.
 */
#include "character/simple_character.h"

#include "assets/general_object_pool.h"
#include "assets/url_manager.h"
#include "effects/effect_logic.h"
#include "effects/effect_manager.h"
#include "platform/engine/scene_object.h"

namespace mavo {

namespace {

Ref<EffectLogic> TakeEffectLogic(BaseCharacter& owner, Transform& root) {
    Ref<EffectLogic> logic = GeneralObjectPool::CreateObject<EffectLogic>();
    logic->SetOwner(static_cast<IBaseThing*>(&owner));
    logic->SetRootTrans(&root);
    return logic;
}

}  // namespace

// ---- light characters ----------------------------------------------------------------------

void SimpleCharacter::OnCreate() {
    Ref<SceneObject> holder = SceneObject::Create("container");
    Transform& placed = holder->transform();
    placed.SetParent(&transform(), false);
    placed.SetLocalPosition(Vector3{});
    placed.SetLocalRotation(Quaternion::identity());
    placed.SetLocalScale(Vector3::one());
    container = holder.Get();
}

void SimpleCharacter::CreateModel(const std::string& bodyKey, const std::string& aniId) {
    SceneObject* holder = container.Get();
    if (!holder) return;
    effectLogic = TakeEffectLogic(*this, holder->transform());
    // The effect logic exists even without a body key. In that case there is no avatar, Play does
    // nothing and FindBone falls back to the character's own transform.
    if (bodyKey.empty()) return;
    avatarControl = AvatarControl::Create(!aniId.empty());
    // The root and effect logic are handed over before CreateMain is called.
    avatarControl->objRoot = holder;
    avatarControl->effectLogic = effectLogic;
    avatarControl->CreateMain(UrlManager::GetBodyPath(bodyKey), aniId, 0);
}

void SimpleCharacter::Play(const std::string& actName, AvatarControl::PlayEndFn fnPlayEnd) {
    if (avatarControl) avatarControl->Play(actName, std::move(fnPlayEnd), 0);
}

Transform* SimpleCharacter::FindBone(std::string_view name) {
    if (!avatarControl) return &transform();
    return avatarControl->FindBone(std::string(name));
}

void SimpleCharacter::UpdateScale(float f) {
    // Only the container is scaled, and from the base scale each time: 2 followed by 3 gives three
    // times the base, not six.
    if (SceneObject* holder = container.Get()) holder->transform().SetLocalScale(baseLocalScale * f);
}

void SimpleCharacter::Update() { UpdateAngle(); }

void NpcCharacter::Init() {
    if (!info) return;
    CreateModel(info->modelID, info->anID);
    // Only x and z are taken from the info, and its angle turns the character about the vertical
    // axis.
    SetPosition(info->pos.x, info->pos.z);
    LookAtEuler(Vector3(0, info->angle, 0));
    Play("Stand");
}

void NpcCharacter::OnStart() {
    ++npcCount;
    counted_ = true;
}

void NpcCharacter::OnDestroy() {
    // The flag keeps the count balanced: an NPC destroyed before OnStart, or told twice, does not
    // lower it.
    if (counted_) --npcCount;
    counted_ = false;
}

// ---- client things -------------------------------------------------------------------------

void ClientThingCharacter::Create(bool isCharacterModel, const std::string& bodyKey, const std::string& aniId) {
    isModel_ = isCharacterModel;
    if (isCharacterModel) {
        effectLogic = TakeEffectLogic(*this, transform());
        avatar_ = AvatarControl::Create(!aniId.empty());
        avatar_->objRoot = &sceneObject();
        avatar_->effectLogic = effectLogic;
        avatar_->CreateMain(UrlManager::GetBodyPath(bodyKey), aniId, 0);
        return;
    }
    EffectThing* effect = EffectManager::ins().CreateEffectByName(bodyKey);
    // Without an effect the thing stays empty, and its removal has nothing to recover.
    if (!effect) return;
    effect_ = effect;
    effect->isLoop = true;
    effect->transform().SetParent(&transform(), true);
    effect->transform().SetLocalRotation(Quaternion::identity());
    effect->Play();
}

void ClientThingCharacter::OnRemoveFromScene() {
    BaseCharacter::OnRemoveFromScene();
    if (isModel_) {
        if (avatar_) avatar_->Dispose();
    } else if (EffectThing* effect = effect_.Get()) {
        // An avatar is disposed of, but an effect is handed back through Recover, and only while
        // this use still holds it.
        effect->Recover();
    }
}

}  // namespace mavo

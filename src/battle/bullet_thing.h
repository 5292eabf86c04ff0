#pragma once
// Bullets: things a cast throws. Each `BulletThing` is a scene object "Bullet" of its own,
// registered in the scene's thing registry, that plays its own skill action record on its
// own timeline with itself as the owner. It ends when its record finishes, when its life
// runs out or when its timeline asks, and then reports its hit packet to the scripts once.

#include <cstdint>

#include "character/bullet_link.h"
#include "platform/engine/component.h"
#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"

namespace mavo {

class ActionTimeLine;
class CharacterController;
class EffectLogic;
class FightData;
class HitPacketData;
class Record;

/// The spawn record of one bullet.
class BulletThingInfo final : public Object {
public:
    uint32_t heroId = 0;    // the shooting fighter
    uint32_t id = 0;        // the bullet's id in the registry
    Vector3 pos;            // birth position (world)
    Vector3 fight_heroPos;  // the shooter's model container at the shot
    int32_t temp_Id = 0;    // the bullet configuration (`BulletInfo` row)
    float angle = 0;        // birth yaw, degrees
    uint32_t fight_TargetId = 0;
    Vector3 fight_tPosition;
    bool isLocal = false;  // made on this side, not announced by the server
    int32_t realSkillId = 0;
};

class BulletThing final : public Behaviour, public IRegistryBullet {
public:
    /// The end report's packet, shared by every bullet: receivers copy what they keep.
    static Ref<HitPacketData> hitPacketData;

    BulletThing();
    ~BulletThing() override;

    Ref<FightData> helpFightData;
    Ref<EffectLogic> effectLogic;
    Ref<BulletThingInfo> info;
    /// The bullet configuration (`ConfigData.BulletInfo`).
    Ref<Record> configInfo;
    bool isRunSkill = false;
    Ref<ActionTimeLine> skTimeLine;
    float lifeTime = 0;  // seconds of life left
    Handle<CharacterController> _characterController;
    bool isPause = false;

    /// A new record; a local one takes the registry's next local id.
    static Ref<BulletThingInfo> CreateBulletInfo(bool isLocal);
    /// A new bullet component on a new object "Bullet" on the layer "Character".
    static BulletThing* Create();

    void OnCreate() override;
    void Update() override;
    /// A bullet destroyed with its object (its parent went, say) still gives back what it took.
    void OnDestroy() override;

    /// Starts the bullet's timeline on the action record `skillId`; throws when there is none.
    void UseSkill(int skillId);
    void Play();
    void StopSkill();
    void SkillFinish();
    /// The bullet's end: disabled, deleted from the registry, its hit packet reported.
    void Done();

    // IBaseThing / IFightThing
    Transform& transform() const override { return Component::transform(); }
    /// Effects bound to a bullet sit on its root, whatever bone they name.
    Transform* FindBone(std::string_view) override { return &Component::transform(); }
    EffectLogic* GetEffectLogic() override { return effectLogic.Get(); }
    CharacterController* characterController() override;
    void OnSkillDestroyMe() override { Done(); }

    // IRegistryBullet
    void SetInfo(const Value& value) override;
    uint32_t BulletId() const override { return info ? info->id : 0; }
    bool IsLocal() const override { return info && info->isLocal; }
    uint32_t HeroId() const override { return info ? info->heroId : 0; }
    void Ready() override;
    void RedayByCustom(int startSkillId, float length, float lifeTimePro, float offsetY,
                       int posType) override;
    void SetPause(bool pause) override { isPause = pause; }
    void SetShow(bool isShow) override;
    void OnRemoveFromScene() override;
    SceneObject& BulletObject() override { return sceneObject(); }

private:
    void ReadyCommon();
    /// Stops the timeline and gives the effect logic (and its effects) back to their pools.
    void ReleaseParts();
    void PlaceAtBirth();
    /// The cast the bullet's record plays, from its spawn record.
    void FillFightData();

    bool isDone_ = false;  // the end ran: a second way to the end does nothing
};

/// Lets the thing registry create bullets.
void InstallBulletLinks();

}  // namespace mavo

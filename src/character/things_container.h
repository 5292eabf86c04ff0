#pragma once
// The registry of everything in the current map that has an id: characters by 32-bit id,
// and bullets in two tables (announced by the server, made up by the client). It creates
// characters from the scripts' records, keeps them under one root "Things", and removes
// them again, telling the scene logic and the scripts at both ends of a character's life.
// One registry lives for the whole run; a map clear empties it.
#include <cstdint>
#include <string>
#include "character/bullet_link.h"
#include "character/character_info.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"
#include "scene/scene_links.h"

namespace mavo {

class BaseCharacter;
class FightCharacter;
class DummyCharacter;
class EffectLogic;
class EffectThing;
class Prefab;
class SceneObject;
class Transform;

/// A batch of things to add; the scene host's proxy owns one and nothing fills it.
class MsgAddThing : public Object {
public:
    Ref<List<Ref<CCharacterInfo>>> listCharacter = Make<List<Ref<CCharacterInfo>>>();
    Ref<ValueList> listBullet = Make<ValueList>();
    void Reset();
};

class ThingsContainer final : public SceneThings {
public:
    using IdList = List<uint32_t>;

    /// The last dead-body slot handed out, 1 to 999.
    static inline uint32_t deadIndex = 0;

    /// The template every character is instantiated from: the packaged "HeroPrefab".
    Ref<Prefab> rolePrefab;
    Map<uint32_t, Handle<BaseCharacter>> dicCharacters;
    /// Bullets by id; each entry is the bullet's component (an `IRegistryBullet`).
    Map<uint32_t, Handle<Object>> dicBullets;
    Map<uint32_t, Handle<Object>> dicLocalBullets;
    /// The next id of a client-made bullet.
    uint32_t maxLocalId = 10;
    Ref<IdList> clearAllCharacterIds = Make<IdList>();
    Ref<IdList> clearAllBulletIds = Make<IdList>();
    /// Effects placed in the scene without a bone.
    Ref<EffectLogic> effectLogic;

    ThingsContainer();
    ~ThingsContainer() override;

    /// The scene host's registry, or null before the host exists.
    static ThingsContainer* Current();

    void Init(SceneObject& sceneRoot);
    void CreateHeroPrefab();

    BaseCharacter* GetCharacter(uint32_t id) const;
    FightCharacter* GetFightRole(uint32_t id) const;
    BaseCharacter* GetCharacterByTemplateId(int32_t templateId) const;
    Ref<IdList> GetFightRoleIdList(const IdList* filterIdList = nullptr) const;
    Ref<List<Handle<FightCharacter>>> GetFightRoleList(const IdList* filterIdList = nullptr) const;
    bool ContainCharacter(uint32_t id) const { return dicCharacters.Contains(id); }
    static bool IsClientDeadBody(uint32_t id) { return id >= 1000 && id < 2000; }

    /// The root "Things"; every character, bullet and scene effect hangs under it.
    SceneObject* thingContainer() const override;

    void CreateCharacter(const Ref<CCharacterInfo>& info);
    /// The scene host's entry: false when the body is not a character description.
    bool CreateCharacter(const Value& info) override;
    void DelCharacter(uint32_t id) override;
    uint32_t ResetCharacterID(uint32_t id);
    void ClearAllCharacter() override;
    void CharactyerMove(uint32_t id, Vector3 startPos, Vector3 endPos, int moveStatus = 0);
    static void UpdateDefaultModelScale(BaseCharacter& c);
    void AddScene(SceneObject& obj);

    void AddEffect(EffectThing& effect);
    void ClearEffectLogic() override;

    IRegistryBullet* CreateBullet(const Value& info);
    IRegistryBullet* CreateBulletByCustom(const Value& info, int startSkillId, float length, float lifeTimePro,
                                          float offsetY, int posType);
    void DelBullet(uint32_t id);
    void ClearAllBullet() override;
    void SetBulletsPause(bool isPause) override { SetBulletsPause(isPause, nullptr); }
    void SetBulletsPause(bool isPause, const IdList* filterIdList);
    void SetBulletsShowByFilter(bool isShow, const IdList* filterIdList = nullptr);
    void SetBulletsShow(bool isShow, const IdList& heroIdList);

    void UpdateShadowShow();

private:
    BaseCharacter* CreateNetRole(const Ref<CCharacterInfo>& info);
    BaseCharacter* CreateNormalCharacter(const Ref<CCharacterInfo>& info, SceneObject& obj);
    IRegistryBullet* MakeBullet(const Value& info);
    void StoreBullet(IRegistryBullet& bullet);
    void SendRemoveNotices(uint32_t id);

    Handle<Transform> thingContainer_;
};

}  // namespace mavo

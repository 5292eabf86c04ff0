#pragma once
// `StoryThingsContainer`: the registry of plot characters, kept apart from the scene's own
// registry. Characters are made from plot records on the built-in template "HeroPrefab",
// hang under the stage's "Things" object on the plot's layer, and are removed when story
// mode is entered and left. The animation stage derives from it and differs in how it makes
// a character (`CreateNetRole`) and in the layer it uses.

#include <cstdint>
#include <string>

#include "platform/runtime/collections.h"
#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"

namespace mavo {

class BaseCharacter;
class CCharacterInfo;
class CCharacterInfo_Fight;
class FightCharacter;
class Prefab;
class SceneObject;
class Transform;

class StoryThingsContainer : public Object {
public:
    using IdList = List<int64_t>;

    /// The stage's "Things" object, a child of the module's object.
    Handle<Transform> thingContainer;
    /// The built-in character template "HeroPrefab".
    Ref<Prefab> rolePrefab;
    Map<int64_t, Handle<BaseCharacter>> dicCharacters;
    /// Bullets by id (each entry the bullet's component); nothing in the story adds any.
    Map<int64_t, Handle<Object>> dicBullets;
    Map<int64_t, Handle<Object>> dicLocalBullets;
    Ref<IdList> clearAllBulletIds = Make<IdList>();
    Ref<IdList> clearAllCharacterIds = Make<IdList>();
    /// Per-hero id counters of `CreateNewIdByHero`.
    Map<int64_t, int32_t> heroFreeIds;
    Map<int64_t, Handle<BaseCharacter>> dicLocalCharacter;
    int64_t maxLocalId = 10;

    StoryThingsContainer();
    ~StoryThingsContainer() override;

    /// Creates "Things" under the module's object, loads "HeroPrefab" and readies the model
    /// cache root.
    virtual void Init(SceneObject& sceneRoot);
    /// Makes a character from the info and registers it; null when nothing could be made.
    virtual BaseCharacter* CreateNetRole(const Ref<CCharacterInfo>& info);

    BaseCharacter* GetCharacter(int64_t id) const;
    void DelCharacter(int64_t id);
    void ClearAllCharacter();
    void DelBullet(int64_t id);
    void ClearAllBullet();

    // Operations kept for completeness; nothing in the story calls them.
    FightCharacter* GetFightRole(int64_t id) const;
    void UpdateCharacterHp(int64_t id, float hp);
    virtual BaseCharacter* CreateOtherRole(int64_t id, const Ref<CCharacterInfo>& info);
    void CreateBearBox(FightCharacter& character);
    void CreateCharacter(const Ref<CCharacterInfo>& info);
    int32_t CreateNewIdByHero(int64_t heroId);
    Object* CreateBullet(const Value& bulletInfo);
    void CharacterMove(int64_t id, Vector3 start, Vector3 end);

protected:
    /// The layer plot characters live on ("StoryPlot" here).
    virtual std::string PlotLayer() const;
    /// Registers the character, puts it on the plot layer, parents it under "Things" and
    /// puts its "container" subtree on the plot layer.
    void Register(BaseCharacter& character, int64_t id);
    /// Puts an object and all its descendants on the plot layer.
    void SetPlotLayer(SceneObject& object) const;
};

}  // namespace mavo

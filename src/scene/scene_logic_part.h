#pragma once
// Parts of a scene logic, and the one the game logic holds: the registry of story scene
// objects, which also remembers (per player, in the preferences) which show-once objects
// were already triggered.

#include <vector>

#include "platform/runtime/object.h"

namespace mavo {

class BaseSceneLogic;
class SceneObject;

class SceneLogicPart : public Object {
public:
    Handle<BaseSceneLogic> m_baseSceneLogic;

    virtual void Init(BaseSceneLogic& baseSceneLogic);
    virtual void Clear() {}
    virtual void EnterScene() {}
    virtual void Update() {}

    /// A persistent object "SceneLogicPartCacheRoot" with a UI panel, made on first read.
    static SceneObject& SceneLogicElementCacheRoot();

private:
    static inline Handle<SceneObject> s_sceneLogicElementCacheRoot;
};

/// The logic a story scene object asks about show-once triggers.
class IStoryPlotObjLogic {
public:
    virtual ~IStoryPlotObjLogic() = default;
    virtual bool CheckObjectHasTrigger(int showId) = 0;
    virtual void SetObjectHasTrigger(int showId) = 0;
};

class StoryPlotObjectsLogic : public SceneLogicPart, public IStoryPlotObjLogic {
public:
    /// The story scene objects of the map; an object that wants its logic has a
    /// "SetParentLogic" method, reached by message.
    static inline std::vector<Handle<Object>> arrOccsList;
    int m_detectRate = 0;

    void EnterScene() override;
    void Update() override;
    void Clear() override;
    static void RegisterObject(Object& storyObject);

    bool CheckObjectHasTrigger(int showId) override;
    void SetObjectHasTrigger(int showId) override;
};

}  // namespace mavo

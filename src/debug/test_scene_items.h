#pragma once
// Small components of the test scenes: an example list item, a scene item that asks for a
// map change, animation testers, a ray test, a registry of temporary debug objects and an
// empty recorder. Nothing in the game's start-up creates them.

#include <cstdint>
#include <map>
#include <string>

#include "platform/engine/component.h"
#include "ui/ui_item_render.h"

namespace mavo {

class Animator;
class SceneObject;
class Transform;
class UILabel;

class Example_ItemList : public UIItemRender {
public:
    Handle<SceneObject> selectObj;
    Handle<UILabel> lable;

    void OnCreate() override;
    void SetData(const Value& value) override;
    void SetSelected(bool value) override;
};

class SceneItem : public Behaviour {
public:
    int mapId = 0;

    void OnStart() override;
    void OnClickItem(SceneObject* object);
    /// Selecting asks for the item's map when it is set and is not the current one.
    void SetSelected(bool selected);
    void SureJumpMap();
};

class TestPlayAnimator : public Behaviour {
public:
    Handle<Animator> animator;
    std::string actionName;
    std::string currActName;

    void OnStart() override;
    void Update() override;
    void TestPlay();

private:
    bool reportedIdle_ = false;
};

class RandomAction : public Behaviour {
public:
    Handle<Animator> animator;
    float m_lastActT = 0;

    void OnStart() override;
};

class LuaTest : public Behaviour {
public:
    Handle<Transform> transform;
    /// On odd frames: clears the transform's children and casts a ray down from it.
    void Test();
};

class TmpDebugRole : public Behaviour {
public:
    std::string txtHit, txtAdd;
    /// The frame number, a tab and the date and time: a prefix for debug lines.
    static std::string GetID();
};

class TmpDebugScene : public Behaviour {
public:
    static inline Handle<TmpDebugScene> instance;
    std::map<uint64_t, Handle<TmpDebugRole>> dic;

    void OnCreate() override;
    TmpDebugRole& GetRole(uint64_t id);
    void DelRole(uint64_t id);
};

/// A component without behaviour, kept for the scenes that carry it.
class Recorder : public Behaviour {};

}  // namespace mavo

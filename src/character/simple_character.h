#pragma once
// Light characters without physics, skills or death: `SimpleCharacter`, its subclass
// `NpcCharacter`, and `ClientThingCharacter`, a client-only thing that shows a model or a
// looping effect.

#include <string>

#include "character/avatar_control.h"
#include "character/base_character.h"
#include "effects/effect_thing.h"

namespace mavo {

class SimpleCharacter : public BaseCharacter {
public:
    Handle<SceneObject> container;
    Ref<AvatarControl> avatarControl;

    void OnCreate() override;
    void Update() override;
    Transform* FindBone(std::string_view name) override;
    void UpdateScale(float f) override;

    void CreateModel(const std::string& bodyKey, const std::string& aniId = "");
    virtual void Play(const std::string& actName, AvatarControl::PlayEndFn fnPlayEnd = {});
};

class NpcCharacter final : public SimpleCharacter {
public:
    static inline int npcCount = 0;

    void Init() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    bool counted_ = false;
};

class ClientThingCharacter final : public BaseCharacter {
public:
    int keyId = 0;

    void Create(bool isCharacterModel, const std::string& bodyKey, const std::string& aniId = "");
    void OnRemoveFromScene() override;

private:
    bool isModel_ = false;
    Ref<AvatarControl> avatar_;
    EffectUse effect_;  // this use only: a bulk recovery may hand the effect to someone else
};

}  // namespace mavo

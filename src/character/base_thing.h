#pragma once
// What effects, skills and bullets need of any scene thing, whatever its class.
#include <string_view>

namespace mavo {

class Transform;
class CharacterController;
class EffectLogic;

class IBaseThing {
public:
    virtual ~IBaseThing() = default;
    virtual Transform& transform() const = 0;
    /// The transform of a named bone, or null.
    virtual Transform* FindBone(std::string_view name) = 0;
    /// The thing's effect logic, or null.
    virtual EffectLogic* GetEffectLogic() = 0;
    /// The thing's character controller, or null.
    virtual CharacterController* characterController() = 0;
};

/// Fighters and bullets: also told when a skill ends their owner.
class IFightThing : public IBaseThing {
public:
    virtual void OnSkillDestroyMe() = 0;
};

}  // namespace mavo

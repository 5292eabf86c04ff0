#pragma once
// The root of the character class tree: a character's identity and description, smooth
// turning, placing on the ground or the navigation mesh, the per-character control
// components and the per-character effect logic. One such component sits on each
// character's scene object, instantiated from the template "HeroPrefab".
#include <string>
#include <typeinfo>
#include "character/base_thing.h"
#include "character/character_info.h"
#include "effects/effect_logic.h"
#include "platform/engine/component.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/maths.h"
#include "platform/runtime/type_info.h"

namespace mavo {

class BaseComControl;
class CharacterController;

class BaseCharacter : public Behaviour, public IBaseThing {
public:
    /// An optional blob shadow under the character; the host never sets it.
    Handle<Behaviour> shadowControl;
    /// The scripts' record, kept as it is (never copied).
    Ref<CCharacterInfo> info;
    /// Control components by class name.
    Ref<Map<std::string, Handle<BaseComControl>>> dicCom = Make<Map<std::string, Handle<BaseComControl>>>();
    /// Seconds of the running smooth turn; 0 when none runs.
    float turnTotalTime = 0;
    /// Taken from the scene host's pool when the model is made; null before and after.
    Ref<EffectLogic> effectLogic;
    /// The model container's scale at `UpdateScale(1)`.
    Vector3 baseLocalScale = Vector3::one();

    ~BaseCharacter() override;

    // IBaseThing
    Transform& transform() const override { return Component::transform(); }
    CharacterController* characterController() override;
    Transform* FindBone(std::string_view name) override { return nullptr; }
    EffectLogic* GetEffectLogic() override { return effectLogic.Get(); }

    virtual void UpdateScale(float f) {}
    /// The per-frame step of the most derived class.
    void Update() override {}
    virtual void Init() {}
    /// The effect logic goes back to its pool before the object is destroyed.
    virtual void OnRemoveFromScene();

    Transform& cacheTransform();
    void SetPosition(Vector3 pos);
    /// On the ground at (x, z); else on the navigation mesh within 100 units; else unmoved.
    void SetPosition(float x, float z);
    void SetPositionFix(float x, float z);
    void LookAtEuler(Vector3 eulerAngle);
    void LookAtPostion(Vector3 pos, bool isTween = true);
    void LookAtDirection(Vector3 dir, bool isTween = true);
    void ClearLookTween(bool isNowApply = true);
    /// Yaw in [0, 360): the turn's target while a turn runs, else the current one.
    float curLookAngle() const;
    /// One step of the smooth turn.
    void UpdateAngle();
    /// Switches the blob shadow off, whatever the argument.
    void ShowBottomShadow(bool value = true);

    template <class T>
    T* GetInfo() const {
        return dynamic_cast<T*>(info.Get());
    }

    /// The control component of class T; made, registered and initialised when missing and asked.
    template <class T>
    T* GetCustomControl(bool isAutoCreate = true);

    template <class T>
    void SetEnableCustomControl(bool value) {
        if (auto* found = FindControl(ControlKey<T>())) found->SetEnabled(value);
    }

protected:
    Handle<CharacterController> cachedController_;
    bool controllerFetched_ = false;
    Quaternion faceRotate;
    float turnTime = 0;

    template <class T>
    static std::string ControlKey() {
        const TypeInfo* type = TypeOf<T>();
        return type ? type->Name() : std::string(typeid(T).name());
    }
    BaseComControl* FindControl(const std::string& key) const;
    void RegisterControl(const std::string& key, BaseComControl& control);

private:
    Transform* cacheTransform_ = nullptr;
};

}  // namespace mavo

#include "character/base_com_control.h"

namespace mavo {

template <class T>
T* BaseCharacter::GetCustomControl(bool isAutoCreate) {
    const std::string key = ControlKey<T>();
    if (auto* found = FindControl(key)) return dynamic_cast<T*>(found);
    if (!isAutoCreate) return nullptr;
    T& added = sceneObject().AddComponent<T>();
    RegisterControl(key, added);
    added.owner = this;
    added.Init();
    return &added;
}

}  // namespace mavo

#pragma once
// Components: the behaviour attached to scene objects, driven by the frame loop.
//
// Order of callbacks: `OnCreate` and `OnEnable` inside the call that adds or instantiates
// the component (after its template fields are filled; on activation if its object is
// inactive), `OnStart` before its first update and never inside that call, `OnDisable`
// before `OnDestroy`. A class that does not override `Update`, `LateUpdate` or
// `FixedUpdate` is never visited by the frame loop for it.

#include <string>

#include "platform/runtime/callback.h"
#include "platform/runtime/object.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/value.h"

namespace mavo {

class SceneObject;
class Transform;
class CloneMap;

class Component : public Object {
public:
    ~Component() override;

    /// The scene object this component is attached to; throws once it is gone.
    SceneObject& sceneObject() const;
    SceneObject* SceneObjectOrNull() const;
    Transform& transform() const;
    const std::string& name() const;
    int layer() const;

    /// Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsSceneBound() const override { return true; }
    std::string Describe() const override;

    /// Typed look-ups on the same object.
    template <class T>
    T* GetComponent() const;

    /// Starts a routine that dies with this component.
    Ref<RoutineState> StartRoutine(Routine routine);
    void StopAllRoutines();

    // Lifecycle, in the order described above. Defaults do nothing.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// After cloning copied the registered fields: copies state that is not a field.
    virtual void CopyFrom(const Component& source, CloneMap& map) {}

    /// Components that can be switched off (`Behaviour`) override this.
    virtual bool IsEnabled() const { return true; }

    /// Lifecycle bookkeeping; used by the scene object and the frame loop.
    struct State {
        bool created = false;
        bool enabledCalled = false;
        bool started = false;
        bool destroyed = false;
        bool startQueued = false;
        uint8_t callbacks = 0;   // which frame callbacks the class overrides
        int updateSlot = -1;
        int lateSlot = -1;
        int fixedSlot = -1;
    };
    State& Lifecycle() { return state_; }

private:
    friend class SceneObject;
    void FinishDestroy();
    Handle<SceneObject> owner_;
    State state_;
};

/// A component that can be enabled and disabled.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool IsEnabled() const override { return enabled_; }

private:
    bool enabled_ = true;
};

}  // namespace mavo

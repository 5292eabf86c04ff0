#include "platform/engine/component.h"

#include "platform/engine/frame_loop.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/log.h"

namespace mavo {

Component::~Component() = default;

SceneObject& Component::sceneObject() const {
    SceneObject* owner = owner_.GetEvenDestroyed();
    if (!owner) ThrowNullReference("component has no scene object");
    return *owner;
}

SceneObject* Component::SceneObjectOrNull() const { return owner_.Get(); }

Transform& Component::transform() const { return sceneObject().transform(); }
const std::string& Component::name() const { return sceneObject().name(); }
int Component::layer() const { return sceneObject().layer(); }

bool Component::IsActiveAndEnabled() const {
    SceneObject* owner = owner_.Get();
    return owner && !state_.destroyed && IsEnabled() && owner->activeInHierarchy();
}

std::string Component::Describe() const {
    SceneObject* owner = owner_.GetEvenDestroyed();
    return GetType().Name() + (owner ? " on \"" + owner->name() + "\"" : std::string());
}

Ref<RoutineState> Component::StartRoutine(Routine routine) {
    if (state_.destroyed) throw NullReferenceError("cannot start a routine on a destroyed " + Describe());
    return RoutineRunner::Instance().Start(this, std::move(routine));
}

void Component::StopAllRoutines() { RoutineRunner::Instance().StopAll(this); }

void Component::FinishDestroy() {
    StopAllRoutines();
    MarkDestroyed();
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    SceneObject* owner = SceneObjectOrNull();
    auto& state = Lifecycle();
    if (!owner || state.destroyed || !state.created || !owner->activeInHierarchy()) return;
    auto& loop = FrameLoop::Instance();
    try {
        if (value && !state.enabledCalled) {
            state.enabledCalled = true;
            loop.Register(*this);
            if (!state.started) loop.QueueStart(*this);
            OnEnable();
        } else if (!value && state.enabledCalled) {
            state.enabledCalled = false;
            OnDisable();
            loop.Unregister(*this);
        }
    } catch (const std::exception& e) {
        Log::Exception(Describe() + ": " + e.what());
    }
}

}  // namespace mavo

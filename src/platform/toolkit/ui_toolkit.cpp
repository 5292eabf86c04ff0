/*
 * Hooks the panels' update into the frame loop under one remembered phase id, and creates child
 * objects ready to use under a parent.
 */
#include "platform/toolkit/ui_toolkit.h"

#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene_object.h"
#include "platform/toolkit/ui_draw_call.h"
#include "platform/toolkit/ui_panel.h"

namespace mavo {
namespace {
int& PhaseId() {
    static int id = -1;
    return id;
}
}  // namespace

void UIToolkit::EnsureInstalled() {
    if (PhaseId() >= 0) return;
    PhaseId() = FrameLoop::Instance().AddPhase(
        FramePhase::Panels, [] { UIPanel::UpdateAll(); }, "UI panels");
}

// Putting the id back to -1 lets the next `EnsureInstalled` add the phase again; with an old id
// kept it would return early.
void UIToolkit::Reset() {
    if (PhaseId() >= 0) FrameLoop::Instance().RemovePhase(PhaseId());
    PhaseId() = -1;
    UIDrawCall::ClearPool();
}

Ref<SceneObject> UIToolkit::AddChild(SceneObject& parent, const SceneObject* prefab) {
    Ref<SceneObject> child =
        prefab ? Instantiate(*prefab, &parent.transform(), false) : SceneObject::Create("New Object");
    // `Instantiate` was already given the parent, so just the newly created object is attached
    // here.
    if (!prefab) child->transform().SetParent(&parent.transform(), false);
    Transform& t = child->transform();
    // This also discards the placement a prefab copy brings along.
    t.SetLocalPosition(Vector3());
    t.SetLocalRotation(Quaternion::identity());
    t.SetLocalScale(Vector3::one());
    child->SetLayer(parent.layer());
    return child;
}

}  // namespace mavo

/*
 * Draw order of effects in a view is set here by writing render queues into their materials,
 * counted from the queue a panel starts at. `UIEffectLoad` drives the main path: it starts a
 * player on its own object and, once the content is loaded, hands the particle systems to
 * `UIParticleScale` and, if it has a panel, the renderers to `UIDepthSet`. `UIDepthSet` then
 * compares its target queue at every late update and rewrites the materials only on a change or
 * after `Invalidate`. The other parts work on their own and share no state with that path.
 */
#include "ui/ui_effect_parts.h"

#include <algorithm>

#include "assets/url_manager.h"
#include "config/config_manager.h"
#include "effects/u_effect_movie.h"
#include "effects/u_effect_scene.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/shader.h"
#include "platform/records/record.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/toolkit/ui_root.h"
#include "ui/ui_tools.h"

namespace mavo {
namespace {

/// The queue a panel's widgets start from: its fixed start, else its first draw call's queue.
int PanelStartQueue(const UIPanel& panel) {
    if (panel.renderQueue == UIPanel::RenderQueue::Automatic && !panel.drawCalls().empty()) {
        return panel.drawCalls().front()->renderQueue;
    }
    // An automatic panel without draw calls ends up here too, so the result may change once its
    // first draw call exists.
    return panel.startingRenderQueue;
}

}  // namespace

// Runs at each late update, so the usual case must end at the comparison. With a panel starting at
// 3000 and a depth of 5 the target is 3005; if the panel's start moves to 3010, the next call
// writes 3015.
void UIDepthSet::UpdateDepth() {
    UIPanel* panel = uiPanel.Get();
    const int32_t target = panel ? PanelStartQueue(*panel) + depth : depth;
    if (target == curDepth && !isInvalidate) return;
    // Recorded even when no renderer is found below. Renderers that arrive later therefore get the
    // queue only after `Invalidate` or a change of target.
    curDepth = target;
    isInvalidate = false;
    rendererList = sceneObject().GetComponentsInChildren<Renderer>(true);
    for (Renderer* r : rendererList) {
        for (const Ref<Material>& m : r->materials()) {
            if (m) m->SetRenderQueue(target);
        }
    }
    const bool found = !rendererList.empty();
    // The list holds raw pointers, so it is emptied before any of the renderers can be destroyed.
    rendererList.clear();
    // Without a panel the queue never moves again: one application is enough.
    if (found && !panel) SetEnabled(false);
}

// Only the root is handed over here; the size is worked out in `OnStart`. A null `obj` is ignored.
void UIParticleScale::Add(SceneObject* obj) {
    if (!obj) return;
    Handle<UIRoot> root(obj->GetComponentInParent<UIRoot>(true));
    for (ParticleSystem* ps : obj->GetComponentsInChildren<ParticleSystem>(true)) {
        UIParticleScale& scale = UITools::GetOrCreateComponent<UIParticleScale>(ps->sceneObject());
        scale.uiRoot = root;
    }
}

// Scales the constant start size by `height` over the root's active height: with 640, a root of
// 1280 and a start size of 2, the particles get 640 / 1280 * 2 = 1.
void UIParticleScale::OnStart() {
    ParticleSystem* ps = GetComponent<ParticleSystem>();
    particleSystem = Handle<ParticleSystem>(ps);
    if (!ps) return;
    startSize = ps->main.startSize.constant;
    if (!uiRoot) uiRoot = Handle<UIRoot>(sceneObject().GetComponentInParent<UIRoot>(true));
    UIRoot* root = uiRoot.Get();
    // Without a root, or with a height that can't be a divisor, the particle system keeps its own
    // size.
    if (!root || root->activeHeight() <= 0) return;
    ps->main.startSize = height / static_cast<float>(root->activeHeight()) * startSize;
}

void UIEffectLoad::OnStart() {
    auto& player = sceneObject().AddComponent<UEffectMovie>();
    player.bundleName = UrlManager::GetEffectPath(bundleName);
    player.prefabName = prefabName;
    // Hooked up before `Play`, so that even a load that ends at once reaches `Loaded`.
    player.fnLoaded.Add(this, &UIEffectLoad::Loaded);
    effect = Handle<UEffectMovie>(&player);
    player.Play();
}

void UIEffectLoad::Loaded(UEffectMovie*) {
    if (autoScale) UIParticleScale::Add(&sceneObject());
    if (UIPanel* panel = uiPanel.Get()) {
        UIDepthSet& set = UITools::GetOrCreateComponent<UIDepthSet>(sceneObject());
        set.uiPanel = Handle<UIPanel>(panel);
        set.depth = depth;
        // A reused `UIDepthSet` may already have this target as its current one; without this call
        // the newly loaded renderers would be skipped.
        set.Invalidate();
    }
}

Renderer* UIEffectDepth::renderer() {
    if (!renderer_) renderer_ = Handle<Renderer>(GetComponent<Renderer>());
    return renderer_.Get();
}

// Among the draw calls up to the one whose range reaches `m_depth`, takes the highest queue of
// those that start at or below it. With ranges 0 to 4 at queue 3000 and 5 to 9 at 3001, a depth of
// 7 gives 3001, and the materials get 3002, 3003 and so on.
void UIEffectDepth::OnRenderPanelRenderQueChange(UIPanel* panel) {
    Renderer* r = renderer();
    if (!panel || !r) return;
    int q = PanelStartQueue(*panel);
    for (const Ref<UIDrawCall>& dc : panel->drawCalls()) {
        if (m_depth < dc->depthStart) continue;
        q = std::max(q, dc->renderQueue);
        if (dc->depthEnd >= m_depth) break;
    }
    const auto& materials = r->materials();
    for (size_t i = 0; i < materials.size(); ++i) {
        // An empty slot still uses up its number, so a material's queue depends on its slot.
        if (materials[i]) materials[i]->SetRenderQueue(q + static_cast<int>(i) + 1);
    }
}

void UIPanelEffectClip::OnStart() {
    UIPanel* panel = GetComponent<UIPanel>();
    if (!panel || panel->clipping() != UIPanel::Clipping::SoftClip) return;
    const Vector4 r = panel->finalClipRegion();
    // The region holds the centre in x and y and the size in z and w: (0, 0, 400, 200) gives -200,
    // 200, -100 and 100.
    const float l = r.x - r.z / 2, rt = r.x + r.z / 2, b = r.y - r.w / 2, t = r.y + r.w / 2;
    auto mesh = Make<Mesh>();
    mesh->SetVertices({{-3000, -3000, 0}, {-3000, 3000, 0}, {3000, 3000, 0}, {3000, -3000, 0},
                       {l, b, 0}, {l, t, 0}, {rt, t, 0}, {rt, b, 0}});
    // The frame between the outer square and the panel's rectangle.
    mesh->SetTriangles({0, 1, 5, 1, 2, 5, 5, 2, 6, 2, 3, 6, 6, 3, 7, 3, 0, 7, 7, 0, 4, 0, 5, 4});
    Ref<SceneObject> mask = SceneObject::Create("Clip Panel");
    Transform& tf = mask->transform();
    // The mask becomes a sibling of the panel, not a child, which is why `OnDestroy` has to remove
    // it separately.
    tf.SetParent(transform().parent(), false);
    tf.SetLocalPosition(transform().localPosition() + Vector3(0, 0, 10));
    tf.SetLocalScale(Vector3::one());
    mask->AddComponent<MeshFilter>().SetSharedMesh(mesh);
    mask->AddComponent<MeshRenderer>().SetSharedMaterial(Material::Create(Shader::Find("GameUI/UIEffectClip")).Get());
    UITools::SetAllLayer(tf, sceneObject().layer());
    m_goClipPanel = Handle<SceneObject>(mask.Get());
}

void UIPanelEffectClip::OnDestroy() {
    if (SceneObject* mask = m_goClipPanel.Get()) Destroy(mask);
}

UISceneManager& UISceneManager::instance() {
    static Ref<UISceneManager> instance = Make<UISceneManager>();
    return *instance;
}

// An unknown `effId` throws instead of returning null. The returned object is the holder,
// available at once; the loaded view comes later through `fnCallBack`. Both callbacks are set
// before `Load`, so an early result isn't lost.
SceneObject* UISceneManager::Load(int32_t effId, Transform* parent, Callback<void(SceneObject*)> fnCallBack) {
    Record* row = ConfigManager::GetConfigData_ItemById("ConfigData.EffectInfo", effId);
    if (!row) throw ArgumentError("UISceneManager.Load: no effect record " + std::to_string(effId));
    Ref<SceneObject> made = SceneObject::Create("UEffectScene");
    Transform& tf = made->transform();
    tf.SetParent(parent, false);
    tf.SetLocalPosition(Vector3());
    tf.SetLocalScale(Vector3::one());
    tf.SetLocalRotation(Quaternion::identity());
    auto& scene = made->AddComponent<UEffectScene>();
    scene.SetEffectKey(row->GetText("imgId"));
    scene.SetSceneOffSet(sceneOffSet);
    scene.fnCallBack = [fnCallBack](SceneObject* view) {
        if (fnCallBack) fnCallBack(view);
    };
    scene.fnIOError = [fnCallBack] {
        if (fnCallBack) fnCallBack(nullptr);
    };
    scene.Load();
    return made.Get();
}

}  // namespace mavo

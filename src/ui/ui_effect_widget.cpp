/*
 * A widget owns at most one effect at a time and keeps its materials in step with the render queue
 * of the widget's draw call. Setting an id or a name destroys the old effect and starts a player;
 * when that has loaded, the materials are cached, their queues written, the caller informed and
 * the particle shaders matched to the clip levels, in that order. Afterwards `AfterUpdate`
 * rewrites the queues when the draw call's queue moves and applies the panel's clip. `m_listMat`
 * and `m_listRenderQueSort` are parallel lists, filled together by `Cache` and read by the same
 * index.
 */
#include "ui/ui_effect_widget.h"

#include <algorithm>

#include "assets/game_loader.h"
#include "assets/shader_manager.h"
#include "config/config_manager.h"
#include "core/game_vars.h"
#include "effects/u_effect_movie.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/renderer.h"
#include "platform/records/record.h"
#include "platform/toolkit/ui_panel.h"
#include "ui/ui_filter_band.h"
#include "ui/ui_effect_parts.h"
#include "ui/ui_tools.h"

namespace mavo {
namespace {

constexpr const char* kClippedParticles = "Particles/GameUI/Transparent";

/// The clip variant of a particle shader for `levels` clip levels, or empty when it stays.
std::string ClipVariantName(const std::string& name, int levels) {
    // Replaces the digit at the end of the name, wherever it occurs, by the number of levels: a
    // name ending in `Transparent1` ends in `Transparent2` for two levels. Without a final digit,
    // or if the digit already fits, the result is empty and the caller keeps the shader.
    if (levels < 1 || name.empty()) return {};
    const char last = name.back();
    if (last < '0' || last > '9') return {};
    const std::string from(1, last);
    const std::string to = std::to_string(levels);
    if (from == to) return {};
    std::string out;
    for (size_t i = 0; i < name.size();) {
        if (name.compare(i, from.size(), from) == 0) {
            out += to;
            i += from.size();
        } else {
            out += name[i++];
        }
    }
    return out;
}

}  // namespace

// The same id again does nothing, so it doesn't restart the effect. An id of 0 or less removes the
// current effect and creates none.
void UIEffectWidget::SetEffId(int32_t id) {
    if (id == m_effId) return;
    m_effId = id;
    DestroyLastEff();
    CreateEff();
}

void UIEffectWidget::SetEffName(const std::string& name) {
    if (name == m_effectName) return;
    m_effectName = name;
    DestroyLastEff();
    CreateEffByName();
}

void UIEffectWidget::CreateEff() {
    if (m_effId <= 0) return;
    Record* row = ConfigManager::GetConfigData_ItemById("ConfigData.EffectInfo", m_effId);
    if (!row) return;
    const auto f = [row](const char* field) { return static_cast<float>(row->GetNumber(field)); };
    // Differs from the fallback in `UIEffectUtil`, which works axis by axis: here (0, 0, 0)
    // becomes (1, 1, 1), but (0, 2, 0) stays.
    Vector3 scale(f("scaleX"), f("scaleY"), f("scaleZ"));
    // The widget keeps the record's scale as it is, unless no axis is positive.
    if (scale.x <= 0 && scale.y <= 0 && scale.z <= 0) scale = Vector3::one();
    StartEffect(row->GetText("imgId"), Vector3(f("posX"), f("posY"), f("posZ")), scale,
                Vector3(f("angleX"), f("angleY"), f("angleZ")));
}

void UIEffectWidget::CreateEffByName() {
    if (m_effectName.empty()) return;
    StartEffect(m_effectName, Vector3(), Vector3::one(), Vector3());
}

void UIEffectWidget::StartEffect(const std::string& key, Vector3 pos, Vector3 scale, Vector3 euler) {
    Ref<SceneObject> made = SceneObject::Create("UEffectMovie");
    Transform& t = made->transform();
    t.SetParent(&transform(), false);
    t.SetLocalPosition(pos);
    t.SetLocalScale(scale);
    t.SetLocalEulerAngles(euler);
    auto& player = made->AddComponent<UEffectMovie>();
    player.SetEffectKey(key);
    player.isLoop = m_IsLoop;
    // The player's callbacks hold a handle instead of `this`, because they may run after the
    // widget is gone.
    Handle<UIEffectWidget> self(this);
    player.fnPlayEnd = [self](UEffectMovie* p) {
        if (p) p->Dispose();
        if (UIEffectWidget* w = self.Get(); w && w->callBackPlayEnd) w->callBackPlayEnd();
    };
    player.fnLoaded = [self](UEffectMovie*) {
        UIEffectWidget* w = self.Get();
        if (!w) return;
        // Caching must come first, as the update writes only to cached materials. The caller's
        // callback runs last, in `EffectLoaded`, and finds the queues already in place.
        w->CacheMatRenderQue();
        w->UpdateEffRenderQue();
        w->EffectLoaded();
    };
    // Stored before `Play`, so that a loaded callback that calls `PlayAnimation` finds the player
    // even if the load ends at once.
    m_goLastEff = Handle<SceneObject>(made.Get());
    m_currEffectMovie = Handle<UEffectMovie>(&player);
    player.Play();
    UITools::SetAllLayer(t, GameLayer::UI_LAYER);
}

void UIEffectWidget::DestroyLastEff() {
    // Destroyed at once, so that the next `Cache` doesn't collect the old effect's renderers along
    // with the new ones.
    if (SceneObject* last = m_goLastEff.Get()) DestroyImmediate(last);
    m_goLastEff = {};
    m_currEffectMovie = {};
}

void UIEffectWidget::PlayAnimation(const std::string& actionName) {
    if (UEffectMovie* player = m_currEffectMovie.Get()) player->PlayAction(actionName, true);
}

void UIEffectWidget::SetCallBack(Callback<void()> loaded, Callback<void()> playEnd) {
    callBackLoaded = std::move(loaded);
    callBackPlayEnd = std::move(playEnd);
}

void UIEffectWidget::EffectLoaded() {
    if (callBackLoaded) callBackLoaded();
    ResetClipShader();
}

void UIEffectWidget::EffectPlayEnd() {
    if (callBackPlayEnd) callBackPlayEnd();
}

void UIEffectWidget::ResetCache() {
    CacheMatRenderQue();
    UpdateEffRenderQue();
}

// Ranks the materials by the queues they have now; `CacheMatRenderQueNew` ranks them by the queue
// first seen for each, which ignores what `UpdateEffRenderQue` has written since.
void UIEffectWidget::CacheMatRenderQue() { Cache(false); }
void UIEffectWidget::CacheMatRenderQueNew() { Cache(true); }

void UIEffectWidget::Cache(bool byFirstQueue) {
    m_listMat.clear();
    m_listRenderQueSort.clear();
    for (Renderer* r : BandRenderers(sceneObject())) {
        for (const Ref<Material>& m : r->materials()) {
            if (!m) continue;
            int32_t queue = m->renderQueue();
            // Only the first meeting with a material stores its queue; later passes leave the
            // entry as it is.
            auto [at, isNew] = m_dicOldRenderQue.try_emplace(m.Get(), FirstQueue{m, queue});
            if (byFirstQueue && !isNew) queue = at->second.queue;
            m_listMat.push_back(m);
            m_listRenderQueSort.push_back(queue);
        }
    }
    // Up to here the list holds plain queues; from here on its values serve as offsets to the draw
    // call's queue.
    RankQueues(m_listRenderQueSort, 0);
}

// With a draw call at 3005, a material with offset 2 gets 3007. Without a panel or draw call
// nothing is written.
void UIEffectWidget::UpdateEffRenderQue() {
    UIDrawCall* dc = drawCall();
    if (!panel() || !dc) return;
    for (size_t i = 0; i < m_listMat.size(); ++i) {
        if (m_listMat[i]) m_listMat[i]->SetRenderQueue(dc->renderQueue + m_listRenderQueSort[i]);
    }
}

// Gives all cached materials the same queue. The offsets stay in the cache, so
// `UpdateEffRenderQue` can restore the order.
void UIEffectWidget::ResetEffRenderQue(int32_t value) {
    if (!panel() || !drawCall()) return;
    for (const Ref<Material>& m : m_listMat) {
        if (m) m->SetRenderQueue(value);
    }
}

// The queue of the first cached material with the skeleton shader, or 0 if there is none or the
// widget has no panel or draw call.
int32_t UIEffectWidget::SkeletonRenderQ() const {
    UIDrawCall* dc = drawCall();
    if (!panel() || !dc) return 0;
    for (size_t i = 0; i < m_listMat.size(); ++i) {
        const Material* m = m_listMat[i].Get();
        if (m && m->shader() && m->shader()->name() == "Skeletal/Skeleton") return dc->renderQueue + m_listRenderQueSort[i];
    }
    return 0;
}

namespace {

Material* FirstMeshMaterial(SceneObject& root) {
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(false)) {
        if (r->IsActiveAndEnabled()) return r->sharedMaterial();
    }
    return nullptr;
}

}  // namespace

void UIEffectWidget::SetSkeletonRenderQ() {
    const int32_t q = SkeletonRenderQ();
    Material* m = FirstMeshMaterial(sceneObject());
    // Skips the write when the queue is already right.
    if (m && m->renderQueue() != q) m->SetRenderQueue(q);
}

void UIEffectWidget::ResSetSkeletonRenderQ() {
    if (Material* m = FirstMeshMaterial(sceneObject())) m->SetRenderQueue(3000);
}

void UIEffectWidget::ResetClipShader() {
    // The flag is cleared only when the widget is active and has a panel. A call that comes too
    // early leaves it set, and `OnEnable` or `AfterUpdate` tries again.
    if (!needResetClip || !sceneObject().activeInHierarchy() || !panel()) return;
    needResetClip = false;
    const int levels = ClipLevels(panel());
    for (Renderer* r : sceneObject().GetComponentsInChildren<Renderer>(false)) {
        if (!r->IsActiveAndEnabled()) continue;
        for (const Ref<Material>& m : r->sharedMaterials()) {
            if (!m || !m->shader()) continue;
            const std::string& name = m->shader()->name();
            if (name.find(kClippedParticles) == std::string::npos) continue;
            const std::string variant = ClipVariantName(name, levels);
            if (variant.empty()) continue;
            // The file name uses only the part after the last slash, such as `Particles - GameUI -
            // Transparent2`.
            const std::string file = "Particles - GameUI - " + variant.substr(variant.rfind('/') + 1);
            // Read before the shader is changed and written back afterwards, so the swap can't
            // alter the draw order.
            const int queue = m->renderQueue();
            Ref<Shader> shader = ShaderManager::instance().LoadShader(variant, file);
            m->SetShader(shader.Get());
            m->SetRenderQueue(queue);
        }
    }
}

// Without a loader nothing is loaded and `endCall` doesn't come.
void UIEffectWidget::LoadAsset(const std::string& url, Callback<void()> endCall) {
    if (GameLoader* loader = GameVars::loader.Get()) {
        loader->Load(url, [endCall] {
            if (endCall) endCall();
        });
    }
}

void UIEffectWidget::LoadAssetByUrls(const LuaTableRef& tableUrls, Callback<void()> endCall) {
    GameLoader* loader = GameVars::loader.Get();
    std::vector<std::string> urls;
    for (int i = 1, n = tableUrls.Length(); i <= n; ++i) urls.push_back(tableUrls.GetAt<std::string>(i));
    if (!loader) return;
    // The count is shared by the load callbacks and has to outlive this call. With three
    // addresses, the third completion calls `endCall`; an empty table starts no load, so it makes
    // no call.
    auto done = std::make_shared<size_t>(0);
    const size_t total = urls.size();
    for (const std::string& url : urls) {
        // A failed item never completes, so the end call then never comes.
        loader->Load(url, [done, total, endCall] {
            if (++*done == total && endCall) endCall();
        });
    }
}

void UIEffectWidget::ChangeMaterialTexture(const std::string& url, Material* material, Callback<void()> endCall) {
    GameLoader* loader = GameVars::loader.Get();
    if (!loader) return;
    // The material may be destroyed while the texture loads. In that case, or without a texture,
    // nothing is set, but `endCall` still comes.
    Handle<Material> target(material);
    loader->Load(url, [url, target, endCall] {
        GameLoader* l = GameVars::loader.Get();
        auto* texture = l ? l->GetData_Obj<Texture>(url) : nullptr;
        if (Material* m = target.Get(); m && texture) m->SetTexture("_BaseMap", Ref<Texture>(texture));
        if (endCall) endCall();
    });
}

void UIEffectWidget::OnStart() {
    UIFilterDCWidget::OnStart();
    if (m_initEffId > 0) SetEffId(m_initEffId);
    // Covers the renderers that are present at the start; those of an effect still loading are
    // added when `fnLoaded` caches again.
    CacheMatRenderQue();
}

void UIEffectWidget::OnEnable() {
    UIFilterDCWidget::OnEnable();
    // Catches up on a shader change that was put off because the effect loaded while the widget
    // was inactive.
    if (m_currEffectMovie) ResetClipShader();
}

void UIEffectWidget::AfterUpdate() {
    UIFilterDCWidget::AfterUpdate();
    UIPanel* p = panel();
    UIDrawCall* dc = drawCall();
    if (!p || !dc || m_listMat.empty()) return;
    if (needResetClip && m_currEffectMovie) ResetClipShader();
    // Queues are written only when the draw call has moved, while the clip below is applied at
    // each update, since the panel can move or resize without a new queue.
    if (dc->renderQueue != m_oldRenderQ) {
        m_oldRenderQ = dc->renderQueue;
        UpdateEffRenderQue();
    }
    ApplyPanelClip(*p, *dc, m_listMat);
}

void UIEffectWidget::OnDestroy() {
    // Cleared before the base class shuts down, so an effect that ends during this no longer
    // reaches the caller.
    callBackLoaded.Clear();
    callBackPlayEnd.Clear();
    UIFilterDCWidget::OnDestroy();
}

}  // namespace mavo

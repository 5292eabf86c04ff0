#pragma once
// The small components that place effects in views: `UIEffectLoad` (an effect bundle loaded
// into a view when it starts), `UIDepthSet` (one render queue for every renderer under an
// object, relative to a panel), `UIParticleScale` (particle sizes follow the UI root's
// height), `UIEffectDepth` (a renderer the effect widget leaves alone), `UIPanelEffectClip`
// (a mask frame around a soft-clipped panel) and `UISceneManager` (a scene effect under a UI
// parent).

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/callback.h"
#include "platform/runtime/maths.h"

namespace mavo {

class ParticleSystem;
class Renderer;
class SceneObject;
class Transform;
class UEffectMovie;
class UIPanel;
class UIRoot;

class UIDepthSet final : public Behaviour {
public:
    std::vector<Renderer*> rendererList;
    int32_t depth = 0;
    Handle<UIPanel> uiPanel;
    int32_t curDepth = 0;
    bool isInvalidate = false;

    void UpdateDepth();
    void Invalidate() { isInvalidate = true; }
    void LateUpdate() override { UpdateDepth(); }
};

class UIParticleScale final : public Behaviour {
public:
    float startSize = 0;
    Handle<ParticleSystem> particleSystem;
    float height = 640;
    Handle<UIRoot> uiRoot;

    /// Gives every particle system under `obj` a scale component tied to the root above it.
    static void Add(SceneObject* obj);
    void OnStart() override;
};

class UIEffectLoad final : public Behaviour {
public:
    std::string bundleName;
    std::string prefabName;
    int32_t depth = 0;
    Handle<UIPanel> uiPanel;
    bool autoScale = true;
    Handle<UEffectMovie> effect;

    void OnStart() override;

private:
    void Loaded(UEffectMovie* player);
};

class UIEffectDepth final : public Behaviour {
public:
    int32_t m_depth = 0;

    /// Places the renderer's materials just above the draw call that holds `m_depth`.
    void OnRenderPanelRenderQueChange(UIPanel* panel);
    Renderer* renderer();

private:
    Handle<Renderer> renderer_;
};

class UIPanelEffectClip final : public Behaviour {
public:
    Handle<SceneObject> m_goClipPanel;

    void OnStart() override;
    void OnDestroy() override;
};

class UISceneManager final : public Object {
public:
    static UISceneManager& instance();
    Vector2 sceneOffSet;

    /// A scene effect of the effect record `effId` under `parent`; `fnCallBack` gets the loaded
    /// view, or null when the bundle fails.
    SceneObject* Load(int32_t effId, Transform* parent, Callback<void(SceneObject*)> fnCallBack);
    void SetSceneOffSet(float offSetX, float offSetY) { sceneOffSet = Vector2(offSetX, offSetY); }
};

}  // namespace mavo

#pragma once
// `UIEffectWidget`: a filter widget that owns one effect and keeps the render queues of all
// the effect's materials inside the band its draw call reserves, so the effect is drawn
// exactly between the widgets before and after it; its particle materials switch to the
// shader variant that clips as many levels as its panel has.

#include <map>
#include <string>
#include <vector>

#include "platform/graphics/material.h"
#include "platform/runtime/callback.h"
#include "platform/runtime/collections.h"
#include "platform/script/lua_ref.h"
#include "platform/toolkit/ui_filter_dc_widget.h"

namespace mavo {

class SceneObject;
class UEffectMovie;

class UIEffectWidget : public UIFilterDCWidget {
public:
    bool m_IsLoop = true;
    int32_t m_initEffId = -1;
    Callback<void()> callBackLoaded;
    Callback<void()> callBackPlayEnd;
    bool needResetClip = true;
    int32_t m_oldRenderQ = 0;
    Handle<SceneObject> m_goLastEff;
    Handle<UEffectMovie> m_currEffectMovie;
    std::vector<Ref<Material>> m_listMat;
    std::vector<int32_t> m_listRenderQueSort;
    /// The first queue seen for each material. An entry holds its material, so a freed
    /// material's address can never come back as a new material with a stale queue.
    struct FirstQueue {
        Ref<Material> material;
        int32_t queue = 0;
    };
    std::map<const Material*, FirstQueue> m_dicOldRenderQue;

    int32_t EffId() const { return m_effId; }
    void SetEffId(int32_t id);
    const std::string& EffName() const { return m_effectName; }
    void SetEffName(const std::string& name);
    UEffectMovie* currEffectMovie() const { return m_currEffectMovie.Get(); }

    void PlayAnimation(const std::string& actionName);
    void SetCallBack(Callback<void()> loaded, Callback<void()> playEnd);
    void ResetCache();
    void CacheMatRenderQue();
    void CacheMatRenderQueNew();
    void UpdateEffRenderQue();
    void ResetEffRenderQue(int32_t value);
    void SetSkeletonRenderQ();
    void ResSetSkeletonRenderQ();
    void LoadAsset(const std::string& url, Callback<void()> endCall);
    void LoadAssetByUrls(const LuaTableRef& tableUrls, Callback<void()> endCall);
    void ChangeMaterialTexture(const std::string& url, Material* material, Callback<void()> endCall);

    // Not bound for the scripts.
    void ResetClipShader();
    void EffectLoaded();
    void EffectPlayEnd();
    void DestroyLastEff();
    void CreateEff();
    void CreateEffByName();
    /// The queue a skeletal animation under this widget draws at, 0 without one.
    int32_t SkeletonRenderQ() const;

    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;
    void AfterUpdate() override;

private:
    /// Builds the effect object under the widget and starts it.
    void StartEffect(const std::string& key, Vector3 pos, Vector3 scale, Vector3 euler);
    void Cache(bool byFirstQueue);

    int32_t m_effId = -1;
    std::string m_effectName;
};

}  // namespace mavo

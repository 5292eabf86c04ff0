/*
 * Loads an effect that brings its own camera, places it under the holder and announces that it is
 * ready. Load leads through OnBundleLoaded and FetchTemplate to CreateView, which prepares camera
 * and layers, sends the notifications and calls fnCallBack last. A missing loader or a failed
 * bundle goes to OnLoadError, which reports through fnIOError and removes the holder. The
 * _isDestroy flag stops the steps still pending once the object is going away.
 */
#include "effects/u_effect_scene.h"

#include "assets/game_loader.h"
#include "core/app_facade.h"
#include "core/game_vars.h"
#include "effects/effect_key.h"
#include "lua_host/lua_facade.h"
#include "platform/content/prefab.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/graphics/camera.h"
#include "platform/runtime/log.h"
#include "platform/runtime/type_info.h"
#include "scene/u_effect_scene_util.h"

namespace mavo {

void UEffectScene::SetEffectKey(const std::string& key) {
    EffectKey parsed = EffectKey::Parse(key);
    bundleName = std::move(parsed.bundleName);
    prefabName = std::move(parsed.prefabName);
}

void UEffectScene::SetSceneOffSet(Vector2 offSet) { transform().SetLocalPosition(Vector3(offSet.x, offSet.y, 0)); }

// Only a root object can be kept across scene changes; a holder with a parent shares that parent's
// fate.
void UEffectScene::OnStart() {
    if (SceneObject* holder = SceneObjectOrNull(); holder && !holder->transform().parent()) {
        SceneManager::DontDestroyOnLoad(*holder);
    }
}

void UEffectScene::Load() {
    GameLoader* loader = GameVars::loader.Get();
    if (!loader) {
        OnLoadError();
        return;
    }
    if (loader->IsLoadedData(bundleName)) {
        OnBundleLoaded();
        return;
    }
    Handle<UEffectScene> self(this);
    loader->Load(
        bundleName,
        [self] {
            if (UEffectScene* scene = self.Get()) scene->OnBundleLoaded();
        },
        {}, {},
        [self](Ref<List<std::string>>) {
            if (UEffectScene* scene = self.Get()) scene->OnLoadError();
        });
}

void UEffectScene::OnBundleLoaded() {
    if (_isDestroy) return;
    if (GameLoader* loader = GameVars::loader.Get()) loader->StartRoutine(FetchTemplate());
}

Routine UEffectScene::FetchTemplate() {
    // The routine runs on the loader and may outlast the holder, so the reference keeps this
    // object's memory until the flag has been checked.
    Ref<UEffectScene> self(this);
    Ref<Prefab> found;
    // Named, not a temporary of the await expression: the compiler mishandles those.
    EffectKey key{bundleName, prefabName};
    std::function<void(Prefab*)> take = [&](Prefab* prefab) { found = Ref<Prefab>(prefab); };
    co_await ResolveEffectTemplate(key, take);
    if (found && !self->_isDestroy) self->CreateView(*found);
}

void UEffectScene::CreateView(const Prefab& prefab) {
    SceneObject* holder = SceneObjectOrNull();
    if (_isDestroy || !holder) return;
    Ref<SceneObject> instance = prefab.Instantiate();
    instance->SetName(prefab.RootName());
    // Keeping the world pose while attaching preserves the template's rotation and scale whatever
    // the holder's are; only the position is then reset to the holder's.
    instance->transform().SetParent(&holder->transform(), true);
    instance->transform().SetLocalPosition(Vector3{});
    Camera* camera = instance->GetComponentInChildren<Camera>(true);
    if (!camera) {
        Log::Error("特效资源没有摄像机 :" + bundleName);
        return;
    }
    UEffectSceneUtil::CameraOnlyVolumeLayerMask(*camera, "UEffectScene");
    UEffectSceneUtil::CameraAddVolumeLayerMask(*camera, "UEffectModel");
    // The camera is still off when fnCallBack receives the instance.
    camera->SetEnabled(false);
    // Looked up by name, so an unregistered type simply counts as absent. Its absence is only
    // logged in debug mode and does not stop loading.
    const TypeInfo* colorControl = TypeRegistry::Instance().FindByName("EnvironmentColorControl");
    bool hasColorControl = colorControl && !instance->GetComponentsInChildren(*colorControl, true).empty();
    if (!hasColorControl && GameVars::isDebug) {
        Log::Info("特效资源没有挂ECC脚本 确定是否需要 :" + bundleName);
    }
    UEffectSceneUtil::ChangeAllLayer(instance->transform());
    // Set before the notices go out, so listeners already find the scene loaded.
    _isLoaded = true;
    if (AppFacade* facade = AppFacade::instance()) facade->SendNotification("LOAD_EFFECT_PREFAB_FINISH");
    LuaFacade::SendNotification("LOAD_EFFECT_PREFAB_FINISH");
    fnCallBack(instance.Get());
}

void UEffectScene::OnLoadError() {
    // Must come before Dispose, which destroys the holder on the spot.
    fnIOError();
    Dispose();
}

void UEffectScene::Clear() {
    fnCallBack.Clear();
    fnIOError.Clear();
}

void UEffectScene::OnDestroy() {
    _isDestroy = true;
    fnCallBack.Clear();
}

// The flag goes up first so that a pending FetchTemplate creates no view. Destruction happens
// within this call, so callers should not use the object afterwards.
void UEffectScene::Dispose() {
    _isDestroy = true;
    if (SceneObject* holder = SceneObjectOrNull()) DestroyImmediate(holder);
}

}  // namespace mavo

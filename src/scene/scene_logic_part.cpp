/*
 * Holds the lazily made cache root, the registry of story objects and the show-once flags.
 * Entering a scene empties the registry and broadcasts to the objects under the scene root, which
 * can call RegisterObject in answer. The flags live in the preferences, apart from the registry,
 * so Clear does not touch them.
 */
#include "scene/scene_logic_part.h"

#include <algorithm>

#include "config/config_row_utils.h"
#include "core/player_prefs_macro.h"
#include "platform/engine/preferences.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/log.h"
#include "platform/toolkit/ui_panel.h"
#include "scene/base_scene_logic.h"
#include "scene/main_city_module.h"

namespace mavo {

void SceneLogicPart::Init(BaseSceneLogic& baseSceneLogic) { m_baseSceneLogic = Handle<BaseSceneLogic>(&baseSceneLogic); }

SceneObject& SceneLogicPart::SceneLogicElementCacheRoot() {
    // The handle is tested on each call, so a root that has been destroyed is replaced by a new
    // one.
    if (!s_sceneLogicElementCacheRoot) {
        Ref<SceneObject> root = SceneObject::Create("SceneLogicPartCacheRoot");
        root->AddComponent<UIPanel>();
        SceneManager::DontDestroyOnLoad(*root);
        s_sceneLogicElementCacheRoot = Handle<SceneObject>(root.Get());
    }
    return *s_sceneLogicElementCacheRoot;
}

void StoryPlotObjectsLogic::EnterScene() {
    SceneObject* sceneRoot = SceneObject::Find("SceneRoot");
    if (!sceneRoot) {
        Log::Error("Scene Loaded with no SceneRoot : " + SceneManager::GetActiveScene().name());
        MainCityModule* host = MainCityModule::instance.Get();
        Log::Error("Scene Data Loaded with no SceneRoot : " + (host && host->mapInfo ? host->mapInfo->name : ""));
        return;
    }
    // This has to precede the broadcast: objects register during it, and clearing afterwards would
    // drop them.
    arrOccsList.clear();
    // Every story object under the root answers "SetParentLogic" and registers itself.
    Value self(static_cast<Object*>(this));
    sceneRoot->BroadcastMessage("SetParentLogic", std::span<const Value>(&self, 1));
}

void StoryPlotObjectsLogic::Update() { m_detectRate = (m_detectRate + 1) % 5; }

void StoryPlotObjectsLogic::Clear() { arrOccsList.clear(); }

void StoryPlotObjectsLogic::RegisterObject(Object& storyObject) {
    // Registering the same object again leaves one entry.
    for (const Handle<Object>& held : arrOccsList)
        if (held.Get() == &storyObject) return;
    arrOccsList.emplace_back(&storyObject);
}

bool StoryPlotObjectsLogic::CheckObjectHasTrigger(int showId) {
    // Id 0 is never stored and reads as not triggered; another id reads the same until
    // SetObjectHasTrigger writes 1.
    if (showId == 0) return false;
    return Preferences::GetInt(PlayerPrefsMacro::StoryObjectKey(showId), 0) != 0;
}

void StoryPlotObjectsLogic::SetObjectHasTrigger(int showId) {
    if (showId == 0) return;
    Preferences::SetInt(PlayerPrefsMacro::StoryObjectKey(showId), 1);
}

}  // namespace mavo

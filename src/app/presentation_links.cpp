#include "app/presentation_links.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "character/base_character.h"
#include "character/character_info.h"
#include "debug/log_manager.h"
#include "debug/log_window_view.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/engine/scene_object.h"
#include "platform/native/desktop_sdk.h"
#include "platform/toolkit/ui_camera.h"
#include "scene/ui_panel_main_city.h"

namespace mavo::app {

void LinkCharacterClicks() {
    // Whatever the ray met counts only when its object is a character with a record.
    SceneClick::characterIdOf = [](SceneObject& hit, uint32_t& id) {
        BaseCharacter* character = hit.GetComponent<BaseCharacter>();
        if (!character || !character->info) return false;
        id = character->info->id;
        return true;
    };
}

namespace {

/// The input cameras' event masks while the pop-up holds the input; given back when it goes.
std::vector<std::pair<Handle<UICamera>, int>>& HeldMasks() {
    static std::vector<std::pair<Handle<UICamera>, int>> held;
    return held;
}

}  // namespace

void LinkErrorPopUp() {
    // The view template at the manager's path in the built-in resources, or the host's own
    // window when the package has none. Either way the pop-up is drawn by the debug GUI, the
    // one surface that keeps reading the pointer while the widgets' input is held, so it can
    // always be closed.
    LogManager::createWindow = [](const std::string& path) -> SceneObject* {
        Ref<Prefab> prefab = path.empty() ? Ref<Prefab>() : Resources::Load<Prefab>(path);
        Ref<SceneObject> view = prefab ? prefab->Instantiate() : Ref<SceneObject>();
        if (!view) return &LogWindowView::Create();
        if (!view->GetComponent<LogWindow>()) view->AddComponent<LogWindow>();
        if (!view->GetComponent<LogWindowView>()) view->AddComponent<LogWindowView>();
        return view.Get();
    };
    LogManager::setUiInput = [](bool takeInput) {
        auto& held = HeldMasks();
        if (takeInput) {
            for (auto& [camera, mask] : held)
                if (UICamera* live = camera.Get()) live->eventReceiverMask = mask;
            held.clear();
            return;
        }
        for (UICamera* camera : UICamera::list()) {
            const bool already =
                std::any_of(held.begin(), held.end(), [&](const auto& h) { return h.first.Get() == camera; });
            if (already) continue;
            held.emplace_back(Handle<UICamera>(camera), camera->eventReceiverMask);
            camera->eventReceiverMask = 0;
        }
    };
    LogWindow::copyToClipboard = [](const std::string& text) { DesktopSdk::CopyToClipboard(text); };
}

void InstallPresentationLinks() {
    LinkCharacterClicks();
    LinkErrorPopUp();
}

}  // namespace mavo::app

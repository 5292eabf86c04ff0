#include "app/presentation_links.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "battle/shadow_thing.h"
#include "character/base_character.h"
#include "character/character_info.h"
#include "character/skeleton_movie.h"
#include "debug/log_manager.h"
#include "debug/log_window_view.h"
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

void LinkAfterimages() {
    SkeletonMovie::initShadowItem = [](SceneObject& copy) {
        Ref<ShadowItem> item = ShadowItem::Create(copy.name());
        item->gameObject = &copy;
        item->Init();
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
    // No view template comes with the content: the host draws the pop-up in the debug GUI,
    // the one surface that keeps reading the pointer while the widgets' input is held.
    LogManager::createWindow = [](const std::string&) -> SceneObject* { return &LogWindowView::Create(); };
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
    LinkAfterimages();
    LinkErrorPopUp();
}

}  // namespace mavo::app

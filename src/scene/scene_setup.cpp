/*
 * Gives the configuration, render and main view code callbacks into the scene stack and the scene
 * host, which find their targets when called.
 */
#include "scene/scene_setup.h"

#include "config/config_manager.h"
#include "core/main_view.h"
#include "render/render_hooks.h"
#include "scene/game_scene.h"
#include "scene/main_city_module.h"

namespace mavo {

void InstallSceneLinks() {
    ConfigManager::AddReadyStep("the scene table", ReadyPhase::BeforeTables, [] { GameScene::instance().InitConfig(); });
    RenderHooks::isSceneBusy = [] { return GameScene::instance().isBusy(); };
    RenderHooks::updateShadowShow = [] {
        // The host is looked up on each call, because it may not exist yet or may lack its things
        // container.
        MainCityModule* host = MainCityModule::instance.Get();
        if (host && host->thingsContainer) host->thingsContainer->UpdateShadowShow();
    };
    MainView::addContainerToLayer = [](int layer, const std::string& container) {
        // Without a main view, or a container of that name, the layer is left alone.
        if (!MainView::ins) return;
        if (SceneObject* object = MainView::ins->GetViewContainer(container))
            GameScene::instance().AddContainerToLayer(layer, *object);
    };
}

}  // namespace mavo

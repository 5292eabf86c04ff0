#include "scene/scene_setup.h"

#include "config/config_manager.h"
#include "core/main_view.h"
#include "scene/game_scene.h"

namespace mavo {

void InstallSceneLinks() {
    ConfigManager::AddReadyStep("the scene table", ReadyPhase::BeforeTables, [] { GameScene::instance().InitConfig(); });
    MainView::addContainerToLayer = [](int layer, const std::string& container) {
        if (!MainView::ins) return;
        if (SceneObject* object = MainView::ins->GetViewContainer(container))
            GameScene::instance().AddContainerToLayer(layer, *object);
    };
}

}  // namespace mavo

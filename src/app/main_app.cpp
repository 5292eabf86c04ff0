/*
 * Runs start-up as a chain: global set-up, the resource update, the start-up batch, then the
 * START_UP notice. Each later step begins from the callback of the one before, and the command is
 * registered first so that the closing notice finds it.
 */
#include "app/main_app.h"

#include "app/game_start_loader.h"
#include "app/update_entry.h"
#include "core/app_facade.h"
#include "core/game_vars.h"
#include "core/main_view.h"
#include "core/module_work_mediator.h"
#include "core/notice_const.h"
#include "core/start_up_command.h"
#include "platform/engine/scene_object.h"

namespace mavo {

void MainApp::OnStart() {
    GameVars::init();
    ModuleWorkMediator::Init();
    AppFacade::instance()->RegisterCommand<StartUpCommand>(NoticeConst::START_UP);
    // The update's callback holds a handle, so it does nothing if this behaviour is destroyed
    // meanwhile.
    Handle<MainApp> self(this);
    app::update_entry::StartResourceUpdate([self] {
        if (MainApp* app = self.Get()) app->UpdateComplete();
    });
}

void MainApp::UpdateComplete() {
    MainView::Create();
    auto& loader = sceneObject().AddComponent<GameStartLoader>();
    loader.fnComplete.Add(this, &MainApp::LoadComplete);
}

void MainApp::LoadComplete() { AppFacade::instance()->SendNotification(NoticeConst::START_UP); }

}  // namespace mavo

/*
 * Registers the quality proxy and command with the application facade and removes them again;
 * without a facade both steps do nothing.
 */
#include "render/game_quality_group.h"

#include "core/app_facade.h"
#include "net/net_work.h"
#include "platform/runtime/log.h"

namespace mavo {

GameQualityProxy::GameQualityProxy() : mvc::Proxy(NAME) {
    // Makes sure the main connection object exists; nothing of it is kept.
    GameNetWork::GetInstance("SOCKET_NORMAL");
}

void GameQualityCommand::Execute(const mvc::Notification& notification) {
    Log::Info("没有处理的消息  " + std::string(notification.Name()));
}

void GameQualityGroup::Init() {
    AppFacade* facade = AppFacade::instance();
    if (!facade) return;
    facade->RegisterProxy(Make<GameQualityProxy>());
    // The empty list ties the command to no notification, so this registration alone never leads
    // to Execute. Dispose passes the same empty list.
    facade->RegisterMultiCommand<GameQualityCommand>({});
}

void GameQualityGroup::Dispose() {
    AppFacade* facade = AppFacade::instance();
    if (!facade) return;
    facade->RemoveProxy(GameQualityProxy::NAME);
    facade->RemoveMultiCommand({});
}

}  // namespace mavo

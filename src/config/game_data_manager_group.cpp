/*
 * Connects two notices to the player's data. Init registers the proxy and the command with the
 * facade, Execute then picks a handler by notice name, and Dispose undoes both registrations.
 * Without a facade, Init and Dispose do nothing.
 */
#include "config/game_data_manager_group.h"

#include "config/game_data_manager.h"
#include "core/app_facade.h"
#include "net/net_work.h"
#include "platform/runtime/log.h"
#include "platform/script/lua_ref.h"

namespace mavo {

namespace {
// Used for both registering and removing; a name needs an entry here to reach the command and one
// in handlers_ to have an effect.
const std::vector<std::string> kNotices = NoticeNames({"TEST_NOTICE_CONST1", "PLAYER_CLEAR_ALL_GAME_DATA"});
}

GameDataManagerProxy::GameDataManagerProxy() : mvc::Proxy(NAME) {
    // The result is dropped because the call is made for its side effect.
    GameNetWork::GetInstance("SOCKET_NORMAL");
}

GameDataManagerCommand::GameDataManagerCommand() {
    handlers_["PLAYER_CLEAR_ALL_GAME_DATA"] = [](const Value&) { GameDataManager::Inst().playerBaseData->Clear(); };
    handlers_["TEST_NOTICE_CONST1"] = [](const Value& body) {
        // The body is a table the scripts handed over; releasing it is all there is to do.
        auto* table = body.As<LuaValueObject>();
        if (!table) throw ArgumentError("TEST_NOTICE_CONST1: the body is not a Lua table");
        table->ref.Dispose();
    };
}

void GameDataManagerCommand::Execute(const mvc::Notification& notification) {
    auto it = handlers_.find(notification.Name());
    // A notice without a handler is ignored silently.
    if (it != handlers_.end()) it->second(notification.Body());
}

void GameDataManagerGroup::Init() {
    AppFacade* facade = AppFacade::instance();
    if (!facade) return;
    facade->RegisterProxy(Make<GameDataManagerProxy>());
    facade->RegisterMultiCommand<GameDataManagerCommand>(kNotices);
}

void GameDataManagerGroup::Dispose() {
    AppFacade* facade = AppFacade::instance();
    if (!facade) return;
    facade->RemoveProxy(GameDataManagerProxy::NAME);
    facade->RemoveMultiCommand(kNotices);
}

}  // namespace mavo

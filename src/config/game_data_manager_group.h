#pragma once
// The game-data feature: its module group, its proxy and the command that clears the
// player's data.

#include <functional>
#include <map>
#include <string>

#include "core/module_group.h"
#include "platform/mvc/command.h"
#include "platform/mvc/proxy.h"

namespace mavo {

class GameDataManagerProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "GameDataManagerProxy";
    /// Makes sure the normal game connection object exists.
    GameDataManagerProxy();

    void Handle_RE_GAME_C_FIGHT_BACK_LIST(const Value&) {}
    void Handle_RE_GAME_C_UPDATE_FIGHTING_STATE(const Value&) {}
};

class GameDataManagerCommand : public mvc::Command {
public:
    GameDataManagerCommand();
    void Execute(const mvc::Notification& notification) override;

private:
    std::map<std::string, std::function<void(const Value& body)>, std::less<>> handlers_;
};

class GameDataManagerGroup : public ModuleGroup {
public:
    void Init() override;
    void Dispose() override;
};

}  // namespace mavo

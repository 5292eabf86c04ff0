#pragma once
// The scene host's registration: its proxy, the command of the map notifications and the
// module group that registers both at start-up.

#include <string>

#include "core/module_group.h"
#include "platform/mvc/command.h"
#include "platform/mvc/proxy.h"

namespace mavo {

class MainCityModuleProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "MainCityModuleProxy";
    MainCityModuleProxy();
    /// The batch of things to add; emptied when a map entry ends (nothing fills it).
    Value helpMsg;
};

class MainCityModuleCommand : public mvc::Command {
public:
    /// True at start and when the player data is cleared; false after each map change.
    static inline bool isFirstEnterMap = true;

    void Execute(const mvc::Notification& notification) override;
    static void FirsterEnterMap(uint32_t mapId);
};

class MainCityModuleGroup : public ModuleGroup {
public:
    static const std::vector<std::string>& CommandNames();
    void Init() override;
    void Dispose() override;
};

}  // namespace mavo

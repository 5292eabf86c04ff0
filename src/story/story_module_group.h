#pragma once
// The story feature's start-up group: the proxy "StoryModuleProxy" and the command for
// "STORY_MODULE_WANT_REFRESH_MONSTER" and "STORY_SKIP_CURR_STORY_TO_CS".

#include <cstdint>

#include "core/module_group.h"
#include "platform/mvc/command.h"
#include "platform/mvc/proxy.h"

namespace mavo {

class StoryModuleProxy final : public mvc::Proxy {
public:
    static constexpr const char* NAME = "StoryModuleProxy";
    StoryModuleProxy() : mvc::Proxy(NAME) {}
    /// The server side of monster refreshes is not part of the story; nothing is sent.
    void ReqRefreshMonster(int32_t monsterId, bool isDelete) {}
};

class StoryModuleCommand final : public mvc::Command {
public:
    void Execute(const mvc::Notification& notification) override;
};

class StoryModuleGroup final : public ModuleGroup {
public:
    void Init() override;
    void Dispose() override;
};

}  // namespace mavo

#include "services/service_links.h"

#include "config/config_manager.h"
#include "core/game_vars.h"
#include "services/chat_util.h"
#include "services/sound_manager.h"

namespace mavo {

void ServiceLinks::InstallServicesLinks() {
    GameVars::links.createSoundManager = [] { SoundManager::Create(); };
    ConfigManager::AddReadyStep("ChatUtil.instance", ReadyPhase::AfterConfig, [] { ChatUtil::instance(); });
}

void ServiceLinks::Reset() {
    clipLoader = nullptr;
    installClickSound = nullptr;
}

}  // namespace mavo

#include "services/service_links.h"

#include "core/game_vars.h"
#include "services/sound_manager.h"

namespace mavo {

ClipLoader* ServiceLinks::clipLoader = nullptr;
std::function<void(std::function<void(const std::string&, float)>)> ServiceLinks::installClickSound;

void ServiceLinks::InstallServicesLinks() {
    GameVars::links.createSoundManager = [] { SoundManager::Create(); };
}

void ServiceLinks::Reset() {
    clipLoader = nullptr;
    installClickSound = nullptr;
}

}  // namespace mavo

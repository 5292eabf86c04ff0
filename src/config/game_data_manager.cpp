/*
 * Creates the one GameDataManager on first use and forwards player-data clearing to an installed
 * hook.
 */
#include "config/game_data_manager.h"

namespace mavo {

void PlayerBaseData::Clear() {
    if (onClear) onClear();
}

GameDataManager& GameDataManager::Inst() {
    static Ref<GameDataManager> instance = Make<GameDataManager>();
    return *instance;
}

}  // namespace mavo

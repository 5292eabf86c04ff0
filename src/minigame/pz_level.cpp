/*
 * The key pin also reports closing, so false reports and a dead hero are dropped; the walk flag is
 * set before RefreshModel so the refresh sees it.
 */
#include "minigame/pz_level.h"

#include "minigame/pz_contrl.h"
#include "minigame/pz_entity.h"

namespace mavo {

void PZ_Level::OnStart() {
    if (keyPin) keyPin->actionState.Add(this, &PZ_Level::TouchKeyPin);
}

void PZ_Level::TouchKeyPin(bool isOpen) {
    if (!isOpen || !role || role->isDead) return;
    role->_isAutoMoveAutoMoveEnable = true;
    role->RefreshModel();
}

void PZ_Level::LevelSuccess() {
    if (actionLevelFinish) actionLevelFinish(true);
}

void PZ_Level::LevelFail() {
    if (actionLevelFinish) actionLevelFinish(false);
}

}  // namespace mavo

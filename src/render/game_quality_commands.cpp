/*
 * Turns quality choices into engine settings. The outline and shadow commands read their bit back
 * from GameQualityManager, so the mask must be changed before they run; the level and HDR commands
 * act on the number passed in.
 */
#include "render/game_quality_commands.h"

#include <cmath>

#include "platform/engine/application.h"
#include "platform/graphics/render_settings.h"
#include "render/game_quality_manager.h"
#include "render/lod_material.h"
#include "render/main_light_setting.h"
#include "render/render_hooks.h"

namespace mavo {

namespace {
bool Limited(GameQualityItem item) { return GameQualityManager::ins().GetIsLimitItem(item); }
}  // namespace

void GameQualityOutline::OnStateChange() {
    LODMaterial::SetLOD(0, Limited(GameQualityItem::QUALITY_ITEM_OUT_LINE) ? LODMaterial_Level::low
                                                                           : LODMaterial_Level::high);
}

void GameQualityShadow::OnStateChange() {
    // Without a main light only the light's part is skipped; the shadow hook still runs.
    if (MainLightSetting* light = MainLightSetting::instance.Get()) {
        light->shadowType = Limited(GameQualityItem::QUALITY_ITEM_SHADOW) ? LightShadows::None : LightShadows::Hard;
    }
    RenderHooks::UpdateShadowShow();
}

void GameQualityPPI::InitCommand() {
    m_currHeight = static_cast<float>(Screen::height());
    scrennHeight = Screen::height();
}

void GameQualityQualityLevel::OnStateChange(float param) {
    // Rounds down: 1.9 selects level 1, while -0.5 becomes -1 and is dropped, leaving m_level
    // unchanged.
    int index = Mathf::FloorToInt(param);
    if (index < 0 || index > 2) return;
    m_level = index;
    QualitySettings::SetQualityLevel(index, true);
}

void GameQualityHDR::OnStateChange(float param) {
    // A rounded value other than 0 or 1 leaves HDR support as it is.
    int value = Mathf::FloorToInt(param);
    if (value == 1) {
        QualitySettings::supportsHDR = true;
    } else if (value == 0) {
        QualitySettings::supportsHDR = false;
    }
}

}  // namespace mavo

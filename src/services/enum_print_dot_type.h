/*
 * Fixed numeric codes only, each type stored as a 32-bit integer and without behaviour of its own.
 */
#pragma once
// The steps of the start-up funnel, and the actions of the daily statistics report.

#include <cstdint>

namespace mavo {

// Each step has an explicit number, rising in the order listed, so a new step can take a free
// number in a gap, such as 610, without renumbering others.
enum class EnumPrintDotType : int32_t {
    START_GAME = 100,
    START_LOADING_MAIN_ASSETS = 200,
    START_LOADING_MAIN_ASSETS_VERSION_END = 220,
    START_LOADING_MAIN_ASSETS_BUNDLE = 250,
    START_LOADING_MAIN_ASSETS_BUNDLE_END = 280,
    SHOW_LOADING_WINDOW = 300,
    CHECK_UPDATE_ASSETS = 400,
    START_UPDATE_ASSETS_APP_INFO = 500,
    START_UPDATE_ASSETS_APP_INFO_END = 550,
    START_UPDATE_ASSETS = 600,
    START_UPDATE_ASSETS_SPLIT = 620,
    START_UPDATE_ASSETS_50 = 650,
    START_UPDATE_ASSETS_END = 680,
    START_UPDATE_MAIN_ASSET = 700,
    START_UPDATE_MAIN_ASSET_ERROR = 720,
    START_UPDATE_MAIN_ASSET_END = 750,
    START_INIT_LUA = 800,
};

enum class KestuActionID : int32_t { DAU = 1001 };
enum class KestuActionStep : int32_t { START_GAME = 2 };

}  // namespace mavo

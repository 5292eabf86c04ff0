#pragma once
// The names of the sample's offline stages (sample/game/Lua/tour/stages.lua), in their order.

#include <string>
#include <vector>

namespace mavo::testing {

inline const std::vector<std::string>& OfflineStages() {
    static const std::vector<std::string> stages = {
        "windows",   "controls", "lists", "map",     "walk",      "avatar", "effects",
        "battle",    "battle_moves", "battle_show", "cutscene", "animation", "chat",
        "ui_media",  "tips",     "render", "sound",  "puzzle",    "console",
    };
    return stages;
}

}  // namespace mavo::testing

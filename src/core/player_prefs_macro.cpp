#include "core/player_prefs_macro.h"

namespace mavo {

std::string PlayerPrefsMacro::StoryObjectKeyFor(uint32_t userId, int showId) {
    return "StoryObject_" + std::to_string(userId) + "_" + std::to_string(showId);
}

std::string PlayerPrefsMacro::StoryObjectKey(int showId) {
    return StoryObjectKeyFor(currentUserId ? currentUserId() : 0, showId);
}

}  // namespace mavo

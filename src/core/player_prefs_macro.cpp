/*
 * Builds per-player story keys; with no `currentUserId` source the id is 0, so show 7 gives
 * "StoryObject_0_7".
 */
#include "core/player_prefs_macro.h"

#include "platform/runtime/text.h"

namespace mavo {

std::string PlayerPrefsMacro::StoryObjectKeyFor(uint32_t userId, int showId) {
    return text::Format("StoryObject_{0}_{1}", userId, showId);
}

std::string PlayerPrefsMacro::StoryObjectKey(int showId) {
    return StoryObjectKeyFor(currentUserId ? currentUserId() : 0, showId);
}

}  // namespace mavo

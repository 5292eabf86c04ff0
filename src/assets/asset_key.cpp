/*
 * Lower-cases the name once, so later comparisons are plain text comparisons.
 */
#include "assets/asset_key.h"

#include "platform/runtime/text.h"

namespace mavo {

AssetKey::AssetKey(std::string_view name) : text_(text::ToLower(name)) {}

}  // namespace mavo

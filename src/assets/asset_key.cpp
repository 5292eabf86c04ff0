#include "assets/asset_key.h"

#include "platform/runtime/text.h"

namespace mavo {

AssetKey::AssetKey(std::string_view name) : text_(ToLower(name)) {}

}  // namespace mavo

/*
 * Fills in the record defaults that need a run-time call: the layer looked up by name, and an
 * empty buff list.
 */
#include "character/character_info.h"

#include "platform/engine/engine.h"

namespace mavo {

namespace {
constexpr const char* kCharacterLayer = "Character";
}

CCharacterInfo::CCharacterInfo() : objLayer(LayerMask::NameToLayer(kCharacterLayer)) {}

CCharacterInfo_Fight::CCharacterInfo_Fight() : effectBuffList(Make<List<uint32_t>>()) {}

}  // namespace mavo

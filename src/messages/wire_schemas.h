#pragma once
// The schemas of the messages exchanged with the game server, embedded at build time.

#include <cstdint>
#include <span>

#include "platform/records/record_schemas.h"

namespace mavo {

/// The compiled descriptor set of every wire message namespace.
std::span<const std::uint8_t> WireDescriptorSet();

/// The wire message types ("role.Position"), loaded from the embedded set on first use.
RecordSchemas& WireSchemas();

}  // namespace mavo

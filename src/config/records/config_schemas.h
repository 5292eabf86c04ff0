#pragma once
// The schemas of the configuration records (namespace ConfigData), embedded at build time.
//
// Host code reads these records by field name through `Record`, with the same codec as the
// wire messages: unknown fields are kept, required members are never insisted on.

#include <cstdint>
#include <span>

#include "platform/records/record.h"
#include "platform/records/record_schemas.h"

namespace mavo {

std::span<const std::uint8_t> ConfigDescriptorSet();

/// The ConfigData types ("ConfigData.DBModuleInfo"), loaded on first use.
RecordSchemas& ConfigSchemas();

}  // namespace mavo

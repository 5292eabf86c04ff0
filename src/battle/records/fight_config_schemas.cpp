/*
 * Builds the fight configuration's record schemas from their descriptor set on first use and
 * shares that one instance with all callers.
 */
#include "battle/records/fight_config_schemas.h"

#include <cstdint>
#include <span>

#include "platform/records/record_schemas.h"

namespace mavo {

std::span<const std::uint8_t> FightConfigDescriptorSet();

RecordSchemas& FightConfigSchemas() {
    // A local static is initialised once, even when several threads make the first call, and its
    // reference keeps the returned object alive.
    static Ref<RecordSchemas> schemas = [] {
        Ref<RecordSchemas> loaded = Make<RecordSchemas>();
        loaded->Load(FightConfigDescriptorSet());
        return loaded;
    }();
    return *schemas;
}

}  // namespace mavo

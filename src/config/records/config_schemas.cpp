/*
 * Builds the shared schema set from the embedded descriptors once, on the first call.
 */
#include "config/records/config_schemas.h"

namespace mavo {

RecordSchemas& ConfigSchemas() {
    static Ref<RecordSchemas> schemas = [] {
        Ref<RecordSchemas> loaded = Make<RecordSchemas>();
        loaded->Load(ConfigDescriptorSet());
        return loaded;
    }();
    return *schemas;
}

}  // namespace mavo

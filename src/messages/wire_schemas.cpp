/*
 * Parses the embedded descriptor set once and hands every caller the same schema object.
 */
#include "messages/wire_schemas.h"

namespace mavo {

RecordSchemas& WireSchemas() {
    static Ref<RecordSchemas> schemas = [] {
        Ref<RecordSchemas> loaded = Make<RecordSchemas>();
        loaded->Load(WireDescriptorSet());
        return loaded;
    }();
    return *schemas;
}

}  // namespace mavo

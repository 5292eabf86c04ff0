/*
 * Keeps the shared list of enabled draw sources: enabling adds one through its slot, disabling
 * removes it by that slot.
 */
#include "platform/graphics/draw_list.h"

#include "platform/graphics/registry.h"

namespace mavo {

namespace {
Registry<DrawListSource>& Sources() {
    static Registry<DrawListSource> r;
    return r;
}
}  // namespace

void DrawListSource::OnEnable() {
    Sources().Add(this, slot_);
}
void DrawListSource::OnDisable() {
    Sources().Remove(slot_);
}
const std::vector<DrawListSource*>& DrawListSource::All() {
    return Sources().items();
}

}  // namespace mavo

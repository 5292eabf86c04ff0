#include "services/sound_data.h"

namespace mavo {

void SoundData::Fire(Listener& list) {
    // Both lists are emptied before anyone is called, so a caller that asks again from
    // inside its callback (a retry after a failure, say) joins the next round.
    Listener calling = std::move(list);
    onComplete.Clear();
    onIOError.Clear();
    Ref<SoundData> keep(this);
    calling(this);
}

}  // namespace mavo

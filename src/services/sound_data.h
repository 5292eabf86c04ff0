#pragma once
// `SoundData`: one clip record of the sound manager: the clip once it has arrived and the
// callers waiting for it.

#include <string>

#include "platform/media/audio_clip.h"
#include "platform/runtime/callback.h"

namespace mavo {

class SoundData final : public Object {
public:
    using Listener = Callback<void(SoundData*)>;

    explicit SoundData(std::string key) : key(std::move(key)) {}

    /// The asset path exactly as the first caller gave it.
    std::string key;
    Ref<AudioClip> audioClip;
    bool isLoaded() const { return audioClip != nullptr; }
    /// A load through the resource loader is under way.
    bool isLoading = false;
    Listener onComplete;
    Listener onIOError;

    /// Calls one list's callbacks with this record, then empties both lists (the other
    /// list's callbacks are dropped).
    void Fire(Listener& list);
};

}  // namespace mavo

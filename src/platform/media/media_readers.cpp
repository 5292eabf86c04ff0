/*
 * Ties file extensions to the functions that turn a file's bytes into an asset, passing along the
 * current path.
 */
#include "platform/media/media_readers.h"

#include "platform/media/audio_clip.h"
#include "platform/media/audio_mixer.h"
#include "platform/media/video_clip.h"

namespace mavo {

void RegisterMediaReaders() {
    // The return type is spelled out so that the lambda yields `Ref<Asset>`, as the other readers
    // do, and not the clip's own type.
    auto sound = [](std::span<const uint8_t> bytes, AssetContext& context) -> Ref<Asset> {
        return AudioClip::Decode(bytes, context.CurrentPath());
    };
    for (const char* extension : {".wav", ".ogg", ".mp3"}) AssetReaders::Register(extension, sound);
    AssetReaders::Register(".mixer", [](std::span<const uint8_t> bytes, AssetContext& context) -> Ref<Asset> {
        return AudioMixer::Read(bytes, context.CurrentPath());
    });
    AssetReaders::Register(".mp4", [](std::span<const uint8_t> bytes, AssetContext& context) -> Ref<Asset> {
        return VideoClip::Read(bytes, context.CurrentPath());
    });
}

}  // namespace mavo

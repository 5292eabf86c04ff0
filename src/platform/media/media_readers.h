#pragma once
// Registers the media folder's asset readers: sounds (.wav, .ogg, .mp3), mixers (.mixer)
// and videos (.mp4). Start-up calls it once, before any bundle is read.

namespace mavo {

void RegisterMediaReaders();

}  // namespace mavo

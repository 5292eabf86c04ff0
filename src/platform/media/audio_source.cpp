/*
 * Keeps a source's settings within range and hands playback to the shared `AudioEngine`, which
 * holds the voices and positions. Setters for volume, pitch and blend just store values, which the
 * engine picks up when it updates its voices. Starting a sound needs an enabled source on an
 * active object, while stopping and pausing do not. Listeners keep a list of their own, in the
 * order they were enabled, from which the current one is chosen.
 */
#include "platform/media/audio_source.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/media/audio_engine.h"
#include "platform/runtime/log.h"

namespace mavo {

namespace {
// NaN passes through `std::clamp` unchanged, so the setters replace it before clamping.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

std::vector<Handle<AudioListener>>& Listeners() {
    static std::vector<Handle<AudioListener>> listeners;
    return listeners;
}
}  // namespace

void AudioSource::SetClip(Ref<AudioClip> clip) {
    // Setting the same clip again must not cut off its playback.
    if (clip == clip_) return;
    AudioEngine::Instance().Stop(*this, false);  // one-shots play on
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) { volume_ = std::clamp(Finite(volume, 0), 0.0f, 1.0f); }
// Negative pitches are allowed. An infinite one becomes the fallback 1, not the limit 3.
void AudioSource::SetPitch(float pitch) { pitch_ = std::clamp(Finite(pitch, 1), -3.0f, 3.0f); }
void AudioSource::SetSpatialBlend(float blend) { spatialBlend_ = std::clamp(Finite(blend, 0), 0.0f, 1.0f); }

float AudioSource::EffectiveVolume() const {
    if (mute) return 0;
    float gain = volume_;
    // A source at 0.5 through a group that gives 0.4 plays at 0.2. Without a group its own volume
    // stands alone.
    if (outputAudioMixerGroup) gain *= outputAudioMixerGroup->EffectiveVolume();
    return gain;
}

float AudioSource::time() const { return AudioEngine::Instance().Time(*this); }

void AudioSource::SetTime(float seconds) { AudioEngine::Instance().SetTime(*this, Finite(seconds, 0)); }

bool AudioSource::isPlaying() const { return AudioEngine::Instance().IsSounding(*this); }

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled()) return true;
    Log::Warning("{} on {}: the source is disabled or its object inactive", what, Describe());
    return false;
}

void AudioSource::Play() {
    // The enabled check runs first, so a disabled source logs a warning even without a clip; an
    // enabled one without a clip does nothing, quietly.
    if (!CanPlay("AudioSource.Play") || !clip_) return;
    AudioEngine::Instance().Play(*this);
}

void AudioSource::Stop() { AudioEngine::Instance().Stop(*this); }
void AudioSource::Pause() { AudioEngine::Instance().Pause(*this, true); }
void AudioSource::UnPause() { AudioEngine::Instance().Pause(*this, false); }

void AudioSource::PlayOneShot(Ref<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("AudioSource.PlayOneShot on {}: no clip", Describe());
        return;
    }
    if (!CanPlay("AudioSource.PlayOneShot")) return;
    // A negative scale becomes 0 and a non-finite one 1; there is no upper limit here, so 2 asks
    // for double gain.
    AudioEngine::Instance().PlayOneShot(*this, clip, std::max(0.0f, Finite(volumeScale, 1)));
}

void AudioSource::OnEnable() {
    // This happens at each enabling, not just the first, so switching a source off and on starts
    // its clip again.
    if (playOnAwake && clip_) Play();
}

// These also run while the program tears down, when the engine may be gone already.
void AudioSource::OnDisable() {
    if (AudioEngine* engine = AudioEngine::Live()) engine->Stop(*this);
}

void AudioSource::OnDestroy() {
    if (AudioEngine* engine = AudioEngine::Live()) engine->Release(*this);
}

void AudioSource::CopyFrom(const Component& source, CloneMap&) {
    const auto& from = static_cast<const AudioSource&>(source);
    clip_ = from.clip_;
    volume_ = from.volume_;
    pitch_ = from.pitch_;
    spatialBlend_ = from.spatialBlend_;
}

AudioListener* AudioListener::current() {
    auto& list = Listeners();
    // Handles whose listener is gone must be dropped before the loop below, which dereferences
    // each one.
    std::erase_if(list, [](const Handle<AudioListener>& h) { return !h; });
    for (auto& h : list) {
        if (h->IsActiveAndEnabled()) return h.Get();
    }
    return nullptr;
}

void AudioListener::OnEnable() {
    auto& list = Listeners();
    // Enabling twice keeps the one entry and its place. A listener that was disabled in between
    // has left the list and goes to the end.
    if (std::find(list.begin(), list.end(), Handle<AudioListener>(this)) == list.end()) list.emplace_back(this);
}

void AudioListener::OnDisable() {
    std::erase_if(Listeners(), [this](const Handle<AudioListener>& h) { return !h || h.Get() == this; });
}

}  // namespace mavo

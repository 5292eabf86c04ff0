/*
 * Plays one clip through an audio source of its own and calls fnPlayEnd when the clip has run its
 * length or failed to load. Load asks the SoundManager instance for the clip, and the answer comes
 * back through OnLoaded or OnLoadFailed. Play called before that answer only records the wish in
 * isPlay, and OnLoaded then starts the sound. Update finds the end by comparing the game time
 * since startPlayTime with totalTime.
 */
#include "services/sound_player.h"

#include <limits>

#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/runtime/text.h"
#include "services/sound_manager.h"

namespace mavo {

SoundPlayer* SoundPlayer::Create() {
    auto object = SceneObject::Create("SoundPlayer");
    return &object->AddComponent<SoundPlayer>();
}

void SoundPlayer::OnCreate() {
    audioSource = GetComponent<AudioSource>();
    if (!audioSource) audioSource = &sceneObject().AddComponent<AudioSource>();
    audioSource->playOnAwake = false;
}

void SoundPlayer::OnStart() {
    if (preLoadKey.empty()) return;
    std::string preset = preLoadKey;  // `Load` clears the key
    Load(preset);
    Play();
}

void SoundPlayer::Load(const std::string& path) {
    Stop();
    preLoadKey.clear();
    isLoaded = false;
    url = path;
    SoundManager::ClipCallback loaded, failed;
    loaded.Add(this, &SoundPlayer::OnLoaded);
    failed.Add(this, &SoundPlayer::OnLoadFailed);
    SoundManager::ins()->LoadAudioClip(url, std::move(loaded), std::move(failed));
}

namespace {

// A player reused for another path must not take the answer of the load it asked for before.
bool IsFor(const SoundPlayer& player, const SoundData& data) {
    return text::ToLower(player.url) == text::ToLower(data.key);
}

}  // namespace

void SoundPlayer::OnLoaded(SoundData* data) {
    if (isLoaded || !IsFor(*this, *data)) return;
    isLoaded = true;
    audioSource->SetClip(data->audioClip);
    totalTime = data->audioClip->length();
    if (isPlay) Play();
}

void SoundPlayer::OnLoadFailed(SoundData* data) {
    if (isLoaded || !IsFor(*this, *data)) return;
    if (fnPlayEnd) fnPlayEnd(this);
}

void SoundPlayer::Play() {
    isPlay = true;
    if (!isLoaded) return;
    audioSource->Play();
    startPlayTime = Time::time();
}

void SoundPlayer::Stop() {
    isPlay = false;
    if (audioSource) audioSource->Stop();
}

void SoundPlayer::SetLoop(bool loop) { audioSource->loop = loop; }

void SoundPlayer::SetVolume(float volume) { audioSource->SetVolume(volume); }

void SoundPlayer::SetMute(bool mute) { audioSource->mute = mute; }

void SoundPlayer::Clear() {
    audioSource->loop = false;
    audioSource->SetSpatialBlend(0);
    audioSource->SetVolume(1);
    audioSource->SetClip(nullptr);
    isLoaded = false;
    fnPlayEnd.Clear();
}

bool SoundPlayer::Is3dSound() const { return audioSource->spatialBlend() == 1.0f; }

void SoundPlayer::SetIs3dSound(bool is3d) { audioSource->SetSpatialBlend(is3d ? 1.0f : 0.0f); }

void SoundPlayer::Update() {
    if (!isPlay || audioSource->loop || !isLoaded || !fnPlayEnd) return;
    if (totalTime > Time::time() - startPlayTime) return;
    // This value makes the elapsed time hugely negative, so the end is told once per Play. A 2 s
    // clip started at 10 ends at the first update from 12 on, and later updates return at the test
    // above.
    startPlayTime = std::numeric_limits<float>::max();
    // The callback may drop the last reference to this player, so one is held here until the call
    // returns.
    Ref<SoundPlayer> keep(this);
    fnPlayEnd(this);
}

}  // namespace mavo

#pragma once
// `SoundPlayer`: a pooled one-clip player with a source of its own, for sounds that loop,
// play in 3D or need an end notice. Its end is game time against the clip's length, so it
// works with no sound device.

#include <limits>
#include <string>

#include "platform/engine/component.h"
#include "platform/media/audio_source.h"

namespace mavo {

class SoundData;
class SceneObject;

class SoundPlayer final : public Behaviour {
public:
    using EndCallback = Callback<void(SoundPlayer*)>;

    /// A new scene object "SoundPlayer" with the component.
    static SoundPlayer* Create();

    void Load(const std::string& url);
    void Play();
    void Stop();
    void SetLoop(bool loop);
    void SetVolume(float volume);
    void SetMute(bool mute);
    /// Loop off, 2D, volume 1, no clip, no end callback.
    void Clear();

    bool Is3dSound() const;
    void SetIs3dSound(bool is3d);

    AudioSource* audioSource = nullptr;
    std::string url;
    bool isLoaded = false;
    bool isPlay = false;
    EndCallback fnPlayEnd;
    /// Set in a view template: loaded and played at the player's start.
    std::string preLoadKey;
    float startPlayTime = 0;
    float totalTime = 0;

    void OnCreate() override;
    void OnStart() override;
    void Update() override;

private:
    void OnLoaded(SoundData* data);
    void OnLoadFailed(SoundData* data);
};

}  // namespace mavo

#pragma once
// `SoundManager`: the one audio service. Four 2D channels (effects, background music,
// dialog, other), a cache of clips keyed by the lower-cased asset path, and a pool of
// one-clip players. Lives on "SoundRoot" under the common persistent object.
//
// A clip is loaded once per lower-cased path and shared by every caller that asks while
// its load is under way; a clip that failed to load is tried again on its next use.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/media/audio_mixer.h"
#include "platform/media/audio_source.h"
#include "platform/runtime/collections.h"
#include "services/sound_data.h"
#include "services/sound_player.h"

namespace mavo {

class Transform;

class SoundManager final : public Behaviour {
public:
    using ClipCallback = Callback<void(SoundData*)>;

    static SoundManager* ins();
    static SoundManager* Create();

    void InitVolume();
    float sceneVolume() const { return _sceneVolume; }
    void SetSceneVolume(float volume);
    float audioVolume() const { return _audioVolume; }
    void SetAudioVolume(float volume);
    bool isMute() const { return _isMute; }
    void SetIsMute(bool mute);
    void SetSoundListVolume(float volumeScale);
    void SetSoundListMute(bool mute);
    AudioMixerGroup* GetOutAudioMixerGroup(const std::string& name) const;
    Transform& rootTrans() const;

    AudioSource* AudioSource2D() const { return audioSource2D; }
    AudioSource* SceneSource2D() const { return sceneSource2D; }
    AudioSource* DialogSource2D() const { return dialogSource2D; }
    AudioSource* OtherSource2D() const { return otherSource2D; }

    void PlayOneShot2D(const std::string& url, float volumeScale);
    void PlayOneShot(AudioSource* audioSource, const std::string& url, float volumeScale);
    SoundPlayer* PlaySound(const std::string& url);
    SoundPlayer* PlaySound(const std::string& url, SoundPlayer::EndCallback playEndFunc);
    void PlayDialog(const std::string& url);
    void StopDialog();
    void PlayOther(const std::string& url);
    void StopOther();
    void PlaySceneBGM(const std::string& url);
    void ClearBGM();
    void RecoverSoundList();
    SoundData* GetSoundData(const std::string& url) const;
    void LoadAudioClip(const std::string& url, ClipCallback fnComplete, ClipCallback fnIOError = {});
    void LoadBGMAudioClip(const std::string& url, ClipCallback fnComplete, ClipCallback fnIOError = {});
    void Clear();
    void Dispose();

    /// Players handed out and not yet ended.
    Ref<List<Ref<SoundPlayer>>> soundList = Make<List<Ref<SoundPlayer>>>();

    void OnCreate() override;
    void OnDestroy() override;

private:
    friend class SoundPlayer;
    void StartLoad(SoundData& record, const std::string& url);
    void OnPlayerEnd(SoundPlayer* player);
    void PlayOnChannel(AudioSource* channel, const std::string& url);
    SoundPlayer* TakePlayer();

    static inline Handle<SoundManager> _ins;
    AudioSource* audioSource2D = nullptr;
    AudioSource* sceneSource2D = nullptr;
    AudioSource* dialogSource2D = nullptr;
    AudioSource* otherSource2D = nullptr;
    Ref<AudioMixer> audioMixer;
    float _sceneVolume = 1;
    float _audioVolume = 1;
    bool _isMute = false;
    Map<std::string, Ref<SoundData>> cacheSounds;
    std::vector<Ref<SoundPlayer>> soundPools;
    Ref<SoundData> _cacheBGSound;
};

}  // namespace mavo

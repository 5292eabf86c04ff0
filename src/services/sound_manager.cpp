#include "services/sound_manager.h"

#include "core/game_vars.h"
#include "platform/content/resources.h"
#include "platform/engine/engine.h"
#include "platform/engine/preferences.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"
#include "services/service_links.h"

namespace mavo {

namespace {

// Default volumes of a first start; `InitVolume` has defaults of its own.
constexpr float kCreateMusicVolume = 0.22f;
constexpr float kCreateEffectVolume = 0.8f;
constexpr float kInitVolume = 0.5f;

// The mixer "SoundMixer" among the package's built-in resources; absent is fine.
Ref<AudioMixer> LoadPackagedMixer() {
    try {
        return Resources::Load<AudioMixer>("SoundMixer");
    } catch (const std::exception& e) {
        Log::Warning("sound mixer not used: {}", e.what());
        return nullptr;
    }
}

AudioSource& AddChannel(SceneObject& object, float volume) {
    auto& source = object.AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.SetSpatialBlend(0);
    source.SetVolume(volume);
    return source;
}

SceneObject& AddChild(Transform& parent, const char* name) {
    auto child = SceneObject::Create(name);
    child->transform().SetParent(&parent, false);
    return *child;
}

// Copies the entries of `from` into `to`; an entry already there is not added again.
void Append(SoundData::Listener& to, const SoundData::Listener& from) {
    for (const auto& entry : from.Entries()) {
        if (!entry.IsLive()) continue;
        Object* target = entry.weak ? entry.scene.Get() : entry.keep.Get();
        to.Add(entry.identity, entry.call, target);
    }
}

void SetSourceVolume(AudioSource* source, float volume) {
    if (source) source->SetVolume(volume);
}

void SetSourceMute(AudioSource* source, bool mute) {
    if (source) source->mute = mute;
}

}  // namespace

SoundManager* SoundManager::ins() {
    if (SoundManager* live = _ins.Get()) return live;
    return Create();
}

SoundManager* SoundManager::Create() {
    auto root = SceneObject::Create("SoundRoot");
    root->transform().SetParent(&GameVars::getCommonObj().transform(), false);
    auto& manager = root->AddComponent<SoundManager>();
    _ins = Handle<SoundManager>(&manager);
    return &manager;
}

void SoundManager::OnCreate() {
    audioMixer = LoadPackagedMixer();
    _sceneVolume = Preferences::GetFloat("Sound_BGM_Volume", kCreateMusicVolume);
    _audioVolume = Preferences::GetFloat("Sound_Effect_Volume", kCreateEffectVolume);

    audioSource2D = &AddChannel(sceneObject(), _audioVolume);
    sceneSource2D = &AddChannel(AddChild(transform(), "SceneBGMRoot"), _sceneVolume);
    sceneSource2D->loop = true;
    dialogSource2D = &AddChannel(AddChild(transform(), "SpeekBGMRoot"), _sceneVolume);
    dialogSource2D->loop = false;
    otherSource2D = &AddChannel(AddChild(transform(), "OtherBGMRoot"), _sceneVolume);

    dialogSource2D->outputAudioMixerGroup = Ref<AudioMixerGroup>(GetOutAudioMixerGroup("SpeekMusic"));
    sceneSource2D->outputAudioMixerGroup = Ref<AudioMixerGroup>(GetOutAudioMixerGroup("BGMusic"));
    audioSource2D->outputAudioMixerGroup = Ref<AudioMixerGroup>(GetOutAudioMixerGroup("EffectMusic"));
    otherSource2D->outputAudioMixerGroup = Ref<AudioMixerGroup>(GetOutAudioMixerGroup("EffectMusic"));

    if (ServiceLinks::installClickSound) {
        Handle<SoundManager> self(this);
        ServiceLinks::installClickSound([self](const std::string& url, float volumeScale) {
            if (SoundManager* manager = self.Get()) manager->PlayOneShot2D(url, volumeScale);
        });
    }
}

void SoundManager::OnDestroy() {
    Clear();
    if (_ins.GetEvenDestroyed() == this) _ins = nullptr;
}

void SoundManager::InitVolume() {
    float effect = Preferences::GetFloat("Sound_Effect_Volume", kInitVolume);
    float music = Preferences::GetFloat("Sound_BGM_Volume", kInitVolume);
    _audioVolume = effect;
    _sceneVolume = music;
    SetSourceVolume(audioSource2D, effect);
    SetSourceVolume(dialogSource2D, effect);
    SetSourceVolume(otherSource2D, effect);
    SetSourceVolume(sceneSource2D, music);
    SetIsMute(Preferences::GetInt("Sound_Toggle", 1) != 1);
}

void SoundManager::SetSceneVolume(float volume) {
    _sceneVolume = volume;
    SetSourceVolume(sceneSource2D, volume);
}

void SoundManager::SetAudioVolume(float volume) {
    _audioVolume = volume;
    SetSourceVolume(audioSource2D, volume);
    SetSourceVolume(dialogSource2D, volume);
    SetSourceVolume(otherSource2D, volume);
    SetSoundListVolume(volume);
}

void SoundManager::SetIsMute(bool mute) {
    _isMute = mute;
    for (AudioSource* channel : {audioSource2D, sceneSource2D, dialogSource2D, otherSource2D}) SetSourceMute(channel, mute);
    SetSoundListMute(mute);
}

void SoundManager::SetSoundListVolume(float volumeScale) {
    for (auto& player : *soundList) player->SetVolume(volumeScale);
}

void SoundManager::SetSoundListMute(bool mute) {
    for (auto& player : *soundList) player->SetMute(mute);
}

AudioMixerGroup* SoundManager::GetOutAudioMixerGroup(const std::string& name) const {
    if (!audioMixer) return nullptr;
    for (AudioMixerGroup* group : audioMixer->FindMatchingGroups("Master")) {
        if (group->name() == name) return group;
    }
    return nullptr;
}

Transform& SoundManager::rootTrans() const { return transform(); }

void SoundManager::PlayOneShot2D(const std::string& url, float volumeScale) { PlayOneShot(audioSource2D, url, volumeScale); }

void SoundManager::PlayOneShot(AudioSource* audioSource, const std::string& url, float volumeScale) {
    if (!audioSource) return;
    Handle<AudioSource> source(audioSource);
    ClipCallback play;
    play.Add([source, volumeScale](SoundData* data) {
        if (AudioSource* target = source.Get()) target->PlayOneShot(data->audioClip, volumeScale);
    });
    // A request made while the clip is still loading waits for it.
    LoadAudioClip(url, std::move(play));
}

void SoundManager::PlayOnChannel(AudioSource* channel, const std::string& url) {
    if (!channel) return;
    Handle<AudioSource> source(channel);
    ClipCallback play;
    play.Add([source](SoundData* data) {
        if (AudioSource* target = source.Get()) {
            target->SetClip(data->audioClip);
            target->Play();
        }
    });
    LoadAudioClip(url, std::move(play));
}

void SoundManager::PlayDialog(const std::string& url) { PlayOnChannel(dialogSource2D, url); }

void SoundManager::StopDialog() {
    if (dialogSource2D && dialogSource2D->isPlaying()) dialogSource2D->Stop();
}

void SoundManager::PlayOther(const std::string& url) { PlayOnChannel(otherSource2D, url); }

void SoundManager::StopOther() {
    if (otherSource2D && otherSource2D->isPlaying()) otherSource2D->Stop();
}

SoundPlayer* SoundManager::TakePlayer() {
    while (!soundPools.empty()) {
        Ref<SoundPlayer> pooled = std::move(soundPools.back());
        soundPools.pop_back();
        if (!pooled->IsDestroyed()) return pooled.Get();
    }
    return SoundPlayer::Create();
}

SoundPlayer* SoundManager::PlaySound(const std::string& url) { return PlaySound(url, {}); }

SoundPlayer* SoundManager::PlaySound(const std::string& url, SoundPlayer::EndCallback playEndFunc) {
    SoundPlayer* player = TakePlayer();
    player->sceneObject().SetActive(true);
    player->transform().SetParent(&transform(), false);
    soundList->Add(Ref<SoundPlayer>(player));
    player->Clear();
    // The manager's handler runs first: the caller is told with the player back in the pool.
    player->fnPlayEnd.Add(this, &SoundManager::OnPlayerEnd);
    if (playEndFunc) {
        player->fnPlayEnd.Add([callback = std::move(playEndFunc)](SoundPlayer* ended) { callback(ended); });
    }
    player->Load(url);
    player->SetVolume(_audioVolume);
    player->SetMute(_isMute);
    player->Play();
    return player;
}

void SoundManager::OnPlayerEnd(SoundPlayer* player) {
    Ref<SoundPlayer> keep(player);
    soundList->Remove(keep);
    player->Stop();
    player->Clear();
    player->sceneObject().SetActive(false);
    soundPools.push_back(std::move(keep));
}

void SoundManager::RecoverSoundList() {
    for (int i = soundList->Count() - 1; i >= 0; --i) {
        if (i >= soundList->Count()) continue;
        Ref<SoundPlayer> player = (*soundList)[i];
        if (player->fnPlayEnd) {
            player->fnPlayEnd(player.Get());
        } else {
            OnPlayerEnd(player.Get());
        }
    }
}

void SoundManager::PlaySceneBGM(const std::string& url) {
    if (_cacheBGSound && _cacheBGSound->key == url) return;
    Handle<AudioSource> source(sceneSource2D);
    Handle<SoundManager> self(this);
    ClipCallback play;
    play.Add([self, source](SoundData* data) {
        // Music asked for later wins: an earlier load that arrives late stays silent.
        SoundManager* manager = self.Get();
        if (!manager || manager->_cacheBGSound.Get() != data) return;
        if (AudioSource* music = source.Get()) {
            music->SetClip(data->audioClip);
            music->loop = true;
            music->Play();
        }
    });
    LoadBGMAudioClip(url, std::move(play));
}

void SoundManager::ClearBGM() {
    if (sceneSource2D) sceneSource2D->Stop();
    _cacheBGSound = nullptr;
}

SoundData* SoundManager::GetSoundData(const std::string& url) const {
    const Ref<SoundData>* found = cacheSounds.Find(text::ToLower(url));
    return found ? found->Get() : nullptr;
}

void SoundManager::LoadAudioClip(const std::string& url, ClipCallback fnComplete, ClipCallback fnIOError) {
    std::string key = text::ToLower(url);
    Ref<SoundData>* found = cacheSounds.Find(key);
    Ref<SoundData> record = found ? *found : Make<SoundData>(url);
    if (!found) cacheSounds.Set(key, record);
    if (record->isLoaded()) {
        fnComplete(record.Get());
        return;
    }
    Append(record->onComplete, fnComplete);
    Append(record->onIOError, fnIOError);
    if (record->isLoading) return;
    StartLoad(*record, url);
}

void SoundManager::LoadBGMAudioClip(const std::string& url, ClipCallback fnComplete, ClipCallback fnIOError) {
    auto record = Make<SoundData>(url);
    _cacheBGSound = record;
    Append(record->onComplete, fnComplete);
    Append(record->onIOError, fnIOError);
    StartLoad(*record, url);
}

void SoundManager::StartLoad(SoundData& record, const std::string& url) {
    record.isLoading = true;
    Ref<SoundData> keep(&record);
    auto failed = [keep](const std::string& error) {
        // Not loading any more: the next use of this path tries again.
        keep->isLoading = false;
        Log::Warning("sound {} not loaded: {}", keep->key, error);
        keep->Fire(keep->onIOError);
    };
    if (!ServiceLinks::clipLoader) {
        failed("no resource loader");
        return;
    }
    ServiceLinks::clipLoader->LoadClip(
        url,
        [keep, failed](Ref<AudioClip> clip) {
            if (!clip) {
                failed("not a sound clip");
                return;
            }
            keep->isLoading = false;
            keep->audioClip = std::move(clip);
            keep->Fire(keep->onComplete);
        },
        failed);
}

void SoundManager::Clear() {
    for (const auto& record : cacheSounds.Values()) {
        record->audioClip = nullptr;
        record->onComplete.Clear();
        record->onIOError.Clear();
    }
    StopAllRoutines();
    soundList->Clear();
    for (auto& pooled : soundPools) {
        if (SceneObject* object = pooled->SceneObjectOrNull()) DestroyImmediate(object);
    }
    soundPools.clear();
    cacheSounds.Clear();
}

void SoundManager::Dispose() {
    _ins = nullptr;
    DestroyImmediate(&sceneObject());
}

}  // namespace mavo

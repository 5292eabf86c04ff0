#include "services/gvoice_mgr.h"

#include <algorithm>

#include "platform/engine/preferences.h"
#include "platform/engine/time.h"
#include "services/sound_manager.h"

namespace mavo {

namespace {

void SetChannelMute(AudioSource* channel, bool mute) {
    if (channel) channel->mute = mute;
}

}  // namespace

void GvoiceMgr::SetVolum(float value) {
    _volum = std::clamp(value, 0.0f, 1.0f);
    Preferences::SetFloat("GameQuality_GVoice_Speaker", _volum);
}

void GvoiceMgr::StartMsgVoiceRecord() {
    if (SoundManager* sound = SoundManager::ins()) {
        savedEffectMute_ = sound->AudioSource2D() && sound->AudioSource2D()->mute;
        savedMusicMute_ = sound->SceneSource2D() && sound->SceneSource2D()->mute;
        SetChannelMute(sound->AudioSource2D(), true);
        SetChannelMute(sound->SceneSource2D(), true);
        SetChannelMute(sound->DialogSource2D(), true);
    }
    // Without an engine nothing is recorded; the channels stay muted until the stop.
}

void GvoiceMgr::StopMsgVoiceRecord(GVoiceSourceType) {
    if (SoundManager* sound = SoundManager::ins()) {
        SetChannelMute(sound->AudioSource2D(), savedEffectMute_);
        SetChannelMute(sound->DialogSource2D(), savedEffectMute_);
        SetChannelMute(sound->SceneSource2D(), savedMusicMute_);
    }
    m_chat_channel = -1;
    m_lastRecordTimeLength = Time::realtimeSinceStartup() + 20 - m_msgRecordEndTime;
}

void GvoiceMgr::StopMsgVoiceRecordByHomeLua(int channel) {
    m_chat_channel = channel;
    m_lastRecordTimeLength = Time::realtimeSinceStartup() + 20 - m_msgRecordEndTime;
}

}  // namespace mavo

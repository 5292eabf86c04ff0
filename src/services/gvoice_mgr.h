#pragma once
// `GvoiceMgr`: the voice-message manager. No voice engine is part of this host, so no
// manager is created and `ins` stays null; on an instance without an engine every
// operation that needs one does nothing. What is kept: the speaker volume (stored in the
// preferences) and the channel mutes around a recording.
//
// `BuglyMgr`: the crash-report hooks; none of them reports anything here.

#include <string>

#include "platform/engine/component.h"

namespace mavo {

class GvoiceMgr final : public Behaviour {
public:
    enum class GVoiceType { NONE = 0, REALTIME = 1, MESSAGE = 2, TRANSLATION = 3 };
    enum class GVoiceSourceType { PRIVATE_CHAT = 1, CHANNEL_CHAT = 2 };

    static inline std::string APP_ID;
    static inline std::string APP_KEY;
    static constexpr int MSG_VOICE_RECORD_MAX_LENGTH = 20000;
    static constexpr float APPLY_MSG_KEY_TIME_STRIDE_SEC = 4.0f;

    static GvoiceMgr* ins() { return nullptr; }
    static void Create() {}

    float volum() const { return _volum; }
    void SetVolum(float value);
    bool mute = false;
    bool NeedTranslation = true;
    const std::string& CurPlayVoiceId() const { return m_curPlayVoiceId; }
    int m_chat_channel = -1;
    GVoiceSourceType sourceType = GVoiceSourceType::CHANNEL_CHAT;
    GVoiceType m_voiceType = GVoiceType::NONE;
    float m_lastRecordTimeLength = 0;

    float GetMicLevel() const { return 0; }
    void SwitchVoiceMode_TeamRealTime() {}
    void SwitchVoiceMode_NationRealTime() {}
    void SwitchVoiceMode_Message() {}
    void OnApplicationPause(bool) {}
    void StartMsgVoiceRecord();
    void StopMsgVoiceRecord(GVoiceSourceType type);
    void StopMsgVoiceRecordByHomeLua(int channel);
    void BreakMsgVoiceRecord() {}
    void PlayMsgVoice(const std::string&) {}
    void StopPlayMsgVoice() {}

private:
    float _volum = 1;
    float m_msgRecordEndTime = 0;
    bool savedEffectMute_ = false;
    bool savedMusicMute_ = false;
    std::string m_curPlayVoiceId;
};

class BuglyMgr {
public:
    static void Init() {}
    static void TestReportException() {}
    static void TestReport() {}
    static void TestPrintReport() {}
    static void ReportSocketError(const std::string&) {}
};

}  // namespace mavo

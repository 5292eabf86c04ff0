#pragma once
// `GvoiceMgr`: the voice-message manager over an outside voice SDK (`VoiceEngine`): record a
// message, upload it, download and play a message by its file id, turn speech into text. No
// manager is created in this host and `ins` stays null; on an instance without an engine
// every operation that needs one does nothing. What works without one: the speaker volume
// (stored in the preferences) and the channel mutes around a recording.

#include <string>

#include "platform/engine/component.h"
#include "platform/runtime/routine.h"
#include "services/voice_engine.h"

namespace mavo {

class GvoiceMgr final : public Behaviour {
public:
    enum class GVoiceType { NONE = 0, REALTIME = 1, MESSAGE = 2, TRANSLATION = 3 };
    enum class GVoiceSourceType { PRIVATE_CHAT = 1, CHANNEL_CHAT = 2 };
    enum class GVoiceRoomType { NATIONAL = 1, TEAM = 2 };
    enum class GVoiceRoleType { ANCHOR = 1, AUDIENCE = 2 };

    /// SDK result codes the manager tells apart.
    static constexpr int kRecordingError = 4100;
    static constexpr int kMessageKeyApplied = 12289;
    static constexpr int kUploadDone = 12293;
    static constexpr int kDownloadDone = 12295;
    static constexpr int kPlayDone = 12297;
    static constexpr int kSpeechToTextDone = 16385;

    static inline std::string APP_ID;
    static inline std::string APP_KEY;
    static constexpr int MSG_VOICE_RECORD_MAX_LENGTH = 20000;
    static constexpr float APPLY_MSG_KEY_TIME_STRIDE_SEC = 4.0f;

    static GvoiceMgr* ins() { return nullptr; }
    static void Create() {}

    void OnCreate() override;

    float volum() const { return _volum; }
    void SetVolum(float value);
    bool mute = false;
    bool NeedTranslation = true;
    const std::string& CurPlayVoiceId() const { return m_curPlayVoiceId; }
    int m_chat_channel = -1;
    GVoiceSourceType sourceType = GVoiceSourceType::CHANNEL_CHAT;
    GVoiceType m_voiceType = GVoiceType::NONE;
    GVoiceRoomType m_roomType = GVoiceRoomType::NATIONAL;
    GVoiceRoleType m_role = GVoiceRoleType::AUDIENCE;
    float m_lastRecordTimeLength = 0;
    bool needMicroPower = true;

    float GetMicLevel() const;
    void SwitchVoiceMode_TeamRealTime() {}
    void SwitchVoiceMode_NationRealTime() {}
    void SwitchVoiceMode_Message();
    void OnApplicationPause(bool paused);
    void StartMsgVoiceRecord();
    void StopMsgVoiceRecord(GVoiceSourceType type);
    void StopMsgVoiceRecordByHomeLua(int channel);
    void BreakMsgVoiceRecord();
    void PlayMsgVoice(const std::string& fileId);
    void StopPlayMsgVoice();

    /// Set-up with the SDK: take its engine and hook its completions, give it the application
    /// facts, apply for a message key. Nothing in this host calls them.
    void InitGvoiceEngine();
    void ReqInitAppInfo();
    void ReqApplyMsgKey();

    /// For a non-zero SDK result, the pop tip that says the voice operation failed.
    static void CheckAndShowVoiceErrorTip(int ret);
    /// Marks `fileId` as playing for three seconds, as a played message would; nothing calls it.
    Routine SimulatorPlayVoice(std::string fileId);

    /// Where a recording is made and a downloaded message is put (in the persistent data folder).
    std::string m_recordpath;
    std::string m_downloadpath;

private:
    void OnApplyMessageKey(int code);
    void OnUploadFile(int code, const std::string& path, const std::string& fileId);
    void OnDownloadFile(int code, const std::string& path, const std::string& fileId);
    void OnPlayRecordedFile(int code, const std::string& path);
    void OnSpeechToText(int code, const std::string& fileId, const std::string& text);
    void RecordStopped();

    Ref<VoiceEngine> m_voiceengine;
    bool m_reqInitGvoiceSucc = false;
    bool m_reqMsgKeyApplySucc = false;
    bool m_isOnMsgRecord = false;
    float m_msgRecordEndTime = 0;
    float m_lastApplyMsgKeyTime = 0;
    float m_lastInitKeyTime = 0;
    int m_times = 0;
    float _volum = 1;
    bool savedEffectMute_ = false;
    bool savedMusicMute_ = false;
    std::string m_uploadMsgVoiceFileId;
    std::string m_downMsgVoiceFileId;
    std::string m_msgVoicePlayFileId;
    std::string m_curPlayVoiceId;
};

}  // namespace mavo

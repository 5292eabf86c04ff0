/*
 * Runs voice messages as a chain of requests to a voice engine and the completions it raises
 * later. A recording is stopped, uploaded and, once the upload completes, announced and turned
 * into text. Playing starts as a download, whose completion starts the player. Set-up has an
 * order: take the engine, give it the application facts, apply for the message key; until the key
 * has arrived, recording is refused. Results go to the player as pop tips and to the scripts and
 * the host as notices.
 */
#include "services/gvoice_mgr.h"

#include <algorithm>
#include <cmath>

#include "lua_host/lua_config_help.h"
#include "lua_host/lua_facade.h"
#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "platform/engine/time.h"
#include "platform/mvc/facade.h"
#include "platform/runtime/link.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"
#include "services/sound_manager.h"
#include "ui/tip_center.h"

namespace mavo {

namespace {

constexpr int kTransferTimeoutMs = 60000;
constexpr int kSpeechToTextTimeoutMs = 6000;
constexpr int kApplyMessageKeyTimeoutMs = 5000;
// 20000 ms make 20 seconds.
constexpr float kRecordSeconds = GvoiceMgr::MSG_VOICE_RECORD_MAX_LENGTH / 1000.0f;

// No voice SDK is linked into the game; checks install a stand-in engine.
Link<Ref<VoiceEngine>()> provider{"VoiceEngine::SetProvider", LinkRole::TestSeam};

// Hands out the slot itself, so what `SetProvider` assigns is what the next `Provided` call reads.
std::function<Ref<VoiceEngine>()>& Provider() {
    return provider;
}

// Takes a missing channel as nothing to do, so callers pass the sound manager's channels on
// unchecked.
void SetChannelMute(AudioSource* channel, bool mute) {
    if (channel) channel->mute = mute;
}

void PopTip(const char* textKey) { TipCenter::ShowPopTip(LuaConfigHelp::GetUIText(textKey, "")); }

// A voice notice goes to the scripts and to the host, in the order each notice names.
void ToLuaThenFacade(Notice name, const Value& body = {}) {
    LuaFacade::SendNotification(name, body);
    mvc::Facade::Instance().SendNotification(name, body);
}
void ToFacadeThenLua(Notice name, const Value& body = {}) {
    mvc::Facade::Instance().SendNotification(name, body);
    LuaFacade::SendNotification(name, body);
}

// The items are read by position, so their order is part of each notice's contract.
Value Body(std::initializer_list<Value> items) {
    auto list = Make<ValueList>();
    for (const Value& item : items) list->Add(item);
    return Value(list);
}

float Now() { return static_cast<float>(Time::realtimeSinceStartup()); }

}  // namespace

// An unset provider gives an empty reference, which `InitGvoiceEngine` takes as "no engine".
Ref<VoiceEngine> VoiceEngine::Provided() { return Provider() ? Provider()() : Ref<VoiceEngine>(); }
void VoiceEngine::SetProvider(std::function<Ref<VoiceEngine>()> provider) { Provider() = std::move(provider); }

void GvoiceMgr::OnCreate() {
    m_recordpath = Application::persistentDataPath() + "/recording.dat";
    m_downloadpath = Application::persistentDataPath() + "/download.dat";
}

// The clamped value is what gets stored: 1.7 is saved as 1. For the speaker, 0.25 gives 37.5 and
// so 38, while 0.75 gives 112.5 and so 112.
void GvoiceMgr::SetVolum(float value) {
    _volum = std::clamp(value, 0.0f, 1.0f);
    // The SDK's speaker volume runs to 150; a half goes to the even neighbour.
    if (m_voiceengine) m_voiceengine->SetSpeakerVolume(static_cast<int>(std::nearbyint(_volum * 150)));
    Preferences::SetFloat("GameQuality_GVoice_Speaker", _volum);
}

float GvoiceMgr::GetMicLevel() const { return m_voiceengine ? static_cast<float>(m_voiceengine->GetMicLevel()) : 0; }

// `m_voiceType` changes only when the SDK accepts the mode, so a caller can test it afterwards to
// learn whether the switch worked.
void GvoiceMgr::SwitchVoiceMode_Message() {
    if (!m_voiceengine) return;
    int ret = m_voiceengine->SetMode(VoiceEngine::kModeTranslation);
    if (ret == 0) m_voiceType = GVoiceType::TRANSLATION;
    CheckAndShowVoiceErrorTip(ret);
}

void GvoiceMgr::OnApplicationPause(bool paused) {
    if (!m_voiceengine) return;
    CheckAndShowVoiceErrorTip(paused ? m_voiceengine->Pause() : m_voiceengine->Resume());
}

// ---- Recording ----

void GvoiceMgr::StartMsgVoiceRecord() {
    if (SoundManager* sound = SoundManager::ins()) {
        // The mute states are read before the channels are muted; read afterwards they would be
        // true, and the stop would leave the channels silent. A missing channel counts as not
        // muted.
        savedEffectMute_ = sound->AudioSource2D() && sound->AudioSource2D()->mute;
        savedMusicMute_ = sound->SceneSource2D() && sound->SceneSource2D()->mute;
        SetChannelMute(sound->AudioSource2D(), true);
        SetChannelMute(sound->SceneSource2D(), true);
        SetChannelMute(sound->DialogSource2D(), true);
    }
    // Without an engine nothing is recorded; the channels stay muted until the stop.
    if (!m_voiceengine) return;
    if (!m_reqMsgKeyApplySucc) {
        PopTip("UI_TEXT_VOICE_INIT_VOICE_ERROR_INFO");
        return;
    }
    // The switch made when the key arrived may have been refused, so it is tried again here. A
    // second refusal has already shown its tip, hence the silent return.
    if (m_voiceType != GVoiceType::TRANSLATION) {
        SwitchVoiceMode_Message();
        if (m_voiceType != GVoiceType::TRANSLATION) return;
    }
    m_isOnMsgRecord = true;
    // Only the end is kept; the stop works the length out from it. A start at second 100 stores
    // 120.
    m_msgRecordEndTime = Now() + kRecordSeconds;
    int ret = m_voiceengine->StartRecording(m_recordpath);
    if (ret == 0) {
        PopTip("UI_TEXT_VOICE_RECORDING_VOICE_INFO");
        ToFacadeThenLua("MSG_RECORD_START");
    } else if (ret == kRecordingError) {
        PopTip("UI_TEXT_VOICE_RECORD_VOICE_ERROR_INFO");
        m_voiceengine->StopRecording();
    } else {
        CheckAndShowVoiceErrorTip(ret);
    }
}

void GvoiceMgr::StopMsgVoiceRecord(GVoiceSourceType type) {
    if (SoundManager* sound = SoundManager::ins()) {
        SetChannelMute(sound->AudioSource2D(), savedEffectMute_);
        SetChannelMute(sound->DialogSource2D(), savedEffectMute_);
        SetChannelMute(sound->SceneSource2D(), savedMusicMute_);
    }
    m_chat_channel = -1;
    // The start is the end time less the full length, so this is now minus start: begun at 100
    // (end 120) and stopped at 107.5, it gives 107.5 + 20 - 120 = 7.5 seconds. It is set before
    // the upload because the upload notice carries it.
    m_lastRecordTimeLength = Now() + kRecordSeconds - m_msgRecordEndTime;
    if (!m_isOnMsgRecord || !m_voiceengine) return;
    sourceType = type;
    RecordStopped();
}

void GvoiceMgr::StopMsgVoiceRecordByHomeLua(int channel) {
    // Kept until `OnUploadFile`, which puts it into the notice; the other stop sets -1 instead.
    m_chat_channel = channel;
    m_lastRecordTimeLength = Now() + kRecordSeconds - m_msgRecordEndTime;
    if (!m_isOnMsgRecord || !m_voiceengine) return;
    RecordStopped();
}

// The recording is over: stop it and upload it.
void GvoiceMgr::RecordStopped() {
    PopTip("UI_TEXT_VOICE_RECORD_VOICE_OVER_INFO");
    // Cleared before the SDK is called, so a further stop or break returns early and the recording
    // is not uploaded twice.
    m_isOnMsgRecord = false;
    int ret = m_voiceengine->StopRecording();
    if (ret == 0) {
        PopTip("UI_TEXT_VOICE_RECORD_VOICE_STOP_INFO");
        // Only a recording that stopped properly is uploaded. `ret` is reused, so the one check
        // below reports a failure of either step; a zero only means the upload has begun, and
        // `OnUploadFile` learns how it ended.
        ret = m_voiceengine->UploadRecordedFile(m_recordpath, kTransferTimeoutMs);
    }
    CheckAndShowVoiceErrorTip(ret);
}

// Ends a recording without uploading it, so no file id is announced for it.
void GvoiceMgr::BreakMsgVoiceRecord() {
    if (!m_isOnMsgRecord || !m_voiceengine) return;
    PopTip("UI_TEXT_VOICE_RECORD_VOICE_INTERRUPT_INFO");
    m_isOnMsgRecord = false;
    m_voiceengine->StopRecording();
}

// ---- Playing ----

void GvoiceMgr::PlayMsgVoice(const std::string& fileId) {
    // Only asks for the download; the sound starts in `OnDownloadFile` when the file has arrived.
    if (!m_voiceengine) return;
    m_msgVoicePlayFileId = fileId;
    CheckAndShowVoiceErrorTip(m_voiceengine->DownloadRecordedFile(fileId, m_downloadpath, kTransferTimeoutMs));
}

void GvoiceMgr::StopPlayMsgVoice() {
    if (!m_voiceengine) return;
    int ret = m_voiceengine->StopPlayFile();
    // Sent whatever the engine answered, so listeners leave their playing state even when the stop
    // fails.
    ToLuaThenFacade("MSG_VOICE_PLAY_FINISH");
    CheckAndShowVoiceErrorTip(ret);
}

// `fileId` is taken by value because the routine goes on after the caller has returned, when a
// reference could dangle.
Routine GvoiceMgr::SimulatorPlayVoice(std::string fileId) {
    m_curPlayVoiceId = std::move(fileId);
    co_await WaitRealSeconds{3};
    m_curPlayVoiceId.clear();
}

// ---- Set-up ----

void GvoiceMgr::InitGvoiceEngine() {
    ++m_times;
    m_voiceengine = VoiceEngine::Provided();
    if (!m_voiceengine) return;
    // The completions are hooked only once an engine is held, which is why the handlers call it
    // without a null check.
    m_voiceengine->onApplyMessageKey.Add(this, &GvoiceMgr::OnApplyMessageKey);
    m_voiceengine->onUploadFile.Add(this, &GvoiceMgr::OnUploadFile);
    m_voiceengine->onDownloadFile.Add(this, &GvoiceMgr::OnDownloadFile);
    m_voiceengine->onPlayRecordedFile.Add(this, &GvoiceMgr::OnPlayRecordedFile);
    m_voiceengine->onSpeechToText.Add(this, &GvoiceMgr::OnSpeechToText);
}

void GvoiceMgr::ReqInitAppInfo() {
    if (!m_voiceengine) return;
    m_lastInitKeyTime = Now();
    int ret = m_voiceengine->SetAppInfo(APP_ID, APP_KEY, SystemInfo::deviceUniqueIdentifier());
    // `Init` runs only after the application facts were accepted. The joint result opens or closes
    // the way for `ReqApplyMsgKey`.
    if (ret == 0) ret = m_voiceengine->Init();
    m_reqInitGvoiceSucc = ret == 0;
    CheckAndShowVoiceErrorTip(ret);
}

void GvoiceMgr::ReqApplyMsgKey() {
    if (!m_voiceengine || !m_reqInitGvoiceSucc || m_reqMsgKeyApplySucc) return;
    // The SDK refuses applications that come too close together.
    if (m_lastApplyMsgKeyTime > 0 && Now() - m_lastApplyMsgKeyTime < APPLY_MSG_KEY_TIME_STRIDE_SEC) return;
    m_lastApplyMsgKeyTime = Now();
    CheckAndShowVoiceErrorTip(m_voiceengine->ApplyMessageKey(kApplyMessageKeyTimeoutMs));
}

void GvoiceMgr::CheckAndShowVoiceErrorTip(int ret) {
    if (ret == 0) return;
    // The detail is filled for the upload code only; other results are formatted with an empty
    // one.
    std::string detail = ret == kUploadDone ? LuaConfigHelp::GetUIText("UI_TEXT_VOICE_UPLOAD_ERROR_VOICE_INFO", "") : "";
    TipCenter::ShowPopTip(text::Format(LuaConfigHelp::GetUIText("UI_TEXT_VOICE_CHECK_ERROR_VOICE_INFO", ""), detail));
}

// ---- SDK completions ----

void GvoiceMgr::OnApplyMessageKey(int code) {
    // Any other code leaves the flag unset, so recording stays refused and `ReqApplyMsgKey` may
    // apply again.
    if (code != kMessageKeyApplied) return;
    m_reqMsgKeyApplySucc = true;
    SwitchVoiceMode_Message();
}

void GvoiceMgr::OnUploadFile(int code, const std::string&, const std::string& fileId) {
    if (code != kUploadDone) {
        PopTip("UI_TEXT_VOICE_UPLOAD_VOICE_FAIL_INFO");
        return;
    }
    PopTip("UI_TEXT_VOICE_UPLOAD_VOICE_SUC_INFO");
    m_uploadMsgVoiceFileId = fileId;
    // Announced before any text is, so listeners know the file id by the time its text arrives.
    ToLuaThenFacade("MSG_VOICE_UPLOAD_SUCC", Body({Value(fileId), Value(m_lastRecordTimeLength), Value(m_chat_channel)}));
    // With translation off, the placeholder goes out at once, and listeners still get a text
    // notice for the file.
    if (!NeedTranslation) {
        ToLuaThenFacade("MSG_VOICE_TRANSLATE_TEXT", Body({Value(fileId), Value("...")}));
        return;
    }
    // Zero only means the request was taken; the text comes through `OnSpeechToText`.
    int ret = m_voiceengine->SpeechToText(fileId, kSpeechToTextTimeoutMs);
    if (ret != 0) {
        const char* prefix = sourceType == GVoiceSourceType::CHANNEL_CHAT ? "GCloudVoiceErr with code : "
                                                                           : "GCloudVoiceErr2 with code : ";
        Log::Error(prefix + std::to_string(ret));
    }
}

void GvoiceMgr::OnDownloadFile(int code, const std::string& path, const std::string& fileId) {
    if (code != kDownloadDone) {
        PopTip("UI_TEXT_VOICE_DOWNLOAD_VOICE_FAIL_INFO");
        return;
    }
    // Tested when the download ends, not when it was asked for, so muting in between also keeps
    // the message from playing.
    if (mute) return;
    if (m_voiceengine->PlayRecordedFile(path) != 0) return;
    // The ids are set only after the player accepted the file, so a refused one is never shown as
    // playing.
    m_downMsgVoiceFileId = fileId;
    m_curPlayVoiceId = fileId;
    ToLuaThenFacade("MSG_VOICE_PLAY", Body({Value(fileId), Value(fileId)}));
}

void GvoiceMgr::OnPlayRecordedFile(int code, const std::string&) {
    if (code != kPlayDone) {
        PopTip("UI_TEXT_VOICE_PLAY_VOICE_FAIL_INFO");
        return;
    }
    // The ids are cleared before the notice, so a listener that asks `CurPlayVoiceId` finds it
    // empty.
    m_downMsgVoiceFileId.clear();
    m_curPlayVoiceId.clear();
    m_voiceengine->StopPlayFile();
    ToLuaThenFacade("MSG_VOICE_PLAY_FINISH");
}

// A failed conversion is announced with the same "..." as a message sent with translation off, so
// listeners need no separate error case.
void GvoiceMgr::OnSpeechToText(int code, const std::string& fileId, const std::string& text) {
    ToLuaThenFacade("MSG_VOICE_TRANSLATE_TEXT", Body({Value(fileId), Value(code == kSpeechToTextDone ? text : "...")}));
}

}  // namespace mavo

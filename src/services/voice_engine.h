#pragma once
// `VoiceEngine`: what the voice-message manager asks of an outside voice SDK: record into a
// file, upload it, download and play a message by its file id, turn a message into text.
// Every call returns the SDK's result code (0 for success) and the slow ones report later
// through the completion callbacks, on the main thread. This host links no voice SDK, so
// `Provided()` is null unless a build installs one; the manager then does nothing.

#include <functional>
#include <string>

#include "platform/runtime/callback.h"
#include "platform/runtime/object.h"

namespace mavo {

class VoiceEngine : public Object {
public:
    /// Message modes of `SetMode`.
    static constexpr int kModeMessage = 2;
    static constexpr int kModeTranslation = 3;

    /// The engine of the installed SDK, or null.
    static Ref<VoiceEngine> Provided();
    /// Makes `provider` the source of `Provided` (an SDK binding, or a stand-in in a check).
    static void SetProvider(std::function<Ref<VoiceEngine>()> provider);

    virtual int SetAppInfo(const std::string& appId, const std::string& appKey, const std::string& openId) = 0;
    virtual int Init() = 0;
    virtual int SetMode(int mode) = 0;
    virtual int ApplyMessageKey(int timeoutMs) = 0;
    virtual int StartRecording(const std::string& path) = 0;
    virtual int StopRecording() = 0;
    virtual int UploadRecordedFile(const std::string& path, int timeoutMs) = 0;
    virtual int DownloadRecordedFile(const std::string& fileId, const std::string& path, int timeoutMs) = 0;
    virtual int PlayRecordedFile(const std::string& path) = 0;
    virtual int StopPlayFile() = 0;
    virtual int SpeechToText(const std::string& fileId, int timeoutMs) = 0;
    virtual int Pause() = 0;
    virtual int Resume() = 0;
    virtual int GetMicLevel() = 0;
    virtual int SetSpeakerVolume(int volume) = 0;

    Callback<void(int code)> onApplyMessageKey;
    Callback<void(int code, const std::string& path, const std::string& fileId)> onUploadFile;
    Callback<void(int code, const std::string& path, const std::string& fileId)> onDownloadFile;
    Callback<void(int code, const std::string& path)> onPlayRecordedFile;
    Callback<void(int code, const std::string& fileId, const std::string& text)> onSpeechToText;
};

}  // namespace mavo

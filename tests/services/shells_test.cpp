// The voice and crash-report shells as the scripts see them.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "platform/mvc/facade.h"
#include "platform/engine/scene_object.h"
#include "services/gvoice_mgr.h"
#include "services/sound_manager.h"
#include "services/voice_engine.h"
#include "services_fixture.h"

namespace mavo::test {

namespace {

using ShellsTest = ServicesTest;

// Drives GvoiceMgr first with no voice SDK behind it, from Lua against the sound manager's
// channels, and then over StandInVoiceEngine, whose list of calls shows what the manager did next.
// With that engine nothing completes by itself: a test calls a manager method, fires the matching
// engine callback, and the manager answers with a further engine call, a facade notification or
// both. The fixture installs the engine provider and the notification listeners first, then adds
// the component and runs its three set-up calls in order. Tests there start with the message key
// asked for but not yet granted.
TEST_F(ShellsTest, ScriptsSeeNoVoiceManagerAndHooksThatDoNothing) {
    lua_->DoStringOrThrow(R"(
        GvoiceMgr.Create()
        noVoice = GvoiceMgr.ins == nil
        GvoiceMgr.APP_ID = "1234567890"
        appId = GvoiceMgr.APP_ID
        BuglyMgr.Init()
        BuglyMgr.TestReportException()
        BuglyMgr.TestReport()
        BuglyMgr.TestPrintReport()
        BuglyMgr.ReportSocketError("socket closed \0 \255")
        noProvokers = BuglyMgr.TestError == nil and BuglyMgr.TestDieLoop == nil and BuglyMgr.TestNull == nil
    )");
    auto globals = lua_->GetTable("_G");
    EXPECT_TRUE(globals.Get<bool>("noVoice"));
    EXPECT_EQ(globals.Get<std::string>("appId"), "1234567890");
    EXPECT_TRUE(globals.Get<bool>("noProvokers"));
}

TEST_F(ShellsTest, AnEngineLessManagerClampsAndStoresItsVolumeAndMutesChannelsWhileRecording) {
    SoundManager* sound = SoundManager::Create();
    ASSERT_NE(sound, nullptr);
    sound->SceneSource2D()->mute = true;  // music already off: it stays off after the recording
    Ref<SceneObject> holder = SceneObject::Create("voice");
    GvoiceMgr* voice = &holder->AddComponent<GvoiceMgr>();
    lua_->GetTable("_G").Set("voice", voice);
    lua_->DoStringOrThrow(R"(
        voice.volum = 1.7
        high = voice.volum
        voice.volum = -0.2
        low = voice.volum
        voice:StartMsgVoiceRecord()
    )");
    auto globals = lua_->GetTable("_G");
    EXPECT_EQ(globals.Get<double>("high"), 1.0);
    EXPECT_EQ(globals.Get<double>("low"), 0.0);
    // 1.7 was clamped to 1 and -0.2 to 0, and the last clamped value is the one stored. The
    // default of -1 lies outside the clamped range, so a value that was never written would show.
    EXPECT_EQ(Preferences::GetFloat("GameQuality_GVoice_Speaker", -1), 0.0f);
    EXPECT_TRUE(sound->AudioSource2D()->mute);
    EXPECT_TRUE(sound->DialogSource2D()->mute);
    lua_->DoStringOrThrow("voice:StopMsgVoiceRecord(GVoiceSourceType.PRIVATE_CHAT)");
    EXPECT_FALSE(sound->AudioSource2D()->mute);
    EXPECT_FALSE(sound->DialogSource2D()->mute);
    // Stopping lifts the mute from the two channels checked above but must not touch one that was
    // muted before the recording began.
    EXPECT_TRUE(sound->SceneSource2D()->mute);
    // Without an engine the channel stays at -1 although the script passed PRIVATE_CHAT. After a
    // real recording the channel given at the stop is kept, as the upload test checks with 4.
    EXPECT_EQ(voice->m_chat_channel, -1);
}

// A voice SDK that notes every call and answers with the codes a check sets; the check fires
// the completions itself.
class StandInVoiceEngine final : public VoiceEngine {
public:
    std::vector<std::string> calls;
    std::map<std::string, int> answers;  // by call name; 0 when not set

    // Lists the call as its name, or as name, space and argument, so SetMode(3) becomes "SetMode
    // 3". The answer is looked up by the bare name, so a code set for a call holds whatever
    // argument it gets.
    int Note(const std::string& call, const std::string& argument = "") {
        calls.push_back(argument.empty() ? call : call + " " + argument);
        return answers.contains(call) ? answers[call] : 0;
    }
    int SetAppInfo(const std::string& appId, const std::string&, const std::string&) override {
        return Note("SetAppInfo", appId);
    }
    int Init() override { return Note("Init"); }
    int SetMode(int mode) override { return Note("SetMode", std::to_string(mode)); }
    int ApplyMessageKey(int) override { return Note("ApplyMessageKey"); }
    int StartRecording(const std::string& path) override { return Note("StartRecording", path); }
    int StopRecording() override { return Note("StopRecording"); }
    int UploadRecordedFile(const std::string& path, int) override { return Note("UploadRecordedFile", path); }
    int DownloadRecordedFile(const std::string& fileId, const std::string& path, int) override {
        return Note("DownloadRecordedFile", fileId + " " + path);
    }
    int PlayRecordedFile(const std::string& path) override { return Note("PlayRecordedFile", path); }
    int StopPlayFile() override { return Note("StopPlayFile"); }
    int SpeechToText(const std::string& fileId, int) override { return Note("SpeechToText", fileId); }
    int Pause() override { return Note("Pause"); }
    int Resume() override { return Note("Resume"); }
    // Not noted in the list, so reading the level leaves calls.back() and the call count as they
    // were.
    int GetMicLevel() override { return 7; }
    int SetSpeakerVolume(int volume) override { return Note("SetSpeakerVolume", std::to_string(volume)); }
};

class VoiceWithEngineTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        engine = Make<StandInVoiceEngine>();
        // Hands out the same engine each time it is asked, so the calls the tests read and the
        // callbacks they fire belong to the object the manager uses.
        VoiceEngine::SetProvider([this] { return Ref<VoiceEngine>(engine); });
        for (const char* name : {"MSG_RECORD_START", "MSG_VOICE_UPLOAD_SUCC", "MSG_VOICE_TRANSLATE_TEXT", "MSG_VOICE_PLAY",
                                 "MSG_VOICE_PLAY_FINISH", "SHOW_NEW_POP_TIP"}) {
            // Flattens a notice to its name followed by a space and the text of each list item,
            // such as "MSG_VOICE_TRANSLATE_TEXT file-7 hello". A body that is not a ValueList
            // leaves the name alone.
            mvc::Facade::Instance().RegisterCommand(name, [this](const mvc::Notification& notice) {
                std::string line(notice.Name());
                if (const auto* items = notice.Body().As<ValueList>()) {
                    for (const Value& item : *items) line += " " + item.ToString();
                }
                notices.push_back(line);
            });
        }
        holder = SceneObject::Create("voice");
        voice = &holder->AddComponent<GvoiceMgr>();
        // Has to be set before the set-up calls below, because this id is what reaches the engine
        // through SetAppInfo.
        GvoiceMgr::APP_ID = "1234567890";
        voice->InitGvoiceEngine();
        voice->ReqInitAppInfo();
        voice->ReqApplyMsgKey();
    }
    void TearDown() override {
        // The provider captures this fixture, so it is cleared while the fixture still exists. The
        // scene object is let go next, before the base fixture takes down what it set up.
        VoiceEngine::SetProvider(nullptr);
        holder.Reset();
        ServicesTest::TearDown();
    }

    Ref<StandInVoiceEngine> engine;
    Ref<SceneObject> holder;
    // Borrowed from the component on holder, so it must not be used once that object is gone.
    GvoiceMgr* voice = nullptr;
    std::vector<std::string> notices;
};

TEST_F(VoiceWithEngineTest, ARecordingIsUploadedAndItsTextAnnounced) {
    EXPECT_EQ(engine->calls, (std::vector<std::string>{"SetAppInfo 1234567890", "Init", "ApplyMessageKey"}));
    // Recording needs the message key; until the SDK grants it the manager only says so.
    voice->StartMsgVoiceRecord();
    // Still the three set-up calls: the refused start reached the engine with nothing.
    EXPECT_EQ(engine->calls.size(), 3u);
    // The grant makes the manager choose the translation mode by itself, and from here on a start
    // goes through to the engine.
    engine->onApplyMessageKey(GvoiceMgr::kMessageKeyApplied);
    EXPECT_EQ(engine->calls.back(), "SetMode 3");
    EXPECT_EQ(voice->m_voiceType, GvoiceMgr::GVoiceType::TRANSLATION);

    const std::string recording = Application::persistentDataPath() + "/recording.dat";
    voice->StartMsgVoiceRecord();
    EXPECT_EQ(engine->calls.back(), "StartRecording " + recording);
    // The stop leads to the upload with no callback in between. The 4 is the chat channel, which
    // must still be set when the whole chain is over.
    voice->StopMsgVoiceRecordByHomeLua(4);
    EXPECT_EQ(engine->calls.back(), "UploadRecordedFile " + recording);
    // The file id given here is carried on: the manager asks for the text of file-7 and names it
    // in both later notices.
    engine->onUploadFile(GvoiceMgr::kUploadDone, recording, "file-7");
    EXPECT_EQ(engine->calls.back(), "SpeechToText file-7");
    engine->onSpeechToText(GvoiceMgr::kSpeechToTextDone, "file-7", "hello");

    std::vector<std::string> heard;
    for (const std::string& line : notices) {
        // Drops pop tips and cuts each line at its second space, which keeps the name and the
        // first item. For "MSG_RECORD_START" the inner find gives npos, adding one wraps to 0, the
        // outer find also gives npos, and the whole line is kept.
        if (line.rfind("SHOW_NEW_POP_TIP", 0) != 0) heard.push_back(line.substr(0, line.find(' ', line.find(' ') + 1)));
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"MSG_RECORD_START", "MSG_VOICE_UPLOAD_SUCC file-7",
                                               "MSG_VOICE_TRANSLATE_TEXT file-7"}));
    EXPECT_NE(std::find(notices.begin(), notices.end(), "MSG_VOICE_TRANSLATE_TEXT file-7 hello"), notices.end());
    EXPECT_EQ(voice->m_chat_channel, 4);
}

TEST_F(VoiceWithEngineTest, ADownloadedMessagePlaysUnlessMutedAndFailuresOnlyTell) {
    const std::string download = Application::persistentDataPath() + "/download.dat";
    voice->PlayMsgVoice("file-9");
    EXPECT_EQ(engine->calls.back(), "DownloadRecordedFile file-9 " + download);
    engine->onDownloadFile(GvoiceMgr::kDownloadDone, download, "file-9");
    EXPECT_EQ(engine->calls.back(), "PlayRecordedFile " + download);
    EXPECT_EQ(voice->CurPlayVoiceId(), "file-9");
    // The end of playback makes the manager call StopPlayFile, and file-9 is no longer the current
    // voice.
    engine->onPlayRecordedFile(GvoiceMgr::kPlayDone, download);
    EXPECT_EQ(voice->CurPlayVoiceId(), "");
    EXPECT_EQ(engine->calls.back(), "StopPlayFile");

    voice->mute = true;
    // The count is compared, not the last call, so that any call at all made while muted would be
    // caught.
    size_t before = engine->calls.size();
    engine->onDownloadFile(GvoiceMgr::kDownloadDone, download, "file-10");
    EXPECT_EQ(engine->calls.size(), before) << "a muted manager plays nothing";

    // A failed download or a refused call shows a pop tip and announces nothing else.
    notices.clear();
    engine->onDownloadFile(1, download, "file-11");
    // Set under the bare call name, so each later download is refused, whatever its file id. The
    // case before this one fails in the callback, this one in the call itself.
    engine->answers["DownloadRecordedFile"] = 12;
    voice->PlayMsgVoice("file-12");
    EXPECT_EQ(notices, (std::vector<std::string>{"SHOW_NEW_POP_TIP ", "SHOW_NEW_POP_TIP "}));

    voice->SetVolum(0.5f);  // a half of 150 is 75
    EXPECT_EQ(engine->calls.back(), "SetSpeakerVolume 75");
    EXPECT_EQ(voice->GetMicLevel(), 7.0f);
}

}  // namespace

}  // namespace mavo::test

// The voice and crash-report shells as the scripts see them.

#include <gtest/gtest.h>

#include "platform/engine/preferences.h"
#include "platform/engine/scene_object.h"
#include "services/gvoice_mgr.h"
#include "services/sound_manager.h"
#include "services_fixture.h"

namespace mavo::test {

namespace {

using ShellsTest = ServicesTest;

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
    EXPECT_EQ(Preferences::GetFloat("GameQuality_GVoice_Speaker", -1), 0.0f);
    EXPECT_TRUE(sound->AudioSource2D()->mute);
    EXPECT_TRUE(sound->DialogSource2D()->mute);
    lua_->DoStringOrThrow("voice:StopMsgVoiceRecord(GVoiceSourceType.PRIVATE_CHAT)");
    EXPECT_FALSE(sound->AudioSource2D()->mute);
    EXPECT_FALSE(sound->DialogSource2D()->mute);
    EXPECT_TRUE(sound->SceneSource2D()->mute);
    EXPECT_EQ(voice->m_chat_channel, -1);
}

}  // namespace

}  // namespace mavo::test

// The native bridge against the desktop stand-in: what reaches the native side, what comes
// back on later frames, and what a platform without a bridge does.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "core/game_vars.h"
#include "lua_host/lua_facade.h"
#include "platform/engine/application.h"
#include "platform/engine/scene_object.h"
#include "platform/mvc/facade.h"
#include "platform/native/desktop_sdk.h"
#include "platform/native/native_messages.h"
#include "platform/runtime/settings.h"
#include "services/bridge_control.h"
#include "services/permission_type.h"
#include "services/service_links.h"
#include "services_fixture.h"

namespace mavo::test {

namespace {

// Puts a bridge control on a new boot object under a chosen platform setting and SDK login flag,
// then drives it both from C++ and from Lua scripts. Requests go out through the control or its
// bridge, and scripted or granted answers come back on a later frame, so a test runs frames before
// it reads them. Settings, the login flag and the control's Instance are shared by the whole
// process, which is why Start sets them anew. Lua results are read back through globals, and the
// log is searched to show that payloads stay out of it.
class BridgeTest : public ServicesTest {
protected:
    // A boot object carrying the bridge control, initialised as start-up does.
    BridgeControl& Start(const std::string& platform, bool sdkLogin) {
        // The platform and the login flag are set before StartInit runs, so that the bridge it
        // sets up follows this test's values and not those left by an earlier one.
        Settings::Instance().Set("platform", Value(platform));
        GameVars::isUseSdkLogin = sdkLogin;
        auto object = SceneObject::Create("BridgeControl");
        auto& control = object->AddComponent<BridgeControl>();
        // Tests use the control straight after Start, without running a frame, so initialisation
        // has to finish within this call.
        control.StartRoutine(control.StartInit());
        return control;
    }
    // The stream is a temporary, so the file is closed and complete when the statement ends.
    // Opening it this way replaces the former text.
    void WriteGameJson(const std::string& text) {
        std::ofstream(Application::dataPath() + "/game.json") << text;
    }
    // Each answer is appended, so its index in received gives the order of arrival and a repeated
    // answer would show in the count.
    void InstallLuaCallback() {
        lua_->DoStringOrThrow(R"(
            received = {}
            varnok_sdk = { on_sdk_callback = function(data) received[#received + 1] = data end })");
    }
    // The index counts from 1, as Lua does. The entry is copied to a global first because the
    // value is fetched by name from _G.
    std::string Received(int index) {
        lua_->DoStringOrThrow("picked = received[" + std::to_string(index) + "]");
        return lua_->GetTable("_G").Get<std::string>("picked");
    }
    // Needs InstallLuaCallback to have run: without the received table, taking its length is a Lua
    // error and the call throws.
    int ReceivedCount() {
        lua_->DoStringOrThrow("count = #received");
        return lua_->GetTable("_G").Get<int>("count");
    }
};

TEST_F(BridgeTest, WithoutABridgeTheControlCopesAndQuitsThroughTheEngine) {
    int quitCode = -1;
    // Recording the exit code keeps the test process alive. It starts at -1, so the expected 0 can
    // come only from the handler having been called.
    Application::SetQuitHandler([&](int code) { quitCode = code; });
    // SDK login on with no bridge used to read game.json through the missing bridge.
    auto& control = Start("other", true);
    EXPECT_EQ(BridgeControl::Instance(), &control);
    EXPECT_TRUE(control.isInit);
    EXPECT_EQ(control.bridge(), nullptr);
    EXPECT_FALSE(control.CheckHasPermission("android.permission.INTERNET"));
    // These calls have no result to compare; the test needs them to return without a bridge behind
    // them.
    control.reDownLoadPack("");
    control.applyPermission("android.permission.INTERNET");
    // No Lua callback has been installed here, so the payload has nowhere to go, and the last
    // check makes sure that its text was not logged.
    control.callBack("{\"token\":\"secret-login\"}");
    control.Quit();
    EXPECT_EQ(quitCode, 0);
    EXPECT_EQ(LogText().find("secret-login"), std::string::npos);
}

TEST_F(BridgeTest, SdkAnswersComeBackOnALaterFrameToLuaAndOnlyWhenScripted) {
    WriteGameJson(R"({"sdk_url": "https://sdk.example/", "app_id": "77", "main_channel": "huawei-cn"})");
    // Only login gets a scripted answer. The later count of exactly one therefore also shows that
    // deal produced nothing.
    Settings::Instance().Set("native.answers.login", Value("{\"result\":\"login-ok\",\"token\":\"tok-123\"}"));
    InstallLuaCallback();
    Start("Android", true);
    // The object name and method given to setOnCallbackInfo are those of the control that Start
    // made, so the answer travels through callBack to varnok_sdk.on_sdk_callback. The app_id is
    // the string "77" in the file but reaches the script as the number 77.
    lua_->DoStringOrThrow(R"(
        local control = PluginsBridge.BridgeControl.Instance
        local bridge = control.bridge
        bridge:setOnCallbackInfo("BridgeControl", "callBack")
        bridge:login("{}")
        bridge:deal("{\"price\": 6}")   -- no scripted answer: nothing may come back
        channel = bridge:getMainChannel("ignored")
        appId = bridge:getAppID("")
        sdkUrl = bridge:getJsonConfig().sdk_url
        phone = bridge:getAppJsonInfo().phone_uuid
    )");
    auto globals = lua_->GetTable("_G");
    EXPECT_EQ(globals.Get<std::string>("channel"), "huawei-cn");
    EXPECT_EQ(globals.Get<int>("appId"), 77);
    EXPECT_EQ(globals.Get<std::string>("sdkUrl"), "https://sdk.example/");
    EXPECT_EQ(globals.Get<std::string>("phone"), SystemInfo::deviceUniqueIdentifier());

    EXPECT_EQ(ReceivedCount(), 0) << "answers arrive on a later frame";
    RunFrames(2);
    // This stops the test when the count is wrong, since Received(1) needs an entry to read.
    ASSERT_EQ(ReceivedCount(), 1);
    EXPECT_EQ(Received(1), "{\"result\":\"login-ok\",\"token\":\"tok-123\"}");
    // The payload carries the login: its arrival is logged, never its text.
    EXPECT_EQ(LogText().find("tok-123"), std::string::npos);
}

TEST_F(BridgeTest, TheApplicationIdIsAlwaysANumberForTheScripts) {
    // A package without "game.json", or one whose "app_id" is missing or not a number, used to
    // raise an error in the calling script instead of answering.
    const std::vector<std::pair<std::string, int>> cases = {
        {"", -1}, {"{}", -1}, {R"({"app_id": "abc"})", -1}, {R"({"app_id": 42})", 42}};
    for (const auto& [gameJson, expected] : cases) {
        // An empty gameJson stands for no file, so whatever an earlier pass or test left has to be
        // removed before the control starts.
        std::remove((Application::dataPath() + "/game.json").c_str());
        if (!gameJson.empty()) WriteGameJson(gameJson);
        Start("Android", true);
        lua_->DoStringOrThrow("appId = PluginsBridge.BridgeControl.Instance.bridge:getAppID(\"\")");
        EXPECT_EQ(lua_->GetTable("_G").Get<int>("appId"), expected) << "game.json: " << gameJson;
    }
}

TEST_F(BridgeTest, AMissingLuaCallbackIsLoggedAndThePayloadDropped) {
    auto& control = Start("Android", true);
    // The script side has no varnok_sdk callback in this test, so the log must name the missing
    // function while leaving out the payload.
    control.callBack("payload-7");
    EXPECT_NE(LogText().find("No luaCallBack function with varnok_sdk.on_sdk_callback"), std::string::npos);
    EXPECT_EQ(LogText().find("payload-7"), std::string::npos);
}

TEST_F(BridgeTest, WithoutSdkLoginOnlyTheClipboardWorks) {
    // SDL reads this variable when its video part starts, so it has to be set before the clipboard
    // is used on a machine without a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto& control = Start("Android", false);
    IBridge* bridge = control.bridge();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->getMainChannel(""), "local");
    EXPECT_EQ(bridge->getAppID(""), -1);
    EXPECT_FALSE(bridge->isInitSDK());
    EXPECT_EQ(bridge->getValue("game.json"), "");
    EXPECT_EQ(bridge->getJsonConfig(), nullptr);
    // The text mixes ASCII and multi-byte characters, so a clipboard path that damaged UTF-8 would
    // fail the comparison.
    bridge->copyText("copied 文字");
    EXPECT_EQ(DesktopSdk::ClipboardText(), "copied 文字");
}

TEST_F(BridgeTest, PermissionAnswersReachTheFacadeThenLuaAndAreRemembered) {
    // Both sides write into one Lua list, so the list shows the order.
    lua_->DoStringOrThrow(R"(
        order = {}
        function RecordNotice(name, body) order[#order + 1] = "lua:" .. name .. ":" .. body end)");
    LuaFacade::fnNotification = lua_->GetFunction("RecordNotice");
    // The notice is matched by its exact text, so the spelling has to stay the same here, in the
    // code that sends it and in the Lua check below.
    mvc::Facade::Instance().RegisterCommand("ANDROID_PERMISSION_APLLY_SUCCESS", mvc::CommandHandler([&](const mvc::Notification& n) {
        lua_->DoStringOrThrow("order[#order + 1] = 'facade:" + n.Body().ToString() + "'");
    }));
    auto& control = Start("Android", true);
    const std::string internet = PermissionType::Get("INTERNET");
    EXPECT_EQ(internet, "android.permission.INTERNET");
    EXPECT_TRUE(control.CheckHasPermission(internet)) << "the stand-in grants every permission";

    control.applyPermission(internet);
    RunFrames(2);
    lua_->DoStringOrThrow("joined = table.concat(order, ' ')");
    EXPECT_EQ(lua_->GetTable("_G").Get<std::string>("joined"),
              "facade:" + internet + " lua:ANDROID_PERMISSION_APLLY_SUCCESS:" + internet);

    // The bridge granted this same permission a moment ago, so a refusal now can come only from
    // the stored answer.
    control.OnRequestPermissionsFailed(internet);
    EXPECT_FALSE(control.CheckHasPermission(internet)) << "a stored answer wins over asking the native side";
}

TEST_F(BridgeTest, OnIPhoneTheStubGrantsButTheControlWaitsForAnAnswer) {
    auto& control = Start("iPhone", true);
    IBridge* bridge = control.bridge();
    ASSERT_NE(bridge, nullptr);
    // The bridge says yes at once, yet the control says no until OnIosPermissionsBack has
    // delivered an answer. A later answer replaces the earlier one: true here, then false from
    // Lua.
    EXPECT_TRUE(bridge->checkPermission("android.permission.CAMERA"));
    EXPECT_FALSE(control.CheckHasPermission("android.permission.CAMERA"));
    BridgeControl::OnIosPermissionsBack(true, "android.permission.CAMERA");
    EXPECT_TRUE(control.CheckHasPermission("android.permission.CAMERA"));
    lua_->DoStringOrThrow(R"(PluginsBridge.BridgeControl.OnIosPermissionsBack(false, "android.permission.CAMERA"))");
    EXPECT_FALSE(control.CheckHasPermission("android.permission.CAMERA")) << "the scripts reach the same entry";

    EXPECT_EQ(bridge->getJsonConfig(), nullptr) << "nothing stored yet";
    bridge->setConfigJson(R"({"app_id": "5"})");
    // Checked with an assertion that stops the test, because the next line dereferences the
    // result.
    ASSERT_NE(bridge->getJsonConfig(), nullptr);
    EXPECT_EQ(bridge->getJsonConfig()->At("app_id").ToString(), "5");
    EXPECT_EQ(bridge->getAppJsonInfo(), nullptr);
    EXPECT_EQ(bridge->getMainChannel(""), "local");
}

TEST_F(BridgeTest, PermissionNamesKeepTheirPackages) {
    const auto& all = PermissionType::All();
    // The exact count and the last entry pin the table, so adding, removing or reordering
    // permissions means updating this test. The three names that follow show why a name cannot be
    // built by putting one fixed prefix before the key.
    EXPECT_EQ(all.size(), 152u);
    EXPECT_EQ(PermissionType::Get("ADD_VOICEMAIL"), "com.android.voicemail.permission.ADD_VOICEMAIL");
    EXPECT_EQ(PermissionType::Get("UNINSTALL_SHORTCUT"), "com.android.launcher.permission.UNINSTALL_SHORTCUT");
    EXPECT_EQ(PermissionType::Get("SET_ALARM"), "com.android.alarm.permission.SET_ALARM");
    EXPECT_EQ(all.back().second, "android.permission.PHOTO_LIBRARY");
    lua_->DoStringOrThrow("camera = PluginsBridge.PermissionType.CAMERA");
    EXPECT_EQ(lua_->GetTable("_G").Get<std::string>("camera"), "android.permission.CAMERA");
}

}  // namespace

}  // namespace mavo::test

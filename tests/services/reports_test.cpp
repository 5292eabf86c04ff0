// Start-up reports and analytics events as the receiving servers see them.

#include <gtest/gtest.h>

#include <fstream>

#include "core/game_vars.h"
#include "core/game_version.h"
#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/crypto.h"
#include "platform/runtime/json.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/text.h"
#include "services/analytics_client.h"
#include "services/bridge_control.h"
#include "services/print_dot_manager.h"
#include "services/think_data_manager.h"
#include "services_fixture.h"

namespace mavo::test {

namespace {

// One recording server stands in for the SDK, analytics and statistics servers; the path of a
// request tells which of them it was meant for.
class ReportTest : public ServicesTest {
protected:
    void SetUp() override {
        // The base set-up comes first: it makes the folder the server records into, clears the
        // settings filled below and creates the Lua state used at the end.
        ServicesTest::SetUp();
        server_ = std::make_unique<RecordServer>(folder_);
        auto& settings = Settings::Instance();
        // Only the channels listed here have analytics. The tests use "huawei-cn" and "oppo-cn" as
        // channels with it and "gm-local" as one without.
        settings.LoadText(R"({"analytics": {"channels": ["huawei-cn", "oppo-cn"]}})", "test");
        settings.Set("platform", Value("Android"));
        GameVars::isUseSdkLogin = true;
        settings.Set("analytics.appId", Value("0123456789abcdef0123456789abcdef"));
        settings.Set("analytics.serverUrl", Value(server_->Url("/collect")));
        settings.Set("statistics.url", Value(server_->Url("/stat/gameAction")));
        settings.Set("statistics.secretKey", Value("fedcba9876543210fedcba9876543210"));
        // The function reads the global at each call, so a test can change the account later by
        // assigning to `account`.
        lua_->DoStringOrThrow("account = 12345; function LuaPort_GetAccountId() return account end");
    }
    // Call it before StartBridge. The SDK address ends in a slash, and the step forms arrive at
    // "/sdk/dot". The two sub-channels have different values so that a test can tell which of them
    // a report used.
    void WriteGameJson(const std::string& channel) {
        std::ofstream(Application::dataPath() + "/game.json")
            << R"({"sdk_url": ")" + server_->Url("/sdk/") + R"(", "app_id": "42", "main_channel": ")" + channel +
                   R"(", "sub_channel": "sub-9", "third_party_sub_channel": "tp-3"})";
    }
    // Runs no frame itself: whatever the routine leaves for later frames happens while the test
    // waits, for example in Settle.
    void StartBridge() {
        auto object = SceneObject::Create("BridgeControl");
        auto& control = object->AddComponent<BridgeControl>();
        control.StartRoutine(control.StartInit());
    }
    std::vector<Received> Posts(const std::string& path) {
        std::vector<Received> found;
        for (auto& request : server_->Requests()) {
            if (request.path == path) found.push_back(request);
        }
        return found;
    }
    // Every analytics event posted so far, in order.
    std::vector<Ref<ValueMap>> Events() {
        std::vector<Ref<ValueMap>> events;
        for (auto& post : Posts("/collect")) {
            Value document = json::Parse(post.body);
            for (const Value& event : *document.As<ValueMap>()->At("events").As<ValueList>()) {
                // Takes a Ref to the event's map, because the parsed document it came from goes
                // away at the end of each round. One post may carry several events, so the number
                // of events can differ from the number of posts.
                events.emplace_back(event.As<ValueMap>());
            }
        }
        return events;
    }
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (auto& event : Events()) names.push_back(event->At("event").ToString());
        return names;
    }
    // `posts` counts requests over all paths together. The ten extra frames let the answers be
    // handled and give surplus posts a chance to go out before the test looks.
    void Settle(size_t posts) {
        AwaitRequests(*server_, posts);
        RunFrames(10);
    }

    // A pointer, because the server needs `folder_`, which is first set in SetUp. It is destroyed
    // with the fixture, after TearDown, so it still answers during the last frame run there.
    std::unique_ptr<RecordServer> server_;
};

TEST_F(ReportTest, EachStepGoesOncePerRunAsAFormAndAnEvent) {
    WriteGameJson("huawei-cn");
    StartBridge();
    auto& reporter = PrintDotManager::ins();
    EXPECT_TRUE(reporter.m_needDot && reporter.m_needZARKDot && reporter.m_needShuShuDot);
    reporter.PrintDot(EnumPrintDotType::START_GAME);
    // Reported again within the run, so it must add neither a form nor an event.
    reporter.PrintDot(EnumPrintDotType::START_GAME);
    reporter.PrintDot(EnumPrintDotType::START_UPDATE_ASSETS_50);
    Settle(5);  // two forms, the analytics start and two events

    auto forms = Posts("/sdk/dot");
    ASSERT_EQ(forms.size(), 2u);
    std::vector<std::string> names;
    for (auto& [name, value] : forms[0].Form()) names.push_back(name);
    // Form keeps the order of the body, so this pins the order of the 21 fields as well as their
    // names.
    EXPECT_EQ(names, (std::vector<std::string>{"sdk_type", "platform", "system_version", "system_model", "system_brand",
                                               "phone_uuid", "app_name", "app_package", "app_version", "sdk_version",
                                               "ad_tracking_id", "install_time", "app_id", "main_channel", "sub_channel",
                                               "data_type", "time", "click_type", "user_name", "is_register", "user_id"}));
    // The form carries the step as its number, 100 for START_GAME and 650 for
    // START_UPDATE_ASSETS_50, and the two forms arrive in the order of the calls.
    EXPECT_EQ(forms[0].Field("data_type"), "100");
    EXPECT_EQ(forms[1].Field("data_type"), "650");
    EXPECT_EQ(forms[0].Field("app_id"), "42");
    EXPECT_EQ(forms[0].Field("sub_channel"), "sub-9");
    EXPECT_EQ(forms[0].Field("phone_uuid"), SystemInfo::deviceUniqueIdentifier());
    int64_t sent = std::stoll(forms[0].Field("time"));
    // The form was stamped some frames ago, so the clock read now may be a little ahead; a
    // difference of up to 60 passes.
    EXPECT_NEAR(static_cast<double>(sent), static_cast<double>(PrintDotZARK::ConvertUnixTimeStamp()), 60);

    auto events = EventNames();
    EXPECT_EQ(std::count(events.begin(), events.end(), "start_game"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "start_update_assets_50"), 1);
    // No call above asks for this event. It comes with the first analytics start on a device whose
    // preferences are still empty.
    EXPECT_EQ(std::count(events.begin(), events.end(), "new_device"), 1);
    for (auto& event : Events()) {
        auto* properties = event->At("properties").As<ValueMap>();
        EXPECT_EQ(properties->At("user_id").ToInt(), 12345);
        EXPECT_EQ(properties->At("main_channel").ToString(), "huawei-cn");
        EXPECT_EQ(properties->At("role_current_level").ToInt(), 0);
    }
}

TEST_F(ReportTest, AReturningDeviceSendsOnlyTheSignedDailyReport) {
    // Stored before the bridge starts, so the device already counts as known. The preferences file
    // lies in the test's own folder, so the entry does not carry over to other tests.
    Preferences::SetString("old.user", "1");
    WriteGameJson("gm-local");
    StartBridge();
    auto& reporter = PrintDotManager::ins();
    reporter.PrintDot(EnumPrintDotType::START_GAME);
    reporter.PrintKestuDot(KestuActionID::DAU, KestuActionStep::START_GAME);
    // Only the daily report is expected. The frames Settle adds matter here, since the checks
    // below are that nothing else was sent.
    Settle(1);
    EXPECT_TRUE(Posts("/sdk/dot").empty());
    EXPECT_TRUE(Posts("/collect").empty()) << "a channel without analytics starts no client";
    EXPECT_EQ(ThinkDataManager::GetDeviceId(), SystemInfo::deviceUniqueIdentifier());

    auto stats = Posts("/stat/gameAction");
    ASSERT_EQ(stats.size(), 1u);
    const Received& form = stats[0];
    std::string timestamp = form.Field("timestamp");
    EXPECT_EQ(form.Field("channelID"), "tp-3");
    EXPECT_EQ(form.Field("actionID"), "1001");
    EXPECT_EQ(form.Field("actionStep"), "2");
    // The signature covers the fields sorted by name and joined like a query, with the key
    // appended last; the MD5 of that text is sent in upper case. The timestamp is taken from the
    // form, because it differs from run to run.
    std::string signedText = "actionID=1001&actionStep=2&appID=1&channelID=tp-3&deviceID=" +
                             SystemInfo::deviceUniqueIdentifier() + "&timestamp=" + timestamp +
                             "&secretKey=fedcba9876543210fedcba9876543210";
    EXPECT_EQ(form.Field("sign"), text::ToUpper(crypto::Md5Hex(signedText)));
    EXPECT_EQ(form.Form().back().first, "sign");
    // Searches for half of the key, so a log line that shows only a part of it would be found too.
    EXPECT_EQ(LogText().find("fedcba9876543210"), std::string::npos);
}

TEST_F(ReportTest, WithoutTheNativeConfigurationTheFormsAreSkipped) {
    // No game.json: the SDK login build has no configuration table to read.
    StartBridge();
    // Account 0 means nobody is logged in, so the events must leave out `user_id` altogether and
    // not send it as 0. It is changed before the first report.
    lua_->DoStringOrThrow("account = 0");
    GameVersion::isOpenShuShu = true;
    auto& reporter = PrintDotManager::ins();
    reporter.PrintDot(EnumPrintDotType::START_GAME);
    reporter.PrintKestuDot(KestuActionID::DAU, KestuActionStep::START_GAME);
    // Both awaited posts are analytics posts: the checks below find none on either form path.
    Settle(2);
    EXPECT_TRUE(Posts("/sdk/dot").empty());
    EXPECT_TRUE(Posts("/stat/gameAction").empty());
    EXPECT_NE(LogText().find("report skipped"), std::string::npos);
    auto events = Events();
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(events.empty());
    for (auto& event : events) EXPECT_FALSE(event->At("properties").As<ValueMap>()->Contains("user_id"));
}

TEST_F(ReportTest, ScriptsSendTheirOwnEventsOnceTheClientRuns) {
    // Before the client exists the event is dropped with a log line. It raises no error in the
    // script, and it is not kept for later, as the last check of this test shows.
    lua_->DoStringOrThrow(R"(ThinkDataManager.SendThinkingAnalyticsEvent("too_early", { a = 1 }, true))");
    EXPECT_NE(LogText().find("SendThinkingAnalyticsEvent with not instance!!"), std::string::npos);

    ThinkDataManager::CreateInstrance("huawei-cn");
    lua_->DoStringOrThrow(R"(
        ThinkDataManager.SendThinkingAnalyticsEvent("shop_open", { shop = "gem", [3] = true, nested = { n = 2 } }, true)
        created = ThinkDataManager.isCreate
    )");
    Settle(2);
    EXPECT_TRUE(lua_->GetTable("_G").Get<bool>("created"));
    auto events = Events();
    auto shop = std::find_if(events.begin(), events.end(), [](auto& e) { return e->At("event").ToString() == "shop_open"; });
    ASSERT_NE(shop, events.end());
    auto* properties = (*shop)->At("properties").As<ValueMap>();
    EXPECT_EQ(properties->At("shop").ToString(), "gem");
    EXPECT_TRUE(properties->At("3").ToBool());
    EXPECT_EQ(properties->At("nested").As<ValueMap>()->At("n").ToInt(), 2);
    // The channel given to CreateInstrance does not end up here; with no bridge running, the
    // property falls back to "gm".
    EXPECT_EQ(properties->At("main_channel").ToString(), "gm") << "no bridge control";
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](auto& e) { return e->At("event").ToString() == "too_early"; }), 0);
}

TEST_F(ReportTest, DotNamesAreTheLowerCaseMembers) {
    EXPECT_EQ(ThinkDataManager::GetDotName(EnumPrintDotType::START_UPDATE_ASSETS_50), "start_update_assets_50");
    EXPECT_EQ(ThinkDataManager::GetDotName(EnumPrintDotType::START_INIT_LUA), "start_init_lua");
    // A number without a member gives a fixed fallback text and does not throw.
    EXPECT_EQ(ThinkDataManager::GetDotName(static_cast<EnumPrintDotType>(999)), "没找到dot变量");
    // Null is accepted: the fields then carry defaults, and those are texts, "0" and not the
    // number 0.
    auto data = PrintDotZARK::GetReportData(nullptr);
    EXPECT_EQ(data->At("extras_params").ToString(), "{}");
    EXPECT_EQ(data->At("age").ToString(), "0");

    lua_->DoStringOrThrow(R"(
        PrintDotManager.ins:PrintDot(EnumPrintDotType.START_INIT_LUA)
        name = ThinkDataManager.GetDotName(EnumPrintDotType.SHOW_LOADING_WINDOW)
        analytics = PrintDotManager.IsOpenShuShuChannel("oppo-cn")
    )");
    // The history is keyed by the step's number, 800 for START_INIT_LUA. The step is recorded even
    // though no bridge was started in this test.
    EXPECT_EQ(PrintDotManager::ins().m_dotHistory.count(800), 1u);
    EXPECT_EQ(lua_->GetTable("_G").Get<std::string>("name"), "show_loading_window");
    // True because "oppo-cn" is in the channel list loaded in SetUp.
    EXPECT_TRUE(lua_->GetTable("_G").Get<bool>("analytics"));
}

}  // namespace

}  // namespace mavo::test

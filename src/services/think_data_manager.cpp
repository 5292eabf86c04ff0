/*
 * Starts the analytics client, sends it events and builds the properties that accompany them.
 * CreateInstance has to run first: until then events are dropped with a warning and the device id
 * comes from the system instead of the client. It also hands the client a callback into
 * TovinThinkDataDynamicProp, which asks Lua for the account and the bridge for the channels. The
 * scene object made there carries ThinkDataHolder, whose destruction shuts the client down.
 */
#include "services/think_data_manager.h"

#include <chrono>
#include <ctime>

#include "platform/engine/application.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/text.h"
#include "services/analytics_client.h"
#include "services/bridge_control.h"
#include "services/lua_tables.h"
#include "core/game_vars.h"
#include "lua_host/lua_port.h"

namespace mavo {

namespace {

constexpr int kAutoTrackMask = AnalyticsClient::kAppStart | AnalyticsClient::kAppEnd | AnalyticsClient::kAppInstall;

int LocalTimeZoneMinutes() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff counts seconds east of UTC, so UTC+8 gives 28800 / 60 = 480 and a zone west of UTC
    // gives a negative number. Daylight saving is included when it is in force.
    return static_cast<int>(local.tm_gmtoff / 60);
}

// GetDotName builds its lookup from these rows, so a new enum value needs a row here or it takes
// the error path.
constexpr std::pair<EnumPrintDotType, const char*> kDotNames[] = {
    {EnumPrintDotType::START_GAME, "START_GAME"},
    {EnumPrintDotType::START_LOADING_MAIN_ASSETS, "START_LOADING_MAIN_ASSETS"},
    {EnumPrintDotType::START_LOADING_MAIN_ASSETS_VERSION_END, "START_LOADING_MAIN_ASSETS_VERSION_END"},
    {EnumPrintDotType::START_LOADING_MAIN_ASSETS_BUNDLE, "START_LOADING_MAIN_ASSETS_BUNDLE"},
    {EnumPrintDotType::START_LOADING_MAIN_ASSETS_BUNDLE_END, "START_LOADING_MAIN_ASSETS_BUNDLE_END"},
    {EnumPrintDotType::SHOW_LOADING_WINDOW, "SHOW_LOADING_WINDOW"},
    {EnumPrintDotType::CHECK_UPDATE_ASSETS, "CHECK_UPDATE_ASSETS"},
    {EnumPrintDotType::START_UPDATE_ASSETS_APP_INFO, "START_UPDATE_ASSETS_APP_INFO"},
    {EnumPrintDotType::START_UPDATE_ASSETS_APP_INFO_END, "START_UPDATE_ASSETS_APP_INFO_END"},
    {EnumPrintDotType::START_UPDATE_ASSETS, "START_UPDATE_ASSETS"},
    {EnumPrintDotType::START_UPDATE_ASSETS_SPLIT, "START_UPDATE_ASSETS_SPLIT"},
    {EnumPrintDotType::START_UPDATE_ASSETS_50, "START_UPDATE_ASSETS_50"},
    {EnumPrintDotType::START_UPDATE_ASSETS_END, "START_UPDATE_ASSETS_END"},
    {EnumPrintDotType::START_UPDATE_MAIN_ASSET, "START_UPDATE_MAIN_ASSET"},
    {EnumPrintDotType::START_UPDATE_MAIN_ASSET_ERROR, "START_UPDATE_MAIN_ASSET_ERROR"},
    {EnumPrintDotType::START_UPDATE_MAIN_ASSET_END, "START_UPDATE_MAIN_ASSET_END"},
    {EnumPrintDotType::START_INIT_LUA, "START_INIT_LUA"},
};

}  // namespace


void ThinkDataManager::CreateInstrance(const std::string& mainChannel) {
    if (isCreate) return;
    isCreate = true;
    auto object = SceneObject::Create("ThinkDataManager");
    object->transform().SetParent(&GameVars::getCommonObj().transform(), false);
    object->AddComponent<ThinkDataHolder>();

    auto& client = AnalyticsClient::Default();
    client.Start(Settings::Instance().GetString("analytics.appId"), Settings::Instance().GetString("analytics.serverUrl"),
                 AnalyticsMode::Normal, LocalTimeZoneMinutes());
    client.Identify(client.GetDeviceId());
    auto provider = Make<TovinThinkDataDynamicProp>();
    // The lambda holds its own reference to the provider, which keeps it alive after this function
    // returns. It is set before new_device is tracked so that the first event can carry these
    // properties too.
    client.SetDynamicSuperProperties([provider] { return provider->GetDynamicSuperProperties(); });
    client.EnableAutoTrack(kAutoTrackMask);
    client.TrackFirst("new_device", nullptr);
    client.Flush();
}

std::string ThinkDataManager::GetDeviceId() {
    return isCreate ? AnalyticsClient::Default().GetDeviceId() : SystemInfo::deviceUniqueIdentifier();
}

void ThinkDataManager::SendThinkingAnalyticsEvent(const std::string& eventName, const Value& data, bool needFlush) {
    if (!isCreate) {
        Log::Warning("SendThinkingAnalyticsEvent with not instance!!");
        return;
    }
    // A map is passed on as it is and a Lua table is converted. Everything else, null included,
    // becomes an empty map, so the event is still tracked.
    Ref<ValueMap> properties;
    if (auto* map = data.As<ValueMap>()) {
        properties = Ref<ValueMap>(map);
    } else if (IsLuaTable(data)) {
        properties = LuaTableToMap(data);
    } else {
        properties = Make<ValueMap>();
    }
    auto& client = AnalyticsClient::Default();
    client.Track(eventName, properties);
    if (needFlush) client.Flush();
}

// Fills the lookup on the first call and answers from it afterwards. START_GAME gives
// "start_game"; a value without a row is logged, and the error text itself is returned as the
// name.
std::string ThinkDataManager::GetDotName(EnumPrintDotType dotType) {
    if (_dotNameDic.Count() == 0) {
        for (const auto& [type, name] : kDotNames) _dotNameDic.Set(static_cast<int32_t>(type), text::ToLower(name));
    }
    if (const std::string* name = _dotNameDic.Find(static_cast<int32_t>(dotType))) return *name;
    Log::Error("没找到dot变量");
    return "没找到dot变量";
}

void ThinkDataHolder::OnDestroy() { AnalyticsClient::Default().Shutdown(); }

Ref<ValueMap> TovinThinkDataDynamicProp::GetDynamicSuperProperties() {
    // A missing function, an error or an answer of another kind all mean no account.
    int64_t accountId = 0;
    if (LuaFunctionRef function = LuaPort::GetLuaFun(LuaPort::LuaPort_GetAccountId)) {
        // An error in the script is stopped here, so it costs the event its user_id and nothing
        // else.
        try {
            std::vector<Value> answer = function.CallValues({}, true);
            if (!answer.empty() && answer[0].IsNumber()) accountId = answer[0].ToInt();
        } catch (const std::exception& e) {
            Log::Warning("LuaPort_GetAccountId failed: {}", e.what());
        }
    }
    if (accountId > 0) {
        properties->Set("user_id", Value(accountId));
    } else {
        // The same map serves each call, so an id from an earlier login would stay on later events
        // if it were not removed.
        properties->Remove("user_id");
    }
    properties->Set("role_name", Value(""));
    for (const char* key : {"server_id", "role_current_level", "role_current_grade", "role_current_diamond",
                            "role_current_binddiamond", "role_current_goldcoin", "role_current_silvercoin",
                            "role_current_title"}) {
        properties->Set(key, Value(0));
    }
    // Both the control and its bridge may be absent. The channel keys are set even then, with "gm"
    // as the main channel.
    BridgeControl* control = BridgeControl::Instance();
    IBridge* bridge = control ? control->bridge() : nullptr;
    properties->Set("main_channel", Value(bridge ? bridge->getMainChannel("") : std::string("gm")));
    properties->Set("sub_channel", Value(bridge ? bridge->getSubChannel("") : std::string()));
    return properties;
}

}  // namespace mavo

#include "services/print_dot_manager.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "core/game_vars.h"
#include "core/game_version.h"
#include "core/helps.h"
#include "platform/engine/preferences.h"
#include "platform/runtime/log.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/text.h"
#include "services/bridge_control.h"
#include "services/http_post_web_request.h"
#include "services/think_data_manager.h"

namespace mavo {

namespace {

Ref<PrintDotManager>& Slot() {
    static Ref<PrintDotManager> instance;
    return instance;
}

IBridge* LiveBridge() {
    BridgeControl* control = BridgeControl::Instance();
    return control ? control->bridge() : nullptr;
}

std::string TextOf(const Ref<ValueMap>& table, const std::string& key) {
    const Value* value = table->Find(key);
    return value ? value->ToString() : std::string();
}

int64_t UnixSecondsNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// The facts both form posts read; null (logged) when the bridge cannot give them.
struct ReportFacts {
    IBridge* bridge;
    Ref<ValueMap> appInfo;
    Ref<ValueMap> configInfo;
};

std::optional<ReportFacts> ReadFacts(const char* report) {
    if (!CanPostReport()) return std::nullopt;
    IBridge* bridge = LiveBridge();
    ReportFacts facts{bridge, bridge->getAppJsonInfo(), bridge->getJsonConfig()};
    // Without "game.json" or the application facts there is nothing to build the form from.
    if (!facts.appInfo || !facts.configInfo) {
        Log::Warning("{}: no application facts or native configuration; report skipped", report);
        return std::nullopt;
    }
    return facts;
}

// Names sorted as text is compared for people: letters first without case, lower case
// before upper case on a tie.
bool CultureLess(const std::string& a, const std::string& b) {
    std::string la = text::ToLower(a), lb = text::ToLower(b);
    if (la != lb) return la < lb;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return a[i] > b[i];
    }
    return false;
}

}  // namespace

bool CanPostReport() {
    BridgeControl* control = BridgeControl::Instance();
    if (!control) {
        Log::Info("PluginsBridge.BridgeControl.Instance is null");
        return false;
    }
    if (!control->bridge()) {
        Log::Info("PluginsBridge.BridgeControl.Instance.bridge : is null");
        return false;
    }
    // The build constant: a build without SDK login has no SDK server to report to.
    return GameVersion::isUseSdkLogin;
}

PrintDotManager& PrintDotManager::ins() {
    auto& slot = Slot();
    if (!slot) slot = Make<PrintDotManager>();
    return *slot;
}

void PrintDotManager::ResetInstance() { Slot() = nullptr; }

PrintDotManager::PrintDotManager() {
    m_needDot = Preferences::GetString("old.user", "").empty();
    m_needZARKDot = GameVars::isUseSdkLogin;
    IBridge* bridge = LiveBridge();
    std::string mainChannel = bridge ? bridge->getMainChannel("") : std::string("gm");
    m_needShuShuDot = GameVersion::isOpenShuShu || IsOpenShuShuChannel(mainChannel);
    if (m_needShuShuDot) ThinkDataManager::CreateInstrance(mainChannel);
}

bool PrintDotManager::IsOpenShuShuChannel(const std::string& mainChannel) {
    Value channels = Settings::Instance().Get("analytics.channels");
    if (auto* list = channels.As<ValueList>()) {
        for (const Value& channel : *list) {
            if (channel.ToString() == mainChannel) return true;
        }
    }
    return false;
}

void PrintDotManager::PrintDot(EnumPrintDotType dotType) {
    if (!m_needDot) return;
    auto key = static_cast<int32_t>(dotType);
    if (m_dotHistory.count(key)) return;
    m_dotHistory[key] = true;
    if (m_needZARKDot) PrintZARKDot(dotType);
    if (m_needShuShuDot) PrintShuShuDot(dotType);
}

void PrintDotManager::PrintKestuDot(KestuActionID actionID, KestuActionStep actionStep) {
    PrintDotKestu::PrintDot(actionID, actionStep);
}

void PrintDotManager::PrintZARKDot(EnumPrintDotType dotType) { PrintDotZARK::PrintDot(dotType); }

void PrintDotManager::PrintShuShuDot(EnumPrintDotType dotType) {
    ThinkDataManager::SendThinkingAnalyticsEvent(ThinkDataManager::GetDotName(dotType), Value(), true);
}

void PrintDotZARK::PrintDot(EnumPrintDotType dotType) {
    auto facts = ReadFacts("PrintDotZARK");
    if (!facts) return;
    std::string sdkUrl = TextOf(facts->configInfo, "sdk_url");
    if (sdkUrl.empty()) {
        Log::Warning("PrintDotZARK: no sdk_url in the native configuration; report skipped");
        return;
    }
    HttpPostWebRequest* post = HttpPostWebRequest::CreatePost();
    for (const char* key : {"sdk_type", "platform", "system_version", "system_model", "system_brand", "phone_uuid",
                            "app_name", "app_package", "app_version", "sdk_version", "ad_tracking_id", "install_time"}) {
        post->AddPOSTValue(key, TextOf(facts->appInfo, key));
    }
    post->AddPOSTValue("app_id", TextOf(facts->configInfo, "app_id"));
    post->AddPOSTValue("main_channel", TextOf(facts->configInfo, "main_channel"));
    post->AddPOSTValue("sub_channel", facts->bridge->getSubChannel(""));
    post->AddPOSTValue("data_type", std::to_string(static_cast<int32_t>(dotType)));
    post->AddPOSTValue("time", std::to_string(ConvertUnixTimeStamp()));
    for (const char* key : {"click_type", "user_name", "is_register", "user_id"}) post->AddPOSTValue(key, "");
    post->SendRequest(sdkUrl + "dot", [](bool ok, const std::string&) { Log::Info("isOk : {}", ok ? "True" : "False"); });
}

Ref<ValueMap> PrintDotZARK::GetReportData(const std::string* extras_params) {
    auto data = Make<ValueMap>();
    data->Set("age", Value("0"));
    data->Set("extras_params", Value(extras_params ? *extras_params : std::string("{}")));
    return data;
}

int64_t PrintDotZARK::ConvertUnixTimeStamp() { return UnixSecondsNow(); }

void PrintDotKestu::PrintDot(KestuActionID actionID, KestuActionStep actionStep) {
    std::string url = kestuUrl();
    std::string secret = kestuSecretKey();
    if (url.empty() || secret.empty()) {
        Log::Info("statistics report off: no address or signing key");
        return;
    }
    auto facts = ReadFacts("PrintDotKestu");
    if (!facts) return;
    std::string subChannel = facts->bridge->getValue("third_party_sub_channel");

    formDic.Clear();
    formList.clear();
    HttpPostWebRequest* post = HttpPostWebRequest::CreatePost();
    auto add = [post](const std::string& key, const std::string& value) {
        post->AddPOSTValue(key, value);
        AddPOSTValue(key, value);
    };
    add("appID", "1");
    add("channelID", subChannel);
    add("deviceID", TextOf(facts->appInfo, "phone_uuid"));
    add("actionID", std::to_string(static_cast<int32_t>(actionID)));
    add("actionStep", std::to_string(static_cast<int32_t>(actionStep)));
    add("timestamp", std::to_string(ConvertUnixTimeStamp()));
    post->AddPOSTValue("sign", MakeUrlParam());
    post->SendRequest(url, [](bool ok, const std::string&) { Log::Info("PrintDotKestu isOk : {}", ok ? "True" : "False"); });
}

void PrintDotKestu::AddPOSTValue(const std::string& key, const std::string& val) {
    if (!formDic.Contains(key)) formList.push_back(key);
    formDic.Set(key, val);
}

std::string PrintDotKestu::MakeUrlParam() {
    std::vector<std::string> names = formList;
    std::stable_sort(names.begin(), names.end(), CultureLess);
    std::string signed_;
    for (const auto& name : names) signed_ += name + "=" + formDic.At(name) + "&";
    signed_ += "secretKey=" + kestuSecretKey();
    return Helps::MD5String(signed_);
}

int64_t PrintDotKestu::ConvertUnixTimeStamp() { return UnixSecondsNow(); }

std::string PrintDotKestu::kestuSecretKey() { return Settings::Instance().GetString("statistics.secretKey"); }

std::string PrintDotKestu::kestuUrl() { return Settings::Instance().GetString("statistics.url"); }

}  // namespace mavo

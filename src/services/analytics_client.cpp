/*
 * Collects events in memory and posts them as one batch. The recording calls all end in `Queue`,
 * which fixes an event's time and properties at that moment, while the ids are read only in
 * `Flush` and so apply to the whole batch. `Start` has to come first, because tracking calls made
 * before it are dropped. The super property provider should be set before `EnableAutoTrack`, which
 * queues its events at once.
 */
#include "services/analytics_client.h"

#include <chrono>

#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "platform/runtime/json.h"
#include "platform/runtime/log.h"
#include "platform/transport/web_request.h"
#include "services/web_text.h"

namespace mavo {

namespace {

// Stored in the device's preferences: with a changed key, known devices would count as new
// installs.
constexpr const char* kInstalledKey = "analytics.installed";
// Followed by the event name, so "login" is remembered under "analytics.first.login".
constexpr const char* kFirstPrefix = "analytics.first.";

int64_t UnixMillisNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

AnalyticsClient& AnalyticsClient::Default() {
    static AnalyticsClient client;
    return client;
}

void AnalyticsClient::Start(std::string appId, std::string serverUrl, AnalyticsMode mode, int timeZoneOffsetMinutes) {
    appId_ = std::move(appId);
    serverUrl_ = std::move(serverUrl);
    timeZone_ = timeZoneOffsetMinutes;
    // An empty receiver or application id turns the client off.
    started_ = !appId_.empty() && !serverUrl_.empty();
    if (!started_) Log::Info("analytics off: no application id or receiver");
}

void AnalyticsClient::Identify(std::string distinctId) { distinctId_ = std::move(distinctId); }

void AnalyticsClient::SetDynamicSuperProperties(std::function<Ref<ValueMap>()> provider) {
    superProperties_ = std::move(provider);
}

void AnalyticsClient::EnableAutoTrack(int mask) {
    // Kept because `Shutdown` reads the mask later to decide on "app_end".
    autoTrack_ = mask;
    if (!started_) return;
    // The mark is tested and written here, so a later start on the same device skips the event.
    if ((mask & kAppInstall) && !Preferences::HasKey(kInstalledKey)) {
        Preferences::SetInt(kInstalledKey, 1);
        Queue("app_install", nullptr, false);
    }
    if (mask & kAppStart) Queue("app_start", nullptr, false);
}

void AnalyticsClient::Track(const std::string& eventName, const Ref<ValueMap>& properties) {
    if (started_) Queue(eventName, properties, false);
}

void AnalyticsClient::TrackFirst(const std::string& eventName, const Ref<ValueMap>& properties) {
    // Returning before the mark is written lets an event that was dropped while the client is off
    // still be recorded later.
    if (!started_) return;
    std::string key = kFirstPrefix + eventName;
    if (Preferences::HasKey(key)) return;
    Preferences::SetInt(key, 1);
    Queue(eventName, properties, true);
}

void AnalyticsClient::Queue(const std::string& eventName, const Ref<ValueMap>& properties, bool first) {
    // A fresh map keeps the caller's and the provider's maps unchanged.
    auto merged = Make<ValueMap>();
    if (superProperties_) {
        if (Ref<ValueMap> super = superProperties_()) {
            for (int i = 0; i < super->Count(); ++i) merged->Set(super->Keys()[i], super->Values()[i]);
        }
    }
    // Copied after the super properties so that the event's own value wins: a super "level" of 3
    // and an event "level" of 4 give 4.
    if (properties) {
        for (int i = 0; i < properties->Count(); ++i) merged->Set(properties->Keys()[i], properties->Values()[i]);
    }
    auto event = Make<ValueMap>();
    event->Set("event", Value(eventName));
    event->Set("time", Value(UnixMillisNow()));
    event->Set("first", Value(first));
    event->Set("properties", Value(merged));
    queue_.push_back(Value(event));
}

void AnalyticsClient::Flush() {
    if (!started_ || queue_.empty()) return;
    auto events = Make<ValueList>();
    // The values are moved out, so the queue holds only empty shells until it is cleared. Events
    // are not put back when the post fails.
    for (auto& event : queue_) events->Add(std::move(event));
    queue_.clear();
    auto document = Make<ValueMap>();
    document->Set("app_id", Value(appId_));
    document->Set("device_id", Value(GetDeviceId()));
    document->Set("distinct_id", Value(distinctId_));
    document->Set("zone_offset", Value(timeZone_));
    document->Set("events", Value(events));
    std::string text = json::Write(Value(document));
    auto request = WebRequest::Post(serverUrl_, Bytes(text.begin(), text.end()), "application/json");
    request->timeout = 10;
    // The callback may run after `Flush` has returned, so it captures its own copy of the address
    // instead of the client.
    std::string url = serverUrl_;
    request->completed.Add([url](AsyncOperation* operation) {
        if (!operation->Error().empty()) Log::Warning("analytics post failed: {}", RedactUrl(operation->Error(), url));
    });
    // `Send` can throw at once, while later failures arrive through `completed`. Both paths remove
    // the address from the logged text.
    try {
        request->Send();
    } catch (const std::exception& e) {
        Log::Warning("analytics post failed: {}", RedactUrl(e.what(), url));
    }
}

void AnalyticsClient::Shutdown() {
    if (!started_) return;
    // Must be queued before the flush, or it would miss the last post.
    if (autoTrack_ & kAppEnd) Queue("app_end", nullptr, false);
    Flush();
}

std::string AnalyticsClient::GetDeviceId() const { return SystemInfo::deviceUniqueIdentifier(); }

// Replaces every member with its default, but the marks in the preferences remain, so first-time
// events stay recorded.
void AnalyticsClient::Reset() { *this = AnalyticsClient(); }

}  // namespace mavo

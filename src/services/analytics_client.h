#pragma once
// `AnalyticsClient`: our own small analytics client. Events are queued with their
// properties (the super properties of the provider merged in) and posted as one JSON
// document to the receiver on `Flush`:
//
//   {"app_id": "...", "device_id": "...", "distinct_id": "...",
//    "events": [{"event": "name", "time": <unix ms>, "first": false, "properties": {...}}]}
//
// Automatic tracking records "app_install" on a device's first start, "app_start" when
// enabled and "app_end" when the client is shut down. With an empty receiver the client
// is off: nothing is queued or posted.

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/collections.h"

namespace mavo {

enum class AnalyticsMode : uint8_t { Normal, Debug };

/// The events that automatic tracking records; `EnableAutoTrack` takes a mask of them.
enum class AutoTrackEventType : int { AppStart = 1, AppEnd = 2, AppInstall = 32 };

class AnalyticsClient {
public:
    static constexpr int kAppStart = static_cast<int>(AutoTrackEventType::AppStart);
    static constexpr int kAppEnd = static_cast<int>(AutoTrackEventType::AppEnd);
    static constexpr int kAppInstall = static_cast<int>(AutoTrackEventType::AppInstall);

    static AnalyticsClient& Default();

    void Start(std::string appId, std::string serverUrl, AnalyticsMode mode, int timeZoneOffsetMinutes);
    bool IsStarted() const { return started_; }
    void Identify(std::string distinctId);
    void SetDynamicSuperProperties(std::function<Ref<ValueMap>()> provider);
    void EnableAutoTrack(int mask);
    void Track(const std::string& eventName, const Ref<ValueMap>& properties);
    /// An event sent once per device: later calls with the same name do nothing.
    void TrackFirst(const std::string& eventName, const Ref<ValueMap>& properties);
    /// Posts the queued events.
    void Flush();
    /// Records "app_end" (when tracked) and posts what is queued.
    void Shutdown();
    std::string GetDeviceId() const;

    /// Forgets everything (tests).
    void Reset();
    size_t QueuedCount() const { return queue_.size(); }

private:
    void Queue(const std::string& eventName, const Ref<ValueMap>& properties, bool first);

    bool started_ = false;
    std::string appId_, serverUrl_, distinctId_;
    int timeZone_ = 0;
    int autoTrack_ = 0;
    std::function<Ref<ValueMap>()> superProperties_;
    std::vector<Value> queue_;
};

}  // namespace mavo

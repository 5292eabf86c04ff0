#pragma once
// `ThinkDataManager`: the analytics front. It starts the analytics client once per run,
// sends the start-up steps and the scripts' own events, and `TovinThinkDataDynamicProp`
// supplies the properties that go with every event.

#include <string>

#include "platform/engine/component.h"
#include "platform/runtime/collections.h"
#include "services/enum_print_dot_type.h"

namespace mavo {

class ThinkDataManager {
public:
    static void CreateInstrance(const std::string& mainChannel);
    static std::string GetDeviceId();
    /// `data`: a Lua table, a text-keyed map or null.
    static void SendThinkingAnalyticsEvent(const std::string& eventName, const Value& data, bool needFlush);
    static std::string GetDotName(EnumPrintDotType dotType);

    static inline bool isCreate = false;

private:
    static inline Map<int32_t, std::string> _dotNameDic;
};

/// The component on "ThinkDataManager": it shuts the analytics client down with the run.
class ThinkDataHolder final : public Component {
public:
    void OnDestroy() override;
};

class TovinThinkDataDynamicProp final : public Object {
public:
    /// The properties for the next event; the same table every time.
    Ref<ValueMap> GetDynamicSuperProperties();
    Ref<ValueMap> properties = Make<ValueMap>();
};

}  // namespace mavo

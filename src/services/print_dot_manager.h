#pragma once
// `PrintDotManager`: the start-up funnel reporter. On a device's first run each step is
// reported at most once per run, as a form post to the SDK server and as an analytics
// event; the daily-active statistics report goes out on every run.

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/runtime/collections.h"
#include "services/enum_print_dot_type.h"

namespace mavo {

class PrintDotManager final : public Object {
public:
    static PrintDotManager& ins();
    /// Forgets the reporter of this run (tests).
    static void ResetInstance();

    void PrintDot(EnumPrintDotType dotType);
    void PrintKestuDot(KestuActionID actionID, KestuActionStep actionStep);
    void PrintZARKDot(EnumPrintDotType dotType);
    void PrintShuShuDot(EnumPrintDotType dotType);
    /// True for the distribution channels that switch the analytics service on (the
    /// setting "analytics.channels").
    static bool IsOpenShuShuChannel(const std::string& mainChannel);

    bool m_needDot = false;
    bool m_needZARKDot = false;
    bool m_needShuShuDot = false;
    std::unordered_map<int32_t, bool> m_dotHistory;

    PrintDotManager();
};

/// The SDK-server form post of one start-up step.
class PrintDotZARK {
public:
    static void PrintDot(EnumPrintDotType dotType);
    static Ref<ValueMap> GetReportData(const std::string* extras_params);
    static int64_t ConvertUnixTimeStamp();
};

/// The MD5-signed form post to the statistics service.
class PrintDotKestu {
public:
    static void PrintDot(KestuActionID actionID, KestuActionStep actionStep);
    static void AddPOSTValue(const std::string& key, const std::string& val);
    /// The signature of the fields recorded so far.
    static std::string MakeUrlParam();
    static int64_t ConvertUnixTimeStamp();

    /// The service's signing key and the report address ("/stat/gameAction" on the statistics
    /// service): settings, empty by default, which turns the report off.
    static std::string kestuSecretKey();
    static std::string kestuUrl();

    static inline Map<std::string, std::string> formDic;
    static inline std::vector<std::string> formList;
};

/// Checks that a report can be sent at all: a bridge control, a bridge, SDK login on.
/// Logs what is missing. Shared by both form posts.
bool CanPostReport();

}  // namespace mavo

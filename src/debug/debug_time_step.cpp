/*
 * Keeps one process-wide list of timing steps, each stamped with the real time since start-up.
 * `AddStep` works out a step's duration from the entry before it, and the report reads the list
 * from front to back, so `ClearAll` is what starts a new measurement.
 */
#include "debug/debug_time_step.h"

#include <fmt/format.h>

#include "debug/host_stack.h"
#include "platform/engine/time.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"
#include "platform/runtime/value.h"

namespace mavo {

std::vector<DebugTimeStepData>& DebugTimeStep::debugList() {
    static std::vector<DebugTimeStepData> list;
    return list;
}

void DebugTimeStep::ClearAll() {
    debugList().clear();
}

void DebugTimeStep::AddStep(std::string_view stepName) {
    auto& list = debugList();
    DebugTimeStepData data;
    data.step = static_cast<int>(list.size());
    // An unnamed step takes its index as its name, so the third one is called "2".
    data.stepName = stepName.empty() ? std::to_string(data.step) : std::string(stepName);
    data.time = Time::realtimeSinceStartup();
    // The first step has no predecessor and keeps 0. Steps at 2.0 s and 2.5 s give the second 0.5,
    // reported as 500.00ms.
    if (data.step > 0) data.useTime = data.time - list.back().time;
    list.push_back(std::move(data));
}

void DebugTimeStep::AddStepWithStack(std::string_view stepName) {
    AddStep(stepName);
    // `AddStep` has just pushed, so the last entry is this call's own step.
    debugList().back().stack = HostStack("mavo::DebugTimeStep::AddStepWithStack");
}

std::string DebugTimeStep::GetDebugToString() {
    const auto& list = debugList();
    std::string report =
        text::Format("DebugTimeStep totleTime: {0}", FormatNumber(list.back().time - list.front().time)) +
        "\n";
    for (const auto& step : list) {
        report += text::Format("step: {0}, useTime: {1:F2}ms, stepTime: {2}", step.stepName,
                               step.useTime * 1000.0f, FormatNumber(step.time)) +
                  "\n";
    }
    report += "End step : " + FormatNumber(list.back().time) + "\n";
    return report;
}

void DebugTimeStep::DebugToString(int logType) {
    // A single step spans no time, and an empty list has no ends for the report to read.
    if (debugList().size() < 2) return;
    switch (logType) {
        case 0:
            Log::Error(GetDebugToString());
            break;
        case 2:
            Log::Warning(GetDebugToString());
            break;
        case 3:
            Log::Info(GetDebugToString());
            break;
        default:
            break;  // assertions and exceptions write nothing
    }
}

}  // namespace mavo

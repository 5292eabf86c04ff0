#pragma once
// `DebugTimeStep`: named timing steps that scene loading records, printed as one report.

#include <string>
#include <string_view>
#include <vector>

namespace mavo {

struct DebugTimeStepData {
    int step = 0;
    float time = 0;      // real seconds since start-up when added
    float useTime = 0;   // seconds since the previous step
    std::string stepName;
    std::string stack;
};

class DebugTimeStep {
public:
    static std::vector<DebugTimeStepData>& debugList();

    static void ClearAll();
    static void AddStep(std::string_view stepName);
    /// As `AddStep`, with the caller's stack, one "file::function [line]" a line.
    static void AddStepWithStack(std::string_view stepName);
    /// The report; needs at least one step.
    static std::string GetDebugToString();
    /// Writes the report at a log type (0 error, 2 warning, 3 information; others write
    /// nothing) when there are two steps or more.
    static void DebugToString(int logType);
};

}  // namespace mavo

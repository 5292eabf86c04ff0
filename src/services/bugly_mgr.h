#pragma once
// `BuglyMgr`: the hooks of an outside crash-report service; none of them reports anything here.

#include <string>

namespace mavo {

class BuglyMgr {
public:
    static void Init() {}
    static void TestReportException() {}
    static void TestReport() {}
    static void TestPrintReport() {}
    static void ReportSocketError(const std::string&) {}
};

}  // namespace mavo

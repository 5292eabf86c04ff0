#pragma once
// Start-up that cannot go on: one line names what is missing and the run ends with exit
// code 1 at the end of the frame.

#include <string>

namespace mavo {

class StartUpFailure {
public:
    /// Logs `why` as an error and asks the application to quit with 1 (the first reason wins).
    static void Stop(const std::string& why);
    /// The reason given, or empty while start-up goes on.
    static const std::string& Reason();
    static void Reset();
};

}  // namespace mavo

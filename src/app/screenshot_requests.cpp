/*
 * Holds requested paths in one static list, which `Request` appends to and `Take` empties.
 */
#include "app/screenshot_requests.h"

#include <stdexcept>
#include <utility>

namespace mavo::app {

namespace {
std::vector<std::string>& Pending() {
    static std::vector<std::string> paths;
    return paths;
}
}  // namespace

void ScreenshotRequests::Request(std::string path) {
    if (path.empty()) throw std::invalid_argument("a screenshot needs a file name");
    Pending().push_back(std::move(path));
}

// The exchange leaves an empty list behind, so no request is handed out twice.
std::vector<std::string> ScreenshotRequests::Take() { return std::exchange(Pending(), {}); }

}  // namespace mavo::app

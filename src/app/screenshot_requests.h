#pragma once
// Screenshots the scripts ask for. Each is saved once the frame that asked for it is drawn and
// before it is shown, so the picture holds what the player sees of that frame.

#include <string>
#include <vector>

namespace mavo::app {

class ScreenshotRequests {
public:
    /// Asks for the frame being made now to be saved as a PNG file at `path`.
    static void Request(std::string path);
    /// The paths asked for since the last call, in the order they were asked for.
    static std::vector<std::string> Take();
};

}  // namespace mavo::app

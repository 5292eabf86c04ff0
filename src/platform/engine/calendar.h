#pragma once
// The local date and time of day, for what the game shows and logs with a time stamp.

#include <ctime>

namespace mavo {

/// Now, on the local calendar. Under a fixed frame step it is the run's own clock counted from
/// a fixed midnight, so that a run draws and logs the same whenever it is played.
std::tm LocalNow();

}  // namespace mavo

/*
 * Reads whole numbers out of event bodies and ties the bus interface to the manager's dispatcher.
 */
#include "story/story_event_const.h"

#include <charconv>
#include <string>

#include "story/story_bus.h"
#include "story/story_module_logic.h"

namespace mavo {

std::optional<int32_t> StoryBodyInt(const Value& body) {
    if (body.IsNull()) return std::nullopt;
    const std::string text = body.ToString();
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must parse and fit: "12" gives 12, "12a" and "3000000000" give nothing.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

UEventDispatcher& StoryBus::Dispatcher() { return StoryModuleLogic::stroyEventDispatcher(); }

}  // namespace mavo

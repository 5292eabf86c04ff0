/*
 * Forwards messages to the engine log while the switch is on, adding the context object's
 * description in brackets.
 */
#include "debug/game_debug.h"

#include <string>

#include "platform/runtime/log.h"
#include "platform/runtime/object.h"

namespace mavo {
namespace {

// The context object is named after the message, as the engine log shows it.
std::string WithContext(std::string_view message, const Object* context) {
    std::string line(message);
    if (context) line += " (" + context->Describe() + ")";
    return line;
}

}  // namespace

void GameDebug::Log(std::string_view message, const Object* context) {
    // The switch is tested before WithContext, so a dropped call builds no string. Log is
    // qualified because the bare name here means this class's own method.
    if (isEnabled) mavo::Log::Info(WithContext(message, context));
}
void GameDebug::LogWarning(std::string_view message, const Object* context) {
    if (isEnabled) mavo::Log::Warning(WithContext(message, context));
}
void GameDebug::LogError(std::string_view message, const Object* context) {
    if (isEnabled) mavo::Log::Error(WithContext(message, context));
}
void GameDebug::LogException(const std::exception& exception, const Object* context) {
    // Only the text of what() is passed on, not the exception's type.
    if (isEnabled) mavo::Log::Exception(WithContext(exception.what(), context));
}

}  // namespace mavo

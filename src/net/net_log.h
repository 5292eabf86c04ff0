#pragma once
// The dump of a message written into the connection's logs (switched by `LogEnableVars`).
// It never shows a field named like a password: its text is masked, whatever the message.

#include <string>

#include "platform/runtime/value.h"

namespace mavo {

/// A multi-line dump of a message for the logs: fields as "name : value" lines indented by
/// depth, list elements as "[index] : value", scalars followed by ",", null as "Null".
std::string DumpMessage(const Value& message);

}  // namespace mavo

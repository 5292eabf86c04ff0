#pragma once
// The switches of the connection's logs and the dump of a message written into them.
//
// The switches are the scripts' to set; both start off. The dump never shows a field named
// like a password: its text is masked, whatever the message.

#include <string>

#include "platform/runtime/value.h"

namespace mavo {

struct NetLogSwitches {
    /// Sent and received frames are logged.
    static inline bool enableNetLog = false;
    /// With `enableNetLog`, received ids that nobody registered are logged as errors.
    static inline bool enableErrorNetLog = false;
};

/// A multi-line dump of a message for the logs: fields as "name : value" lines indented by
/// depth, list elements as "[index] : value", scalars followed by ",", null as "Null".
std::string DumpMessage(const Value& message);

}  // namespace mavo

#pragma once
// JSON read into `Value` trees (objects become `Map`s that keep their order, arrays `List`s)
// and written back.

#include <string>
#include <string_view>

#include "platform/runtime/value.h"

namespace mavo::json {

/// Parses a document; throws `ArgumentError` naming the position when it is malformed.
Value Parse(std::string_view text);
/// Writes a value: maps as objects, lists as arrays, value records as their text.
std::string Write(const Value& value, bool pretty = false);

}  // namespace mavo::json

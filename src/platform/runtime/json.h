#pragma once
// JSON read into `Value` trees (objects become `Map`s that keep their order, arrays `List`s)
// and written back.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/runtime/value.h"

namespace mavo::json {

/// The most levels of lists and objects that any JSON read or written here may nest. A tree
/// this deep is not data, and walking one recurses once a level.
inline constexpr size_t kMaxDepth = 512;

/// Parses a document; throws `ArgumentError` naming the position when it is malformed or
/// nested deeper than `kMaxDepth`.
Value Parse(std::string_view text);
/// Only the depth check, for JSON that another library goes on to read: throws
/// `ArgumentError` when `text` nests deeper than `kMaxDepth`; malformed text is left to the
/// reader that follows.
void CheckDepth(std::string_view text);

/// Writes a value: maps as objects, lists as arrays, value records as their text.
std::string Write(const Value& value, bool pretty = false);

}  // namespace mavo::json

#pragma once
// How every content reader parses its JSON: through the depth-checked parse, whose failure
// becomes a `ContentError` that names the file.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/content/asset.h"
#include "platform/runtime/json_document.h"

namespace mavo {

/// The document of `file`; a `ContentError` ("<file>: not valid JSON: ...", "<file>: JSON
/// nested deeper than 512 levels") when it is malformed or too deep.
json::Document ReadContentJson(std::string_view text, const std::string& file);
json::Document ReadContentJson(std::span<const uint8_t> bytes, const std::string& file);

}  // namespace mavo

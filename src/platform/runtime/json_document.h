#pragma once
// JSON from outside (a bundle's asset, a model's JSON chunk, a record from a server or a
// script) read as a library document. Every such reader parses here, so that a document
// nested deeper than `json::kMaxDepth` is refused before anything walks it: copying,
// comparing or printing a document recurses once a level, and a few hundred thousand
// levels fit in a file of a few hundred bytes.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/runtime/json.h"

namespace mavo::json {

using Document = nlohmann::json;

/// A document that does not parse; `offset` is the byte at which reading stopped.
class SyntaxError : public ArgumentError {
public:
    SyntaxError(const std::string& what, size_t offset) : ArgumentError(what), offset(offset) {}
    size_t offset;
};

/// Parses a whole document; throws `ArgumentError` ("not valid JSON: line L, position P: ...",
/// "JSON nested deeper than 512 levels") when it is malformed or too deep.
Document ParseDocument(std::string_view text);
Document ParseDocument(std::span<const uint8_t> bytes);

/// A value as an error message shows it: short scalars whole, anything else by kind and size.
std::string Brief(const Document& value);

}  // namespace mavo::json

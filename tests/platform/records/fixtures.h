#pragma once
// The test schemas (compiled from this folder's .proto files) and byte utilities.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/records/record.h"

namespace mavo::test {

std::span<const std::uint8_t> FixtureDescriptorSet();

/// The fixture schemas, loaded once.
RecordSchemas& Fixtures();

/// Bytes written as hex pairs ("08 96 01"), spaces ignored.
std::string Hex(std::string_view pairs);
/// Bytes as hex pairs separated by spaces, for failure messages.
std::string ToHex(std::string_view bytes);

}  // namespace mavo::test

namespace mavo::test {

/// A `sample.Everything` with every field away from its construction value.
Ref<Record> FilledEverything();

}  // namespace mavo::test

#pragma once
// The bundle file: a fixed 32-byte header, then a zip of the bundle's assets.
//
//   offset  size  field
//        0     8  magic "MAVOBNDL"
//        8     4  format version, little-endian (1)
//       12     4  flags, little-endian (none defined: 0)
//       16    16  zero
//
// The header is the same for every bundle, which is what lets the scramble below throw the
// file's first 32 bytes away: a scrambled file starts with a 14-byte marker and nine pairs
// (position, byte) that record the bytes it displaced; unscrambling puts those bytes back
// and restores the header. Files shorter than 2048 bytes are never scrambled.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "platform/content/zip_reader.h"
#include "platform/runtime/files.h"

namespace mavo::bundle_format {

constexpr size_t kHeaderSize = 32;
constexpr size_t kMarkerSize = 14;
constexpr size_t kScrambleMinimum = 2048;
constexpr uint32_t kVersion = 1;

/// The 32 bytes every bundle starts with.
const std::array<uint8_t, kHeaderSize>& Header();
/// The 14 bytes a scrambled bundle starts with.
const std::array<uint8_t, kMarkerSize>& Marker();

bool HasHeader(std::span<const uint8_t> bytes);
bool HasMarker(std::span<const uint8_t> bytes);

/// Header followed by the archive.
Bytes Compose(std::span<const uint8_t> archive);

/// Scrambles a composed bundle in place; `random` gives uniform values in [0, 1).
void Scramble(std::span<uint8_t> bytes, const std::function<double()>& random);
/// Undoes `Scramble` in place. The marker is not checked: callers that may hold either
/// form test `HasMarker` first.
void Unscramble(std::span<uint8_t> bytes);

/// Checks the header (undoing a scramble first) and reads the directory of the archive after
/// it, which keeps the bytes. Pure work on plain data, safe on a worker thread. Throws
/// `ContentError` naming `what`.
std::unique_ptr<ZipReader> OpenBundle(Bytes bytes, std::string_view what);

}  // namespace mavo::bundle_format

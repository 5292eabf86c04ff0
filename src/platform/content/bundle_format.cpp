/*
 * Wraps a zip in the fixed bundle header, and hides or restores that header together with a few
 * displaced bytes. `Scramble` and `Unscramble` must agree on `Target` and on the layout of the
 * pairs. `OpenBundle` undoes a scramble if it sees the marker, checks the header and hands the
 * bytes to the zip reader.
 */
#include "platform/content/bundle_format.h"

#include <unordered_set>

#include "platform/content/asset.h"

namespace mavo::bundle_format {

namespace {
constexpr size_t kPairs = (kHeaderSize - kMarkerSize) / 2;
// The first five pairs displace bytes just after the header, the other four bytes near the end.
constexpr size_t kFrontPairs = 5;

// In a file of 2048 bytes, k = 10 means offset 42 for a front pair and 2037 for a back one. With k
// at most 255 the front ends at 287 and the back starts at 1792, so at the minimum size the two
// ranges cannot meet.
size_t Target(std::span<const uint8_t> bytes, size_t pair, uint8_t k) {
    return pair < kFrontPairs ? kHeaderSize + k : bytes.size() - 1 - k;
}

uint8_t Draw(const std::function<double()>& random) {
    double r = random();
    if (r < 0) r = 0;
    // The fraction is cut off: 0.5 gives 127.
    return static_cast<uint8_t>(std::min(255.0, r * 255));
}
}  // namespace

const std::array<uint8_t, kHeaderSize>& Header() {
    static const std::array<uint8_t, kHeaderSize> header = {
        'M', 'A', 'V', 'O', 'B', 'N', 'D', 'L', kVersion, 0, 0, 0, 0, 0, 0, 0,
    };
    return header;
}

const std::array<uint8_t, kMarkerSize>& Marker() {
    static const std::array<uint8_t, kMarkerSize> marker = {'m', 'a', 'v', 'o', '-', 's', 'c', 'r', 'a', 'm', 'b', 'l', 'e', 1};
    return marker;
}

bool HasHeader(std::span<const uint8_t> bytes) {
    return bytes.size() >= kHeaderSize && std::memcmp(bytes.data(), Header().data(), 8) == 0;
}

bool HasMarker(std::span<const uint8_t> bytes) {
    return bytes.size() >= kScrambleMinimum && std::memcmp(bytes.data(), Marker().data(), kMarkerSize) == 0;
}

Bytes Compose(std::span<const uint8_t> archive) {
    Bytes out(Header().begin(), Header().end());
    out.insert(out.end(), archive.begin(), archive.end());
    return out;
}

void Scramble(std::span<uint8_t> bytes, const std::function<double()>& random) {
    if (bytes.size() < kScrambleMinimum) return;
    std::unordered_set<uint8_t> used;
    std::array<uint8_t, kPairs * 2> pairs{};
    for (size_t pair = 0; pair < kPairs; ++pair) {
        uint8_t k = Draw(random);
        while (!used.insert(k).second) k = Draw(random);
        size_t target = Target(bytes, pair, k);
        pairs[pair * 2] = k;
        pairs[pair * 2 + 1] = bytes[target];
        bytes[target] = Draw(random);
    }
    // Overwrites exactly the 32 header bytes; targets start at offset 32, so no displaced byte is
    // lost.
    std::memcpy(bytes.data(), Marker().data(), kMarkerSize);
    std::memcpy(bytes.data() + kMarkerSize, pairs.data(), pairs.size());
}

void Unscramble(std::span<uint8_t> bytes) {
    if (bytes.size() < kScrambleMinimum) return;
    for (size_t pair = 0; pair < kPairs; ++pair) {
        uint8_t k = bytes[kMarkerSize + pair * 2];
        bytes[Target(bytes, pair, k)] = bytes[kMarkerSize + pair * 2 + 1];
    }
    std::memcpy(bytes.data(), Header().data(), kHeaderSize);
}

std::unique_ptr<ZipReader> OpenBundle(Bytes bytes, std::string_view what) {
    if (HasMarker(bytes)) Unscramble(bytes);
    if (!HasHeader(bytes)) throw ContentError(std::string(what) + ": not a bundle (no bundle header)");
    uint32_t version = bytes[8] | bytes[9] << 8 | bytes[10] << 16 | static_cast<uint32_t>(bytes[11]) << 24;
    if (version != kVersion) {
        throw ContentError(std::string(what) + ": bundle format " + std::to_string(version) + " is not supported");
    }
    // The header stays in the buffer, so the archive is said to start at offset 32.
    return ZipReader::Open(std::move(bytes), kHeaderSize, what);
}

}  // namespace mavo::bundle_format

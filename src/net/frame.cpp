/*
 * Builds and parses the fixed header in front of a message body. `Write` puts only the header on
 * the stream, so the body has to be written separately after it; `Read` assumes little-endian
 * numbers and returns them unverified.
 */
#include "net/frame.h"

#include <limits>

#include <fmt/format.h>

namespace mavo {

namespace {
template <class T>
void PutLittle(uint8_t* to, T value) {
    // Lowest byte first, whatever the platform's order: 300 as a u32 becomes 2C 01 00 00.
    for (size_t i = 0; i < sizeof(T); ++i) to[i] = static_cast<uint8_t>(value >> (8 * i));
}
template <class T>
T GetLittle(const uint8_t* from) {
    T value = 0;
    // The cast comes before the shift so that, for a 32-bit `T`, a top byte of 0x80 or more is not
    // shifted into an int's sign bit.
    for (size_t i = 0; i < sizeof(T); ++i) value = static_cast<T>(value | static_cast<T>(from[i]) << (8 * i));
    return value;
}
}  // namespace

void FrameHeader::Write(ByteUtil::ByteStream& stream, uint16_t id, size_t bodyLength, bool littleEndian) {
    // Subtracting from the limit avoids a sum that could wrap: 4,294,967,285 body bytes still fit,
    // one more throws.
    if (bodyLength > std::numeric_limits<uint32_t>::max() - kSize) {
        throw ArgumentError(
            fmt::format("a frame body of {} bytes does not fit the header's length", bodyLength));
    }
    auto length = static_cast<uint32_t>(bodyLength + kSize);
    if (littleEndian) {
        uint8_t header[kSize];
        PutLittle(header, id);
        PutLittle(header + 2, length);
        PutLittle(header + 6, kConstant);
        stream.WriteBytes(header, 0, kSize);
    } else {
        stream.WriteUShort(id);
        stream.WriteInt(static_cast<int32_t>(length));
        stream.WriteInt(static_cast<int32_t>(kConstant));
    }
}

std::optional<FrameHeader> FrameHeader::Read(std::span<const uint8_t> message) {
    if (message.size() < kSize) return std::nullopt;
    FrameHeader header;
    header.id = GetLittle<uint16_t>(message.data());
    header.length = GetLittle<uint32_t>(message.data() + 2);
    header.constant = GetLittle<uint32_t>(message.data() + 6);
    return header;
}

}  // namespace mavo

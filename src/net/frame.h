#pragma once
// The frame that carries one message to and from the game server: one WebSocket binary
// message holding a 10-byte header and the body.
//
//   offset 0  u16  message id
//   offset 2  u32  frame length, body + 10
//   offset 6  u32  the constant 188
//   offset 10      the body, to the end of the WebSocket message
//
// All header numbers are little-endian. A receiver reads the id and takes the body from
// the WebSocket message's own length; the length and the constant are not checked.

#include <cstdint>
#include <optional>
#include <span>

#include "net/byte_stream.h"

namespace mavo {

struct FrameHeader {
    static constexpr int kSize = 10;
    static constexpr uint32_t kConstant = 188;

    uint16_t id = 0;
    uint32_t length = 0;
    uint32_t constant = 0;

    /// Writes the header of a frame with a body of `bodyLength` bytes. `littleEndian` writes
    /// each number as little-endian bytes; otherwise they go through the stream's own
    /// number writers (big-endian unless its switch is set).
    static void Write(ByteUtil::ByteStream& stream, uint16_t id, size_t bodyLength, bool littleEndian);

    /// The header at the front of a received message, or nothing when it is shorter than a
    /// header.
    static std::optional<FrameHeader> Read(std::span<const uint8_t> message);
    /// The bytes after the header.
    static std::span<const uint8_t> Body(std::span<const uint8_t> message) { return message.subspan(kSize); }
};

}  // namespace mavo

#pragma once
// `ByteStream`: the binary reader and writer over an in-memory buffer, with its two workers
// `ByteIOReader` and `ByteIOWrite` and the byte-order helpers of `BigerEndianUtil`.
//
// Multi-byte numbers are big-endian unless the stream's `isBigerEndian` switch is set, which
// makes that stream's numbers little-endian (the platform's order). The 16-bit count in
// front of a UTF text is always big-endian. A multi-byte read that meets the end raises
// `StreamError` "Stream is End" and leaves what it consumed consumed; single bytes read
// past the end as 255 and never raise.

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/files.h"
#include "platform/runtime/object.h"

namespace mavo::ByteUtil {

/// An input/output error of a stream or one of its workers.
class StreamError : public std::runtime_error {
public:
    explicit StreamError(const std::string& what) : std::runtime_error(what) {}
};

/// A seekable in-memory stream: growable, or fixed over a given array.
class MemoryStream {
public:
    MemoryStream() = default;
    /// Over a copy of `bytes`: fixed size, position 0, its buffer not exposed.
    explicit MemoryStream(std::span<const uint8_t> bytes);

    /// Up to `count` bytes into `to`; the number read (0 at the end).
    size_t Read(uint8_t* to, size_t count);
    /// The next byte, or -1 at the end.
    int ReadByte();
    /// Writes at the position, growing the stream; a fixed stream refuses to grow.
    void Write(const uint8_t* from, size_t count);
    void WriteByte(uint8_t value) { Write(&value, 1); }

    size_t Length() const { return length_; }
    size_t Position() const { return position_; }
    void SetPosition(size_t position) { position_ = position; }
    /// Cuts or extends (with zeros) to `length`; the position stays unless past the end.
    void SetLength(size_t length);
    /// The internal array, which may be longer than `Length()`; refused for a fixed stream.
    std::span<const uint8_t> GetBuffer() const;
    /// The bytes from 0 to the length, without the exposure check.
    std::span<const uint8_t> Contents() const { return {buffer_.data(), length_}; }
    Bytes ToArray() const {
        return Bytes(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(length_));
    }

private:
    void Reserve(size_t capacity);

    Bytes buffer_;
    size_t length_ = 0;
    size_t position_ = 0;
    bool fixed_ = false;
};

/// Static byte-order helpers: each reverses the order of all the bytes of its value.
struct BigerEndianUtil {
    static int16_t ReadBigEndianToShort(int16_t value);
    static uint16_t ReadBigEndianToUShort(uint16_t value);
    static int32_t ReadBigEndianToInt(int32_t value);
    static uint32_t ReadBigEndianToUInt(uint32_t value);
    static uint32_t ReadBigEndianToUint(uint32_t value) { return ReadBigEndianToUInt(value); }
    static int64_t ReadBigEndianToLong(int64_t value);
    static uint64_t ReadBigEndianToULong(uint64_t value);
    static float ReadBigEndianToFloat(float value);
    static double ReadBigEndianToDouble(double value);
    /// Reverses in place; arrays of 0 or 1 byte stay as they are.
    static void ReverseBytes(std::span<uint8_t> bytes);
    /// The value's bytes in the platform's order.
    static Bytes GetBigEndianBytes(int16_t value);
    static Bytes GetBigEndianBytes(int32_t value);
};

/// Big-endian reads over a stream.
class ByteIOReader {
public:
    explicit ByteIOReader(MemoryStream* stream) : baseStream(stream) {}

    bool ReadBoolean() { return ReadByte() != 0; }
    /// 255 at the end of the stream.
    uint8_t ReadByte();
    /// Copies up to `length` bytes into `bytes` from `offset`; the number copied.
    int ReadBytes(std::span<uint8_t> bytes, int offset, int length);
    int16_t ReadShort() { return static_cast<int16_t>(ReadUShort()); }
    uint16_t ReadUShort() { return static_cast<uint16_t>(ReadBig(2)); }
    int32_t ReadInt() { return static_cast<int32_t>(ReadUInt()); }
    uint32_t ReadUInt() { return static_cast<uint32_t>(ReadBig(4)); }
    int64_t ReadLong() { return static_cast<int64_t>(ReadUlong()); }
    uint64_t ReadUlong() { return ReadBig(8); }
    float ReadFloat();
    double ReadDouble();
    /// A 16-bit big-endian byte count, then that many bytes of UTF-8.
    std::string ReadUTF();
    std::string ReadUTFBytes(int length);
    /// `length` bytes in the encoding `charSet`, as UTF-8.
    std::string ReadMultiByte(int length, std::string_view charSet);

    MemoryStream* baseStream;

private:
    /// Exactly `count` bytes into the scratch buffer, most significant first.
    uint64_t ReadBig(int count);
    void Fill(uint8_t* to, size_t count);
    MemoryStream& Stream() const;

    uint8_t byteBuffer[20] = {};
};

/// Big-endian writes over a stream.
class ByteIOWrite {
public:
    explicit ByteIOWrite(MemoryStream* stream) : baseStream(stream) {}

    void WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }
    void WriteByte(uint8_t value);
    void WriteBytes(std::span<const uint8_t> bytes, int offset, int length);
    void WriteShort(int16_t value) { WriteBig(static_cast<uint16_t>(value), 2); }
    void WriteUShort(uint16_t value) { WriteBig(value, 2); }
    void WriteInt(int32_t value) { WriteBig(static_cast<uint32_t>(value), 4); }
    void WriteUInt(uint32_t value) { WriteBig(value, 4); }
    void WriteLong(int64_t value) { WriteBig(static_cast<uint64_t>(value), 8); }
    void WriteUlong(uint64_t value) { WriteBig(value, 8); }
    void WriteFloat(float value);
    void WriteDouble(double value);
    /// The UTF-8 byte count as 16 bits big-endian, then the bytes; at most 65,535 bytes.
    void WriteUTF(std::string_view value);
    /// The UTF-8 bytes without a count; nothing for an empty text.
    void WriteUTFBytes(std::string_view value);
    void WriteMultiByte(std::string_view value, std::string_view charSet);
    /// The bytes in reverse order; nothing for an empty array.
    void WriteBigEndian(std::span<const uint8_t> bytes);

    MemoryStream* baseStream;

private:
    void WriteBig(uint64_t value, int count);
    void Put(const uint8_t* from, size_t count);
};

class ByteStream final : public Object {
public:
    /// Over a new growable buffer.
    ByteStream();
    /// Over a copy of `buffer`: fixed size, position 0; `GetBuffer` is refused.
    explicit ByteStream(std::span<const uint8_t> buffer);

    bool ReadBoolean() { return Reader().ReadBoolean(); }
    uint8_t ReadByte() { return Reader().ReadByte(); }
    int ReadBytes(std::span<uint8_t> bytes, int offset, int length) {
        return Reader().ReadBytes(bytes, offset, length);
    }
    int16_t ReadShort();
    uint16_t ReadUShort();
    int32_t ReadInt();
    uint32_t ReadUInt();
    int64_t ReadLong();
    uint64_t ReadUlong();
    float ReadFloat();
    double ReadDouble();
    std::string ReadUTF() { return Reader().ReadUTF(); }
    std::string ReadUTFBytes(int length) { return Reader().ReadUTFBytes(length); }
    std::string ReadMultiByte(int length, std::string_view charSet) {
        return Reader().ReadMultiByte(length, charSet);
    }

    void WriteBoolean(bool value) { Writer().WriteBoolean(value); }
    void WriteByte(uint8_t value) { Writer().WriteByte(value); }
    void WriteBytes(std::span<const uint8_t> bytes, int offset, int length) {
        Writer().WriteBytes(bytes, offset, length);
    }
    void WriteShort(int16_t value);
    void WriteUShort(uint16_t value);
    void WriteInt(int32_t value);
    void WriteUInt(uint32_t value);
    void WriteLong(int64_t value);
    void WriteUlong(uint64_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    void WriteUTF(std::string_view value) { Writer().WriteUTF(value); }
    void WriteUTFBytes(std::string_view value) { Writer().WriteUTFBytes(value); }
    void WriteMultiByte(std::string_view value, std::string_view charSet) {
        Writer().WriteMultiByte(value, charSet);
    }

    int bytesAvailable() const;
    int Length() const;
    int Position() const;
    void SetPosition(int position);
    /// Position 0 and length 0.
    void Clear();
    /// Drops the stream and its workers; any later use raises `StreamError`.
    void Dispose();
    std::span<const uint8_t> GetBuffer() const { return Memory().GetBuffer(); }
    Bytes ToArray() const { return Memory().ToArray(); }
    /// Bytes 0 .. length - 1, without a copy.
    std::span<const uint8_t> Contents() const { return Memory().Contents(); }

    std::string Describe() const override { return "ByteStream"; }

    /// When true, multi-byte numbers of this stream are little-endian.
    bool isBigerEndian = false;

    std::unique_ptr<MemoryStream> memoryStream;
    std::unique_ptr<ByteIOReader> ioReader;
    std::unique_ptr<ByteIOWrite> ioWrite;

private:
    MemoryStream& Memory() const;
    ByteIOReader& Reader() const;
    ByteIOWrite& Writer() const;
    /// The value as the switch orders it: unchanged, or with its bytes reversed.
    template <class T>
    T Ordered(T value) const;
};

}  // namespace mavo::ByteUtil

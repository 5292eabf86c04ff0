/*
 * Reads and writes binary data in memory, with numbers big-endian by default and text either as
 * raw UTF-8 or in a named character set. ByteStream owns one MemoryStream and lends it to a
 * ByteIOReader and a ByteIOWrite, so reading and writing move the same position; to read back what
 * was just written, set the position back first. Multi-byte reads go through ReadBig and Fill,
 * writes through WriteBig and Put. A missing, exhausted or fixed-size stream raises StreamError,
 * and bad arguments raise ArgumentError.
 */
#include "net/byte_stream.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace mavo::ByteUtil {

namespace {

// The smallest buffer a growing stream allocates, so that many short writes do not each resize it.
constexpr size_t kMinimumCapacity = 256;
// The largest length that fits the two-byte prefix written by WriteUTF.
constexpr size_t kMaxUtfBytes = 65535;

/// The converter's name for a character set. The names of the Unicode forms without an
/// explicit byte order mean the little-endian form, with no byte-order mark on either side
/// (the converter itself would write a mark and read big-endian).
std::string ConverterName(std::string_view charSet) {
    // Matched without regard to case: "Unicode" becomes "UTF-16LE". A name not in the table, such
    // as "UTF-16BE", is handed on as the caller spelled it.
    static const std::pair<std::string_view, std::string_view> kUnicodeForms[] = {
        {"unicode", "UTF-16LE"}, {"utf-16", "UTF-16LE"},    {"ucs-2", "UTF-16LE"},     {"iso-10646-ucs-2", "UTF-16LE"},
        {"unicodefffe", "UTF-16BE"}, {"utf-32", "UTF-32LE"},
    };
    std::string lower(charSet);
    // std::tolower is undefined for negative values, so a char above 0x7F has to pass through
    // unsigned char first.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [name, form] : kUnicodeForms) {
        if (lower == name) return std::string(form);
    }
    return std::string(charSet);
}

/// The length of the UTF-8 character at the front of `bytes` (1 for a byte that begins none).
size_t Utf8CharLength(const char* bytes, size_t left) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    // The lead byte announces the length, and the loop below counts just the continuation bytes
    // that are really there. For E2 82 41 it announces 3 but stops at 41 and returns 2, so a
    // broken character does not swallow the letter after it.
    size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
    size_t n = 1;
    while (n < length && n < left && (static_cast<unsigned char>(bytes[n]) & 0xC0) == 0x80) ++n;
    return n;
}

/// Converts UTF-8 text into a named character set or bytes of one into UTF-8 (`toUtf8`).
/// What does not convert is replaced, as text decoders do, rather than failing the read: a
/// byte that is no text in the source set, or a character cut off at the end, reads as U+FFFD;
/// a letter the target set has no place for is written as "?".
std::string Convert(std::string_view text, std::string_view charSet, bool toUtf8) {
    // An empty name would give the converter the machine's own locale.
    const std::string named = ConverterName(charSet);
    iconv_t cd = named.empty() ? reinterpret_cast<iconv_t>(-1)
                 : toUtf8      ? iconv_open("UTF-8", named.c_str())
                               : iconv_open(named.c_str(), "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw ArgumentError(fmt::format("unknown character set \"{}\"", charSet));
    // Four output bytes per input byte plus some slack makes growth rare: 10 bytes of text start
    // with room for 56. The slack also keeps the buffer non-empty, which the doubling below relies
    // on.
    std::string out(text.size() * 4 + 16, '\0');
    // iconv takes a non-const pointer to its input pointer but does not modify the text.
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    size_t written = 0;
    // Runs `step` over the room left in `out`, growing it while the converter asks for more.
    auto convert = [&](auto&& step) {
        for (;;) {
            if (out.size() - written < 16) out.resize(out.size() * 2);
            char* put = out.data() + written;
            size_t outLeft = out.size() - written;
            size_t result = step(put, outLeft);
            written = out.size() - outLeft;
            // Running out of room is the one error handled here. The converter has already
            // advanced past what it wrote, so the next round continues from there. Success and
            // other errors go back to the caller, who may read errno when the result is -1.
            if (result != static_cast<size_t>(-1) || errno != E2BIG) return result;
            out.resize(out.size() * 2);
        }
    };
    // Every failed round skips at least one byte, so the loop ends even on input that is entirely
    // unreadable.
    while (inLeft > 0) {
        if (convert([&](char*& put, size_t& outLeft) { return iconv(cd, &in, &inLeft, &put, &outLeft); }) !=
            static_cast<size_t>(-1))
            break;
        // The converter stopped at bytes that do not convert (EILSEQ) or at a character cut
        // off at the end (EINVAL): step over them and put the replacement in their place.
        size_t skip = errno == EINVAL ? inLeft : toUtf8 ? 1 : Utf8CharLength(in, inLeft);
        in += skip;
        // When decoding, a bad byte costs one byte, so 41 FF 42 read as UTF-8 gives A, U+FFFD, B.
        // When encoding, the whole UTF-8 character is skipped, so a two-byte letter becomes one
        // "?" and not two.
        inLeft -= skip;
        if (toUtf8) {
            constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
            // One doubling is enough, as the buffer is never shorter than 16 bytes and the mark
            // takes three.
            if (out.size() - written < kReplacement.size()) out.resize(out.size() * 2);
            out.replace(written, kReplacement.size(), kReplacement);
            written += kReplacement.size();
        } else {
            // The question mark goes through the converter too, because its form depends on the
            // target: in UTF-16LE it is the two bytes 3F 00.
            char question = '?';
            char* from = &question;
            size_t fromLeft = 1;
            convert([&](char*& put, size_t& outLeft) { return iconv(cd, &from, &fromLeft, &put, &outLeft); });
        }
    }
    // A stateful target ends in its initial shift state.
    convert([&](char*& put, size_t& outLeft) { return iconv(cd, nullptr, nullptr, &put, &outLeft); });
    iconv_close(cd);
    // Cuts off the unused zero bytes so that the string holds just the converted text.
    out.resize(written);
    return out;
}

// Swaps the bytes of the value's representation, so 0x0102 becomes 0x0201. Going through an array
// lets it work on float and double as well as integers.
template <class T>
T Reversed(T value) {
    auto bytes = std::bit_cast<std::array<uint8_t, sizeof(T)>>(value);
    std::reverse(bytes.begin(), bytes.end());
    return std::bit_cast<T>(bytes);
}

}  // namespace

// ---- MemoryStream ---------------------------------------------------------------------------

MemoryStream::MemoryStream(std::span<const uint8_t> bytes)
    : buffer_(bytes.begin(), bytes.end()), length_(bytes.size()), fixed_(true) {}

// May return fewer bytes than asked for, and 0 at or past the end; it does not throw. The first
// check also keeps the subtraction from wrapping when the position lies beyond the length.
size_t MemoryStream::Read(uint8_t* to, size_t count) {
    if (position_ >= length_) return 0;
    size_t n = std::min(count, length_ - position_);
    std::memcpy(to, buffer_.data() + position_, n);
    position_ += n;
    return n;
}

// Returns an int so that -1 for the end differs from the byte values 0 to 255. The position stays
// put at the end.
int MemoryStream::ReadByte() {
    if (position_ >= length_) return -1;
    return buffer_[position_++];
}

// The size of buffer_ is the capacity, while length_ marks how much of it is content. Growth takes
// the largest of the need, twice the old size and the minimum: a first write of 10 bytes allocates
// 256, and passing 256 by one byte allocates 512. A stream made over an array refuses to grow.
void MemoryStream::Reserve(size_t capacity) {
    if (capacity <= buffer_.size()) return;
    if (fixed_) throw StreamError("Memory stream is not expandable");
    buffer_.resize(std::max({capacity, buffer_.size() * 2, kMinimumCapacity}));
}

// Works out the end and reserves room before touching anything, so a refused write leaves the
// stream as it was. With length 4 and position 10, writing 2 bytes zeroes bytes 4 to 9 and makes
// the length 12. The gap must be cleared because a shortened stream still has its old bytes there.
// An empty write does not extend the stream, even from past the end.
void MemoryStream::Write(const uint8_t* from, size_t count) {
    if (count == 0) return;
    size_t end = position_ + count;
    Reserve(end);
    // Writing past the end leaves zeros in the gap.
    if (position_ > length_)
        std::fill(buffer_.begin() + static_cast<std::ptrdiff_t>(length_),
                  buffer_.begin() + static_cast<std::ptrdiff_t>(position_), 0);
    std::memcpy(buffer_.data() + position_, from, count);
    position_ = end;
    length_ = std::max(length_, end);
}

// Shortening keeps the capacity and pulls the position back to the new end; lengthening exposes
// zeros and not leftovers from earlier content.
void MemoryStream::SetLength(size_t length) {
    Reserve(length);
    if (length > length_)
        std::fill(buffer_.begin() + static_cast<std::ptrdiff_t>(length_),
                  buffer_.begin() + static_cast<std::ptrdiff_t>(length), 0);
    length_ = length;
    position_ = std::min(position_, length_);
}

// The span covers the whole capacity, not just the content: after 10 bytes have been written it is
// 256 long, so callers need Length as well. A later write that grows the buffer invalidates it.
std::span<const uint8_t> MemoryStream::GetBuffer() const {
    if (fixed_) throw StreamError("the buffer of a stream made over an array is not exposed");
    return buffer_;
}

// ---- BigerEndianUtil ------------------------------------------------------------------------

int16_t BigerEndianUtil::ReadBigEndianToShort(int16_t value) {
    return Reversed(value);
}
// Applying the swap twice gives back the first value, as with the other widths.
uint16_t BigerEndianUtil::ReadBigEndianToUShort(uint16_t value) {
    return Reversed(value);
}
int32_t BigerEndianUtil::ReadBigEndianToInt(int32_t value) {
    return Reversed(value);
}
uint32_t BigerEndianUtil::ReadBigEndianToUInt(uint32_t value) {
    return Reversed(value);
}
int64_t BigerEndianUtil::ReadBigEndianToLong(int64_t value) {
    return Reversed(value);
}
uint64_t BigerEndianUtil::ReadBigEndianToULong(uint64_t value) {
    return Reversed(value);
}
// Reorders the bytes of the float's bit pattern; it is not a numeric conversion.
float BigerEndianUtil::ReadBigEndianToFloat(float value) {
    return Reversed(value);
}
double BigerEndianUtil::ReadBigEndianToDouble(double value) {
    return Reversed(value);
}

// Reverses in place, so the caller's own array changes. An empty span is left alone.
void BigerEndianUtil::ReverseBytes(std::span<uint8_t> bytes) {
    std::reverse(bytes.begin(), bytes.end());
}

Bytes BigerEndianUtil::GetBigEndianBytes(int16_t value) {
    auto bytes = std::bit_cast<std::array<uint8_t, 2>>(value);
    return Bytes(bytes.begin(), bytes.end());
}

Bytes BigerEndianUtil::GetBigEndianBytes(int32_t value) {
    auto bytes = std::bit_cast<std::array<uint8_t, 4>>(value);
    return Bytes(bytes.begin(), bytes.end());
}

// ---- ByteIOReader ---------------------------------------------------------------------------

MemoryStream& ByteIOReader::Stream() const {
    if (!baseStream) throw StreamError("Stream is invalid");
    return *baseStream;
}

// At the end this gives 0xFF, the same as a real 0xFF byte, and does not throw as the multi-byte
// reads do.
uint8_t ByteIOReader::ReadByte() {
    // The end reads as -1 cut to a byte.
    return static_cast<uint8_t>(Stream().ReadByte());
}

// Offset and length are added as size_t, so two large ints cannot overflow. The result is the
// number of bytes really read, which may be less than length.
int ByteIOReader::ReadBytes(std::span<uint8_t> bytes, int offset, int length) {
    if (offset < 0 || length < 0 ||
        static_cast<size_t>(offset) + static_cast<size_t>(length) > bytes.size()) {
        throw ArgumentError(fmt::format("ReadBytes: offset {} and length {} do not fit an array of {}",
                                        offset, length, bytes.size()));
    }
    return static_cast<int>(Stream().Read(bytes.data() + offset, static_cast<size_t>(length)));
}

// Reads exactly count bytes or throws. What was left has been consumed by then: asking for 4 with
// 2 remaining moves the position to the end before the exception.
void ByteIOReader::Fill(uint8_t* to, size_t count) {
    MemoryStream& stream = Stream();
    size_t got = 0;
    while (got < count) {
        size_t n = stream.Read(to + got, count - got);
        if (n == 0) throw StreamError("Stream is End");
        got += n;
    }
}

// Builds the number from the most significant byte down, so 01 02 gives 0x0102 on every machine.
// count may be at most 8, the width of the result.
uint64_t ByteIOReader::ReadBig(int count) {
    Fill(byteBuffer, static_cast<size_t>(count));
    uint64_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | byteBuffer[i];
    return value;
}

float ByteIOReader::ReadFloat() {
    return std::bit_cast<float>(static_cast<uint32_t>(ReadBig(4)));
}
double ByteIOReader::ReadDouble() {
    return std::bit_cast<double>(ReadBig(8));
}

// Reads a two-byte big-endian length and then that many bytes: 00 02 68 69 gives "hi". The length
// counts bytes, not characters.
std::string ByteIOReader::ReadUTF() {
    return ReadUTFBytes(static_cast<int>(ReadBig(2)));
}

std::string ByteIOReader::ReadUTFBytes(int length) {
    if (length < 0) throw ArgumentError("ReadUTFBytes: a negative length");
    // A length past the end fails before a buffer of that size is made.
    MemoryStream& stream = Stream();
    // Taking the smaller of position and length makes the remainder 0, instead of a huge wrapped
    // number, when the position is past the end. A length of 0 passes and gives an empty string.
    if (static_cast<size_t>(length) > stream.Length() - std::min(stream.Position(), stream.Length())) {
        throw StreamError("Stream is End");
    }
    std::string text(static_cast<size_t>(length), '\0');
    if (length > 0) Fill(reinterpret_cast<uint8_t*>(text.data()), text.size());
    return text;
}

// length counts bytes in the source character set, so it can differ from the size of the UTF-8
// text returned.
std::string ByteIOReader::ReadMultiByte(int length, std::string_view charSet) {
    return Convert(ReadUTFBytes(length), charSet, true);
}

// ---- ByteIOWrite ----------------------------------------------------------------------------

void ByteIOWrite::Put(const uint8_t* from, size_t count) {
    if (!baseStream) throw StreamError("Stream is invalid");
    baseStream->Write(from, count);
}

void ByteIOWrite::WriteByte(uint8_t value) {
    Put(&value, 1);
}

// Writes the chosen part or throws before anything is written. With 8 bytes, offset 4 and length 5
// are refused, while offset 8 and length 0 write nothing.
void ByteIOWrite::WriteBytes(std::span<const uint8_t> bytes, int offset, int length) {
    if (offset < 0 || length < 0 ||
        static_cast<size_t>(offset) + static_cast<size_t>(length) > bytes.size()) {
        throw ArgumentError(fmt::format("WriteBytes: offset {} and length {} do not fit an array of {}",
                                        offset, length, bytes.size()));
    }
    Put(bytes.data() + offset, static_cast<size_t>(length));
}

// Fills the array from its last byte back, so 0x0102 with count 2 is written as 01 02. Bits above
// count bytes are dropped, and count must not exceed 8.
void ByteIOWrite::WriteBig(uint64_t value, int count) {
    uint8_t bytes[8];
    for (int i = count - 1; i >= 0; --i) {
        bytes[i] = static_cast<uint8_t>(value);
        value >>= 8;
    }
    Put(bytes, static_cast<size_t>(count));
}

void ByteIOWrite::WriteFloat(float value) {
    WriteBig(std::bit_cast<uint32_t>(value), 4);
}
void ByteIOWrite::WriteDouble(double value) {
    WriteBig(std::bit_cast<uint64_t>(value), 8);
}

void ByteIOWrite::WriteUTF(std::string_view value) {
    // Checked before the prefix is written, so text that is too long leaves no half-written record
    // behind.
    if (value.size() > kMaxUtfBytes)
        throw ArgumentError(fmt::format("WriteUTF: {} bytes of text; at most 65535 fit", value.size()));
    WriteBig(value.size(), 2);
    WriteUTFBytes(value);
}

void ByteIOWrite::WriteUTFBytes(std::string_view value) {
    Put(reinterpret_cast<const uint8_t*>(value.data()), value.size());
}

// Writes no length, so whoever reads the text back has to know its converted byte count.
void ByteIOWrite::WriteMultiByte(std::string_view value, std::string_view charSet) {
    WriteUTFBytes(Convert(value, charSet, false));
}

// Emits the given bytes last to first, whatever order they were in; the caller's span is not
// changed.
void ByteIOWrite::WriteBigEndian(std::span<const uint8_t> bytes) {
    Bytes reversed(bytes.rbegin(), bytes.rend());
    Put(reversed.data(), reversed.size());
}

// ---- ByteStream -----------------------------------------------------------------------------

ByteStream::ByteStream()
    : memoryStream(std::make_unique<MemoryStream>()),
      ioReader(std::make_unique<ByteIOReader>(memoryStream.get())),
      ioWrite(std::make_unique<ByteIOWrite>(memoryStream.get())) {}

// Copies the given bytes. The writer may overwrite them in place, but a write past their end
// throws because the stream is fixed.
ByteStream::ByteStream(std::span<const uint8_t> buffer)
    : memoryStream(std::make_unique<MemoryStream>(buffer)),
      ioReader(std::make_unique<ByteIOReader>(memoryStream.get())),
      ioWrite(std::make_unique<ByteIOWrite>(memoryStream.get())) {}

MemoryStream& ByteStream::Memory() const {
    if (!memoryStream) throw StreamError("Stream is invalid");
    return *memoryStream;
}
ByteIOReader& ByteStream::Reader() const {
    if (!ioReader) throw StreamError("Stream is invalid");
    return *ioReader;
}
ByteIOWrite& ByteStream::Writer() const {
    if (!ioWrite) throw StreamError("Stream is invalid");
    return *ioWrite;
}

// With the switch set, a read is the big-endian read with its bytes reversed, and a write
// emits the value's bytes in little-endian order.
template <class T>
T ByteStream::Ordered(T value) const {
    // Example with the switch set: bytes 01 02 00 00 read big-endian as 0x01020000, and reversing
    // gives 0x00000201, which is 513. Writing 513 reverses it first and so produces the same four
    // bytes.
    return isBigerEndian ? Reversed(value) : value;
}

int16_t ByteStream::ReadShort() {
    return Ordered(Reader().ReadShort());
}
uint16_t ByteStream::ReadUShort() {
    return Ordered(Reader().ReadUShort());
}
int32_t ByteStream::ReadInt() {
    return Ordered(Reader().ReadInt());
}
uint32_t ByteStream::ReadUInt() {
    return Ordered(Reader().ReadUInt());
}
int64_t ByteStream::ReadLong() {
    return Ordered(Reader().ReadLong());
}
uint64_t ByteStream::ReadUlong() {
    return Ordered(Reader().ReadUlong());
}
float ByteStream::ReadFloat() {
    return Ordered(Reader().ReadFloat());
}
double ByteStream::ReadDouble() {
    return Ordered(Reader().ReadDouble());
}

void ByteStream::WriteShort(int16_t value) {
    Writer().WriteShort(Ordered(value));
}
void ByteStream::WriteUShort(uint16_t value) {
    Writer().WriteUShort(Ordered(value));
}
void ByteStream::WriteInt(int32_t value) {
    Writer().WriteInt(Ordered(value));
}
void ByteStream::WriteUInt(uint32_t value) {
    Writer().WriteUInt(Ordered(value));
}
void ByteStream::WriteLong(int64_t value) {
    Writer().WriteLong(Ordered(value));
}
void ByteStream::WriteUlong(uint64_t value) {
    Writer().WriteUlong(Ordered(value));
}
void ByteStream::WriteFloat(float value) {
    Writer().WriteFloat(Ordered(value));
}
void ByteStream::WriteDouble(double value) {
    Writer().WriteDouble(Ordered(value));
}

// Gives 0 when the position is at or past the end, where the unsigned subtraction would wrap.
int ByteStream::bytesAvailable() const {
    const MemoryStream& m = Memory();
    return m.Position() >= m.Length() ? 0 : static_cast<int>(m.Length() - m.Position());
}
int ByteStream::Length() const {
    return static_cast<int>(Memory().Length());
}
int ByteStream::Position() const {
    return static_cast<int>(Memory().Position());
}
// A negative value has to be stopped here, since the cast to size_t would turn it into an enormous
// position.
void ByteStream::SetPosition(int position) {
    if (position < 0) throw ArgumentError("a stream position is never negative");
    Memory().SetPosition(static_cast<size_t>(position));
}

// Empties the stream but keeps its capacity for reuse. This also works on a fixed stream, as no
// growth is asked for.
void ByteStream::Clear() {
    MemoryStream& m = Memory();
    m.SetPosition(0);
    m.SetLength(0);
}

// The reader and writer hold raw pointers into the memory stream, so they go first. Later calls
// throw StreamError instead of touching freed memory, and disposing twice does nothing more.
void ByteStream::Dispose() {
    ioReader.reset();
    ioWrite.reset();
    memoryStream.reset();
}

}  // namespace mavo::ByteUtil

#pragma once
// The protobuf binary encoding, shared by the record codec and the Lua module: bounded
// reading of varints, fixed values and lengths; writing of fields; and one walk over a
// body that hands each known field to a sink and keeps the rest as raw bytes.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/records/record_schemas.h"

namespace mavo::wire {

enum WireType : uint8_t { kVarint = 0, kFixed64 = 1, kLength = 2, kStartGroup = 3, kEndGroup = 4, kFixed32 = 5 };

/// Messages nest at most this deep (the schemas need three levels); deeper bodies are refused
/// before they can exhaust the stack.
constexpr int kMaxDepth = 64;

[[noreturn]] void Fail(const char* what);

uint8_t WireTypeOf(FieldKind kind);

/// Reads within [position, end); every read checks what is left before it takes anything.
class Reader {
public:
    Reader(const uint8_t* begin, const uint8_t* end) : p_(begin), end_(end) {}
    explicit Reader(std::string_view bytes)
        : p_(reinterpret_cast<const uint8_t*>(bytes.data())), end_(p_ + bytes.size()) {}

    bool AtEnd() const { return p_ >= end_; }
    const uint8_t* Position() const { return p_; }
    size_t Remaining() const { return static_cast<size_t>(end_ - p_); }

    uint64_t Varint() {
        if (p_ < end_ && *p_ < 0x80) return *p_++;
        return SlowVarint();
    }
    uint32_t Fixed32() {
        if (Remaining() < 4) Fail("a 32-bit value runs past the end");
        uint32_t v;
        std::memcpy(&v, p_, 4);
        p_ += 4;
        return v;
    }
    uint64_t Fixed64() {
        if (Remaining() < 8) Fail("a 64-bit value runs past the end");
        uint64_t v;
        std::memcpy(&v, p_, 8);
        p_ += 8;
        return v;
    }
    /// A length-delimited value: the length is checked against what is left before anything
    /// is taken or allocated.
    std::string_view Delimited() {
        uint64_t length = Varint();
        if (length > Remaining()) Fail("a length runs past the end");
        std::string_view bytes(reinterpret_cast<const char*>(p_), static_cast<size_t>(length));
        p_ += length;
        return bytes;
    }
    /// Skips one value of an unknown field; groups are skipped to their end, nesting counted.
    void Skip(uint8_t wireType, uint32_t number, int depth);

private:
    uint64_t SlowVarint();

    const uint8_t* p_;
    const uint8_t* end_;
};

// Scalar conversions between wire values and the 64-bit form records hold.
inline uint64_t FromVarint(FieldKind kind, uint64_t v) {
    switch (kind) {
        case FieldKind::Int32:
        case FieldKind::Enum: return static_cast<uint64_t>(int64_t{static_cast<int32_t>(static_cast<uint32_t>(v))});
        case FieldKind::SInt32: {
            uint32_t u = static_cast<uint32_t>(v);
            return static_cast<uint64_t>(int64_t{static_cast<int32_t>((u >> 1) ^ (0u - (u & 1)))});
        }
        case FieldKind::SInt64: return (v >> 1) ^ (0 - (v & 1));
        case FieldKind::UInt32: return static_cast<uint32_t>(v);
        case FieldKind::Bool: return v != 0;
        default: return v;  // Int64, UInt64
    }
}
inline uint64_t FromFixed32(FieldKind kind, uint32_t v) {
    if (kind == FieldKind::SFixed32) return static_cast<uint64_t>(int64_t{static_cast<int32_t>(v)});
    return v;  // Fixed32, Float (bits)
}

/// Keeps an integer within its field's width, as decoding would hold it: 32-bit kinds keep
/// their low 32 bits, signed ones sign-extended.
inline uint64_t FitToField(FieldKind kind, uint64_t bits) {
    switch (kind) {
        case FieldKind::Int32:
        case FieldKind::SInt32:
        case FieldKind::SFixed32:
        case FieldKind::Enum: return static_cast<uint64_t>(int64_t{static_cast<int32_t>(static_cast<uint32_t>(bits))});
        case FieldKind::UInt32:
        case FieldKind::Fixed32: return static_cast<uint32_t>(bits);
        default: return bits;
    }
}

/// Reads one scalar of a field's kind in its own wire form (for packed lists).
inline uint64_t ReadScalar(Reader& in, FieldKind kind) {
    switch (WireTypeOf(kind)) {
        case kVarint: return FromVarint(kind, in.Varint());
        case kFixed32: return FromFixed32(kind, in.Fixed32());
        default: return in.Fixed64();
    }
}

// Writing.
inline void PutVarint(std::string& out, uint64_t v) {
    char buffer[10];
    int n = 0;
    while (v >= 0x80) {
        buffer[n++] = static_cast<char>(v | 0x80);
        v >>= 7;
    }
    buffer[n++] = static_cast<char>(v);
    out.append(buffer, static_cast<size_t>(n));
}
inline void PutTag(std::string& out, const RecordField& field, uint8_t wireType) {
    PutVarint(out, (static_cast<uint64_t>(field.number) << 3) | wireType);
}
inline void PutFixed32(std::string& out, uint32_t v) {
    char b[4];
    std::memcpy(b, &v, 4);
    out.append(b, 4);
}
inline void PutFixed64(std::string& out, uint64_t v) {
    char b[8];
    std::memcpy(b, &v, 8);
    out.append(b, 8);
}
/// Writes one scalar entry (tag and value) from the 64-bit form.
inline void PutScalar(std::string& out, const RecordField& field, uint64_t bits) {
    PutTag(out, field, field.wireType);
    switch (field.kind) {
        case FieldKind::SInt32: {
            uint32_t v = static_cast<uint32_t>(bits);
            PutVarint(out, (v << 1) ^ static_cast<uint32_t>(static_cast<int32_t>(v) >> 31));
            break;
        }
        case FieldKind::SInt64: PutVarint(out, (bits << 1) ^ static_cast<uint64_t>(static_cast<int64_t>(bits) >> 63)); break;
        case FieldKind::UInt32: PutVarint(out, static_cast<uint32_t>(bits)); break;
        case FieldKind::Bool: PutVarint(out, bits != 0); break;
        case FieldKind::Fixed32:
        case FieldKind::SFixed32:
        case FieldKind::Float: PutFixed32(out, static_cast<uint32_t>(bits)); break;
        case FieldKind::Fixed64:
        case FieldKind::SFixed64:
        case FieldKind::Double: PutFixed64(out, bits); break;
        default: PutVarint(out, bits); break;  // Int32 and Enum sign-extended to ten bytes, Int64, UInt64
    }
}
inline void PutDelimited(std::string& out, const RecordField& field, std::string_view bytes) {
    PutTag(out, field, kLength);
    PutVarint(out, bytes.size());
    out.append(bytes);
}

/// An embedded message's length goes in front of it: reserve one byte, write the message,
/// then widen the length in place if it needs more.
inline size_t BeginNested(std::string& out, const RecordField& field) {
    PutTag(out, field, kLength);
    out.push_back('\0');
    return out.size();
}
void EndNested(std::string& out, size_t start);

/// Whether an optional or required scalar is written (required always; optional when away
/// from its default, compared bit for bit so that -0.0 survives).
inline bool WritesScalar(const RecordField& field, uint64_t bits) { return field.required || bits != field.defaultBits; }
/// Whether a string or bytes field that holds `text` is written.
inline bool WritesText(const RecordField& field, std::string_view text) {
    return field.required || !field.defaultPresent || text != field.defaultText;
}

/// Walks a body. The sink receives `Scalar(field, bits)` (once per element of a list,
/// packed or not), `Text(field, bytes)`, `Message(field, reader, depth)` for an embedded
/// message (the sink decodes it, and so recurses) and `Unknown(raw)` with the raw bytes of
/// an entry the type does not know or that came in another wire type.
template <class Sink>
void Walk(const RecordType& type, Reader& in, Sink& sink, int depth) {
    if (depth > kMaxDepth) Fail("messages nest too deeply");
    while (!in.AtEnd()) {
        const uint8_t* start = in.Position();
        uint64_t tag = in.Varint();
        if (tag > UINT32_MAX) Fail("a tag is out of range");
        uint32_t number = static_cast<uint32_t>(tag >> 3);
        uint8_t wt = static_cast<uint8_t>(tag & 7);
        if (number == 0) Fail("a field has tag 0");
        const RecordField* field = type.FieldByNumber(number);
        if (field && wt == field->wireType) {
            switch (field->kind) {
                case FieldKind::String:
                case FieldKind::Bytes: sink.Text(*field, in.Delimited()); break;
                case FieldKind::Message: {
                    std::string_view body = in.Delimited();
                    Reader nested(body);
                    sink.Message(*field, nested, depth + 1);
                    break;
                }
                default:
                    switch (wt) {
                        case kVarint: sink.Scalar(*field, FromVarint(field->kind, in.Varint())); break;
                        case kFixed32: sink.Scalar(*field, FromFixed32(field->kind, in.Fixed32())); break;
                        default: sink.Scalar(*field, in.Fixed64()); break;
                    }
            }
        } else if (field && wt == kLength && field->repeated && field->IsScalar()) {
            std::string_view packed = in.Delimited();
            Reader values(packed);
            while (!values.AtEnd()) sink.Scalar(*field, ReadScalar(values, field->kind));
        } else {
            in.Skip(wt, number, depth);
            sink.Unknown(std::string_view(reinterpret_cast<const char*>(start), static_cast<size_t>(in.Position() - start)));
        }
    }
}

}  // namespace mavo::wire

/*
 * Carries the longer paths of the encoding: multi-byte varints, skipping unknown values, and
 * closing an embedded message once its size is known. Malformed input leaves through Fail as an
 * exception, so callers check no result. Skip reads through the same bounded readers as known
 * fields, and recurses only for groups.
 */
#include "platform/records/wire_format.h"

namespace mavo::wire {

void Fail(const char* what) { throw RecordFormatError(what); }

uint8_t WireTypeOf(FieldKind kind) {
    switch (kind) {
        case FieldKind::Fixed32:
        case FieldKind::SFixed32:
        case FieldKind::Float: return kFixed32;
        case FieldKind::Fixed64:
        case FieldKind::SFixed64:
        case FieldKind::Double: return kFixed64;
        case FieldKind::String:
        case FieldKind::Bytes:
        case FieldKind::Message: return kLength;
        case FieldKind::Unsupported: return 0xFF;  // matches no entry, so it is kept as unknown
        default: return kVarint;
    }
}

uint64_t Reader::SlowVarint() {
    uint64_t value = 0;
    for (int shift = 0; shift < 70; shift += 7) {
        if (p_ >= end_) Fail("a varint runs past the end");
        uint8_t byte = *p_++;
        // Nine bytes fill 63 bits, so the tenth may add only the top bit: 0 or 1.
        if (shift == 63 && byte > 1) Fail("a varint is longer than 64 bits");
        value |= static_cast<uint64_t>(byte & 0x7F) << shift;
        if (byte < 0x80) return value;
    }
    Fail("a varint is longer than ten bytes");
}

void Reader::Skip(uint8_t wireType, uint32_t number, int depth) {
    switch (wireType) {
        case kVarint: Varint(); return;
        case kFixed64: Fixed64(); return;
        case kFixed32: Fixed32(); return;
        case kLength: Delimited(); return;
        case kStartGroup: {
            if (depth >= kMaxDepth) Fail("groups nest too deeply");
            for (;;) {
                if (AtEnd()) Fail("a group has no end");
                uint64_t tag = Varint();
                if (tag > UINT32_MAX || (tag >> 3) == 0) Fail("a field has tag 0");
                uint8_t wt = static_cast<uint8_t>(tag & 7);
                if (wt == kEndGroup) {
                    // Field 3 opens its group with tag 27 and must close it with 28.
                    if ((tag >> 3) != number) Fail("a group ends with another number");
                    return;
                }
                // Walk passes its message depth in, so groups and messages share one bound.
                Skip(wt, static_cast<uint32_t>(tag >> 3), depth + 1);
            }
        }
        case kEndGroup: Fail("a group ends that never started");
        default: Fail("an invalid wire type");
    }
}

// `start` must come from BeginNested, with the reserved byte just before it. Close inner messages
// first, since widening shifts their bytes: length 300 becomes AC 02 and moves the body by one.
void EndNested(std::string& out, size_t start) {
    size_t length = out.size() - start;
    if (length < 0x80) {
        out[start - 1] = static_cast<char>(length);
        return;
    }
    std::string prefix;
    PutVarint(prefix, length);
    out.replace(start - 1, 1, prefix);
}

}  // namespace mavo::wire

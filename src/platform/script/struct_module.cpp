// `struct`: packing numbers and strings into byte strings and back.
//
//   struct.pack(format, ...) -> bytes      struct.unpack(format, bytes [, pos]) -> values..., next pos
//   struct.size(format) -> bytes taken by a format without strings
//
// Format letters: "<" little endian (the default), ">" big endian, "=" native, "![n]"
// align fields to at most n bytes (8 without n; 1, packed, until set); "b"/"B" signed and
// unsigned 8-bit, "h"/"H" 16-bit, "i[n]"/"I[n]" n-byte integers (4 by default, 1 to 8),
// "l"/"L" 64-bit, "f" float, "d" double, "s[n]" a string after its length as an n-byte
// unsigned integer (4 by default), "z" a zero-terminated string, "c[n]" exactly n bytes
// (padded with NULs when packing), "x" one zero byte. Spaces are ignored. Integers wider
// than 2^53 travel as `Int64`.

#include <cstring>

#include "platform/script/lua_internal.h"

namespace mavo::lua {

namespace {

// A cursor over the format, with the options in force. An option changes the reader and not an
// item, so it holds for the fields after it: in "<h>h" the first field is little endian and the
// second big. `format` only views the caller's string, which must outlive the reader.
struct FormatReader {
    std::string_view format;
    size_t at = 0;
    bool little = true;
    size_t maxAlign = 1;

    // Reads the digits right at the cursor, or gives `fallback` without moving. "i2" gives 2, but
    // in "i 2" the space ends the field: `i` takes its default 4 and the stray "2" is then an
    // invalid option.
    int ReadCount(int fallback) {
        if (at >= format.size() || format[at] < '0' || format[at] > '9') return fallback;
        int value = 0;
        while (at < format.size() && format[at] >= '0' && format[at] <= '9') {
            value = value * 10 + (format[at++] - '0');
            // Checked after each digit, so the value is at most 1048576 when the next one is added
            // and the multiplication by ten cannot overflow an int.
            if (value > 1 << 20) throw ArgumentError("count too large in format");
        }
        return value;
    }
};

struct Item {
    char letter = 0;
    int size = 0;  // bytes of a number, of a length prefix, or of a fixed string
};

// Reads the next field; false at the end. Endianness and alignment options are applied.
bool NextItem(FormatReader& reader, Item& item) {
    // Options and spaces leave the switch and go round again; only a field returns. A format that
    // ends in options therefore gives false.
    while (reader.at < reader.format.size()) {
        char c = reader.format[reader.at++];
        switch (c) {
            case ' ':
                break;
            case '<':
                reader.little = true;
                break;
            case '>':
                reader.little = false;
                break;
            case '=':
                reader.little = true;
                break;
            case '!':
                reader.maxAlign = static_cast<size_t>(reader.ReadCount(8));
                break;
            case 'b':
            case 'B':
                item = {c, 1};
                return true;
            case 'h':
            case 'H':
                item = {c, 2};
                return true;
            case 'l':
            case 'L':
                item = {c, 8};
                return true;
            case 'f':
                item = {c, 4};
                return true;
            case 'd':
                item = {c, 8};
                return true;
            case 'x':
                item = {c, 1};
                return true;
            case 'z':
                item = {c, 0};
                return true;
            case 'i':
            case 'I':
            case 's': {
                int size = reader.ReadCount(4);
                // Eight bytes is the widest integer that `PutInteger` and `GetInteger` can carry
                // in a `uint64_t`.
                if (size < 1 || size > 8)
                    throw ArgumentError(std::string("integer size out of range for '") + c + "'");
                item = {c, size};
                return true;
            }
            case 'c':
                item = {c, reader.ReadCount(1)};
                return true;
            default:
                throw ArgumentError(std::string("invalid format option '") + c + "'");
        }
    }
    return false;
}

// `strchr` also matches the terminating zero, so the letter must be one that `NextItem` has set.
// Since `s` is not in the list, length prefixes are not aligned.
bool IsNumeric(char letter) {
    return std::strchr("bBhHiIlLfd", letter) != nullptr;
}

// The number of bytes to skip so that the field starts at a multiple of its size or of `maxAlign`,
// whichever is smaller. Under "!4" a `d` at offset 5 aligns to 4 and needs 3 bytes.
size_t Padding(const FormatReader& reader, const Item& item, size_t offset) {
    if (!IsNumeric(item.letter)) return 0;
    size_t align = std::min(static_cast<size_t>(item.size), reader.maxAlign);
    // A width that is not a power of two, such as that of `i3` under "!4", gets no padding. A
    // `maxAlign` of 0 or 1 turns padding off.
    if (align <= 1 || (align & (align - 1)) != 0) return 0;
    // The outer modulo covers an offset that is already aligned: at offset 8 with align 4 the
    // inner part gives 4, which must become 0.
    return (align - offset % align) % align;
}

// Writes the low `size` bytes by shifting, so the result does not depend on the byte order of the
// machine. 0x0102 in two bytes is 02 01 when little and 01 02 when big.
void PutInteger(std::string& out, uint64_t value, int size, bool little) {
    for (int i = 0; i < size; ++i) {
        int shift = little ? i : size - 1 - i;
        out.push_back(static_cast<char>((value >> (8 * shift)) & 0xff));
    }
}

uint64_t GetInteger(std::string_view data, size_t at, int size, bool little) {
    uint64_t value = 0;
    for (int i = 0; i < size; ++i) {
        int shift = little ? i : size - 1 - i;
        // Without the cast to `unsigned char`, a byte of 0x80 or more could be sign-extended and
        // set all the higher bits of the value. The caller must have checked that `size` bytes
        // exist at `at`.
        value |= static_cast<uint64_t>(static_cast<unsigned char>(data[at + static_cast<size_t>(i)]))
                 << (8 * shift);
    }
    return value;
}

int Pack(lua_State* L) {
    FormatReader reader{CheckString(L, 1)};
    std::string out;
    int arg = 2;
    Item item;
    while (NextItem(reader, item)) {
        // Offsets count from the start of the packed string, so `Unpack` finds the same padding
        // only if the record sits at a suitably aligned place in its data.
        out.append(Padding(reader, item, out.size()), '\0');
        switch (item.letter) {
            case 'x':
                out.push_back('\0');
                break;
            case 'f': {
                float value = static_cast<float>(CheckNumber(L, arg++));
                uint32_t bits = 0;
                std::memcpy(&bits, &value, 4);
                PutInteger(out, bits, 4, reader.little);
                break;
            }
            case 'd': {
                double value = CheckNumber(L, arg++);
                uint64_t bits = 0;
                std::memcpy(&bits, &value, 8);
                PutInteger(out, bits, 8, reader.little);
                break;
            }
            case 'z': {
                std::string_view text = CheckString(L, arg++);
                // `Unpack` ends a `z` string at the first NUL, so an embedded one would cut the
                // text short and shift the fields after it.
                if (text.find('\0') != std::string_view::npos)
                    throw ArgumentError("string with NULs for 'z'");
                out.append(text);
                out.push_back('\0');
                break;
            }
            case 's': {
                std::string_view text = CheckString(L, arg++);
                // One byte can hold lengths up to 255, so `s1` refuses 256 and more. Size 8 skips
                // the test because shifting by 64 bits is undefined.
                if (item.size < 8 && text.size() >= (uint64_t{1} << (8 * item.size))) {
                    throw ArgumentError("string too long for its length prefix");
                }
                PutInteger(out, text.size(), item.size, reader.little);
                out.append(text);
                break;
            }
            case 'c': {
                std::string_view text = CheckString(L, arg++);
                if (text.size() > static_cast<size_t>(item.size))
                    throw ArgumentError("string longer than its 'c' field");
                out.append(text);
                out.append(static_cast<size_t>(item.size) - text.size(), '\0');
                break;
            }
            default: {
                // Signed and unsigned letters pack alike, keeping the low bytes of the two's
                // complement value: -1 as `h` or `H` gives FF FF, and 300 as `B` gives 44.
                int64_t value = CheckInt64(L, arg++);
                PutInteger(out, static_cast<uint64_t>(value), item.size, reader.little);
                break;
            }
        }
    }
    PushString(L, out);
    return 1;
}

int Unpack(lua_State* L) {
    FormatReader reader{CheckString(L, 1)};
    std::string_view data = CheckString(L, 2);
    double start = lua_isnoneornil(L, 3) ? 1 : CheckNumber(L, 3);
    // One past the end is accepted, so the position returned after the last field can be passed
    // back in.
    if (start < 1 || start > static_cast<double>(data.size()) + 1)
        throw ArgumentError("start position out of range");
    size_t at = static_cast<size_t>(start) - 1;
    int results = 0;
    auto need = [&](size_t bytes) {
        // Subtracting instead of adding `bytes` to `at` avoids wrap-around, and the first test
        // keeps the subtraction from going below zero. This also catches an `at` that padding has
        // moved past the end.
        if (bytes > data.size() || at > data.size() - bytes) throw ArgumentError("data string too short");
    };
    Item item;
    while (NextItem(reader, item)) {
        // Alignment is measured from the start of `data`, not from the start position: "!4i" read
        // from position 2 is at offset 1 and skips 3 bytes.
        at += Padding(reader, item, at);
        switch (item.letter) {
            case 'x':
                need(1);
                at += 1;
                // Goes to the next field without counting a result, since a padding byte pushes no
                // value.
                continue;
            case 'f': {
                need(4);
                uint32_t bits = static_cast<uint32_t>(GetInteger(data, at, 4, reader.little));
                float value = 0;
                std::memcpy(&value, &bits, 4);
                lua_pushnumber(L, value);
                at += 4;
                break;
            }
            case 'd': {
                need(8);
                uint64_t bits = GetInteger(data, at, 8, reader.little);
                double value = 0;
                std::memcpy(&value, &bits, 8);
                lua_pushnumber(L, value);
                at += 8;
                break;
            }
            case 'z': {
                size_t end = data.find('\0', at);
                if (end == std::string_view::npos) throw ArgumentError("unfinished string for 'z'");
                PushString(L, data.substr(at, end - at));
                at = end + 1;
                break;
            }
            case 's': {
                need(static_cast<size_t>(item.size));
                uint64_t length = GetInteger(data, at, item.size, reader.little);
                at += static_cast<size_t>(item.size);
                // `need` has shown that the prefix fits, so `at` is within the data and the
                // subtraction cannot wrap. The length is compared in 64 bits before it is narrowed
                // to `size_t`.
                if (length > data.size() - at) throw ArgumentError("data string too short");
                PushString(L, data.substr(at, static_cast<size_t>(length)));
                at += static_cast<size_t>(length);
                break;
            }
            case 'c': {
                need(static_cast<size_t>(item.size));
                PushString(L, data.substr(at, static_cast<size_t>(item.size)));
                at += static_cast<size_t>(item.size);
                break;
            }
            default: {
                need(static_cast<size_t>(item.size));
                uint64_t raw = GetInteger(data, at, item.size, reader.little);
                // Lower-case letters are the signed ones.
                bool isSigned = item.letter >= 'a' && item.letter <= 'z';
                if (isSigned && item.size < 8) {
                    uint64_t sign = uint64_t{1} << (8 * item.size - 1);
                    // Copies the sign bit into all the bits above the field. For `h` and raw
                    // 0xFFFE, `sign` is 0x8000 and the mask sets everything above the low 16 bits,
                    // which gives -2.
                    if (raw & sign) raw |= ~((sign << 1) - 1);
                }
                // From 2^63 up the value would turn negative as an `int64_t`, so it is pushed as a
                // double, which keeps 53 significant bits.
                if (!isSigned && item.size == 8 && raw > static_cast<uint64_t>(INT64_MAX)) {
                    lua_pushnumber(L, static_cast<double>(raw));
                } else {
                    PushInt64(L, static_cast<int64_t>(raw));
                }
                at += static_cast<size_t>(item.size);
                break;
            }
        }
        ++results;
        // Results pile up on the Lua stack, one for each field, so room is secured for the next
        // one and for the final position.
        if (!lua_checkstack(L, 2)) throw ArgumentError("too many results");
    }
    // `at` counts from zero and Lua positions from one: after an `h` read from position 1, `at` is
    // 2 and the result is 3.
    lua_pushnumber(L, static_cast<double>(at + 1));
    return results + 1;
}

int Size(lua_State* L) {
    FormatReader reader{CheckString(L, 1)};
    size_t total = 0;
    Item item;
    while (NextItem(reader, item)) {
        // These lengths depend on the data, so the format alone gives no size.
        if (item.letter == 's' || item.letter == 'z') throw ArgumentError("variable-length option in format");
        // Padding is taken at the running total, as `Pack` does with its output: "!4bi" is 1 + 3 +
        // 4 = 8.
        total += Padding(reader, item, total) + static_cast<size_t>(item.size);
    }
    lua_pushnumber(L, static_cast<double>(total));
    return 1;
}

// Turns a C++ exception into an error value on the Lua stack and reports failure, leaving the
// raising to `Guarded`. By the time it returns, the body's strings and the exception are
// destroyed.
template <int (*kBody)(lua_State*)>
bool Run(lua_State* L, const char* name, int& results) {
    try {
        SetArgumentShift(0);
        results = kBody(L);
        return true;
    } catch (const std::exception& e) {
        PushError(L, std::string("struct.") + name + ": " + e.what());
        return false;
    }
}

template <int (*kBody)(lua_State*)>
int Guarded(lua_State* L) {
    int results = 0;
    const char* name = kBody == Pack ? "pack" : kBody == Unpack ? "unpack" : "size";
    if (Run<kBody>(L, name, results)) return results;
    // `lua_error` does not return and may jump over C++ destructors, so it is called here, where
    // only plain values are alive. It raises the value on top of the stack, whatever partial
    // results lie below.
    return lua_error(L);
}

}  // namespace

int OpenStructModule(lua_State* L) {
    lua_newtable(L);
    lua_pushcfunction(L, Guarded<Pack>);
    lua_setfield(L, -2, "pack");
    lua_pushcfunction(L, Guarded<Unpack>);
    lua_setfield(L, -2, "unpack");
    lua_pushcfunction(L, Guarded<Size>);
    lua_setfield(L, -2, "size");
    // `lua_setglobal` pops the copy, so the table itself stays on the stack as the function's
    // result.
    lua_pushvalue(L, -1);
    lua_setglobal(L, "struct");
    return 1;
}

}  // namespace mavo::lua

// The one file of the Lua host that speaks the Lua C API: the pack streams straight from
// table iteration and pushes straight into new tables, which the binding layer's typed
// conversions cannot do.
#include "lua_host/lua_table_pack_wrap.h"

#include <luajit-2.1/lua.hpp>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/runtime/log.h"
#include "platform/script/lua_state.h"

namespace mavo {

namespace {

using Type = LuaTablePackWrap::DATATYPE;
constexpr uint8_t Code(Type type) { return static_cast<uint8_t>(type); }
constexpr uint8_t kEscape = 0x3D;

// ---- escaped form -----------------------------------------------------------------------

struct EscapePair {
    uint8_t byte;
    uint8_t code;
};
// The codes are printable characters that need no escape themselves, apart from `=`, which is the
// escape byte and stands for itself when doubled. Escaped output therefore holds none of the other
// seven bytes in the left column.
constexpr EscapePair kEscapes[] = {{0x00, '0'}, {0x0A, 'n'}, {0x0D, 'r'}, {0x1A, 'Z'},
                                   {0x22, 'Q'}, {0x27, 'q'}, {0x3D, '='}, {0x5C, 'S'}};

int EscapeCodeOf(uint8_t byte) {
    for (const auto& pair : kEscapes) {
        if (pair.byte == byte) return pair.code;
    }
    return -1;
}

// The result is an int so that -1 can mean "no such code" without clashing with 0x00, which is a
// real answer for '0'.
int ByteOfEscapeCode(uint8_t code) {
    for (const auto& pair : kEscapes) {
        if (pair.code == code) return pair.byte;
    }
    return -1;
}

// ---- writing ----------------------------------------------------------------------------

class PackWriter {
public:
    void Byte(uint8_t value) { out_.push_back(static_cast<char>(value)); }
    void U16(uint16_t value) { Little(value, 2); }
    void U32(uint32_t value) { Little(value, 4); }
    // The double's bit pattern is copied into an integer first, so that it goes out through the
    // same low-byte-first path as the whole numbers.
    void Double(double value) {
        uint64_t bits;
        std::memcpy(&bits, &value, 8);
        Little(bits, 8);
    }
    void Raw(const char* data, size_t size) { out_.append(data, size); }
    const std::string& Bytes() const { return out_; }

private:
    // Shifts the wanted byte down and lets the cast drop the rest: 300 (0x012C) written as two
    // bytes gives 2C 01. `PackReader::Little` must mirror this order.
    void Little(uint64_t value, int count) {
        for (int i = 0; i < count; ++i) out_.push_back(static_cast<char>(value >> (8 * i)));
    }
    std::string out_;
};

// Picks the smallest form that holds the number exactly: 200 takes one byte after its type, 300
// two, 70000 four. Negative numbers, fractions and anything above 4294967295 go out as doubles.
void WriteNumber(PackWriter& w, double d) {
    // NaN fails every comparison here and so falls to the double form; the range test also keeps
    // the casts below within their types.
    bool whole = d >= 0 && d <= 4294967295.0 && d == std::floor(d);
    if (!whole) {
        w.Byte(Code(Type::TypeDouble));
        w.Double(d);
    } else if (d <= 255) {
        w.Byte(Code(Type::TypeUint8));
        w.Byte(static_cast<uint8_t>(d));
    } else if (d <= 65535) {
        w.Byte(Code(Type::TypeUint16));
        w.U16(static_cast<uint16_t>(d));
    } else {
        w.Byte(Code(Type::TypeUint32));
        w.U32(static_cast<uint32_t>(d));
    }
}

// A string's bytes go in unchanged, valid UTF-8 or not, so that every string comes back as
// it was packed.
void WriteString(PackWriter& w, const char* data, size_t size) {
    if (size <= 255) {
        w.Byte(Code(Type::TypeString8));
        w.Byte(static_cast<uint8_t>(size));
    } else if (size <= 65535) {
        w.Byte(Code(Type::TypeString16));
        w.U16(static_cast<uint16_t>(size));
    } else {
        w.Byte(Code(Type::TypeString));
        w.U32(static_cast<uint32_t>(size));
    }
    w.Raw(data, size);
}

// Tests the exact Lua type before it converts anything. `lua_tolstring` on a number would turn the
// stack slot into a string, and doing that to a key would confuse the `lua_next` loop in
// `PackTable`. False means that nothing was written.
bool WriteScalar(lua_State* L, int index, PackWriter& w) {
    switch (lua_type(L, index)) {
        case LUA_TBOOLEAN:
            w.Byte(Code(Type::TypeBoolean));
            w.Byte(lua_toboolean(L, index) ? 1 : 0);
            return true;
        case LUA_TNUMBER:
            WriteNumber(w, lua_tonumber(L, index));
            return true;
        case LUA_TSTRING: {
            size_t size = 0;
            const char* data = lua_tolstring(L, index, &size);
            WriteString(w, data, size);
            return true;
        }
        default:
            return false;
    }
}

void ReportUnsupported(lua_State* L, int index, const char* what, int level) {
    // Three slots are needed: the `print` function and its two arguments.
    if (!lua_checkstack(L, 3)) {
        Log::Info(fmt::format("too many levels({0})\n", level));
        return;
    }
    // A relative index would point elsewhere once `print` is pushed, so it is made absolute first.
    // With five values on the stack, -2 becomes 4.
    int value = index < 0 ? lua_gettop(L) + index + 1 : index;
    lua_getglobal(L, "print");
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_pushstring(L, what);
    lua_pushvalue(L, value);
    // Scripts may have replaced `print`, so it runs protected. An error it raises is popped and
    // the stack ends as it began.
    if (lua_pcall(L, 2, 0, 0) != 0) lua_pop(L, 1);
}

// Writes each pair as key, then value; a nested table's pairs stand between TypeTable and
// TypeTableTail. `table` must be an absolute index, because the loop pushes on top of it. Each
// return leaves the stack at its entry height, and false makes the outer levels give up too, so a
// pack is whole or not delivered.
bool PackTable(lua_State* L, int table, int level, PackWriter& w) {
    // The level limit also ends the recursion for a table that contains itself. The two slots are
    // for the key and value that `lua_next` pushes.
    if (level >= LuaTablePackWrap::kMaxLevels || !lua_checkstack(L, 2)) {
        Log::Info(fmt::format("packtable - too many levels({0})\n", level));
        return false;
    }
    lua_pushnil(L);
    while (lua_next(L, table) != 0) {
        if (!WriteScalar(L, -2, w)) {
            ReportUnsupported(L, -2, "packtable - 不支持的key值 - ", level);
            lua_pop(L, 2);
            return false;
        }
        if (lua_istable(L, -1)) {
            w.Byte(Code(Type::TypeTable));
            if (!PackTable(L, lua_gettop(L), level + 1, w)) {
                // An early exit must drop both key and value; `lua_next` pops the key only when it
                // is called again.
                lua_pop(L, 2);
                return false;
            }
            w.Byte(Code(Type::TypeTableTail));
        } else if (!WriteScalar(L, -1, w)) {
            ReportUnsupported(L, -1, "packtable - 不支持的value值 - ", level);
            lua_pop(L, 2);
            return false;
        }
        // Only the value goes; the key stays on top because the next `lua_next` call continues
        // from it.
        lua_pop(L, 1);
    }
    return true;
}

// ---- reading ----------------------------------------------------------------------------

/// Little-endian reads over a pack. Numbers past the end raise "Stream is End"; a type
/// byte past the end reads as 255, which no element has.
class PackReader {
public:
    explicit PackReader(std::span<const uint8_t> data) : data_(data) {}

    bool AtEnd() const { return pos_ >= data_.size(); }
    // Reading past the end still advances `pos_`, so `pos_` can exceed the data size. `Take` and
    // `Little` test for that before they subtract, as the unsigned difference would otherwise wrap
    // to a huge count.
    uint8_t TypeByte() { return AtEnd() ? (++pos_, 255) : data_[pos_++]; }
    uint8_t U8() { return static_cast<uint8_t>(Little(1)); }
    uint16_t U16() { return static_cast<uint16_t>(Little(2)); }
    uint32_t U32() { return static_cast<uint32_t>(Little(4)); }
    double Double() {
        uint64_t bits = Little(8);
        double value;
        std::memcpy(&value, &bits, 8);
        return value;
    }
    /// `length` bytes; a length that runs past the data is malformed, never filled in.
    std::span<const uint8_t> Take(uint64_t length) {
        if (pos_ > data_.size() || length > data_.size() - pos_) {
            throw ArgumentError("unpacktable - a string of " + std::to_string(length) + " bytes runs past the end of the data");
        }
        // The span is a view into the pack, not a copy, so the pack's bytes must outlive whatever
        // is read from it.
        auto bytes = data_.subspan(pos_, static_cast<size_t>(length));
        pos_ += static_cast<size_t>(length);
        return bytes;
    }

private:
    uint64_t Little(int count) {
        if (pos_ > data_.size() || data_.size() - pos_ < static_cast<size_t>(count)) throw ArgumentError("Stream is End");
        uint64_t value = 0;
        for (int i = 0; i < count; ++i) value |= uint64_t{data_[pos_ + i]} << (8 * i);
        pos_ += static_cast<size_t>(count);
        return value;
    }

    std::span<const uint8_t> data_;
    size_t pos_ = 0;
};

/// One scalar read from a pack, for either reader.
struct Scalar {
    // `kind` tells which one of the fields below is meaningful; the others keep their defaults.
    enum Kind { Bool, Integer, Number, String } kind = Bool;
    bool flag = false;
    uint32_t integer = 0;
    double number = 0;
    std::span<const uint8_t> bytes;
};

// Returns false, with `out` untouched, for codes that carry no scalar, such as the table and end
// marks. Truncated data throws instead, so callers meet two kinds of failure.
bool ReadScalar(PackReader& r, uint8_t code, Scalar& out) {
    switch (static_cast<Type>(code)) {
        case Type::TypeBoolean: out.kind = Scalar::Bool; out.flag = r.U8() != 0; return true;
        case Type::TypeUint8: out.kind = Scalar::Integer; out.integer = r.U8(); return true;
        case Type::TypeUint16: out.kind = Scalar::Integer; out.integer = r.U16(); return true;
        case Type::TypeUint32: out.kind = Scalar::Integer; out.integer = r.U32(); return true;
        case Type::TypeDouble: out.kind = Scalar::Number; out.number = r.Double(); return true;
        // The inner read consumes the length prefix before `Take` runs, so the bytes taken are
        // those right after it.
        case Type::TypeString8: out.kind = Scalar::String; out.bytes = r.Take(r.U8()); return true;
        case Type::TypeString16: out.kind = Scalar::String; out.bytes = r.Take(r.U16()); return true;
        case Type::TypeString: {
            uint32_t length = r.U32();
            if (length > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
                throw ArgumentError("unpacktable - string length " + std::to_string(length) + " out of range");
            }
            out.kind = Scalar::String;
            out.bytes = r.Take(length);
            return true;
        }
        default: return false;
    }
}

// Pushes a scalar; false for a code that is no scalar, or a key Lua cannot hold (NaN).
bool PushScalar(lua_State* L, PackReader& r, uint8_t code, bool isKey) {
    Scalar s{};
    if (!ReadScalar(r, code, s)) return false;
    switch (s.kind) {
        case Scalar::Bool: lua_pushboolean(L, s.flag); break;
        case Scalar::Integer: lua_pushnumber(L, s.integer); break;
        case Scalar::Number:
            // Lua raises an error when NaN is used as an index, so the key is refused before
            // `lua_rawset` sees it. NaN as a value is fine.
            if (isKey && std::isnan(s.number)) return false;
            lua_pushnumber(L, s.number);
            break;
        case Scalar::String: lua_pushlstring(L, reinterpret_cast<const char*>(s.bytes.data()), s.bytes.size()); break;
    }
    return true;
}

// Reads pairs into the table at the absolute index `table`. A failure may leave keys and
// half-built tables on the stack; `Unpack` clears them in one go, so the early returns here don't
// pop.
bool FillTable(lua_State* L, int table, int level, PackReader& r) {
    if (level >= LuaTablePackWrap::kMaxLevels || !lua_checkstack(L, 2)) {
        Log::Info(fmt::format("unpacktable - too many levels({0})\n", level));
        return false;
    }
    while (!r.AtEnd()) {
        uint8_t code = r.TypeByte();
        if (code == Code(Type::TypeTableTail)) return true;
        // The end mark is accepted only as the last byte; bytes after it make the pack malformed.
        if (code == Code(Type::TypeEnd)) return r.AtEnd();
        if (!PushScalar(L, r, code, true)) return false;
        uint8_t valueCode = r.TypeByte();
        if (valueCode == Code(Type::TypeTable)) {
            // A key seen twice with table values fills one table.
            lua_pushvalue(L, -1);
            // The lookup consumes the copied key and leaves the original below for the final
            // `lua_rawset`. If the key holds nothing or a scalar, a new table takes its place.
            lua_rawget(L, table);
            if (!lua_istable(L, -1)) {
                lua_pop(L, 1);
                lua_newtable(L);
            }
            if (!FillTable(L, lua_gettop(L), level + 1, r)) return false;
        } else if (!PushScalar(L, r, valueCode, false)) {
            return false;
        }
        // Pops key and value, so the next pair starts at the same height. A scalar for a repeated
        // key overwrites the earlier value, unlike in `FillMap`.
        lua_rawset(L, table);
    }
    return true;
}

// ---- the Lua functions ------------------------------------------------------------------

// Runs a body that may throw; the exception becomes a Lua error once the body's C++
// objects are gone.
template <int (*Body)(lua_State*)>
int Guarded(lua_State* L) {
    // The message is copied into a Lua string inside the handler, and `lua_error` is called only
    // outside it, because it doesn't return and the exception object must be released first.
    try {
        return Body(L);
    } catch (const std::exception& e) {
        lua_pushstring(L, e.what());
    }
    return lua_error(L);
}

// Numbers are refused, although Lua would convert them to strings. The span points into the Lua
// string itself, so argument 1 must stay on the stack while it is in use.
std::span<const uint8_t> StringArgument(lua_State* L, const char* function) {
    if (lua_gettop(L) != 1 || lua_type(L, 1) != LUA_TSTRING) {
        throw ArgumentError(std::string("bad argument #1 to '") + function + "' (one string expected)");
    }
    size_t size = 0;
    const char* data = lua_tolstring(L, 1, &size);
    return {reinterpret_cast<const uint8_t*>(data), size};
}

int Pack(lua_State* L, bool escaped) {
    // A non-table argument yields no result at all, whereas a table that can't be packed yields
    // nil.
    if (!lua_istable(L, 1)) return 0;
    lua_settop(L, 1);
    PackWriter w;
    // The layout is a four-byte version, the pairs, then TypeEnd. For {[1]=true} the part after
    // the version is TypeUint8, 1, TypeBoolean, 1, TypeEnd.
    w.U32(static_cast<uint32_t>(LuaTablePackWrap::PackVersion));
    if (!PackTable(L, 1, 0, w)) {
        lua_pushnil(L);
        return 1;
    }
    w.Byte(Code(Type::TypeEnd));
    const std::string& plain = w.Bytes();
    if (!escaped) {
        lua_pushlstring(L, plain.data(), plain.size());
        return 1;
    }
    Bytes encoded = LuaTablePackWrap::Encode({reinterpret_cast<const uint8_t*>(plain.data()), plain.size()});
    lua_pushlstring(L, reinterpret_cast<const char*>(encoded.data()), encoded.size());
    return 1;
}

int Unpack(lua_State* L, std::span<const uint8_t> data) {
    if (data.empty()) {
        lua_pushnil(L);
        return 1;
    }
    PackReader r(data);
    // The read still moves past the four bytes, and raises "Stream is End" if there are fewer. A
    // pack of just these four bytes gives an empty table.
    r.U32();  // the version is not checked
    lua_newtable(L);
    int table = lua_gettop(L);
    if (!FillTable(L, table, 0, r)) {
        // Drops the partly filled table and whatever the failed levels left above it, but keeps
        // the source string below.
        lua_settop(L, table - 1);
        lua_pushnil(L);
        return 1;
    }
    lua_settop(L, table);
    return 1;
}

int PackTableBody(lua_State* L) { return Pack(L, false); }
int PackTableEncodeBody(lua_State* L) { return Pack(L, true); }

int UnpackTableBody(lua_State* L) {
    return Unpack(L, StringArgument(L, "unpacktable"));
}

int UnpackTableEncodeBody(lua_State* L) {
    Bytes plain = LuaTablePackWrap::Decode(StringArgument(L, "unpacktableEncode"));
    if (plain.empty()) {
        lua_pushnil(L);
        return 1;
    }
    // The decoded bytes live in a Lua string, so that nothing of C++ needs freeing if Lua
    // raises while the table is filled.
    lua_pushlstring(L, reinterpret_cast<const char*>(plain.data()), plain.size());
    // Swapping with an empty temporary releases the buffer at once; `clear()` would keep its
    // capacity.
    Bytes().swap(plain);
    size_t size = 0;
    const char* data = lua_tolstring(L, -1, &size);
    return Unpack(L, {reinterpret_cast<const uint8_t*>(data), size});
}

// The value as the unsigned 32 bits the scripts mean by it.
uint32_t BitValue(double value) {
    // Fractions are cut off and large values stop at the top: 3.9 gives 3 and 5000000000 gives
    // 0xFFFFFFFF. Negative values go through int32 to keep their two's complement bits, so -1 also
    // gives 0xFFFFFFFF.
    if (value >= 0) return value >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(value);
    return static_cast<uint32_t>(lua::SaturatingCast<int32_t>(value));
}

// Reads (value, bit); false, after logging, when the bit is above 31.
bool BitArguments(lua_State* L, const char* function, uint32_t& value, int& bit) {
    if (lua_gettop(L) != 2 || lua_type(L, 1) != LUA_TNUMBER || lua_type(L, 2) != LUA_TNUMBER) {
        throw ArgumentError(std::string("bad arguments to '") + function + "' (two numbers expected)");
    }
    value = BitValue(lua_tonumber(L, 1));
    // Only the low eight bits of the position count: 257 acts as bit 1, while -1 becomes 255 and
    // is rejected below.
    bit = lua::SaturatingCast<int32_t>(lua_tonumber(L, 2)) & 0xFF;
    if (bit > 31) {
        Log::Error(fmt::format("{} :: the 2nd Arg can't bigger than 31", function));
        return false;
    }
    return true;
}

int SetBitBody(lua_State* L) {
    uint32_t value;
    int bit;
    if (!BitArguments(L, "setbit", value, bit)) return 0;
    // The shift uses an unsigned 1 so that bit 31 is valid too. Value 5 with bit 1 gives 7, and a
    // Lua number holds any 32-bit result exactly.
    lua_pushnumber(L, value | (1u << bit));
    return 1;
}

int ClearBitBody(lua_State* L) {
    uint32_t value;
    int bit;
    if (!BitArguments(L, "clearbit", value, bit)) return 0;
    // The inverted mask keeps every other bit: 7 with bit 1 gives 5.
    lua_pushnumber(L, value & ~(1u << bit));
    return 1;
}

int HasBitBody(lua_State* L) {
    uint32_t value;
    int bit;
    if (!BitArguments(L, "hasbit", value, bit)) return 0;
    // Pushes a real boolean, because 0 counts as true in Lua. Value 5 has bit 2 set but not bit 1.
    lua_pushboolean(L, (value & (1u << bit)) != 0);
    return 1;
}

int CreateTableBody(lua_State* L) {
    if (lua_gettop(L) != 1 || lua_type(L, 1) != LUA_TNUMBER) {
        throw ArgumentError("bad argument #1 to 'createTable' (one number expected)");
    }
    int n = std::max(0, lua::SaturatingCast<int32_t>(lua_tonumber(L, 1)));
    // Reserves room for `n` array slots and `n` hash slots; the table itself is empty. Negative
    // sizes count as 0.
    lua_createtable(L, n, n);
    return 1;
}

// The names scripts see in the `bits` table. The null pair at the end is what stops
// `luaL_register`.
const luaL_Reg kFunctions[] = {
    {"packtable", Guarded<PackTableBody>},
    {"packtableEncode", Guarded<PackTableEncodeBody>},
    {"unpacktable", Guarded<UnpackTableBody>},
    {"unpacktableEncode", Guarded<UnpackTableEncodeBody>},
    {"setbit", Guarded<SetBitBody>},
    {"clearbit", Guarded<ClearBitBody>},
    {"hasbit", Guarded<HasBitBody>},
    {"createTable", Guarded<CreateTableBody>},
    {nullptr, nullptr},
};

// ---- the host-side reader ---------------------------------------------------------------

Value HostScalar(const Scalar& s) {
    switch (s.kind) {
        case Scalar::Bool: return Value(s.flag);
        case Scalar::Integer: return Value(static_cast<int>(s.integer));
        case Scalar::Number: return Value(static_cast<float>(s.number));
        case Scalar::String: return Value(std::string(reinterpret_cast<const char*>(s.bytes.data()), s.bytes.size()));
    }
    return {};
}

// The counterpart of `FillTable` for host maps, with the same end marks and level limit. Keys are
// turned into text, so two keys with the same text share one entry.
bool FillMap(ValueMap& map, int level, PackReader& r) {
    if (level >= LuaTablePackWrap::kMaxLevels) return false;
    while (!r.AtEnd()) {
        uint8_t code = r.TypeByte();
        if (code == Code(Type::TypeTableTail)) return true;
        if (code == Code(Type::TypeEnd)) return r.AtEnd();
        Scalar key{};
        if (!ReadScalar(r, code, key)) return false;
        std::string name = HostScalar(key).ToString();
        uint8_t valueCode = r.TypeByte();
        if (valueCode == Code(Type::TypeTable)) {
            auto nested = Make<ValueMap>();
            if (!FillMap(*nested, level + 1, r)) return false;
            // A nested table replaces whatever the name held; it isn't merged into an earlier one.
            map.Set(name, Value(nested));
            continue;
        }
        Scalar value{};
        if (!ReadScalar(r, valueCode, value)) return false;
        // The first scalar for a name wins, and that includes entries already in a map the caller
        // passed in.
        if (!map.Contains(name)) map.Set(name, HostScalar(value));
    }
    return true;
}

}  // namespace

// The bytes 00 41 3D become 3D 30 41 3D 3D: the zero turns into "=0", the letter stays, and the
// escape byte is doubled. The reserve is an estimate; output can reach twice the input size.
Bytes LuaTablePackWrap::Encode(std::span<const uint8_t> plain) {
    Bytes out;
    out.reserve(plain.size() + plain.size() / 8 + 8);
    for (uint8_t byte : plain) {
        int code = EscapeCodeOf(byte);
        if (code < 0) {
            out.push_back(byte);
        } else {
            out.push_back(kEscape);
            out.push_back(static_cast<uint8_t>(code));
        }
    }
    return out;
}

Bytes LuaTablePackWrap::Decode(std::span<const uint8_t> escaped) {
    Bytes out;
    out.reserve(escaped.size());
    for (size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != kEscape) {
            out.push_back(escaped[i]);
            continue;
        }
        // An escape byte needs a code after it; this check keeps the `++i` below inside the data.
        if (i + 1 == escaped.size()) throw ArgumentError("unpacktableEncode - the data ends in a lone '='");
        // An unknown code drops both bytes.
        int byte = ByteOfEscapeCode(escaped[++i]);
        if (byte >= 0) out.push_back(static_cast<uint8_t>(byte));
    }
    return out;
}

void LuaTablePackWrap::Register(LuaState& state) {
    lua_State* L = state.Raw();
    if (!L) return;
    lua_newtable(L);
    // With a null library name the functions go into the table on top of the stack, which
    // `lua_setglobal` then pops and publishes.
    luaL_register(L, nullptr, kFunctions);
    lua_setglobal(L, "bits");
}

// Fills `table`, or a new map when none is given, and returns it. Empty data, a malformed pair or
// a reader error gives null, but pairs read before the failure stay in a map the caller passed in.
Ref<ValueMap> LuaTablePackWrap::unpackForCSharp(std::span<const uint8_t> data, Ref<ValueMap> table, bool decode) {
    if (data.empty()) return nullptr;
    // Declared outside the branch because `data` is pointed at it and is read until the function
    // returns.
    Bytes decoded;
    if (decode) {
        decoded = Decode(data);
        data = decoded;
    }
    if (!table) table = Make<ValueMap>();
    try {
        PackReader r(data);
        r.U32();
        if (!FillMap(*table, 0, r)) return nullptr;
    } catch (const ArgumentError&) {
        return nullptr;
    }
    return table;
}

}  // namespace mavo

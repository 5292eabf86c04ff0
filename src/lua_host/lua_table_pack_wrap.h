#pragma once
// `LuaTablePackWrap`: the Lua library `bits`: Lua tables to compact byte strings and back,
// three bit operations on 32-bit values and a pre-sized table.
//
// A pack is little-endian: the version 257 as a 32-bit integer, the root table's entries
// (a scalar key, then a scalar value or 6, the nested entries and 7), then the end marker 8.
// The escaped form replaces the bytes that break text storage (NUL, line feed, carriage
// return, 0x1A, both quotes, "=" and backslash) by "=" and a letter.

#include <cstdint>
#include <span>

#include "platform/runtime/collections.h"
#include "platform/runtime/files.h"

namespace mavo {

class LuaState;

class LuaTablePackWrap {
public:
    enum class DATATYPE : uint8_t {
        TypeBoolean = 0,
        TypeUint8 = 1,
        TypeUint16 = 2,
        TypeUint32 = 3,
        TypeDouble = 4,
        TypeString = 5,
        TypeTable = 6,
        TypeTableTail = 7,
        TypeEnd = 8,
        TypeString8 = 9,
        TypeString16 = 10,
    };
    static constexpr int32_t PackVersion = 257;
    /// Tables nest at most this deep, the root included.
    static constexpr int kMaxLevels = 20;

    /// Registers the global module `bits` in the state.
    static void Register(LuaState& state);

    /// Reads a pack into host values (the escaped form when `decode`): numbers of the
    /// integer codes as int, doubles as float, nested tables as nested maps; keys by their
    /// text form ("12", "True"). A plain value keeps a key's first value. Null for
    /// empty or malformed input.
    static Ref<ValueMap> unpackForCSharp(std::span<const uint8_t> data, Ref<ValueMap> table, bool decode);

    /// The escaped form of a plain pack, and back. A lone "=" at the end is an `ArgumentError`.
    static Bytes Encode(std::span<const uint8_t> plain);
    static Bytes Decode(std::span<const uint8_t> escaped);
};

}  // namespace mavo

// The one place outside the script folder that speaks the Lua C API: the protobuf module
// is a Lua library by nature, and goes straight from bytes to tables without records.
#include "platform/records/lua_pb_module.h"

#include <luajit-2.1/lua.hpp>

#include <bit>
#include <charconv>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "platform/records/wire_format.h"

namespace mavo {
namespace {

// Turns protobuf bytes into Lua tables and back, driven by schemas that scripts load at run time.
// When decoding, wire::Walk reads the bytes and hands the fields to a LuaSink, which stores them
// in the table being built and opens a further sink for a nested message. When encoding,
// EncodeTable goes through the fields of the type, reads the table by name and appends wire bytes
// to a string. Load, Encode and Decode share one PbModule, carried as their first upvalue, so a
// type has to be loaded before the other two can look it up. Errors found by the C++ code are
// thrown as exceptions, which Guarded turns into Lua errors.
constexpr int64_t kExactLimit = int64_t{1} << 53;  // integers up to here are exact as numbers
// Only the address matters: it is the registry key under which mavo_open_pb keeps the module
// table.
char kModuleKey;

// Lives inside a Lua userdata: mavo_open_pb constructs it there and Collect destroys it. The map
// is filled by PushMetatable, one entry for a type the first time it is needed.
struct PbModule {
    Ref<RecordSchemas> schemas = Make<RecordSchemas>();
    std::unordered_map<const RecordType*, int> metatables;  // registry references
};

PbModule& ModuleOf(lua_State* L) { return *static_cast<PbModule*>(lua_touserdata(L, lua_upvalueindex(1))); }

const RecordType& TypeArgument(lua_State* L, PbModule& module, int index) {
    size_t length = 0;
    const char* name = luaL_checklstring(L, index, &length);
    return module.schemas->Get(std::string_view(name, length));
}

void PushName(lua_State* L, const RecordField& field) { lua_pushlstring(L, field.name.data(), field.name.size()); }

// A Lua number is a double, which holds integers exactly only up to 2^53. Beyond that the value
// goes out as decimal text: 9007199254740992 is pushed as a number, 9007199254740993 as the string
// "9007199254740993". Scripts can thus meet either type in a 64-bit field, and IntegerBits takes
// both back.
void PushWide(lua_State* L, uint64_t bits, bool isSigned) {
    // The longest results, -9223372036854775808 and 18446744073709551615, have 20 characters; no
    // terminator is needed, as the length is passed along.
    char text[24];
    if (isSigned) {
        auto v = static_cast<int64_t>(bits);
        if (v >= -kExactLimit && v <= kExactLimit) {
            lua_pushnumber(L, static_cast<lua_Number>(v));
            return;
        }
        auto end = std::to_chars(text, text + sizeof text, v).ptr;
        lua_pushlstring(L, text, static_cast<size_t>(end - text));
    } else {
        if (bits <= static_cast<uint64_t>(kExactLimit)) {
            lua_pushnumber(L, static_cast<lua_Number>(bits));
            return;
        }
        auto end = std::to_chars(text, text + sizeof text, bits).ptr;
        lua_pushlstring(L, text, static_cast<size_t>(end - text));
    }
}

void PushScalar(lua_State* L, const RecordField& field, uint64_t bits) {
    switch (field.kind) {
        case FieldKind::Float: lua_pushnumber(L, std::bit_cast<float>(static_cast<uint32_t>(bits))); break;
        case FieldKind::Double: lua_pushnumber(L, std::bit_cast<double>(bits)); break;
        case FieldKind::Bool: lua_pushboolean(L, bits != 0); break;
        default:
            if (field.IsWideInteger()) {
                PushWide(L, bits, field.IsSigned());
            } else if (field.IsSigned()) {
                // The bits of a signed narrow field are read as a 64-bit two's complement value,
                // so all ones gives -1.
                lua_pushnumber(L, static_cast<lua_Number>(static_cast<int64_t>(bits)));
            } else {
                lua_pushnumber(L, static_cast<lua_Number>(bits));
            }
    }
}

/// The shared metatable of decoded tables of one type: its __index holds the construction
/// values of single scalars and optional texts.
void PushMetatable(lua_State* L, PbModule& module, const RecordType& type) {
    auto it = module.metatables.find(&type);
    if (it != module.metatables.end()) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, it->second);
        return;
    }
    lua_createtable(L, 0, 1);
    lua_createtable(L, 0, static_cast<int>(type.Fields().size()));
    for (const RecordField& field : type.Fields()) {
        // A list placed here would be one table shared by all decoded messages of the type, and a
        // script adding to it would change them all. Finish gives each message its own empty list
        // instead.
        if (field.repeated) continue;
        if (field.IsScalar()) {
            PushName(L, field);
            PushScalar(L, field, field.defaultBits);
            lua_rawset(L, -3);
        } else if (field.IsText() && field.defaultPresent) {
            PushName(L, field);
            lua_pushlstring(L, field.defaultText.data(), field.defaultText.size());
            lua_rawset(L, -3);
        }
    }
    lua_setfield(L, -2, "__index");
    // luaL_ref pops the value it stores, so a second copy is pushed first; the one left on the
    // stack is what the caller gets, as on the cached path above.
    lua_pushvalue(L, -1);
    module.metatables.emplace(&type, luaL_ref(L, LUA_REGISTRYINDEX));
}

// ---- decoding: bytes to a table ----

/// Fills the table at `table` from the walk over a body. While entries of one list come,
/// its array stays on top of the stack.
class LuaSink {
public:
    LuaSink(lua_State* L, PbModule& module, int table) : L_(L), module_(module), table_(table) {}

    void Scalar(const RecordField& field, uint64_t bits) {
        if (field.repeated) {
            Array(field);
            PushScalar(L_, field, bits);
            // Storing pops the value and leaves the array on top, ready for the next entry of the
            // same list.
            lua_rawseti(L_, listIndex_, ++listCount_);
        } else {
            PushName(L_, field);
            PushScalar(L_, field, bits);
            lua_rawset(L_, table_);
        }
    }

    void Text(const RecordField& field, std::string_view bytes) {
        if (field.repeated) {
            Array(field);
            lua_pushlstring(L_, bytes.data(), bytes.size());
            lua_rawseti(L_, listIndex_, ++listCount_);
            return;
        }
        PushName(L_, field);
        if (field.kind == FieldKind::Bytes) {
            // A single bytes field that comes more than once holds its values joined, as a
            // record's does: each value is appended to the one the field holds.
            lua_pushvalue(L_, -1);
            lua_rawget(L_, table_);
            // The raw read passes over __index, so a default from the metatable is not mistaken
            // for a value already received. The name pushed first stays below the result for the
            // final rawset. With "ab" held and "cd" arriving, the field becomes "abcd".
            if (lua_type(L_, -1) == LUA_TSTRING) {
                lua_pushlstring(L_, bytes.data(), bytes.size());
                lua_concat(L_, 2);
            } else if (field.defaultPresent) {
                lua_pop(L_, 1);
                lua_pushlstring(L_, field.defaultText.data(), field.defaultText.size());
                lua_pushlstring(L_, bytes.data(), bytes.size());
                lua_concat(L_, 2);
            } else {
                lua_pop(L_, 1);
                lua_pushlstring(L_, bytes.data(), bytes.size());
            }
        } else {
            lua_pushlstring(L_, bytes.data(), bytes.size());
        }
        lua_rawset(L_, table_);
    }

    void Message(const RecordField& field, wire::Reader& in, int depth) {
        const RecordType& type = field.MessageType();
        // Each nested message keeps its tables on the stack while its body is decoded, so room is
        // reserved again at each level.
        luaL_checkstack(L_, 8, "messages nest too deeply");
        if (field.repeated) {
            Array(field);
            lua_createtable(L_, 0, static_cast<int>(type.Fields().size()));
            Fill(type, in, depth);
            lua_rawseti(L_, listIndex_, ++listCount_);
            return;
        }
        // A message that comes more than once is merged into the table already there.
        PushName(L_, field);
        lua_rawget(L_, table_);
        if (lua_type(L_, -1) != LUA_TTABLE) {
            lua_pop(L_, 1);
            lua_createtable(L_, 0, static_cast<int>(type.Fields().size()));
            PushName(L_, field);
            // The new table is stored before it is filled; the copy left on the stack is the one
            // Fill works on and the pop below removes.
            lua_pushvalue(L_, -2);
            lua_rawset(L_, table_);
        }
        Fill(type, in, depth);
        lua_pop(L_, 1);
    }

    void Unknown(std::string_view) {}

    /// Decodes into the table on top of the stack and finishes it.
    void Fill(const RecordType& type, wire::Reader& in, int depth) {
        // The table's absolute index is taken here, so it must be on top at the call. A sink of
        // its own gives each message separate list state, and the outer sink's open array stays
        // untouched further down the stack.
        LuaSink sink(L_, module_, lua_gettop(L_));
        wire::Walk(type, in, sink, depth);
        sink.Finish(type);
    }

    void Finish(const RecordType& type) {
        // Removes the open array so that the decoded table is on top again, which Message and
        // Decode rely on when they store or return it.
        if (listField_) lua_pop(L_, 1);
        listField_ = nullptr;
        for (const RecordField& field : type.Fields()) {
            if (!field.repeated) continue;
            PushName(L_, field);
            lua_rawget(L_, table_);
            // Lists that never came are set to empty tables, so scripts can loop over a repeated
            // field without testing for nil. On a merged message this runs again and leaves
            // existing lists alone.
            bool missing = lua_isnil(L_, -1);
            lua_pop(L_, 1);
            if (missing) {
                PushName(L_, field);
                lua_createtable(L_, 0, 0);
                lua_rawset(L_, table_);
            }
        }
        PushMetatable(L_, module_, type);
        lua_setmetatable(L_, table_);
    }

private:
    // Brings the array of `field` to the top of the stack, creating it on first use. Entries of
    // two lists may alternate: after three entries of one and then some of another, coming back
    // finds the first array in the table, reads its length 3, and the next entry goes to index 4.
    void Array(const RecordField& field) {
        if (listField_ == &field) return;
        if (listField_) lua_pop(L_, 1);
        PushName(L_, field);
        lua_rawget(L_, table_);
        if (lua_type(L_, -1) != LUA_TTABLE) {
            lua_pop(L_, 1);
            lua_createtable(L_, 4, 0);
            PushName(L_, field);
            lua_pushvalue(L_, -2);
            lua_rawset(L_, table_);
        }
        listField_ = &field;
        listIndex_ = lua_gettop(L_);
        listCount_ = static_cast<int>(lua_objlen(L_, -1));
    }

    lua_State* L_;
    PbModule& module_;
    int table_;
    // Null while no array is open; listIndex_ and listCount_ have meaning only while it is set.
    // The index is absolute, so it stays right while names and values are pushed above it.
    const RecordField* listField_ = nullptr;
    int listIndex_ = 0;
    int listCount_ = 0;
};

// ---- encoding: a table to bytes ----

[[noreturn]] void Refuse(const RecordField& field, const char* what) {
    throw ArgumentError(fmt::format("field {}: {}", field.name, what));
}

// The whole text must be digits, with a leading minus only for signed fields: an empty string,
// "12x", "+5" and " 5" are refused, as is a number that overflows 64 bits.
uint64_t ParseDecimal(const RecordField& field, std::string_view text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (field.IsSigned()) {
        int64_t v = 0;
        auto [ptr, ec] = std::from_chars(begin, end, v);
        if (ec != std::errc() || ptr != end) Refuse(field, "expects an integer or a decimal string");
        return static_cast<uint64_t>(v);
    }
    uint64_t v = 0;
    auto [ptr, ec] = std::from_chars(begin, end, v);
    if (ec != std::errc() || ptr != end) Refuse(field, "expects an unsigned integer or a decimal string");
    return v;
}

uint64_t IntegerBits(lua_State* L, int index, const RecordField& field) {
    // The exact type is tested because Lua would otherwise convert a numeric string to a double
    // and round it: "9007199254740993" keeps its last digit only by being parsed as text.
    if (lua_type(L, index) == LUA_TSTRING) {
        size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        uint64_t bits = ParseDecimal(field, std::string_view(text, length));
        if (field.IsWideInteger()) return bits;
        auto v = static_cast<int64_t>(bits);
        if (v < INT32_MIN || v > static_cast<int64_t>(UINT32_MAX)) Refuse(field, "is out of the 32-bit range");
        return bits;
    }
    if (lua_type(L, index) != LUA_TNUMBER) Refuse(field, "expects a number");
    double d = lua_tonumber(L, index);
    // NaN is refused here too, since it never equals itself. Infinity equals its own floor and
    // gets past, but the range checks below catch it.
    if (d != std::floor(d)) Refuse(field, "expects a whole number");
    if (!field.IsWideInteger()) {
        // Either reading of 32 bits is taken: -1 for an unsigned field is its 2^32 - 1.
        if (d < -2147483648.0 || d > 4294967295.0) Refuse(field, "is out of the 32-bit range");
        // The cast goes through int64_t because converting a negative double straight to an
        // unsigned type is undefined; -1 becomes 64 one bits, which ScalarBits then passes to
        // FitToField.
        return static_cast<uint64_t>(static_cast<int64_t>(d));
    }
    if (field.IsSigned()) {
        // The upper bound is excluded: 2^63 - 1 has no exact double, and 2^63 itself would already
        // overflow the cast. The unsigned check below does the same with 2^64.
        if (d < -9223372036854775808.0 || d >= 9223372036854775808.0) Refuse(field, "is out of the 64-bit range");
        return static_cast<uint64_t>(static_cast<int64_t>(d));
    }
    if (d < 0 || d >= 18446744073709551616.0) Refuse(field, "is out of the unsigned 64-bit range");
    return static_cast<uint64_t>(d);
}

// Gives the bit form that PushScalar reads back. A Float is narrowed first, so 0.1 comes back from
// a decode as roughly 0.1000000015. A Bool also takes a number, with nonzero meaning true.
uint64_t ScalarBits(lua_State* L, int index, const RecordField& field) {
    switch (field.kind) {
        case FieldKind::Float:
        case FieldKind::Double: {
            if (lua_type(L, index) != LUA_TNUMBER) Refuse(field, "expects a number");
            double d = lua_tonumber(L, index);
            if (field.kind == FieldKind::Float) return std::bit_cast<uint32_t>(static_cast<float>(d));
            return std::bit_cast<uint64_t>(d);
        }
        case FieldKind::Bool:
            if (lua_type(L, index) == LUA_TBOOLEAN) return lua_toboolean(L, index) ? 1 : 0;
            if (lua_type(L, index) == LUA_TNUMBER) return lua_tonumber(L, index) != 0;
            Refuse(field, "expects a boolean");
        default: return wire::FitToField(field.kind, IntegerBits(L, index, field));
    }
}

// Numbers pass as well, and lua_tolstring then turns the stack slot itself into a string; the slot
// holds a copy, so the script's table keeps its number. The view is valid only while that slot is
// on the stack, so callers write the text out before they pop.
std::string_view TextArgument(lua_State* L, int index, const RecordField& field) {
    if (!lua_isstring(L, index)) Refuse(field, "expects a string");
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return std::string_view(text, length);
}

void EncodeTable(lua_State* L, int table, const RecordType& type, std::string& out, int depth);

void EncodeNested(lua_State* L, int index, const RecordField& field, std::string& out, int depth) {
    if (lua_type(L, index) != LUA_TTABLE) Refuse(field, "expects a table");
    // The top table has depth 0 and each nested one adds 1. Without this limit a table that
    // contains itself would recurse until the stack ran out.
    if (depth >= wire::kMaxDepth) Refuse(field, "messages nest too deeply (a table that holds itself?)");
    size_t start = wire::BeginNested(out, field);
    EncodeTable(L, index, field.MessageType(), out, depth + 1);
    wire::EndNested(out, start);
}

// Writes one list entry. Unlike single fields, entries are not put to WritesScalar or WritesText,
// so a list {0, 5} passes both values on and keeps its length.
void EncodeElement(lua_State* L, int index, const RecordField& field, std::string& out, int depth) {
    if (field.IsScalar()) {
        wire::PutScalar(out, field, ScalarBits(L, index, field));
    } else if (field.IsText()) {
        wire::PutDelimited(out, field, TextArgument(L, index, field));
    } else if (field.kind == FieldKind::Message) {
        EncodeNested(L, index, field, out, depth);
    }
}

void EncodeTable(lua_State* L, int table, const RecordType& type, std::string& out, int depth) {
    luaL_checkstack(L, 4, "messages nest too deeply");
    // The schema drives the loop, not the table: output follows the order of FieldsByNumber
    // whatever order the keys were set in, and keys the type doesn't know are ignored.
    for (const RecordField* field : type.FieldsByNumber()) {
        PushName(L, *field);
        lua_rawget(L, table);
        int value = lua_gettop(L);
        // The raw read also skips defaults held in a decoded table's metatable, so a field that
        // was never set counts as absent. Only a required single scalar is still written then,
        // with its default.
        if (lua_isnil(L, value)) {
            if (field->required && field->IsScalar() && !field->repeated) wire::PutScalar(out, *field, field->defaultBits);
        } else if (field->repeated) {
            if (lua_type(L, value) != LUA_TTABLE) Refuse(*field, "expects an array");
            int count = static_cast<int>(lua_objlen(L, value));
            for (int i = 1; i <= count; ++i) {
                // A hole within the counted length arrives as nil and is refused by the type
                // checks, not skipped, since skipping would shift later entries.
                lua_rawgeti(L, value, i);
                EncodeElement(L, lua_gettop(L), *field, out, depth);
                lua_pop(L, 1);
            }
        } else if (field->IsScalar()) {
            uint64_t bits = ScalarBits(L, value, *field);
            if (wire::WritesScalar(*field, bits)) wire::PutScalar(out, *field, bits);
        } else if (field->IsText()) {
            std::string_view text = TextArgument(L, value, *field);
            if (wire::WritesText(*field, text)) wire::PutDelimited(out, *field, text);
        } else if (field->kind == FieldKind::Message) {
            EncodeNested(L, value, *field, out, depth);
        }
        lua_pop(L, 1);
    }
}

// ---- the module's functions ----

/// Runs `body`; a C++ error becomes a Lua error with its message, raised once nothing of
/// C++ is left to unwind.
template <class F>
int Guarded(lua_State* L, F&& body) {
    {
        std::string message;
        try {
            return body();
        } catch (const std::exception& e) {
            message = e.what();
        }
        // Lua copies the text, so `message` can be destroyed at the closing brace before lua_error
        // jumps away.
        lua_pushlstring(L, message.data(), message.size());
    }
    return lua_error(L);
}

int Load(lua_State* L) {
    return Guarded(L, [L] {
        size_t length = 0;
        const char* bytes = luaL_checklstring(L, 1, &length);
        ModuleOf(L).schemas->Load(std::string_view(bytes, length));
        lua_pushboolean(L, 1);
        return 1;
    });
}

int Encode(lua_State* L) {
    return Guarded(L, [L] {
        const RecordType& type = TypeArgument(L, ModuleOf(L), 1);
        luaL_checktype(L, 2, LUA_TTABLE);
        std::string out;
        EncodeTable(L, 2, type, out, 0);
        lua_pushlstring(L, out.data(), out.size());
        return 1;
    });
}

int Decode(lua_State* L) {
    return Guarded(L, [L] {
        PbModule& module = ModuleOf(L);
        const RecordType& type = TypeArgument(L, module, 1);
        size_t length = 0;
        const char* bytes = luaL_checklstring(L, 2, &length);
        // Drops extra arguments but keeps the byte string at index 2, where it must stay: the
        // reader only views its memory, and the collector could otherwise free it during the walk.
        lua_settop(L, 2);
        lua_createtable(L, 0, static_cast<int>(type.Fields().size()));
        wire::Reader in(std::string_view(bytes, length));
        // This outer sink only lends its state and module to Fill, which makes the sink that does
        // the work.
        LuaSink(L, module, lua_gettop(L)).Fill(type, in, 0);
        return 1;
    });
}

// Ends the object's lifetime only; the memory belongs to the userdata and Lua releases it.
int Collect(lua_State* L) {
    std::destroy_at(static_cast<PbModule*>(lua_touserdata(L, 1)));
    return 0;
}

}  // namespace
}  // namespace mavo

extern "C" int mavo_open_pb(lua_State* L) {
    using namespace mavo;
    lua_pushlightuserdata(L, &kModuleKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    // Later calls in the same Lua state return the same table, so schemas loaded through one are
    // visible through all.
    if (lua_istable(L, -1)) return 1;
    lua_pop(L, 1);

    lua_createtable(L, 0, 3);
    // The object is constructed before the metatable with __gc is attached, so Collect can't run
    // on raw memory.
    std::construct_at(static_cast<PbModule*>(lua_newuserdata(L, sizeof(PbModule))));
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, Collect);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    const luaL_Reg functions[] = {{"load", Load}, {"encode", Encode}, {"decode", Decode}};
    for (const luaL_Reg& f : functions) {
        // Each closure takes its own copy of the userdata as upvalue 1, where ModuleOf looks.
        // These references keep the PbModule alive after the userdata is popped below.
        lua_pushvalue(L, -1);
        lua_pushcclosure(L, f.func, 1);
        lua_setfield(L, -3, f.name);
    }
    lua_pop(L, 1);

    lua_pushlightuserdata(L, &kModuleKey);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
    return 1;
}

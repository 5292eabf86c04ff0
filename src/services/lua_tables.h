#pragma once
// Lua tables handed to the services as `Value`s, read into maps.

#include "platform/runtime/collections.h"

namespace mavo {

bool IsLuaTable(const Value& value);
/// The table's entries with every key turned into text, nested tables read the same way.
/// Two keys with one text (1 and "1") are an `ArgumentError`.
Ref<ValueMap> LuaTableToMap(const Value& table);

}  // namespace mavo

#pragma once
// The scripts' protobuf module, registered under both names the scripts require ("pb" and
// "protobuf_c"). It keeps its own schemas, loaded from descriptor sets the scripts hand it.
//
//   pb.load(bytes)            adds a compiled descriptor set (FileDescriptorSet); true
//   pb.encode(type, table)    the body of a message of the full type name, as a string
//   pb.decode(type, bytes)    a table of the fields of the body
//
// Tables follow the encoding rules of the records: a missing single field is its
// construction value (an optional one is not written; a required scalar is written as its
// default); lists are arrays; nested messages are tables. A decoded table holds the fields
// that came, an empty array for each list that did not, and reads the construction value
// of any other scalar or optional text through its metatable; fields the type does not
// know are dropped. 64-bit integers are numbers while they are exact (up to 2^53 either
// way) and decimal strings beyond; encoding takes either form.

struct lua_State;

/// Pushes the module table; one table per Lua state, whichever name required it.
extern "C" int mavo_open_pb(lua_State* L);

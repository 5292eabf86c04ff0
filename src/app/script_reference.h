#pragma once
// The script reference: every class, value record, enumeration, static table and delegate
// factory in the type tables, written as one Markdown page. docs/script-reference.md is this
// page for the host's bound classes, and a test keeps the two equal.

#include <string>

namespace mavo {
class TypeRegistry;
}

namespace mavo::app {

/// Declares the host's bound classes (as the Lua state will) and returns the page.
std::string BoundTypesReference();

/// The page for whatever `registry` holds, in module order then by name.
std::string ScriptReference(const TypeRegistry& registry);

}  // namespace mavo::app

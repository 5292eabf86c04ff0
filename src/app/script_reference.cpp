/*
 * Renders a type registry as Markdown text. `ScriptReference` groups the types by module and sorts
 * them, `WriteType` writes a section for each, and `MemberRow` makes one table row per member with
 * the help of `Arguments` and `FieldType`. `BoundTypesReference` first fills the process-wide
 * registry and then renders it, so the registrations have to be done before the page is built.
 */
#include "app/script_reference.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <vector>

#include "app/bound_types.h"
#include "lua_host/lua_binder.h"
#include "platform/runtime/type_info.h"
#include "platform/script/types.h"

namespace mavo::app {

namespace {

// The fallback word when no registered type names the field. The switch has no default label;
// `Other` leaves it and ends as "any".
const char* ShapeWord(FieldShape shape) {
    switch (shape) {
        case FieldShape::Bool: return "boolean";
        case FieldShape::Integer: return "integer";
        case FieldShape::Number: return "number";
        case FieldShape::Text: return "string";
        case FieldShape::Enum: return "enumeration";
        case FieldShape::ValueRecord: return "value";
        case FieldShape::ObjectRef:
        case FieldShape::ObjectHandle: return "object";
        case FieldShape::ObjectList:
        case FieldShape::ValueList: return "list";
        case FieldShape::Callback: return "callback";
        case FieldShape::Other: break;
    }
    return "any";
}

/// A field's type as the scripts see it: the registered table when the registry knows the
/// declared type, otherwise the shape.
std::string FieldType(const TypeRegistry& registry, const MemberInfo& member) {
    // A list is named by its item type first. If the registry does not know the item, the lookup
    // goes on to the declared type and at last to plain "list".
    if (member.shape == FieldShape::ValueList && member.itemType) {
        if (const TypeInfo* item = registry.FindByCppType(*member.itemType)) return "list of `" + item->FullName() + "`";
    }
    if (member.declaredType) {
        if (const TypeInfo* type = registry.FindByCppType(*member.declaredType)) return "`" + type->FullName() + "`";
    }
    return ShapeWord(member.shape);
}

// Quotes keep a text default apart from a number or a boolean: the text 1 shows as "1", the number
// as 1.
std::string DefaultText(const Value& value) {
    if (value.IsNull()) return "nil";
    if (value.IsText()) return "\"" + value.ToString() + "\"";
    if (value.IsBool()) return value.ToBool() ? "true" : "false";
    return value.ToString();
}

/// "(a1, a2, [a3 = 0])": the registry knows how many arguments a function takes and the
/// defaults of the trailing ones, not their names.
std::string Arguments(const MemberInfo& member) {
    std::string text = "(";
    for (int i = 0; i < member.arity; ++i) {
        if (i > 0) text += ", ";
        // Defaults are stored from the first optional argument on. With arity 3, required 2 and
        // one default of 0, only i = 2 gives index 0, so the result is "(a1, a2, [a3 = 0])". An
        // argument past the stored defaults is written without brackets.
        const int defaultIndex = i - member.required;
        if (defaultIndex >= 0 && defaultIndex < static_cast<int>(member.defaults.size())) {
            text += fmt::format("[a{} = {}]", i + 1, DefaultText(member.defaults[defaultIndex]));
        } else {
            text += fmt::format("a{}", i + 1);
        }
    }
    return text + ")";
}

std::string KindText(const TypeInfo& type) {
    switch (type.GetKind()) {
        case TypeInfo::Kind::Class: return type.lazy ? "class, bound on first use" : "class";
        case TypeInfo::Kind::ValueRecord: return "value record, copied in and out";
        case TypeInfo::Kind::Enum: return "enumeration";
        case TypeInfo::Kind::Static: break;
    }
    // Only static types get here. A constructor among their own members means the table can be
    // called, which marks it as a delegate factory.
    const auto& members = type.OwnMembers();
    const bool factory = std::any_of(members.begin(), members.end(),
                                     [](const auto& m) { return m->kind == MemberKind::Constructor; });
    return factory ? "delegate factory: call it with a function" : "static table";
}

std::string MemberRow(const TypeRegistry& registry, const TypeInfo& type, const MemberInfo& member) {
    const std::string& name = type.Name();
    switch (member.kind) {
        case MemberKind::Constructor:
            // The constructor shows the type's short name, while the section heading carries the
            // full one. Its type cell stays empty, as for methods, to keep three columns.
            return fmt::format("| `{}{}` | constructor | |", name, Arguments(member));
        case MemberKind::Method:
            return fmt::format("| `:{}{}` | method | |", member.name, Arguments(member));
        case MemberKind::StaticMethod:
            return fmt::format("| `.{}{}` | static | |", member.name, Arguments(member));
        case MemberKind::Field:
        case MemberKind::Property:
        case MemberKind::StaticField:
        case MemberKind::Constant: break;
    }
    // Callable kinds have returned by now, so the last branch can only be a static field.
    const char* kind = member.kind == MemberKind::Field      ? "field"
                       : member.kind == MemberKind::Property ? "property"
                       : member.kind == MemberKind::Constant ? "constant"
                                                             : "static field";
    // Writability is read from the setter, not from the kind: a plain field without `luaSet` is
    // also marked read-only.
    const bool readOnly = member.luaSet == nullptr;
    return fmt::format("| `.{}` | {}{} | {} |", member.name, kind, readOnly ? ", read-only" : "",
                       FieldType(registry, member));
}

void WriteType(std::string& page, const TypeRegistry& registry, const TypeInfo& type) {
    page += fmt::format("\n### {}\n\n", type.FullName());
    page += KindText(type);
    // The root object type gets no section of its own, so it is not named as a base either.
    if (type.Base() && type.Base() != &registry.ObjectType()) page += fmt::format("; derives from `{}`", type.Base()->FullName());
    page += ".\n";
    if (type.GetKind() == TypeInfo::Kind::Enum) {
        page += "\n| Name | Number |\n|---|---|\n";
        for (const auto& [name, value] : type.EnumValues()) page += fmt::format("| `{}` | {} |\n", name, value);
        // Enumerations end here with their name and number table; the member table below is for
        // the other kinds.
        return;
    }
    if (type.OwnMembers().empty()) return;
    page += "\n| Member | Kind | Type |\n|---|---|---|\n";
    for (const auto& member : type.OwnMembers()) page += MemberRow(registry, type, *member) + "\n";
}

}  // namespace

std::string ScriptReference(const TypeRegistry& registry) {
    // Globals first, then each module; within one, by name.
    std::map<std::string, std::vector<const TypeInfo*>> modules;
    for (const auto& type : registry.All()) {
        if (type.get() == &registry.ObjectType()) continue;
        // The map keeps modules in name order, and the empty module name sorts before every other,
        // which puts the globals on top.
        modules[type->Module()].push_back(type.get());
    }
    // This introduction is part of the generated page, so changing its wording means writing
    // docs/script-reference.md again.
    std::string page =
        "# Script reference\n\n"
        "Every class, value record, enumeration and static table that the host binds for Lua, as its\n"
        "type table declares it. Members are the class's own; a class also answers to every member\n"
        "of its bases. Methods take `:`, statics and fields `.`; calling a class constructs it.\n"
        "Arguments are numbered because the tables keep their count and trailing defaults, not\n"
        "their names. Out parameters are not passed and come back as extra results; a parameter\n"
        "that the call takes in and changes is passed and comes back the same way.\n\n"
        "This page is written by `build/release/bin/mavo-script-reference docs/script-reference.md`;\n"
        "a test fails when it is out of date.\n";
    for (auto& [module, types] : modules) {
        // Sorting by full name keeps the page from depending on the order in which the registry
        // lists its types.
        std::sort(types.begin(), types.end(),
                  [](const TypeInfo* a, const TypeInfo* b) { return a->FullName() < b->FullName(); });
        page += module.empty() ? std::string("\n## Globals\n") : fmt::format("\n## Module `{}`\n", module);
        for (const TypeInfo* type : types) WriteType(page, registry, *type);
    }
    return page;
}

std::string BoundTypesReference() {
    // This must precede the lookup below, which inspects the registry as the list has left it.
    RegisterBoundTypes();
    // Declared by the Lua host after the list, as its binder does when the state is built.
    if (!TypeRegistry::Instance().FindByName("CsInfoToLuaUtil")) {
        // One name stands for the whole group of API types: when it is already registered, the
        // group is not declared again.
        Types types;
        LuaBinder::RegisterApiTypes(types);
    }
    return ScriptReference(TypeRegistry::Instance());
}

}  // namespace mavo::app

// The members the scripts reach, as listed in bound_members/*.txt, are in the type tables of
// the started game with the access the scripts use them with.
//
// A list line is three words: the class's Lua path, the member's name and its kind, one of
//   new            the class is called to construct it (the member's name is `new` too)
//   method         called with ':'
//   static         called with '.'
//   get / set      an instance field or property the scripts read / read and write
//   static-get / static-set   the same for a static field or property
//   value          an enumeration's value
//   operator       a metamethod the class answers to (`__eq`, `__add`, ...); `__eq` of a
//                  value record means comparing by value
// Blank lines and lines starting with '#' are skipped. A class the tables do not hold (a
// library the Lua host writes by hand) is looked up in the game's Lua state instead. The
// fields of a wire record (a table whose `New()` makes a record) are not in the tables: they
// are read and written on a record made with `New()`, as the scripts reach them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/runtime/type_info.h"

namespace mavo::testing {
namespace {

struct ListedMember {
    std::string where;  // file:line, for the failure message
    std::string path;
    std::string member;
    std::string kind;
};

const std::set<std::string>& Kinds() {
    static const std::set<std::string> kinds = {"new",        "method",     "static", "get",     "set",
                                                "static-get", "static-set", "value",  "operator"};
    return kinds;
}

/// Reads every list file; malformed lines go to `errors`.
std::vector<ListedMember> ReadLists(const std::filesystem::path& folder, std::vector<std::string>& errors) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<ListedMember> listed;
    for (const auto& file : files) {
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string where = file.filename().string() + ":" + std::to_string(number);
            std::istringstream words(line);
            ListedMember member{where, {}, {}, {}};
            std::string extra;
            if (!(words >> member.path)) continue;  // blank
            if (member.path[0] == '#') continue;
            if (!(words >> member.member >> member.kind) || (words >> extra) || !Kinds().count(member.kind) ||
                (member.kind == "new" && member.member != "new")) {
                errors.push_back(where + ": malformed line \"" + line + "\" (CLASS MEMBER KIND; a constructor is new new)");
                continue;
            }
            listed.push_back(std::move(member));
        }
    }
    return listed;
}

bool IsInstance(MemberKind kind) { return kind == MemberKind::Field || kind == MemberKind::Property; }
bool IsStaticValue(MemberKind kind) { return kind == MemberKind::StaticField || kind == MemberKind::Constant; }

/// How the tables bind `name` on `type`, in the list's words ("method", "static", "get",
/// "set", ...), every form an overloaded or shadowing name takes.
std::set<std::string> BoundKinds(const TypeInfo& type, const std::string& name) {
    std::set<std::string> kinds;
    if (name == "new") {
        for (const auto& member : type.OwnMembers()) {
            if (member->kind == MemberKind::Constructor) kinds.insert("new");
        }
    }
    if (name == "__eq") {
        // Every class compares its objects by identity; a value record compares by value only
        // when its table says how.
        if (type.GetKind() == TypeInfo::Kind::Class ||
            (type.GetKind() == TypeInfo::Kind::ValueRecord && type.equalValues)) {
            kinds.insert("operator");
        }
    }
    if (type.GetKind() == TypeInfo::Kind::Enum) {
        for (const auto& [value, number] : type.EnumValues()) {
            if (value == name) kinds.insert("value");
        }
    }
    for (const MemberInfo* member : type.FindMembers(name)) {
        if (member->kind == MemberKind::Method) kinds.insert("method");
        if (member->kind == MemberKind::StaticMethod) kinds.insert(name.starts_with("__") ? "operator" : "static");
        if (IsInstance(member->kind) && member->luaGet) kinds.insert(member->luaSet ? "set" : "get");
        if (IsStaticValue(member->kind) && member->luaGet) kinds.insert(member->luaSet ? "static-set" : "static-get");
    }
    return kinds;
}

bool Satisfies(const std::set<std::string>& bound, const std::string& kind) {
    if (bound.count(kind)) return true;
    // A writable member may be listed as read only.
    if (kind == "get") return bound.count("set") > 0;
    if (kind == "static-get") return bound.count("static-set") > 0;
    return false;
}

std::string Join(const std::set<std::string>& words) {
    std::string text;
    for (const auto& word : words) text += (text.empty() ? "" : ", ") + word;
    return text.empty() ? "nothing" : text;
}

/// A Lua literal for `text`, which holds only name characters and dots.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

/// Looks up dotted names the way a script would (so classes bound on first use are bound)
/// and answers each one's Lua type, joined by '\n'. Also answers, for pairs of a record
/// maker's path and a field name, how a record made with `New()` takes that field: "set"
/// (read and written back), "get" (read only), "nothing" or "no record".
constexpr const char* kLookUp = R"lua(
    local function find(name)
        local value = _G
        for part in name:gmatch('[^.]+') do
            if type(value) ~= 'table' then return nil end
            local ok, got = pcall(function() return value[part] end)
            value = ok and got or nil
        end
        return value
    end
    function __boundMembersTypes(names)
        local answers = {}
        for i, name in ipairs(names) do answers[i] = type(find(name)) end
        return table.concat(answers, '\n')
    end
    function __boundMembersRecordFields(fields)
        local answers = {}
        for i, pair in ipairs(fields) do
            local maker, name = find(pair[1]), pair[2]
            local made, record = pcall(function() return maker.New() end)
            local answer = 'no record'
            if made and type(record) == 'userdata' then
                local read, value = pcall(function() return record[name] end)
                if not read then
                    answer = 'nothing'
                elseif pcall(function() record[name] = value end) then
                    answer = 'set'
                else
                    answer = 'get'
                end
            end
            answers[i] = answer
        end
        return table.concat(answers, '\n')
    end
)lua";

std::vector<std::string> Lines(const std::string& text, size_t count) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    lines.resize(count);
    return lines;
}

std::vector<std::string> LuaTypes(Harness& game, const std::vector<std::string>& names) {
    std::string list = "{";
    for (const auto& name : names) list += Quoted(name) + ",";
    list += "}";
    game.Lua(kLookUp);
    return Lines(game.LuaText("__boundMembersTypes(" + list + ")"), names.size());
}

/// How records made by each listed class take the listed field, in the words of the lists.
std::vector<std::string> RecordAccess(Harness& game, const std::vector<const ListedMember*>& fields) {
    std::string list = "{";
    for (const auto* field : fields) list += "{" + Quoted(field->path) + "," + Quoted(field->member) + "},";
    list += "}";
    game.Lua(kLookUp);
    return Lines(game.LuaText("__boundMembersRecordFields(" + list + ")"), fields.size());
}

/// A static table whose `New()` makes a wire record, whose fields are the record type's.
bool MakesRecords(const TypeInfo& type) {
    if (type.GetKind() != TypeInfo::Kind::Static) return false;
    const MemberInfo* make = type.FindMember("New");
    return make && make->kind == MemberKind::StaticMethod && type.FindMember("Type");
}

TEST(BoundMembers, EveryListedMemberIsBoundWithItsAccess) {
    std::vector<std::string> errors;
    const auto listed = ReadLists(SourceRoot() / "tests/app/bound_members", errors);
    ASSERT_FALSE(listed.empty());

    Harness game({"sample/base"});
    ASSERT_TRUE(FramesUntilStartedUp(game));
    const TypeRegistry& registry = TypeRegistry::Instance();

    // Every listed class must also be reachable under its path in the running game.
    std::vector<std::string> paths;
    for (const auto& line : listed) {
        if (std::find(paths.begin(), paths.end(), line.path) == paths.end()) paths.push_back(line.path);
    }
    const auto pathTypes = LuaTypes(game, paths);
    std::map<std::string, std::string> luaTypeOfPath;
    for (size_t i = 0; i < paths.size(); ++i) luaTypeOfPath[paths[i]] = pathTypes[i];

    std::vector<const ListedMember*> byLua;
    std::vector<const ListedMember*> byRecord;
    for (const auto& line : listed) {
        const TypeInfo* type = registry.FindByName(line.path);
        if (type && type->FullName() != line.path) type = nullptr;  // a short name is not the path
        if (luaTypeOfPath[line.path] != "table") {
            errors.push_back(line.where + ": " + line.path + " is not a table the scripts can reach (" +
                             luaTypeOfPath[line.path] + ")");
            continue;
        }
        if (!type) {
            byLua.push_back(&line);
            continue;
        }
        const auto bound = BoundKinds(*type, line.member);
        if (bound.empty() && MakesRecords(*type) && (line.kind == "get" || line.kind == "set")) {
            byRecord.push_back(&line);
            continue;
        }
        if (!Satisfies(bound, line.kind)) {
            errors.push_back(line.where + ": " + line.path + " " + line.member + " is listed as " + line.kind +
                             " and bound as " + Join(bound));
        }
    }

    // Hand-written libraries: their members are functions or values of a plain table.
    std::vector<std::string> names;
    for (const auto* line : byLua) names.push_back(line->path + "." + line->member);
    const auto memberTypes = LuaTypes(game, names);
    for (size_t i = 0; i < byLua.size(); ++i) {
        const ListedMember& line = *byLua[i];
        const bool function = memberTypes[i] == "function";
        const bool ok = line.kind == "static" ? function : line.kind == "static-get" && memberTypes[i] != "nil" && !function;
        if (!ok) {
            errors.push_back(line.where + ": " + line.path + " " + line.member + " is listed as " + line.kind +
                             " and is a " + memberTypes[i] + " of a table outside the type tables");
        }
    }

    // Fields of wire records, on a record made the way the scripts make one.
    const auto access = RecordAccess(game, byRecord);
    for (size_t i = 0; i < byRecord.size(); ++i) {
        const ListedMember& line = *byRecord[i];
        if (!Satisfies({access[i]}, line.kind)) {
            errors.push_back(line.where + ": " + line.path + " " + line.member + " is listed as " + line.kind +
                             " and a made record takes it as " + access[i]);
        }
    }

    std::string report;
    for (const auto& error : errors) report += "\n  " + error;
    EXPECT_TRUE(errors.empty()) << errors.size() << " of " << listed.size() << " listed members:" << report;
}

}  // namespace
}  // namespace mavo::testing

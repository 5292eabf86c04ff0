/*
 * Keeps typed settings in memory and mirrors them in a text file. Open replaces the whole store
 * with what it can read from the file, the getters and setters touch memory only, and Save writes
 * every entry back. A dirty flag links the two sides: changes set it, and Save does nothing
 * without it. Changes that were not saved are lost when Open is called again.
 */
#include "platform/engine/preferences.h"

#include <map>
#include <sstream>
#include <variant>

#include "platform/runtime/files.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"

namespace mavo {

namespace {
// One entry a line: kind (i, f, s), a tab, the escaped key, a tab, the escaped value.
using Entry = std::variant<int, float, std::string>;

struct Store {
    std::filesystem::path file;
    // The transparent comparison lets the getters search with a string_view without building a
    // string. The ordered map also makes the saved lines come out sorted by key.
    std::map<std::string, Entry, std::less<>> entries;
    bool dirty = false;
};
Store& S() {
    static Store store;
    return store;
}

// Ensures that a key or value holds no raw tab or line break, which would split its entry on
// reading. The backslash is escaped too, or a text that really contains \t would come back as a
// tab.
std::string Escape(std::string_view s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out.push_back(c);
        }
    }
    return out;
}

std::string Unescape(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (s[i] != '\\' || i + 1 == s.size()) {
            out.push_back(s[i]);
            continue;
        }
        char n = s[++i];
        // Any other escaped character stands for itself, which is also how a doubled backslash
        // turns back into one.
        out.push_back(n == 't' ? '\t' : n == 'n' ? '\n' : n == 'r' ? '\r' : n);
    }
    return out;
}
}  // namespace

void Preferences::Open(const std::filesystem::path& file) {
    auto& s = S();
    s.file = file;
    s.entries.clear();
    s.dirty = false;
    auto content = files::ReadText(file);
    // With no readable file the store stays empty but remembers the path, so a later Save can
    // write there.
    if (!content) return;
    std::istringstream in(*content);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        auto parts = text::Split(line, '\t');
        if (parts.size() != 3 || parts[0].size() != 1) {
            Log::Warning("preferences {}: line {} is malformed and was skipped", file.string(), number);
            continue;
        }
        std::string key = Unescape(parts[1]), value = Unescape(parts[2]);
        try {
            switch (parts[0][0]) {
                // The number is parsed before the entry is touched. If parsing throws, no entry is
                // created, and one read from an earlier line with the same key survives.
                case 'i': s.entries[key] = std::stoi(value); break;
                case 'f': s.entries[key] = std::stof(value); break;
                case 's': s.entries[key] = value; break;
                default: Log::Warning("preferences {}: line {} has an unknown kind", file.string(), number);
            }
        } catch (const std::exception&) {
            Log::Warning("preferences {}: line {} has a bad number", file.string(), number);
        }
    }
}

int Preferences::GetInt(std::string_view key, int fallback) {
    auto& e = S().entries;
    auto it = e.find(key);
    if (it == e.end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    // The kinds are not converted into each other: after SetInt("volume", 5), GetFloat("volume",
    // 1) returns 1, although HasKey says true.
    return fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    auto& e = S().entries;
    auto it = e.find(key);
    if (it == e.end()) return fallback;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    auto& e = S().entries;
    auto it = e.find(key);
    if (it == e.end()) return std::string(fallback);
    if (auto* t = std::get_if<std::string>(&it->second)) return *t;
    return std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) {
    // Replaces an entry of any kind under this key, so the kind may change with the value.
    S().entries[std::string(key)] = value;
    S().dirty = true;
}
void Preferences::SetFloat(std::string_view key, float value) {
    S().entries[std::string(key)] = value;
    S().dirty = true;
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    S().entries[std::string(key)] = std::string(value);
    S().dirty = true;
}
bool Preferences::HasKey(std::string_view key) { return S().entries.find(key) != S().entries.end(); }
void Preferences::DeleteKey(std::string_view key) {
    auto& e = S().entries;
    // Deleting an absent key leaves the store unchanged and causes no write.
    if (auto it = e.find(key); it != e.end()) {
        e.erase(it);
        S().dirty = true;
    }
}
void Preferences::DeleteAll() {
    S().entries.clear();
    S().dirty = true;
}

void Preferences::Save() {
    auto& s = S();
    if (!s.dirty || s.file.empty()) return;
    std::string out;
    // Lines that Open skipped never became entries, so they disappear from the file with this
    // write.
    for (const auto& [key, entry] : s.entries) {
        if (auto* i = std::get_if<int>(&entry)) out += "i\t" + Escape(key) + "\t" + std::to_string(*i) + "\n";
        else if (auto* f = std::get_if<float>(&entry)) out += "f\t" + Escape(key) + "\t" + FormatNumber(*f) + "\n";
        else out += "s\t" + Escape(key) + "\t" + Escape(std::get<std::string>(entry)) + "\n";
    }
    if (files::Replace(s.file, out)) {
        s.dirty = false;
    } else {
        // The flag stays set after a failure, so the next Save tries again.
        Log::Error("preferences could not be saved to " + s.file.string());
    }
}

}  // namespace mavo

#pragma once
// The preferences store: integers, floats and strings by key, kept in a file in the
// persistent data folder and replaced atomically on save.

#include <filesystem>
#include <string>
#include <string_view>

namespace mavo {

class Preferences {
public:
    /// Where the store lives; reads it if present. Malformed files are logged and ignored.
    static void Open(const std::filesystem::path& file);
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes the store if it changed.
    static void Save();
};

}  // namespace mavo

#pragma once
// Settings: the build constants, addresses and keys of `settings.json`, with overrides
// from the command line (`--set KEY=VALUE`). A sender whose address or key is empty is off.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/runtime/value.h"

namespace mavo {

class Settings {
public:
    static Settings& Instance();

    /// Reads a settings file; throws naming the file when it is malformed.
    void Load(const std::filesystem::path& file);
    void LoadText(std::string_view json, std::string_view source);
    /// "KEY=VALUE"; dotted keys reach into nested objects. Values that parse as JSON
    /// (numbers, true, false) take that type, anything else is text.
    void Override(std::string_view assignment);
    void Set(std::string_view key, Value value);

    bool Has(std::string_view key) const;
    Value Get(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    int64_t GetInt(std::string_view key, int64_t fallback = 0) const;
    double GetNumber(std::string_view key, double fallback = 0) const;
    bool GetBool(std::string_view key, bool fallback = false) const;
    void Clear();

private:
    Value root_;
};

}  // namespace mavo

/*
 * Keeps a list of configuration readers and gives them text-to-value parsing. Making a reader puts
 * it in `cList`, and `LoadAll` and `UnLoadAll` later walk that list in the order of making. The
 * typed reads fetch their raw text through the virtual `ReadFieldValue`, so a derived reader that
 * overrides this one method gets the others working on its own data.
 */
#include "config/config_info.h"

#include <charconv>

#include "config/config_manager.h"
#include "platform/runtime/text.h"

namespace mavo {

namespace {

// Whole-text parses, as the platform's invariant number parsing: surrounding blanks are
// allowed, anything else after the number is not.
template <class T>
std::optional<T> Parse(std::string_view text) {
    std::string trimmed = text::Trim(text);
    T value{};
    const char* end = trimmed.data() + trimmed.size();
    const char* begin = trimmed.data();
    // `from_chars` accepts a minus sign but no plus, so "+5" is parsed from the "5" on.
    if (!trimmed.empty() && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // Rejects text that is only partly used: " 12 " gives 12, while "12a" stops at the "a" and
    // gives nullopt.
    if (ec != std::errc() || ptr != end || trimmed.empty()) return std::nullopt;
    return value;
}

}  // namespace

ConfigInfo::ConfigInfo() { cList().push_back(Ref<ConfigInfo>(this)); }

std::vector<Ref<ConfigInfo>>& ConfigInfo::cList() {
    static std::vector<Ref<ConfigInfo>> list;
    return list;
}

void ConfigInfo::LoadAll() {
    // By index: a reader's load may make another reader.
    for (size_t i = 0; i < cList().size(); ++i) {
        // Copies the `Ref`: a reader made during `LoadData` can make the vector reallocate, and a
        // reference into it would dangle.
        Ref<ConfigInfo> info = cList()[i];
        info->LoadData();
    }
}

void ConfigInfo::UnLoadAll() {
    for (size_t i = 0; i < cList().size(); ++i) {
        Ref<ConfigInfo> info = cList()[i];
        info->UnLoad();
    }
}

std::optional<std::string> ConfigInfo::ReadFieldValue(std::string_view) { return std::nullopt; }

std::optional<std::string> ConfigInfo::ReadStringValue(std::string_view fieldName) { return ReadFieldValue(fieldName); }

bool ConfigInfo::ReadBoolField(std::string_view fieldName) {
    auto value = ReadFieldValue(fieldName);
    return value && *value == "1";
}

float ConfigInfo::ReadFloatField(std::string_view fieldName) {
    auto value = ReadFieldValue(fieldName);
    return value ? Parse<float>(*value).value_or(0.0f) : 0.0f;
}

int ConfigInfo::ReadIntField(std::string_view fieldName) {
    auto value = ReadFieldValue(fieldName);
    return value ? Parse<int>(*value).value_or(0) : 0;
}

Vector3 ConfigInfo::ReadVector3Field(std::string_view fieldName) {
    auto value = ReadFieldValue(fieldName);
    // A missing field becomes empty text and so the zero vector, but malformed text throws, unlike
    // the float and int reads, which fall back to 0.
    return ReadVector3ForStr(value ? *value : std::string_view());
}

Bytes ConfigInfo::LoadRawBytes(std::string_view name) { return ConfigManager::GetConfigByte(name); }

Vector3 ConfigInfo::ReadVector3ForStr(std::string_view text) {
    if (text.empty()) return Vector3();
    auto parts = text::Split(text, ',');
    if (parts.size() < 3) throw ArgumentError("not three numbers: \"" + std::string(text) + "\"");
    float xyz[3];
    for (int i = 0; i < 3; ++i) {
        auto number = Parse<float>(parts[static_cast<size_t>(i)]);
        if (!number) throw ArgumentError("not a number: \"" + parts[static_cast<size_t>(i)] + "\"");
        xyz[i] = *number;
    }
    return Vector3(xyz[0], xyz[1], xyz[2]);
}

}  // namespace mavo

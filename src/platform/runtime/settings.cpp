/*
 * Keeps one tree of values under a single process-wide instance and answers lookups by dotted key.
 * Loading replaces the whole tree, while overrides go through `Set` and change one entry, so
 * overrides must come after the load or they are lost. The readers share `Find` for the path walk
 * and return the caller's fallback when the value is missing or of an unsuitable kind.
 */
#include "platform/runtime/settings.h"

#include "platform/runtime/collections.h"
#include "platform/runtime/files.h"
#include "platform/runtime/json.h"
#include "platform/runtime/text.h"

namespace mavo {

namespace {
ValueMap* AsMap(const Value& value) {
    return value.As<ValueMap>();
}

// The value at a dotted key, or null when some part of the path is missing.
const Value* Find(const Value& root, std::string_view key) {
    const Value* at = &root;
    for (const std::string& part : text::Split(key, '.')) {
        ValueMap* map = AsMap(*at);
        if (!map) return nullptr;
        at = map->Find(part);
        if (!at) return nullptr;
    }
    // Non-null even when the stored value is a JSON null, so `Has` tells a null entry from a
    // missing one, while `Get` gives an empty value for both.
    return at;
}

// A number, or one written as text; anything else (or nothing) gives the fallback.
template <class N>
N ReadNumber(const Value* value, N fallback, N (Value::*read)() const) {
    // Booleans count as neither, so `true` read as a number gives the fallback.
    if (!value || !(value->IsNumber() || value->IsText())) return fallback;
    try {
        return (value->*read)();
    } catch (const ArgumentError&) {
        return fallback;
    }
}

// Numbers and booleans as the text reads them; anything else is left as text.
Value ParseAssigned(std::string_view text) {
    try {
        Value parsed = json::Parse(text);
        if (parsed.IsNumber() || parsed.IsBool()) return parsed;
    } catch (const ArgumentError&) {
    }
    // The raw text is kept, not the parsed value: `"5"` in quotes stays text with its quotes, and
    // `null` or `[1]` stays text too.
    return Value(text);
}
}  // namespace

Settings& Settings::Instance() {
    static Settings settings;
    return settings;
}

void Settings::Load(const std::filesystem::path& file) {
    auto text = files::ReadText(file);
    if (!text) throw ArgumentError("settings: cannot read " + file.string());
    LoadText(*text, file.string());
}

void Settings::LoadText(std::string_view json, std::string_view source) {
    Value parsed;
    try {
        parsed = json::Parse(json);
    } catch (const ArgumentError& e) {
        throw ArgumentError(std::string(source) + ": " + e.what());
    }
    if (!AsMap(parsed)) throw ArgumentError(std::string(source) + ": settings must be a JSON object");
    // Assigned only after parsing and the object check have passed, so a failed load leaves the
    // earlier settings in place.
    root_ = std::move(parsed);
}

void Settings::Override(std::string_view assignment) {
    // The first `=` splits, so a value may hold more of them: `a.b=x=y` sets `a.b` to the text
    // `x=y`.
    size_t equals = assignment.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        throw ArgumentError("setting \"" + std::string(assignment) + "\" is not KEY=VALUE");
    }
    Set(assignment.substr(0, equals), ParseAssigned(assignment.substr(equals + 1)));
}

void Settings::Set(std::string_view key, Value value) {
    auto parts = text::Split(key, '.');
    for (const auto& part : parts) {
        if (part.empty()) throw ArgumentError("setting key \"" + std::string(key) + "\" has an empty part");
    }
    if (!AsMap(root_)) root_ = Value(Make<ValueMap>());
    ValueMap* map = AsMap(root_);
    // Walks all parts but the last, creating objects on the way. Below a newly created object
    // everything is new, so the throw can only come before anything was created.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        Value& next = (*map)[parts[i]];
        if (next.IsNull()) next = Value(Make<ValueMap>());
        map = AsMap(next);
        if (!map)
            throw ArgumentError("setting \"" + parts[i] + "\" of \"" + std::string(key) +
                                "\" is not an object");
    }
    map->Set(parts.back(), std::move(value));
}

bool Settings::Has(std::string_view key) const {
    return Find(root_, key) != nullptr;
}

Value Settings::Get(std::string_view key) const {
    const Value* value = Find(root_, key);
    return value ? *value : Value();
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    const Value* value = Find(root_, key);
    // A null or an object has no useful text form here, so both count as unset.
    if (!value || value->IsNull() || value->IsObject()) return std::string(fallback);
    return value->ToString();
}

int64_t Settings::GetInt(std::string_view key, int64_t fallback) const {
    return ReadNumber(Find(root_, key), fallback, &Value::ToInt);
}

double Settings::GetNumber(std::string_view key, double fallback) const {
    return ReadNumber(Find(root_, key), fallback, &Value::ToDouble);
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
    const Value* value = Find(root_, key);
    if (!value) return fallback;
    if (value->IsBool()) return value->ToBool();
    if (value->IsNumber()) return value->ToDouble() != 0;
    // Text must be true or false, in any case and with blanks around it; text such as `1` or `yes`
    // gives the fallback.
    if (value->IsText()) {
        std::string lower = text::ToLower(text::Trim(value->Text()));
        if (lower == "true") return true;
        if (lower == "false") return false;
    }
    return fallback;
}

void Settings::Clear() {
    root_ = Value();
}

}  // namespace mavo

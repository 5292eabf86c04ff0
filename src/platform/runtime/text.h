#pragma once
// Text helpers. Text is UTF-8; character indices that scripts and widgets see count UTF-16 units.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/value.h"

namespace mavo::text {

std::u16string ToUtf16(std::string_view utf8);
/// The same into `out`, reusing its storage (widgets that change text every frame).
void ToUtf16(std::string_view utf8, std::u16string& out);
std::string ToUtf8(std::u16string_view utf16);
/// Length in UTF-16 units.
int Utf16Length(std::string_view utf8);
/// The part from UTF-16 index `start`, `count` units long (clamped to the text).
std::string Utf16Substring(std::string_view utf8, int start, int count = INT32_MAX);

/// ASCII lower case: cache keys and item names never depend on the locale.
std::string ToLower(std::string_view s);
std::string ToUpper(std::string_view s);
bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);
std::vector<std::string> Split(std::string_view s, char separator);
std::string Trim(std::string_view s);
std::string ReplaceAll(std::string s, std::string_view from, std::string_view to);

/// Composite formatting: "{0}", "{1:F2}", "{{" for a brace. Never goes through printf.
/// Supported specifiers: F<n>/f<n> fixed, D<n>/d<n> zero-padded integer, N<n> grouped.
std::string Format(std::string_view pattern, std::span<const Value> args);
template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
    Value values[] = {Value(args)..., Value()};
    return Format(pattern, std::span<const Value>(values, sizeof...(A)));
}

}  // namespace mavo::text

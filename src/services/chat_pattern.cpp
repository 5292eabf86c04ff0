/*
 * Wraps the PCRE2 library for UTF-16 text. The constructor compiles the pattern and makes a match
 * block sized for it; `Find` runs one match into that block and copies the span out before the
 * next search overwrites it. The replace methods and the UTF-8 versions are all built on `Find`.
 */
#include "services/chat_pattern.h"

// Must stand before the include: it makes the plain pcre2 names mean the 16-bit functions and
// types.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include "platform/runtime/text.h"

namespace mavo {

/// The compiled code and one match block, reused by every search (main thread only).
struct ChatPattern::Compiled {
    pcre2_code* code = nullptr;
    pcre2_match_data* data = nullptr;
    // Both free functions accept null, so this also serves a pattern that failed to compile and
    // never got a match block.
    ~Compiled() {
        pcre2_match_data_free(data);
        pcre2_code_free(code);
    }
};

namespace {

PCRE2_SPTR Units(std::u16string_view text) { return reinterpret_cast<PCRE2_SPTR>(text.data()); }

}  // namespace

ChatPattern::ChatPattern(std::string pattern) : pattern_(std::move(pattern)), compiled_(std::make_unique<Compiled>()) {
    std::u16string units = text::ToUtf16(pattern_);
    int error = 0;
    PCRE2_SIZE offset = 0;
    compiled_->code = pcre2_compile(Units(units), units.size(), 0, &error, &offset, nullptr);
    if (!compiled_->code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, 256);
        std::u16string why(reinterpret_cast<const char16_t*>(message));
        throw ArgumentError("pattern \"" + pattern_ + "\" at " + std::to_string(offset) + ": " + text::ToUtf8(why));
    }
    compiled_->data = pcre2_match_data_create_from_pattern(compiled_->code, nullptr);
}

ChatPattern::~ChatPattern() = default;

ChatPattern::Match ChatPattern::Find(std::u16string_view text, int from) const {
    if (from < 0 || from > static_cast<int>(text.size())) return {};
    // The whole text is passed with a start offset, not a cut-off tail, so the indices in the
    // result count from the start of `text`.
    int result = pcre2_match(compiled_->code, Units(text), text.size(), static_cast<PCRE2_SIZE>(from), 0,
                             compiled_->data, nullptr);
    if (result < 0) return {};  // no match, or a limit reached: either way nothing found
    PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(compiled_->data);
    return {static_cast<int>(ovector[0]), static_cast<int>(ovector[1] - ovector[0])};
}

std::u16string ChatPattern::ReplaceAll(std::u16string_view text, std::u16string_view replacement) const {
    std::u16string out;
    size_t copied = 0;
    // For "a[-]b[-]" and the pattern of "[-]", the matches lie at 1 and 5. The steps copy "a" and
    // then "b", each followed by the replacement, and the tail after index 8 is empty.
    ForEach(text, [&](Match m) {
        out.append(text.substr(copied, static_cast<size_t>(m.index) - copied));
        out.append(replacement);
        copied = static_cast<size_t>(m.index + m.length);
    });
    out.append(text.substr(copied));
    return out;
}

std::u16string ChatPattern::ReplaceFirst(std::u16string_view text, std::u16string_view replacement) const {
    Match m = Find(text);
    if (!m.Success()) return std::u16string(text);
    std::u16string out(text.substr(0, static_cast<size_t>(m.index)));
    out.append(replacement);
    out.append(text.substr(static_cast<size_t>(m.index + m.length)));
    return out;
}

bool ChatPattern::IsMatch(const std::string& text) const { return Find(text::ToUtf16(text)).Success(); }

std::string ChatPattern::Replace(const std::string& text, const std::string& replacement) const {
    return text::ToUtf8(ReplaceAll(text::ToUtf16(text), text::ToUtf16(replacement)));
}

}  // namespace mavo

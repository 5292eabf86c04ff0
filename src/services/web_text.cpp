/*
 * Prepares strings for web requests: it strips queries from error texts and escapes values for
 * JSON, keeping no state.
 */
#include "services/web_text.h"

#include <fmt/format.h>

#include "platform/runtime/text.h"

namespace mavo {

std::string RedactUrl(std::string text, std::string_view url) {
    auto query = url.find('?');
    if (query == std::string_view::npos || url.empty()) return text;
    // Only whole matches of `url` are cut: with "a/b?t=1", the text "GET a/b?t=1 failed" becomes
    // "GET a/b?… failed".
    return text::ReplaceAll(std::move(text), url, std::string(url.substr(0, query)) + "?…");
}

std::string JsonStringContent(std::string_view raw) {
    std::string clean = text::ToUtf8(text::ToUtf16(raw));
    std::string out;
    out.reserve(clean.size() + 8);
    // The bytes are read unsigned, because a negative UTF-8 byte would pass the test for control
    // characters below.
    for (unsigned char c : clean) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += fmt::format("\\u{:04x}", c);
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

}  // namespace mavo

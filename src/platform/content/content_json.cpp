/*
 * Parses JSON for content readers and rethrows the parser's `ArgumentError` as a `ContentError`
 * that begins with the file's name; the byte version views its input as text without copying.
 */
#include "platform/content/content_json.h"

namespace mavo {

json::Document ReadContentJson(std::string_view text, const std::string& file) {
    try {
        return json::ParseDocument(text);
    } catch (const ArgumentError& error) {
        throw ContentError(file + ": " + error.what());
    }
}

json::Document ReadContentJson(std::span<const uint8_t> bytes, const std::string& file) {
    return ReadContentJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), file);
}

}  // namespace mavo

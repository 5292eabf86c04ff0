#pragma once
// Text helpers of the web senders: error texts without secrets, JSON string values.

#include <string>
#include <string_view>

namespace mavo {

/// `text` with every occurrence of `url` cut before its query: a query may carry a token.
std::string RedactUrl(std::string text, std::string_view url);
/// The JSON string value of `text`, without its quotes; broken UTF-8 becomes U+FFFD.
std::string JsonStringContent(std::string_view text);

}  // namespace mavo

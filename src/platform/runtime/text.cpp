/*
 * Converts between UTF-8 and UTF-16, offers small string helpers, and fills numbered
 * `{index:spec}` patterns with values. Strings are UTF-8 throughout; the length and substring
 * functions go through UTF-16 so that positions count 16-bit units. Malformed input to the
 * converters never fails but turns into U+FFFD, whereas a malformed pattern makes `Format` throw.
 * `Format` finds the items and hands each argument to `Apply`, which uses `Grouped` for thousands
 * separators.
 */
#include "platform/runtime/text.h"

#include <fmt/format.h>

#include <cmath>

namespace mavo::text {

namespace {
// The accepted range of the second byte after a lead byte, and the number of bytes that
// follow it; zero for a byte that cannot start a sequence. Over-long forms, encoded
// surrogates and code points past U+10FFFF are refused by these ranges.
struct Lead {
    int extra;
    unsigned char low, high;
};
Lead LeadOf(unsigned char c) {
    // 0xc0 and 0xc1 are left out because they could only encode values below 0x80, which take a
    // single byte.
    if (c >= 0xc2 && c <= 0xdf) return {1, 0x80, 0xbf};
    // The narrowed second byte sets the limits: e0 a0 80 is U+0800, the first to need three bytes,
    // and ed 9f bf is U+D7FF, the last before the surrogates. Likewise f0 90 starts at U+10000 and
    // f4 8f ends at U+10FFFF.
    if (c == 0xe0) return {2, 0xa0, 0xbf};
    if (c == 0xed) return {2, 0x80, 0x9f};
    if (c >= 0xe1 && c <= 0xef) return {2, 0x80, 0xbf};
    if (c == 0xf0) return {3, 0x90, 0xbf};
    if (c >= 0xf1 && c <= 0xf3) return {3, 0x80, 0xbf};
    if (c == 0xf4) return {3, 0x80, 0x8f};
    return {0, 0, 0};
}
}  // namespace

std::u16string ToUtf16(std::string_view s) {
    std::u16string out;
    ToUtf16(s, out);
    return out;
}

void ToUtf16(std::string_view s, std::u16string& out) {
    out.clear();
    // Enough for any input: no sequence gives more units than it has bytes, four bytes giving two
    // at most.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        Lead lead = LeadOf(c);
        // The mask keeps the payload bits of the lead byte: five, four or three for one, two or
        // three following bytes. For e2 82 ac it leaves 2, then the loop makes 0x82 and finally
        // 0x20ac.
        uint32_t cp = c & (0x3f >> lead.extra);
        size_t used = 1;
        // A broken sequence becomes one replacement character for the bytes read so far;
        // the byte that broke it starts afresh, so nothing after it is lost.
        bool whole = lead.extra > 0;
        for (int k = 1; whole && k <= lead.extra; ++k) {
            if (i + used >= s.size()) {
                whole = false;
                break;
            }
            auto cc = static_cast<unsigned char>(s[i + used]);
            // Only the second byte has a range that depends on the lead; later ones take the full
            // 0x80 to 0xbf.
            unsigned char low = k == 1 ? lead.low : 0x80, high = k == 1 ? lead.high : 0xbf;
            if (cc < low || cc > high) {
                whole = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3f);
            ++used;
        }
        // At least the lead byte is consumed, so the loop always advances. In e2 82 41 two bytes
        // become one U+FFFD and 41 is then read as `A`.
        i += used;
        if (!whole) {
            out.push_back(0xfffd);
        } else if (cp >= 0x10000) {
            // Splits the remaining 20 bits into two halves of ten: U+1F600 leaves 0xf600, giving
            // d83d and de00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xd800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xdc00 + (cp & 0x3ff)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
}

std::string ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t cp = s[i];
        // A high surrogate is joined with the next unit only if that is a low one; the extra `++i`
        // skips the unit already used. A surrogate without its partner, also at the end of the
        // string, becomes U+FFFD below.
        if (cp >= 0xd800 && cp < 0xdc00 && i + 1 < s.size() && s[i + 1] >= 0xdc00 && s[i + 1] < 0xe000) {
            cp = 0x10000 + ((cp - 0xd800) << 10) + (s[i + 1] - 0xdc00);
            ++i;
        } else if (cp >= 0xd800 && cp < 0xe000) {
            cp = 0xfffd;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xc0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xe0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
        } else {
            out.push_back(static_cast<char>(0xf0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
        }
    }
    return out;
}

// Counts 16-bit units, not characters: a code point above U+FFFF counts as two.
int Utf16Length(std::string_view utf8) { return static_cast<int>(ToUtf16(utf8).size()); }

std::string Utf16Substring(std::string_view utf8, int start, int count) {
    std::u16string u = ToUtf16(utf8);
    int n = static_cast<int>(u.size());
    start = std::clamp(start, 0, n);
    // The sum is made in 64 bits so that a huge count, meaning "to the end", cannot overflow. A
    // negative count gives an empty string.
    int64_t end = std::min<int64_t>(n, static_cast<int64_t>(start) + std::max(0, count));
    // A cut through a surrogate pair leaves half of it, which `ToUtf8` writes as U+FFFD.
    return ToUtf8(std::u16string_view(u).substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
}

// Changes ASCII letters only. Bytes of multi-byte sequences are all 0x80 or above, so they pass
// through untouched and the length stays the same.
std::string ToLower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string ToUpper(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
// The size test must come first, since the subtraction would wrap around for a suffix longer than
// the string.
bool EndsWith(std::string_view s, std::string_view p) { return s.size() >= p.size() && s.substr(s.size() - p.size()) == p; }

// Gives one part more than there are separators, keeping empty ones: `a..b` gives `a`, an empty
// part and `b`. Even an empty string gives one part, so callers may use `back()` unchecked.
std::vector<std::string> Split(std::string_view s, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = s.find(separator, start);
        parts.emplace_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

std::string Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
    // An empty search text matches at every position, so the loop would never end.
    if (from.empty()) return s;
    // The search resumes behind the inserted text, so replacing `a` with `aa` does not match its
    // own output.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
        s.replace(at, from.size(), to);
    }
    return s;
}

namespace {
std::string Grouped(std::string digits) {
    std::string out;
    bool negative = !digits.empty() && digits[0] == '-';
    // The sign is taken off before counting, otherwise `-123` would become `-,123`.
    if (negative) digits.erase(0, 1);
    auto dot = digits.find('.');
    std::string whole = digits.substr(0, dot), fraction = dot == std::string::npos ? "" : digits.substr(dot);
    for (size_t i = 0; i < whole.size(); ++i) {
        // A comma goes wherever the digits left are a multiple of three: for `1234567`, before the
        // 2 and before the 5.
        if (i > 0 && (whole.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(whole[i]);
    }
    return (negative ? "-" : "") + out + fraction;
}

// Formats one value by a letter and an optional digit count. An unknown letter, an unreadable
// count or a value that is not a number falls back to the plain text instead of failing.
std::string Apply(const Value& v, std::string_view spec) {
    if (spec.empty()) return v.ToString();
    char kind = spec[0];
    // -1 stands for no count given; F and N then use two decimals, so `N` turns 1234.5 into
    // `1,234.50`.
    int digits = -1;
    if (spec.size() > 1) {
        try {
            digits = std::stoi(std::string(spec.substr(1)));
        } catch (const std::exception&) {
            return v.ToString();
        }
    }
    switch (kind) {
        case 'F': case 'f':
            if (!v.IsNumber()) return v.ToString();
            return fmt::format("{:.{}f}", v.ToDouble(), digits < 0 ? 2 : digits);
        case 'N': case 'n':
            if (!v.IsNumber()) return v.ToString();
            return Grouped(fmt::format("{:.{}f}", v.ToDouble(), digits < 0 ? 2 : digits));
        case 'D': case 'd': {
            if (!v.IsNumber()) return v.ToString();
            int64_t i = v.ToInt();
            // The magnitude in unsigned arithmetic, so that the most negative number has one.
            uint64_t magnitude = i < 0 ? 0 - static_cast<uint64_t>(i) : static_cast<uint64_t>(i);
            std::string s = std::to_string(magnitude);
            while (static_cast<int>(s.size()) < digits) s.insert(0, "0");
            // The sign is added after padding and does not count as a digit: -7 with `D3` gives
            // `-007`.
            return (i < 0 ? "-" : "") + s;
        }
        default: return v.ToString();
    }
}
}  // namespace

std::string Format(std::string_view pattern, std::span<const Value> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '{') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
                out.push_back('{');
                ++i;
                continue;
            }
            size_t close = pattern.find('}', i);
            if (close == std::string_view::npos) throw ArgumentError("format: unclosed brace");
            std::string_view inside = pattern.substr(i + 1, close - i - 1);
            std::string_view spec;
            // The spec is cut off before the comma is looked for, so `{0,8:F1}` gives item 0 with
            // spec `F1`. The width after the comma is dropped and adds no padding.
            if (auto colon = inside.find(':'); colon != std::string_view::npos) {
                spec = inside.substr(colon + 1);
                inside = inside.substr(0, colon);
            }
            if (auto comma = inside.find(','); comma != std::string_view::npos) inside = inside.substr(0, comma);
            int index = -1;
            try {
                index = std::stoi(std::string(inside));
            } catch (const std::exception&) {
                throw ArgumentError("format: bad item \"{" + std::string(inside) + "}\"");
            }
            if (index < 0 || index >= static_cast<int>(args.size())) {
                throw ArgumentError("format: item {" + std::to_string(index) + "} has no argument");
            }
            out += Apply(args[static_cast<size_t>(index)], spec);
            // Moves to the closing brace, which the loop's own increment then steps over.
            i = close;
        } else if (c == '}') {
            // A doubled closing brace gives one, and a single one outside an item is kept as it
            // is.
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') ++i;
            out.push_back('}');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace mavo::text

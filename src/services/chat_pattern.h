#pragma once
// `ChatPattern`: a compiled regular expression over UTF-16 text, as the chat markup uses
// them: no options, so matching is case-sensitive, "." stops at a line break and "*?" is
// lazy. It matches code units, never judging whether the text is well-formed, so any text
// is safe to search. Indices and lengths count UTF-16 units.

#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/object.h"

namespace mavo {

class ChatPattern final : public Object {
public:
    struct Match {
        int index = -1;
        int length = 0;
        bool Success() const { return index >= 0; }
    };

    /// Throws `ArgumentError` naming the pattern when it does not compile.
    explicit ChatPattern(std::string pattern);
    ~ChatPattern() override;

    const std::string& pattern() const { return pattern_; }

    /// The first match at or after `from`.
    Match Find(std::u16string_view text, int from = 0) const;
    /// Calls `each` for every match, left to right, without overlaps.
    template <class F>
    void ForEach(std::u16string_view text, F&& each) const {
        for (int from = 0; from <= static_cast<int>(text.size());) {
            Match m = Find(text, from);
            if (!m.Success()) return;
            each(m);
            from = m.index + (m.length > 0 ? m.length : 1);
        }
    }
    /// Every match replaced by `replacement`, taken literally.
    std::u16string ReplaceAll(std::u16string_view text, std::u16string_view replacement) const;
    /// The first match replaced by `replacement`, taken literally.
    std::u16string ReplaceFirst(std::u16string_view text, std::u16string_view replacement) const;

    // The same on UTF-8 text, for scripts.
    bool IsMatch(const std::string& text) const;
    std::string Replace(const std::string& text, const std::string& replacement) const;

private:
    std::string pattern_;
    struct Compiled;
    std::unique_ptr<Compiled> compiled_;
};

}  // namespace mavo

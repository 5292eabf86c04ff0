#pragma once
// `StringFilter`: finds and masks forbidden words. The words live in one trie for the whole
// process; break-in characters (filler that players put inside a word to slip it past) are
// passed over inside a word. Every character of a text is tried as a word's start, and from
// each start the longest word the trie completes is taken. Masking stars the word's
// characters and keeps the text's length, so positions stay valid.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/runtime/collections.h"
#include "platform/runtime/object.h"
#include "services/word_filter_node.h"

namespace mavo {

/// Tag spans of a text: start index to the index just after the tag (UTF-16 units).
using TagSpans = Map<int, int>;

class StringFilter final : public Object {
public:
    static inline std::unique_ptr<FilterNode> treeNode;
    static inline std::unordered_set<char16_t> breakInDic;
    /// Star a found span whole, break-in characters included; off, and nothing sets it.
    static inline bool isReplaceBreakInWords = false;

    /// A new trie and break-in set from these words and filler texts.
    static void regFilterWords(const std::vector<std::string>& words, const std::vector<std::string>& breakInWords);
    /// Adds words and filler texts to the existing filter.
    static void insertFilterWords(const std::vector<std::string>& words, const std::vector<std::string>& breakInWords);

    /// Whether the text holds a forbidden word; the spans (when given) are skipped.
    static bool containsFilterWords(std::u16string_view text, const TagSpans* spans);
    /// The text with every forbidden word masked.
    static std::u16string replaceFilterWords(std::u16string text, const TagSpans* spans);

    /// "*" repeated `len` times.
    static std::u16string getReplaceWord(int len);
    /// Masks `word` found at `start`..`end` (inclusive) of `text`, and every other
    /// occurrence of the same span.
    static void getReplaceStringIncludeFilterWords(std::u16string_view word, std::u16string& text, bool includeFilter,
                                                   int start, int end);

private:
    struct Found {
        const FilterNode* word = nullptr;
        int start = 0;
        int end = 0;  // the word's last character
    };
    /// The next word from `from` on, or none.
    static Found Scan(std::u16string_view text, int from, const TagSpans* spans);
    static void AddBreakIns(const std::vector<std::string>& breakInWords);
};

}  // namespace mavo

/*
 * Finds forbidden words by walking UTF-16 text through a static trie and overwrites them with
 * stars. Checking and masking share `Scan`, which returns one match at a time; masking resumes
 * just after each match. Matches are held as indexes into the text, so every replacement must keep
 * its length. The trie and break-in set belong to the class, so a change to them affects every
 * later scan.
 */
#include "services/word_filter.h"

#include "platform/runtime/text.h"

namespace mavo {

void StringFilter::regFilterWords(const std::vector<std::string>& words, const std::vector<std::string>& breakInWords) {
    // Replacing the root frees the old trie, so node pointers taken from it must not outlive this
    // call.
    treeNode = std::make_unique<FilterNode>(0, nullptr);
    breakInDic.clear();
    insertFilterWords(words, breakInWords);
}

void StringFilter::insertFilterWords(const std::vector<std::string>& words, const std::vector<std::string>& breakInWords) {
    if (!treeNode) treeNode = std::make_unique<FilterNode>(0, nullptr);
    for (const std::string& word : words) treeNode->AddWord(text::ToUtf16(word));
    AddBreakIns(breakInWords);
}

void StringFilter::AddBreakIns(const std::vector<std::string>& breakInWords) {
    for (const std::string& filler : breakInWords) {
        // Filler texts are split into single characters: "-_" lets either one be passed over,
        // alone or in any order.
        for (char16_t c : text::ToUtf16(filler)) breakInDic.insert(c);
    }
}

// Walks the trie from each possible start and remembers the last complete word while trying for a
// longer one. With the words "abcd" and "bc", the text "abcx" fails at "x" from index 0, restarts
// at index 1 and returns "bc" at 1..2. With a null root it finds nothing.
StringFilter::Found StringFilter::Scan(std::u16string_view text, int from, const TagSpans* spans) {
    const int length = static_cast<int>(text.size());
    auto skipSpans = [spans](int at) {
        if (!spans) return at;
        // A span that ends where it starts would hold the scan in place.
        while (const int* end = spans->Find(at)) {
            if (*end <= at) break;
            at = *end;
        }
        return at;
    };

    const FilterNode* root = treeNode.get();
    if (!root) return {};
    const FilterNode* node = root;
    int start = -1;
    Found complete;
    int a = skipSpans(from);
    while (true) {
        if (a >= length) {
            if (complete.word) return complete;
            // A longer word left unfinished at the end may hide a shorter one inside it,
            // so its next start is tried as after any other failed partial word.
            if (node == root) return {};
            a = skipSpans(start + 1);
            node = root;
            start = -1;
            continue;
        }
        char16_t c = text[static_cast<size_t>(a)];
        // The trie is asked before the break-in set, so a filler character that continues a word
        // counts as part of it.
        if (const FilterNode* child = node->Child(c)) {
            node = child;
            if (start == -1) start = a;
            if (child->isEnd) complete = {child, start, a};
            a = skipSpans(a + 1);
        } else if (breakInDic.contains(c)) {
            // The node and start are kept, so with "-" as filler the text "a-b" matches "ab" at
            // 0..2.
            a = skipSpans(a + 1);
        } else if (complete.word) {
            return complete;
        } else if (node != root) {
            a = skipSpans(start + 1);
            node = root;
            start = -1;
        } else {
            a = skipSpans(a + 1);
        }
    }
}

bool StringFilter::containsFilterWords(std::u16string_view text, const TagSpans* spans) {
    if (text.empty()) return false;
    return Scan(text, 0, spans).word != nullptr;
}

std::u16string StringFilter::replaceFilterWords(std::u16string text, const TagSpans* spans) {
    for (int from = 0; from < static_cast<int>(text.size());) {
        Found found = Scan(text, from, spans);
        if (!found.word) break;
        getReplaceStringIncludeFilterWords(found.word->getFullWord(), text, isReplaceBreakInWords, found.start, found.end);
        from = found.end + 1;
    }
    return text;
}

std::u16string StringFilter::getReplaceWord(int len) { return std::u16string(static_cast<size_t>(std::max(0, len)), u'*'); }

void StringFilter::getReplaceStringIncludeFilterWords(std::u16string_view word, std::u16string& text, bool includeFilter,
                                                      int start, int end) {
    const int length = static_cast<int>(text.size());
    start = std::clamp(start, 0, length);
    // An `end` before `start` is raised to `start - 1`, which gives an empty span and leaves the
    // text alone.
    end = std::clamp(end, start - 1, length - 1);
    std::u16string span = text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start + 1));
    if (span.empty()) return;
    std::u16string masked = span;
    if (includeFilter) {
        masked = getReplaceWord(static_cast<int>(span.size()));
    } else {
        for (char16_t& c : masked) {
            // Characters are starred by membership in the word, not by position: "a-b" found for
            // the word "ab" becomes "*-*".
            if (word.find(c) != std::u16string_view::npos) c = u'*';
        }
    }
    // Every occurrence of the span, left to right and without overlaps; lengths are equal,
    // so the positions of the scan stay valid.
    for (size_t at = text.find(span); at != std::u16string::npos; at = text.find(span, at + span.size())) {
        text.replace(at, span.size(), masked);
    }
}

}  // namespace mavo

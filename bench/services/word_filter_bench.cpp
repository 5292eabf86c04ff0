// The forbidden-word filter on one chat line, with 500 words and with 49,500 more whose
// first characters the line never holds: a larger table must not make the line dearer
// beyond the start lookups.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/runtime/text.h"
#include "services/word_filter.h"

namespace {

using namespace mavo;

/// Words over the line's own letters: the ones the scan really walks.
std::vector<std::string> LineWords() {
    std::vector<std::string> words;
    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    for (int i = 0; i < 500; ++i) {
        std::string word;
        for (int k = 0, n = 3 + i % 4; k < n; ++k) word += letters[static_cast<size_t>((i * 7 + k * 11) % 26)];
        words.push_back(word);
    }
    return words;
}

/// Words that begin with ideographs, which the line has none of.
std::vector<std::string> ForeignWords(int count) {
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i) {
        std::u16string word;
        word.push_back(static_cast<char16_t>(0x4e00 + i % 20000));
        word.push_back(static_cast<char16_t>(0x4e00 + (i / 7) % 20000));
        word.push_back(static_cast<char16_t>(0x3041 + i % 80));
        words.push_back(text::ToUtf8(word));
    }
    return words;
}

const std::u16string& Line() {
    static const std::u16string line = text::ToUtf16(
        "hello there, meet me at the gate after the raid; bring potions and the map. "
        "anyone for the arena tonight? xhjq pvt lmn okay see you soon");
    return line;
}

void FilterLine(benchmark::State& state, int foreignWords) {
    std::vector<std::string> words = LineWords();
    for (std::string& w : ForeignWords(foreignWords)) words.push_back(std::move(w));
    StringFilter::regFilterWords(words, {".", " _"});
    for (auto _ : state) {
        std::u16string masked = StringFilter::replaceFilterWords(Line(), nullptr);
        benchmark::DoNotOptimize(masked);
    }
    StringFilter::treeNode.reset();
}

void FilterLineWith500Words(benchmark::State& state) { FilterLine(state, 0); }
void FilterLineWith50000Words(benchmark::State& state) { FilterLine(state, 49500); }

BENCHMARK(FilterLineWith500Words);
BENCHMARK(FilterLineWith50000Words);

}  // namespace

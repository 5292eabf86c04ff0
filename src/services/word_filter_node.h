#pragma once
// `FilterNode`: one node of the character tries that find forbidden words and face keys.
// A node owns its children; its parent is a plain back link that lives as long as it.
// Characters are UTF-16 units.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mavo {

class FilterNode {
public:
    /// Nodes made since start, in every trie together.
    static inline int32_t NODE_COUNT = 0;

    FilterNode(char16_t value, FilterNode* parent);
    /// Frees the subtree without recursing, however long its words are.
    ~FilterNode();
    FilterNode(const FilterNode&) = delete;
    FilterNode& operator=(const FilterNode&) = delete;

    std::unordered_map<char16_t, std::unique_ptr<FilterNode>> data;
    char16_t value = 0;          // 0 at the root
    FilterNode* parent = nullptr;
    bool isEnd = false;          // a word ends here

    /// No children; recomputed on each read.
    bool isLeaf();
    FilterNode* Child(char16_t c) const {
        auto it = data.find(c);
        return it == data.end() ? nullptr : it->second.get();
    }
    /// The child for `c`, made when missing.
    FilterNode& AddChild(char16_t c);
    /// Marks the path of `word` below this node, making missing nodes; an empty word marks nothing.
    void AddWord(std::u16string_view word);
    /// The characters from the first node below the root down to this one.
    std::u16string getFullWord() const;

private:
    bool _isLeaf = true;
};

}  // namespace mavo

/*
 * Stores words as paths of nodes that share common beginnings, with `isEnd` marking where a word
 * stops. Children are owned downwards, and parent links let a word be read back from its last
 * node.
 */
#include "services/word_filter_node.h"

#include <algorithm>

namespace mavo {

FilterNode::FilterNode(char16_t value, FilterNode* parent) : value(value), parent(parent) { ++NODE_COUNT; }

// Descendants move into a list and lose their own children before they are freed, so the stack
// does not grow with the depth of the trie.
FilterNode::~FilterNode() {
    std::vector<std::unique_ptr<FilterNode>> pending;
    auto takeChildren = [&pending](FilterNode& node) {
        for (auto& [c, child] : node.data) pending.push_back(std::move(child));
        node.data.clear();
    };
    takeChildren(*this);
    while (!pending.empty()) {
        std::unique_ptr<FilterNode> node = std::move(pending.back());
        pending.pop_back();
        takeChildren(*node);
    }
}

bool FilterNode::isLeaf() {
    _isLeaf = data.empty();
    return _isLeaf;
}

FilterNode& FilterNode::AddChild(char16_t c) {
    auto& slot = data[c];
    if (!slot) slot = std::make_unique<FilterNode>(c, this);
    return *slot;
}

void FilterNode::AddWord(std::u16string_view word) {
    if (word.empty()) return;
    FilterNode* node = this;
    for (char16_t c : word) node = &node->AddChild(c);
    node->isEnd = true;
}

// Characters are gathered from the end up to the root, hence the reversal.
std::u16string FilterNode::getFullWord() const {
    std::u16string word;
    for (const FilterNode* node = this; node; node = node->parent) {
        if (node->value != 0) word.push_back(node->value);
    }
    std::reverse(word.begin(), word.end());
    return word;
}

}  // namespace mavo

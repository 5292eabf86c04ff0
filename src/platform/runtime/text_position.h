#pragma once
// Where a byte offset lies in a text, for errors that name a line and a column.

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace mavo::text {

struct Position {
    size_t line = 1;    // from 1
    size_t column = 1;  // from 1, in bytes
};

/// The line and column of `offset` (clamped to the text's end).
inline Position PositionOf(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    Position at;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++at.line;
            at.column = 1;
        } else {
            ++at.column;
        }
    }
    return at;
}

}  // namespace mavo::text

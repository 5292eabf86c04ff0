#pragma once
// The comparison of the server's resource list with what the device holds: which entries
// must be downloaded. One pass over each list, with the item names indexed, so its cost
// grows with the lists' length and no more.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "update/records/version_records.h"

namespace mavo {

/// Item name -> the first entry of that name in a list. Lists made by the same tool keep
/// their items in the same order, so the entry at the caller's position is tried first and
/// the name index is built only when that misses (names are unique within a list). The keys are the entries' own texts: the
/// index must not outlive the list or see its names change.
class ListIndex {
public:
    ListIndex() = default;
    explicit ListIndex(const ResouceVersion& list);
    /// `position` is where the caller expects the item (its place in the list it walks).
    FileVersion Find(std::string_view name, int position = -1) const;

private:
    const RecordList* list_ = nullptr;
    mutable bool indexed_ = false;
    mutable std::unordered_map<std::string_view, Record*> entries_;
};

/// The server entries that neither the held list nor, failing it, the packaged list has at
/// the server's version. With `newerThan`, only entries of a version above it count (the
/// rest are fetched on demand).
std::vector<FileVersion> ChangedEntries(const ResouceVersion& server, const ResouceVersion& held,
                                        const ResouceVersion& packaged, std::optional<int> newerThan = std::nullopt);

}  // namespace mavo

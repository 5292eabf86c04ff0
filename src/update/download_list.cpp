/*
 * Works out which server entries need downloading by walking the server list once and looking each
 * item up in the held list, then in the packaged one. A lookup tries the caller's position first
 * and hashes the names only after a miss, so two lists in the same order are compared without
 * building a map. The index keeps plain pointers into a list it does not own.
 */
#include "update/download_list.h"

namespace mavo {

ListIndex::ListIndex(const ResouceVersion& list) : list_(list ? &list.versionFiles() : nullptr) {}

FileVersion ListIndex::Find(std::string_view name, int position) const {
    if (!list_) return FileVersion();
    int count = list_->Count();
    if (position >= 0 && position < count) {
        // Item names are unique within a list, so a match at the expected place is the entry.
        Record& guess = list_->At(position);
        if (guess.GetText("fileName") == name) return FileVersion(Ref<Record>(&guess));
    }
    if (!indexed_) {
        indexed_ = true;
        entries_.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            Record& entry = list_->At(i);
            entries_.try_emplace(entry.GetText("fileName"), &entry);
        }
    }
    auto it = entries_.find(name);
    return it == entries_.end() ? FileVersion() : FileVersion(Ref<Record>(it->second));
}

std::vector<FileVersion> ChangedEntries(const ResouceVersion& server, const ResouceVersion& held,
                                        const ResouceVersion& packaged, std::optional<int> newerThan) {
    std::vector<FileVersion> changed;
    if (!server) return changed;
    ListIndex heldIndex(held), packagedIndex(packaged);
    const RecordList& entries = server.versionFiles();
    for (int i = 0; i < entries.Count(); ++i) {
        FileVersion entry(Ref<Record>(&entries.At(i)));
        FileVersion found = heldIndex.Find(entry.fileName(), i);
        if (!found) found = packagedIndex.Find(entry.fileName(), i);
        // A held entry settles the matter even when it is older: with the server at 7, held at 5
        // and packaged at 7, the entry still counts as changed.
        bool differs = !found || found.localVersion() != entry.version();
        if (differs && (!newerThan || entry.version() > *newerThan)) changed.push_back(entry);
    }
    return changed;
}

}  // namespace mavo

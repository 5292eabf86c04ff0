/*
 * Moves downloaded bytes into the cache, one item at a time, in a cycle driven by Update.
 * StartNextWrite picks the next usable item and hands its bytes to a background task, which checks
 * the digest and writes a temporary file. A later Update sees busy_ cleared, renames the temporary
 * to its final name and records the new digest, then starts the next item. The cur... fields
 * describe the item in flight and are used on the main thread; the task works on copies.
 */
#include "update/local_file_save.h"

#include <memory>
#include <system_error>

#include "core/app_facade.h"
#include "core/game_vars.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/crypto.h"
#include "platform/runtime/files.h"
#include "platform/runtime/log.h"
#include "platform/runtime/tasks.h"
#include "platform/runtime/text.h"
#include "platform/transport/web_request.h"
#include "update/asset_version.h"
#include "update/cache_name.h"

namespace mavo {

LocalFileSave& LocalFileSave::instance() {
    if (LocalFileSave* live = instance_.Get()) return *live;
    LocalFileSave& created = GameVars::getCommonObj().AddComponent<LocalFileSave>();
    instance_ = &created;
    return created;
}

void LocalFileSave::Push(Ref<WebRequest> loader, const std::string& key) {
    // Up-to-date items are dropped here, and a key already waiting keeps its first request.
    if (!AssetVersion::instance().IsAssetNeedUpdate(key)) return;
    for (const Pending& pending : list) {
        if (pending.key == key) return;
    }
    list.push_back({std::move(loader), key});
}

void LocalFileSave::Update() {
    if (isBusy()) return;
    if (written_) {
        written_ = false;
        std::string temporary = curWritePath + "_TMP";
        // A missing temporary means the digest differed or the write failed. The item is then left
        // unrecorded and isn't queued again here.
        if (files::Exists(temporary)) {
            std::error_code error;
            std::filesystem::rename(temporary, curWritePath, error);  // replaces in one step
            if (error) {
                Log::Error("LocalFileSave cannot move {}: {}", temporary, error.message());
                files::Remove(temporary);
            } else {
                // Recorded only after the rename succeeded, so the local table doesn't list a
                // digest whose file never reached its place.
                AssetVersion::instance().UpdateLocalMD5(curKey);
            }
        }
        curWritePath.clear();
        // Completion is announced after a write has ended with nothing left waiting; an idle
        // Update with no write behind it doesn't announce it.
        if (list.empty()) {
            Log::Info("LocalFileSave.allDone !!!!!!");
            if (AppFacade* facade = AppFacade::instance()) facade->SendNotification(allDone);
            onAllWriteDone();
        }
    }
    StartNextWrite();
}

void LocalFileSave::StartNextWrite() {
    AssetVersion& table = AssetVersion::instance();
    while (!list.empty()) {
        Pending next = std::move(list.front());
        list.erase(list.begin());
        // The need is tested again because it may have changed since Push. The item has already
        // left the queue, so one skipped here isn't retried.
        if (!table.IsAssetNeedUpdate(next.key) || !next.loader || next.loader->Data().empty()) continue;
        // The file goes under the item's cache name, which must stay inside the cache.
        std::optional<CacheName> name = CacheName::Check(table.ServerFileMd5FromUrl(next.key).value_or(""));
        if (!name) {
            Log::Error("LocalFileSave: {} has no usable cache name; nothing is written", next.key);
            continue;
        }
        rootPath = GameVars::localCacheAssetPath;
        curWritePath = name->In(rootPath).string();
        curKey = next.key;
        curMD5 = name->ExpectedDigest();
        // Set before the task starts; otherwise the next Update could take the unfinished write
        // for a finished one.
        busy_->store(true);
        written_ = true;
        // The task shares ownership of these bytes, since the request reference in next is dropped
        // when this method returns.
        auto bytes = std::make_shared<Bytes>(next.loader->Data());
        tasks::RunInBackground([busy = busy_, bytes, path = curWritePath, expected = curMD5] {
            // Only the digest and the temporary are done here; the log goes to the main thread.
            std::string note;
            // The computed digest is upper-cased, so the expected one has to be in upper case to
            // match.
            if (text::ToUpper(crypto::Md5Hex(*bytes)) == expected) {
                note = files::Replace(path + "_TMP", *bytes) ? "Write LocalFile\t" + path
                                                              : "LocalFileSave cannot write " + path + "_TMP";
            }
            // Cleared only after the file work, because it lets Update look for the temporary.
            busy->store(false);
            if (!note.empty()) tasks::PostToMainThread([note] { Log::Info(note); });
        });
        return;
    }
}

}  // namespace mavo

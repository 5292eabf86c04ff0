#include "update/record_file_writer.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

#include "platform/runtime/files.h"
#include "platform/runtime/log.h"
#include "platform/runtime/tasks.h"

namespace mavo::record_files {

namespace {

struct Queue {
    std::mutex mutex;
    std::condition_variable idle;
    std::deque<std::pair<std::filesystem::path, std::string>> writes;
    int pending = 0;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void Write(std::filesystem::path path, std::string bytes) {
    Queue& queue = TheQueue();
    {
        std::lock_guard lock(queue.mutex);
        queue.writes.emplace_back(std::move(path), std::move(bytes));
        ++queue.pending;
    }
    // Each job takes the oldest write and holds the lock while it writes, so writes land in
    // the order they were queued even when the pool runs several jobs at once.
    tasks::RunInBackground([&queue] {
        std::lock_guard lock(queue.mutex);
        auto [target, data] = std::move(queue.writes.front());
        queue.writes.pop_front();
        if (!files::Replace(target, std::string_view(data))) {
            Log::Error("the version record {} cannot be written; the old one stays", target.string());
        }
        if (--queue.pending == 0) queue.idle.notify_all();
    });
}

void Flush() {
    Queue& queue = TheQueue();
    std::unique_lock lock(queue.mutex);
    queue.idle.wait(lock, [&] { return queue.pending == 0; });
}

}  // namespace mavo::record_files

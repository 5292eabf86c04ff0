#include "platform/runtime/tasks.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/runtime/log.h"

namespace mavo::tasks {

namespace {
// What lockstep work reported, in the order it reported it: its posts, and in their place the
// reports of the work it asked for in turn.
struct Reports {
    struct Entry {
        std::function<void()> post;
        std::shared_ptr<Reports> nested;
    };
    std::vector<Entry> entries;
};

struct Job {
    std::function<void()> work;
    std::shared_ptr<Reports> reports;  // null outside lockstep: posts go to the common queue
};

// The reports of the lockstep job this worker runs, if any.
thread_local Reports* reporting = nullptr;

class WorkerPool {
public:
    WorkerPool() {
        unsigned n = std::max(2u, std::min(4u, std::thread::hardware_concurrency()));
        for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { Loop(); });
    }
    ~WorkerPool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }
    void Run(Job job) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(job));
            ++pending_;
        }
        wake_.notify_one();
    }
    void WaitIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return pending_ == 0; });
    }

private:
    void Loop() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (queue_.empty()) return;
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            reporting = job.reports.get();
            try {
                job.work();
            } catch (const std::exception& e) {
                PostToMainThread([message = std::string(e.what())] { Log::Exception("background work: " + message); });
            }
            reporting = nullptr;
            job = {};  // what the work captured goes before the pool reads as idle
            {
                std::lock_guard lock(mutex_);
                --pending_;
            }
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queue_;
    std::vector<std::thread> threads_;
    int pending_ = 0;
    bool stopping_ = false;
};

WorkerPool& Pool() {
    static WorkerPool pool;
    return pool;
}

std::mutex postedMutex;
// Posts in the order they came: the network's, and everything's outside lockstep.
std::vector<std::function<void()>> posted;

std::atomic<bool> lockstep{false};
std::atomic<std::thread::id> mainThread;
// Lockstep, since the last drain: the main thread's posts and the work it asked for, in order.
Reports sequence;
// Lockstep work asked for since the last drain, not started yet.
std::vector<Job> held;

bool OnMainThread() { return std::this_thread::get_id() == mainThread.load(); }

void StartHeld() {
    std::vector<Job> jobs;
    {
        std::lock_guard lock(postedMutex);
        jobs.swap(held);
    }
    for (Job& job : jobs) Pool().Run(std::move(job));
}

// Everything lockstep work reported so far, after waiting for the work to end.
Reports TakeSequence() {
    StartHeld();
    Pool().WaitIdle();
    Reports due;
    std::lock_guard lock(postedMutex);
    due.entries.swap(sequence.entries);
    return due;
}

void Flatten(Reports& reports, std::vector<std::function<void()>>& into) {
    for (auto& entry : reports.entries) {
        if (entry.nested) {
            Flatten(*entry.nested, into);
        } else {
            into.push_back(std::move(entry.post));
        }
    }
}
}  // namespace

void RunInBackground(std::function<void()> work) {
    if (lockstep.load()) {
        auto reports = std::make_shared<Reports>();
        if (reporting) {
            // Work that asks for more runs inside the drain's wait anyway: it starts at once,
            // and what it reports takes its asker's place.
            {
                std::lock_guard lock(postedMutex);
                reporting->entries.push_back({nullptr, reports});
            }
            Pool().Run({std::move(work), std::move(reports)});
            return;
        }
        if (OnMainThread()) {
            std::lock_guard lock(postedMutex);
            sequence.entries.push_back({nullptr, reports});
            held.push_back({std::move(work), std::move(reports)});
            return;
        }
    }
    Pool().Run({std::move(work), nullptr});
}

void PostToMainThread(std::function<void()> work) {
    std::lock_guard lock(postedMutex);
    if (reporting) {
        reporting->entries.push_back({std::move(work), nullptr});
    } else if (lockstep.load() && OnMainThread()) {
        sequence.entries.push_back({std::move(work), nullptr});
    } else {
        posted.push_back(std::move(work));
    }
}

int DrainMainThread() {
    std::vector<std::function<void()>> batch;
    if (lockstep.load()) {
        Reports due = TakeSequence();
        Flatten(due, batch);
    }
    {
        std::lock_guard lock(postedMutex);
        batch.insert(batch.end(), std::make_move_iterator(posted.begin()), std::make_move_iterator(posted.end()));
        posted.clear();
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        }
    }
    return static_cast<int>(batch.size());
}

void WaitForBackground() {
    StartHeld();
    Pool().WaitIdle();
}

void SetLockstep(bool on) {
    if (!on && lockstep.load()) {
        // What lockstep held is started and its reports go first into the common queue.
        std::vector<std::function<void()>> due;
        Reports reports = TakeSequence();
        Flatten(reports, due);
        std::lock_guard lock(postedMutex);
        due.insert(due.end(), std::make_move_iterator(posted.begin()), std::make_move_iterator(posted.end()));
        posted = std::move(due);
    }
    mainThread.store(std::this_thread::get_id());
    lockstep.store(on);
}

bool InLockstep() { return lockstep.load(); }

}  // namespace mavo::tasks

#pragma once
// Work off the main thread and its report back on it. Disk, decompression, hashing and
// sockets run on worker threads; their completions are posted and run by the frame loop.

#include <functional>

namespace mavo::tasks {

/// Runs `work` on a worker thread.
void RunInBackground(std::function<void()> work);
/// Queues `work` to run on the main thread at the next drain. Safe from any thread.
void PostToMainThread(std::function<void()> work);
/// Runs everything posted so far; the frame loop calls it once a frame. Exceptions are logged.
int DrainMainThread();
/// Waits until no background work is running (teardown and tests).
void WaitForBackground();

}  // namespace mavo::tasks

#pragma once
// Work off the main thread and its report back on it. Disk, decompression, hashing and
// sockets run on worker threads; their completions are posted and run by the frame loop.
//
// Background work is local data only (files, bundles, inflating, deciphering, decoding,
// hashing): it must never wait on the main thread or on the network, which have threads of
// their own. That is what lets lockstep (below) wait for it.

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

/// Lockstep makes a run reproducible whatever the machine's load (the host sets it for a fixed
/// frame step). Background work asked for between two drains starts at the next drain, which
/// waits for all of it (workers still share it) and then runs what it reported in the order
/// the work was asked for, each report in the place its work was asked, before what other
/// threads (the network) posted meanwhile. Turning it off starts whatever was held.
/// Set on the main thread: it is the thread whose posts keep their place among the reports.
void SetLockstep(bool on);
bool InLockstep();

}  // namespace mavo::tasks

#pragma once
// An operation that finishes on a later frame: a scene load, a bundle load, a request.

#include <string>

#include "platform/runtime/callback.h"
#include "platform/runtime/object.h"

namespace mavo {

class AsyncOperation : public Object {
public:
    bool IsDone() const { return done_; }
    float Progress() const { return done_ ? 1.0f : progress_; }
    int priority = 0;
    /// Called once, on the main thread, when the operation finishes.
    Callback<void(AsyncOperation*)> completed;

    void SetProgress(float progress) { progress_ = progress; }
    /// Marks the operation finished and calls `completed` once.
    void Complete();
    const std::string& Error() const { return error_; }
    void Fail(std::string error) {
        error_ = std::move(error);
        Complete();
    }

private:
    float progress_ = 0;
    bool done_ = false;
    std::string error_;
};

}  // namespace mavo

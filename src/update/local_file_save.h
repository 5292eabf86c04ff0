#pragma once
// `LocalFileSave`: writes bytes that a finished request downloaded into the download cache
// on a worker thread, checked against the item's digest, under the item's cache name. The
// map scene waits on it before it loads; nothing in the host queues writes today.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/callback.h"

namespace mavo {

class WebRequest;

class LocalFileSave final : public Behaviour {
public:
    static constexpr const char* allDone = "LocalFileSave_allDone";

    struct Pending {
        Ref<WebRequest> loader;
        std::string key;
    };

    static LocalFileSave& instance();

    Callback<void()> onAllWriteDone;
    std::vector<Pending> list;
    std::string rootPath, curWritePath, curKey, curMD5;
    /// A worker thread is writing.
    bool isBusy() const { return busy_->load(); }

    /// Queues a finished request's bytes for an outdated item not queued already.
    void Push(Ref<WebRequest> loader, const std::string& key);
    bool HasWaitWrite() const { return !list.empty() || isBusy(); }

    void Update() override;

private:
    void StartNextWrite();
    bool written_ = false;
    // Shared with the worker, which may outlive this component.
    std::shared_ptr<std::atomic<bool>> busy_ = std::make_shared<std::atomic<bool>>(false);
    static inline Handle<LocalFileSave> instance_;
};

}  // namespace mavo

#pragma once
// `LoadDataItem`: one request to the resource loader: a list of item names with callbacks
// for start, progress, completion and failure, a priority and a retry count. A request is
// queued, then in flight, then finished; once finished it holds no callbacks and no names.

#include <string>
#include <unordered_set>
#include <vector>

#include "platform/runtime/callback.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/object.h"

namespace mavo {

class LoadDataItem final : public Object {
public:
    static constexpr int pri_veryLow = -100;
    static constexpr int pri_low = -50;
    static constexpr int pri_normal = 0;
    static constexpr int pri_hight = 50;
    static constexpr int pri_veryHight = 100;

    using StartFn = Callback<void()>;
    /// Receives the failed names, each as first requested.
    using ErrorFn = Callback<void(Ref<List<std::string>>)>;
    using LoadingFn = Callback<void(float)>;
    using CompleteFn = Callback<void()>;

    int id = 0;
    StartFn fnStartLoad;
    ErrorFn fnLoadError;
    LoadingFn fnLoading;
    CompleteFn fnComplete;
    std::vector<std::string> urlArr;
    int priority = 0;
    int maxTry = 0;
    /// Created at the first failure.
    Ref<List<std::string>> loadFailureUrls;
    /// Lower-cased names this request waits for.
    std::unordered_set<std::string> dicUrl;
    int nowCount = 0;
    int curloadCount = 0;
    bool hasLoadError = false;

    int FailureCount() const { return loadFailureUrls ? loadFailureUrls->Count() : 0; }
    /// Drops the callbacks and names once the request is finished.
    void ClearFinished();
};

}  // namespace mavo

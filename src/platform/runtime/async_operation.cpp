#include "platform/runtime/async_operation.h"

namespace mavo {

void AsyncOperation::Complete() {
    if (done_) return;
    done_ = true;
    progress_ = 1.0f;
    Ref<AsyncOperation> keep(this);  // a completion handler may drop the last reference
    // Copy, then clear: a moved-from callback has no entry list left to clear.
    auto handlers = completed;
    completed.Clear();
    handlers(this);
}

}  // namespace mavo

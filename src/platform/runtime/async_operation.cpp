#include "platform/runtime/async_operation.h"

namespace mavo {

void AsyncOperation::Complete() {
    if (done_) return;
    done_ = true;
    progress_ = 1.0f;
    Ref<AsyncOperation> keep(this);  // a completion handler may drop the last reference
    auto handlers = completed;  // a copy: a moved-from callback has no list to clear
    completed.Clear();
    handlers(this);
}

}  // namespace mavo

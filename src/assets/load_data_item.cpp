/*
 * Empties a finished request, while its id, counters and error flag stay readable.
 */
#include "assets/load_data_item.h"

namespace mavo {

void LoadDataItem::ClearFinished() {
    fnStartLoad.Clear();
    fnLoadError.Clear();
    fnLoading.Clear();
    fnComplete.Clear();
    urlArr.clear();
    loadFailureUrls.Reset();
    dicUrl.clear();
}

}  // namespace mavo

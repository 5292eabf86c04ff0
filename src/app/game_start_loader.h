#pragma once
// `GameStartLoader`: the start-up batch after the loading screen. It loads the script
// archive, the loading background, the shared UI bundles, the common shaders and the
// configuration archive in one request, starts the Lua host, and once the scripts have
// started readies the shaders and the configuration tables. A batch with failed items counts
// as complete: the Lua host fetches the script archive again itself when it is missing.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/callback.h"
#include "platform/runtime/collections.h"

namespace mavo {

class GameStartLoader final : public Behaviour {
public:
    /// Called once when the batch and the scripts' start are done; then cleared.
    Callback<void()> fnComplete;

    /// The batch's items, in order.
    static std::vector<std::string> BatchItems();

    void Load();
    void OnLoading(float p);
    void OnLoadError(Ref<List<std::string>> failed);
    void OnComplete();
    void StartLoadLua();
    void OnCompleteLua();
    void AllDone();

    void OnStart() override;
};

}  // namespace mavo

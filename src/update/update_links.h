#pragma once
// Plugs the hot update into start-up: the update controller on the common object, the
// loader's version hooks (cache names, outdated items, on-demand downloads), the cache
// name of the local text configuration, and the facade's loading mediator.

#include <functional>

namespace mavo {

/// Installs the update's links into the core and the loader. `enterGame` is what the loading
/// screen calls when its update phase is over (the start-up's next step).
void InstallUpdateLinks(std::function<void()> enterGame);
/// Registers the loading mediator on the facade (start-up does it once).
void RegisterLoadingMediator();

}  // namespace mavo

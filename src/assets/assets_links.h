#pragma once
// Where the assets folder plugs into the start-up: the loader on the common object, the
// Lua host's access to loaded items, the start-up's keep and auto-decode registrations,
// and the pre-load lists read from the scripts' table. The start-up wiring calls this once.

namespace mavo {

void InstallAssetsLinks();

}  // namespace mavo

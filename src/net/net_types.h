#pragma once

namespace mavo {
class Types;
/// Binds the connections, the message registry, listeners' events, byte streams, the log
/// switches and `WireMessages`. Needs the engine's and the records' types first.
void RegisterNetTypes(Types& types);
}  // namespace mavo

#pragma once

namespace mavo {

class Types;

/// Declares the fighters and the light characters for scripts and creation by name.
void RegisterFighterTypes(Types& types);

}  // namespace mavo

#pragma once

namespace mavo {

class Types;

/// Declares the effect players, the effect manager and its records for scripts and templates.
void RegisterEffectsTypes(Types& types);

}  // namespace mavo

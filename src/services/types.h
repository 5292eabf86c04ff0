#pragma once
// Declares the services' classes for scripts, templates and messages by name.

namespace mavo {

class Types;
void RegisterServicesTypes(Types& types);

}  // namespace mavo

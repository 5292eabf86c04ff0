#pragma once
// Plugs the characters into start-up: the scene host makes its thing registry through here.

namespace mavo {
void InstallCharacterLinks();
}  // namespace mavo

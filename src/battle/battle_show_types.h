#pragma once
// The battle's presentation side as the host wires it: its classes for the scripts, its
// action event kinds for the event factory, and the slots that fighters and the scene host
// call (buff presentation, afterimages, damage numbers).

namespace mavo {

class Types;

void RegisterBattleShowTypes(Types& types);
/// Installs the presentation, screen and model event kinds into the event factory.
void InstallBattleShowEvents();
/// Fills the fighters' and the scene host's slots for buffs, afterimages and damage numbers.
void InstallBattleShowLinks();

}  // namespace mavo

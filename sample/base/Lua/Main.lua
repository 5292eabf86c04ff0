-- The least game: the base scripts alone. A game ships its own Main.lua in place of this one.
require "Base"

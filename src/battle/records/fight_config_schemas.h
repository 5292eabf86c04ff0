#pragma once
// The schemas of the skill action configuration's records, loaded on first use.

namespace mavo {

class RecordSchemas;

RecordSchemas& FightConfigSchemas();

}  // namespace mavo

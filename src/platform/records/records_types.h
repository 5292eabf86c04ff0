#pragma once

namespace mavo {
class Types;
/// Binds message types and records for the scripts: `RecordType`, `Record` (fields by name)
/// and `RecordList`. Needs the script types (lists) first.
void RegisterRecordsTypes(Types& types);
}  // namespace mavo

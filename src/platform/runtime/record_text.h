#pragma once
// Value records as text, for `tostring` in scripts, logs and `Value::ToString`.

#include <string>

namespace mavo {

class TypeInfo;

/// The record's own `toText` when its type has one; otherwise the type's name and its data
/// members: "Vector3(1, 2, 0.5)", or "Ray(origin = Vector3(0, 0, 0), direction = ...)" when
/// not every member is a number. A type with no readable members prints its name.
std::string DescribeRecord(const TypeInfo& type, const void* value);

}  // namespace mavo

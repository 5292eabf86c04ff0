#pragma once
// `DecodeObjectUtils`: a multi-line dump of any value for the logs: scalars as their text,
// lists by index, maps by key, records and registered classes member by member in
// declaration order. A member named "password" is shown masked.

#include <string>

#include "platform/runtime/value.h"

namespace mavo {

class DecodeObjectUtils {
public:
    static std::string Decode(const Value& object);

    std::string stringBuilder;
    int depth = 0;

    std::string DecodeObj(const Value& object);
    void DecodeValue(const Value& value, int depth);
    static std::string GetSpace(int depth);
    /// The name of the value's runtime type; empty for null.
    static std::string GetObjType(const Value& object);
};

}  // namespace mavo

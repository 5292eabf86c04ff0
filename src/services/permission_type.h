#pragma once
// `PermissionType`: the Android permission names, as constant texts. Nothing in the host
// reads them; the scripts may.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mavo {

class PermissionType {
public:
    /// Every constant, in declaration order: its name and its text.
    static const std::vector<std::pair<std::string, std::string>>& All();
    /// The text of one constant; empty when there is none of that name.
    static std::string Get(std::string_view name);
};

}  // namespace mavo

#pragma once
// Ids of the module-set scenes the host itself names.

namespace mavo {

class SceneIdConst {
public:
    static constexpr int LOGIN_SCENE = 999;
    static constexpr int ROLE_SELECT_SCENE = 998;
    static constexpr int SKILL_TEST_SCENE = 997;
    /// The scene of a map whose row names none.
    static constexpr int MainCity = 10;
};

}  // namespace mavo

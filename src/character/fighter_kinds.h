#pragma once
// The fighter classes that differ in how they are placed and moved: `DummyCharacter`, the
// server-driven player or monster (navigation-mesh walks, straight flights, point lists from
// the scripts, a late stand after a stop); `AirCharacter`, a flying unit placed exactly; and
// `FackeCharacter`, a substitute fighter placed on the ground.

#include "character/fight_character.h"
#include "platform/runtime/collections.h"
#include "platform/script/lua_ref.h"

namespace mavo {

class DummyCharacter final : public FightCharacter {
public:
    static inline int characterCount = 0;

    void NetGotoPosition(Vector3 sPos, Vector3 tPos);
    void NetGotoPosition(Vector3 tPos);
    void FlyGotoPosition(Vector3 to, Callback<void()> fnEnd = {});
    void FlyGotoPosition(Vector3 from, Vector3 to, Callback<void()> fnEnd = {});
    /// Walks through the Lua array's points, in order.
    void MoveByLuaArray(const LuaTableRef& luaTable);
    void StopMove() override;
    void UseSkill(Object& data);

    void OnStart() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool lateStand_ = false;
    float lateStandTime_ = 0;
    bool counted_ = false;
};

class AirCharacter final : public FightCharacter {
public:
    static inline int airCount = 0;

    void Init() override;
    bool HadAnimator() const;
    void UseSkill(Object& data);

    void OnStart() override;
    void OnDestroy() override;

private:
    bool counted_ = false;
};

class FackeCharacter final : public FightCharacter {
public:
    static inline int fakeCount = 0;

    void Init() override;
    void UseSkill(Object& data);

    void OnStart() override;
    void OnDestroy() override;

private:
    bool counted_ = false;
};

}  // namespace mavo

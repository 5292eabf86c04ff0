#pragma once
// The buff presentation's actions: one shared, stateless object per kind of buff (stealth,
// stun, root, silence, start and end effects). All state lives in each fighter's
// `BuffImpactControl`; an action only reads and writes that control.

#include <cstdint>

namespace mavo {

class BuffImpactControl;
class BuffItemData;
class FightCharacter;

enum class BuffActionType : int32_t {
    YinShen = 1,
    XuanYun = 2,
    DingShen = 3,
    ChenMo = 4,
    AddEffect = 5,
    JianSu = 6,
};

class BuffImpactAction {
public:
    virtual ~BuffImpactAction() = default;

    /// Applies one buff (`isAdd`: raise the level); base: nothing.
    virtual void Impact(FightCharacter& /*fightCharacter*/, BuffImpactControl& /*control*/,
                        BuffItemData& /*buffCfg*/, bool /*isAdd*/) {}
    /// Undoes one buff (`isForce`: drop the whole level); base: nothing.
    virtual void Recover(FightCharacter& /*fightCharacter*/, BuffImpactControl& /*control*/,
                         BuffItemData& /*buffCfg*/, bool /*isForce*/) {}
    /// The fighter leaves the scene; base: nothing.
    virtual void OnRemoveFromScene(BuffImpactControl& /*control*/) {}
};

/// An action that counts one of the control's levels: an impact adds one when `isAdd`, a
/// recover takes one, or all of them when `isForce`.
class BuffImpact_Level : public BuffImpactAction {
public:
    using Getter = int32_t (BuffImpactControl::*)() const;
    using Setter = void (BuffImpactControl::*)(int32_t);

    BuffImpact_Level(Getter level, Setter setLevel) : level_(level), setLevel_(setLevel) {}

    void Impact(FightCharacter& fightCharacter, BuffImpactControl& control, BuffItemData& buffCfg,
                bool isAdd) override;
    void Recover(FightCharacter& fightCharacter, BuffImpactControl& control, BuffItemData& buffCfg,
                 bool isForce) override;

private:
    Getter level_;
    Setter setLevel_;
};

/// Stealth: hides the avatar while any stealth level is left.
class BuffImpact_Hiding final : public BuffImpact_Level {
public:
    static constexpr float OUT_HIDE_COLOR[4] = {1, 1, 1, 1};
    BuffImpact_Hiding();
    void Impact(FightCharacter& fightCharacter, BuffImpactControl& control, BuffItemData& buffCfg,
                bool isAdd) override;
    void Recover(FightCharacter& fightCharacter, BuffImpactControl& control, BuffItemData& buffCfg,
                 bool isForce) override;
};

/// Root.
class BuffImpact_CantMove final : public BuffImpact_Level {
public:
    BuffImpact_CantMove();
};

/// Silence.
class BuffImpact_CantAttact final : public BuffImpact_Level {
public:
    BuffImpact_CantAttact();
};

/// Stun.
class BuffImpact_Dizziness final : public BuffImpact_Level {
public:
    BuffImpact_Dizziness();
};

/// The buff's configured effects: looping start effects while it lasts, one-shot end effects.
class BuffImpact_AddEff final : public BuffImpactAction {
public:
    void Impact(FightCharacter& fightCharacter, BuffImpactControl& control, BuffItemData& buffCfg,
                bool isAdd) override;
    void Recover(FightCharacter& fightCharacter, BuffImpactControl& control, BuffItemData& buffCfg,
                 bool isForce) override;
    void OnRemoveFromScene(BuffImpactControl& control) override;
    void AddEffect(FightCharacter& fightCharacter, BuffImpactControl& control, int32_t effCfgId, bool isLoop);
};

/// The five shared action objects.
struct BuffImpactActionIns {
    static inline BuffImpact_Hiding buffImpactHiding;
    static inline BuffImpact_CantAttact buffImpactCantAttact;
    static inline BuffImpact_Dizziness buffImpactDizziness;
    static inline BuffImpact_CantMove buffImpactCantMove;
    static inline BuffImpact_AddEff buffImpactAddEff;
};

}  // namespace mavo

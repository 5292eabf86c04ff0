#pragma once
// The limited quality items: each owns one bit of the quality mask (a set bit limits it)
// and a command that carries out its change.

#include <cstdint>

#include "platform/runtime/object.h"

namespace mavo {

enum class GameQualityItem : int32_t {
    QUALITY_ITEM_OUT_LINE = 1,
    QUALITY_ITEM_SHADOW = 2,
    QUALITY_ITEM_PPI = 4,
    QUALITY_ITEM_QUALITY = 8,
    QUALITY_ITEM_LIMIT_HDR = 16,
};

/// A quality item's command; operations in slot order.
class IGameQualityCommand : public Object {
public:
    virtual void InitCommand() {}
    /// Applies the item's bit as the mask now holds it.
    virtual void OnStateChange() {}
    /// Applies a parameter of the item (a level, a switch).
    virtual void OnStateChange(float /*param*/) {}
    virtual float GetItemParam() { return 0; }
};

/// Outline: the level-of-detail materials of group 0.
class GameQualityOutline final : public IGameQualityCommand {
public:
    void OnStateChange() override;
    using IGameQualityCommand::OnStateChange;
};

/// Shadow: the main light's shadow kind and the characters' shadows.
class GameQualityShadow final : public IGameQualityCommand {
public:
    void OnStateChange() override;
    using IGameQualityCommand::OnStateChange;
};

/// Pixel density: records the screen height; the bit has no visible effect.
class GameQualityPPI final : public IGameQualityCommand {
public:
    void InitCommand() override;
    float GetItemParam() override { return m_currHeight; }

    float m_currHeight = 0;
    int scrennHeight = 0;
};

/// The engine quality level, 0 (lowest) to 2 (highest).
class GameQualityQualityLevel final : public IGameQualityCommand {
public:
    void InitCommand() override { m_level = 2; }
    using IGameQualityCommand::OnStateChange;
    void OnStateChange(float param) override;
    float GetItemParam() override { return static_cast<float>(m_level); }

    int m_level = 2;
};

/// HDR: the pipeline's HDR support (the bit only locks the settings screen's switch).
class GameQualityHDR final : public IGameQualityCommand {
public:
    using IGameQualityCommand::OnStateChange;
    void OnStateChange(float param) override;
};

}  // namespace mavo

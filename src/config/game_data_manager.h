#pragma once
// The player's base data held by the host: `GameDataManager` and its `PlayerBaseData`.

#include <cstdint>
#include <functional>

#include "platform/runtime/link.h"
#include "platform/runtime/object.h"

namespace mavo {

class DataBase : public Object {
public:
    virtual void Init() {}
    virtual void Clear() {}
};

class PlayerBaseData : public DataBase {
public:
    uint32_t userId = 0;
    uint32_t mapId = 0;

    /// Marks that the main city is entered afresh (the main-city command installs it).
    static inline Link<void()> onClear{"PlayerBaseData::onClear"};

    void Init() override {}
    void Clear() override;
};

class GameDataManager : public Object {
public:
    static GameDataManager& Inst();

    Ref<PlayerBaseData> playerBaseData = Make<PlayerBaseData>();

    void Init() { playerBaseData->Init(); }
    void Clear() { playerBaseData->Clear(); }
};

}  // namespace mavo

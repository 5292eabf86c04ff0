#pragma once
// `TickUtils`: the host's frame timers. One-shot and repeating callbacks after a delay in
// real seconds, game seconds (time scale applied) or frames; ids start at 11 and are never
// reused. Nothing advances while the time scale is 0. The per-frame pass allocates nothing:
// items are pooled and a cancellation during the pass only marks its timer.
//
// A callback that fails is reported and then treated as if it had returned: a one-shot
// timer is retired, a repeating one re-armed, and the later timers still run this frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/component.h"

namespace mavo {

class TickUtils : public Behaviour {
public:
    using TimerFn = std::function<void(const Value& paramData)>;

    struct Item {
        uint32_t Id = 0;
        TimerFn fn;
        Value paramData;
        float delayTime = 0;
        float curTime = 0;
        bool useScale = false;
        bool useFrame = false;
        bool isLoops = false;
        bool markDelete = false;

        void Clear();
    };

    uint32_t maxID = 10;
    bool isLock = false;
    float lastTime = 0;

    TickUtils();

    uint32_t SetTimeOut(float time, TimerFn fn, Value paramData = {});
    uint32_t SetTimeOut(float time, TimerFn fn, Value paramData, bool useScale, bool useFrame);
    uint32_t SetInterval(float time, TimerFn fn, Value paramData = {});
    uint32_t SetInterval(float time, TimerFn fn, Value paramData, bool useScale, bool useFrame);
    uint32_t CreateItem(float time, TimerFn fn, Value paramData, bool useScale, bool useFrame, bool isLoops);
    /// Cancels the first timer with that id; an unknown id does nothing.
    void ClearForId(uint32_t id);
    /// A new empty list and pool.
    void Reset();

    /// The live timers, in creation order.
    const std::vector<std::unique_ptr<Item>>& itemList() const { return itemList_; }
    size_t PooledCount() const { return objPools_.size(); }

    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<Item> Take();
    void Retire(size_t index);

    std::vector<std::unique_ptr<Item>> itemList_;
    std::vector<std::unique_ptr<Item>> objPools_;
    bool destroyedInPass_ = false;
};

}  // namespace mavo

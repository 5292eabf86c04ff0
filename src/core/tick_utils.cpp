#include "core/tick_utils.h"

#include <exception>

#include "platform/engine/time.h"
#include "platform/runtime/log.h"

namespace mavo {

void TickUtils::Item::Clear() {
    fn = nullptr;
    paramData = Value();
    markDelete = false;
}

TickUtils::TickUtils() { Reset(); }

uint32_t TickUtils::SetTimeOut(float time, TimerFn fn, Value paramData) {
    return CreateItem(time, std::move(fn), std::move(paramData), false, false, false);
}
uint32_t TickUtils::SetTimeOut(float time, TimerFn fn, Value paramData, bool useScale, bool useFrame) {
    return CreateItem(time, std::move(fn), std::move(paramData), useScale, useFrame, false);
}
uint32_t TickUtils::SetInterval(float time, TimerFn fn, Value paramData) {
    return CreateItem(time, std::move(fn), std::move(paramData), false, false, true);
}
uint32_t TickUtils::SetInterval(float time, TimerFn fn, Value paramData, bool useScale, bool useFrame) {
    return CreateItem(time, std::move(fn), std::move(paramData), useScale, useFrame, true);
}

uint32_t TickUtils::CreateItem(float time, TimerFn fn, Value paramData, bool useScale, bool useFrame, bool isLoops) {
    auto item = Take();
    item->fn = std::move(fn);
    item->paramData = std::move(paramData);
    item->delayTime = time;
    item->curTime = time;
    item->useScale = useScale;
    item->useFrame = useFrame;
    item->isLoops = isLoops;
    item->markDelete = false;
    item->Id = ++maxID;
    const uint32_t id = item->Id;
    itemList_.push_back(std::move(item));
    // Room for every item in the pool, so that retiring one during a pass never allocates.
    if (objPools_.capacity() < itemList_.size() + objPools_.size()) objPools_.reserve(2 * (itemList_.size() + objPools_.size()));
    return id;
}

void TickUtils::ClearForId(uint32_t id) {
    for (size_t i = 0; i < itemList_.size(); ++i) {
        if (itemList_[i]->Id != id) continue;
        if (isLock) {
            itemList_[i]->markDelete = true;
        } else {
            Retire(i);
        }
        return;
    }
}

void TickUtils::Reset() {
    itemList_.clear();
    objPools_.clear();
    lastTime = Time::realtimeSinceStartup();
}

std::unique_ptr<TickUtils::Item> TickUtils::Take() {
    if (objPools_.empty()) return std::make_unique<Item>();
    auto item = std::move(objPools_.back());
    objPools_.pop_back();
    return item;
}

// Clears the item, returns it to the pool and takes it out of the list.
void TickUtils::Retire(size_t index) {
    auto item = std::move(itemList_[index]);
    itemList_.erase(itemList_.begin() + static_cast<std::ptrdiff_t>(index));
    item->Clear();
    objPools_.push_back(std::move(item));
}

void TickUtils::Update() {
    // A paused game holds every timer where it is, real-time and frame timers included.
    const float scale = Time::timeScale();
    if (scale <= 0) return;
    const float delta = Time::deltaTime();
    const float realDelta = delta / scale;
    lastTime = Time::realtimeSinceStartup();

    isLock = true;
    // Timers that callbacks add wait for the next frame.
    size_t count = itemList_.size();
    for (size_t i = 0; i < count && i < itemList_.size(); ++i) {
        Item& item = *itemList_[i];
        if (item.markDelete) {
            Retire(i);
            --i;
            --count;
            continue;
        }
        item.curTime -= item.useFrame ? 1.0f : item.useScale ? delta : realDelta;
        if (item.curTime > 0) continue;

        const uint32_t id = item.Id;
        try {
            item.fn(item.paramData);
        } catch (const std::exception& error) {
            Log::Exception(fmt::format("timer {} failed: {}", id, error.what()));
        } catch (...) {
            Log::Exception(fmt::format("timer {} failed", id));
        }
        // Cancelling during the pass only marks, so the item is still at `i`; a callback that
        // destroyed this component leaves the rest of the list for `OnDestroy`.
        if (destroyedInPass_) break;
        if (item.isLoops) {
            item.curTime = item.delayTime;  // the overshoot is dropped: at most once a frame
        } else {
            Retire(i);
            --i;
            --count;
        }
    }
    isLock = false;
    if (destroyedInPass_) {
        destroyedInPass_ = false;
        OnDestroy();
    }
}

void TickUtils::OnDestroy() {
    // A callback of the running pass may destroy the component; its item must outlive the call.
    if (isLock) {
        destroyedInPass_ = true;
        return;
    }
    objPools_.clear();
    itemList_.clear();
}

}  // namespace mavo

/*
 * Update counts frames and feeds two timers with unscaled time. The first turns the frame count
 * into a rate and rewrites the label; the second samples the heaps and only stores its lines, so
 * fresh memory figures reach the screen with the next frame-rate refresh. Each figure comes from
 * its probe when one is set, else from the script state or the C allocator.
 */
#include "debug/fps_text.h"

#include <malloc.h>

#include <algorithm>

#include <fmt/format.h>

#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/runtime/text.h"
#include "platform/script/lua_state.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_root.h"

namespace mavo {
namespace {

constexpr double kMB = 1024.0 * 1024.0;

// Read without forcing a collection.
double ScriptHeap() {
    LuaState* state = LuaState::Main();
    return state && state->IsOpen() ? state->MemoryKB() * 1024.0 : 0.0;
}
double EngineAllocated() {
    // mallinfo2 counts mapped blocks apart in hblkhd, so they are added to the heap's own in-use
    // bytes.
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}
double EngineReserved() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.arena + info.hblkhd);
}

double Read(const std::function<double()>& probe, double (*fallback)()) {
    return probe ? probe() : fallback();
}

}  // namespace

void FPSText::OnCreate() {
    instance = this;
    // The label spans the UI root, so its text sits at the screen's edge whatever the size.
    label = sceneObject().GetComponent<UILabel>();
    UIRoot* root = sceneObject().GetComponentInParent<UIRoot>(true);
    if (UILabel* text = label.Get()) {
        if (root) text->SetAnchor(&root->transform(), 0, 0, 0, 0);
        text->effectStyle = UILabel::Effect::Shadow;
        text->MarkEffectsChanged();
    }
    isActiveFpsShow = true;
}

void FPSText::OnDestroy() {
    // A later overlay may have taken the slot; its pointer must survive this one's destruction.
    if (instance == this) instance = nullptr;
    isActiveFpsShow = false;
}

void FPSText::Update() {
    const float delta = Time::unscaledDeltaTime();
    ++frames;
    sumTime += delta;
    sumTime2 += delta;
    if (sumTime >= updateInterval) RefreshFrameRate();
    if (sumTime2 >= updateInterval2) RefreshMemory();
}

void FPSText::RefreshFrameRate() {
    const float now = Time::realtimeSinceStartup();
    // Divides by the real time since the last refresh, not by sumTime: 36 frames in 0.6 s give
    // 60.00 FPS and 16.7ms.
    const float fps = static_cast<float>(frames) / (now - lastInterval);
    const float ms = 1000.0f / std::max(fps, 0.00001f);
    fpsText = fmt::format("FPS: {:.2f}  {:.1f}ms", fps, ms);
    frames = 0;
    sumTime = 0;
    lastInterval = now;
    // Only rewritten here: the memory lines shown are those of the last memory refresh.
    text_ = text::Format("{0}\n{1}\n{2}\n{3}\n{4}\n{5}", fpsText, memoryText, mavoText, gcText, robotText,
                         moreText);
    if (UILabel* text = label.Get()) text->SetText(text_);
}

// A collection shows only as a drop between two samples: falling from 40 MB to 31 MB, 12 s after
// the last drop, gives "GCGap: 12.00s". One whose freed memory is used up again before the next
// sample goes unnoticed.
void FPSText::RefreshMemory() {
    const float now = Time::realtimeSinceStartup();
    const float current = static_cast<float>(Read(memoryProbe.heapInUse, ScriptHeap) / kMB);
    // A smaller heap than last time means a collection ran in between.
    if (current < lastMemory) {
        gcText = fmt::format("GCGap: {:.2f}s", now - lastGCTime);
        lastGCTime = now;
    }
    const double reserved = Read(memoryProbe.heapReserved, ScriptHeap) / kMB;
    memoryText = fmt::format("Script heap: {:.2f}/{:.2f} MB", current, reserved);
    lastMemory = current;
    const double allocated = Read(memoryProbe.engineAllocated, EngineAllocated) / kMB;
    const double engineReserved = Read(memoryProbe.engineReserved, EngineReserved) / kMB;
    mavoText = fmt::format("Mavo: {:.2f}/{:.2f}MB", allocated, engineReserved + current);
    sumTime2 = 0;
}

}  // namespace mavo

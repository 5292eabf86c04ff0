// What a screen of widgets costs a frame: unchanged, with one label changed, and rebuilt
// from scratch, for 100 and 1,000 widgets (one in ten a label).

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/toolkit/ui_sprite.h"

namespace {

using namespace mavo;

// Puts the process-wide engine state back to a known start. Screen calls it on construction and
// again on destruction, so one benchmark's objects do not carry over into the next.
void ResetEngine() {
    SceneManager::Reset();
    FrameLoop::Instance().Reset();
    UIToolkit::Reset();
    Time::Reset();
    Time::SetFixedFrameStep(1.0 / 30);
}

// The panel, widget and label pointers are borrowed from components on root and its children. They
// are usable only while root keeps those objects alive.
struct Screen {
    Ref<SceneObject> root;
    UIPanel* panel = nullptr;
    std::vector<UIWidget*> widgets;
    UILabel* label = nullptr;
    Ref<UIAtlas> atlas;
    Ref<UIDynamicFont> font;

    explicit Screen(int count) {
        ResetEngine();
        atlas = Make<UIAtlas>();
        atlas->texture = Make<UIBitmap>(16, 16);
        atlas->spriteList.push_back(UISpriteData{"box", 0, 0, 16, 16, 4, 4, 4, 4});
        font = UIDynamicFont::Open("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
        root = SceneObject::Create("screen");
        panel = &root->AddComponent<UIPanel>();
        for (int i = 0; i < count; ++i) {
            auto o = SceneObject::Create("w");
            o->transform().SetParent(&root->transform(), false);
            // Twenty widgets to a row, 30 units apart: widget 47 lands in column 7 of row 2, at
            // (210, 60). Sprites are 28 wide and high, so neighbouring ones do not overlap.
            o->transform().SetLocalPosition(
                Vector3(static_cast<float>(i % 20) * 30, static_cast<float>(i / 20) * 30, 0));
            if (i % 10 == 9) {
                auto& l = o->AddComponent<UILabel>();
                l.SetFont(font);
                l.SetFontSize(20);
                l.SetOverflowMethod(UILabel::Overflow::ResizeFreely);
                l.SetText("Score 1234");
                l.SetDepth(1);
                // Overwritten by each label in turn, so it ends up as the last one: widget 999 on
                // a screen of 1,000.
                label = &l;
                widgets.push_back(&l);
            } else {
                auto& s = o->AddComponent<UISprite>();
                s.SetAtlas(atlas);
                s.SetSpriteName("box");
                s.SetType(UIBasicSprite::Type::Sliced);
                s.SetDimensions(28, 28);
                widgets.push_back(&s);
            }
        }
        // Three frames run here so that the work of first showing the screen is done before a
        // benchmark reads its starting counts.
        for (int i = 0; i < 3; ++i) FrameLoop::Instance().RunFrame(1.0 / 30);
    }
    ~Screen() {
        // The screen's own reference is dropped before the engine is reset, so it does not hold
        // the object tree through the reset.
        root = nullptr;
        ResetEngine();
    }
    // Adds up the running fill counts of the panel's current draw calls. One result means little
    // by itself; the benchmarks use the difference between two.
    int Fills() const {
        int n = 0;
        for (const auto& dc : panel->drawCalls()) n += dc->fillCount;
        return n;
    }
};

// Takes differences over the whole run and divides them by the iterations: 500 refills in 250
// iterations report as 2. draw_calls is not a rate but the number standing at the end.
void Report(benchmark::State& state, const Screen& s, long allocs, int rebuilds, int fills) {
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs_per_iter"] = static_cast<double>(allocs) / n;
    state.counters["rebuilds_per_iter"] = rebuilds / n;
    state.counters["refills_per_iter"] = fills / n;
    state.counters["draw_calls"] = static_cast<double>(s.panel->drawCalls().size());
}

void UnchangedScreenOf1000(benchmark::State& state) {
    Screen s(1000);
    const int rebuilds = s.panel->rebuildCount, fills = s.Fills();
    const long before = bench::Allocations();
    for (auto _ : state) FrameLoop::Instance().RunFrame(1.0 / 30);
    // The allocation count is read while the arguments are evaluated, before Report adds its
    // counters and allocates for them.
    Report(state, s, bench::Allocations() - before, s.panel->rebuildCount - rebuilds, s.Fills() - fills);
}

void OneLabelChangedOf1000(benchmark::State& state) {
    Screen s(1000);
    const std::string texts[2] = {"Score 5678", "Score 1234"};
    // Both texts once, so their glyphs are in the atlas and the buffers have their size.
    for (const auto& t : texts) {
        s.label->SetText(t);
        FrameLoop::Instance().RunFrame(1.0 / 30);
    }
    const int rebuilds = s.panel->rebuildCount, fills = s.Fills();
    const long before = bench::Allocations();
    int i = 0;
    for (auto _ : state) {
        // Warming up left the label at "Score 1234" and i starts at 0, so the first pass sets
        // "Score 5678" and every pass after it really changes the text.
        s.label->SetText(texts[i++ & 1]);
        FrameLoop::Instance().RunFrame(1.0 / 30);
    }
    Report(state, s, bench::Allocations() - before, s.panel->rebuildCount - rebuilds, s.Fills() - fills);
}

// Marks all widgets and the panel itself before every frame, so nothing built in the previous
// frame counts as current. The marking sits inside the timed loop and is part of the result.
void FullRebuild(benchmark::State& state, int count) {
    Screen s(count);
    const int rebuilds = s.panel->rebuildCount, fills = s.Fills();
    const long before = bench::Allocations();
    for (auto _ : state) {
        for (UIWidget* w : s.widgets) w->MarkAsChanged();
        s.panel->SetDirty();
        FrameLoop::Instance().RunFrame(1.0 / 30);
    }
    Report(state, s, bench::Allocations() - before, s.panel->rebuildCount - rebuilds, s.Fills() - fills);
}

void FullRebuildOf1000(benchmark::State& state) {
    FullRebuild(state, 1000);
}
void FullRebuildOf100(benchmark::State& state) {
    FullRebuild(state, 100);
}

BENCHMARK(UnchangedScreenOf1000);
BENCHMARK(OneLabelChangedOf1000);
BENCHMARK(FullRebuildOf1000);
BENCHMARK(FullRebuildOf100);

}  // namespace

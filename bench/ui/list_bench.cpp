// What flinging a list costs a frame: a column of 100 entries against one of 100,000, both
// scrolled back and forth over the same stretch, so that the same views come and go. A list
// does per frame only what its window shows; the length of its data must not count.

#include <benchmark/benchmark.h>

#include "app/bound_types.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/toolkit/ui_scroll_view.h"
#include "platform/toolkit/ui_sprite.h"
#include "platform/toolkit/ui_toolkit.h"
#include "ui/ui_list_view.h"

namespace {

using namespace mavo;

struct Fling {
    Ref<SceneObject> root, prefab;
    Ref<UIAtlas> atlas;
    UIScrollView* view = nullptr;
    float step = 37;
    float travelled = 0;

    explicit Fling(int entries) {
        // Copying the row template goes through the classes' type tables.
        app::RegisterBoundTypes();
        SceneManager::Reset();
        FrameLoop::Instance().Reset();
        UIToolkit::Reset();
        Time::Reset();
        atlas = Make<UIAtlas>();
        atlas->texture = Make<UIBitmap>(16, 16);
        atlas->spriteList.push_back(UISpriteData{"box", 0, 0, 16, 16, 4, 4, 4, 4});
        prefab = SceneObject::Create("Row");
        auto& sprite = prefab->AddComponent<UISprite>();
        sprite.SetAtlas(atlas);
        sprite.SetSpriteName("box");
        sprite.SetPivot(UIWidget::Pivot::TopLeft);
        sprite.SetDimensions(300, 90);
        prefab->AddComponent<UIItemRender>();
        prefab->SetActive(false);

        root = SceneObject::Create("Window");
        auto& panel = root->AddComponent<UIPanel>();
        panel.SetClipping(UIPanel::Clipping::SoftClip);
        panel.SetBaseClipRegion(Vector4(150, -350, 300, 700));
        view = &root->AddComponent<UIScrollView>();
        view->movement = UIScrollView::Movement::Vertical;
        Ref<SceneObject> corner = SceneObject::Create("Corner");
        corner->transform().SetParent(&root->transform(), false);
        auto& list = corner->AddComponent<UIListView>();
        list.itemPrefab = prefab;
        for (int i = 0; i < entries; ++i) list.AddData(Value(i));
        Frame();
    }
    ~Fling() {
        root = nullptr;
        prefab = nullptr;
        SceneManager::Reset();
        FrameLoop::Instance().Reset();
        UIToolkit::Reset();
    }
    void Frame() { FrameLoop::Instance().RunFrame(1.0 / 30); }
    // Back and forth over the first 9,000 units, as a flick and a flick back would.
    void Move() {
        if (travelled + step > 9000 || travelled + step < 0) step = -step;
        travelled += step;
        view->MoveRelative(Vector3(0, step, 0));
        Frame();
    }
};

void FlingList(benchmark::State& state, int entries) {
    Fling fling(entries);
    for (auto _ : state) fling.Move();
}

void FlingListOf100(benchmark::State& state) {
    FlingList(state, 100);
}
void FlingListOf100000(benchmark::State& state) {
    FlingList(state, 100000);
}
BENCHMARK(FlingListOf100);
BENCHMARK(FlingListOf100000);

}  // namespace

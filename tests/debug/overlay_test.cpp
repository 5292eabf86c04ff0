// The statistics overlay: refresh periods, the six lines, the collection gap and the
// statics other parts read and write.

#include "debug/fps_text.h"

#include "debug_fixture.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_root.h"

namespace mavo::testing {
namespace {

double heapMB = 0;
double Heap() { return heapMB * 1024 * 1024; }
double Reserved() { return 16.0 * 1024 * 1024; }
double EngineUsed() { return 100.0 * 1024 * 1024; }
double EngineReserved() { return 200.0 * 1024 * 1024; }

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> result(1);
    for (char c : text) {
        if (c == '\n') result.emplace_back();
        else result.back() += c;
    }
    return result;
}

TEST_F(DebugTest, OverlayRefreshesItsLinesAtTheirOwnPeriods) {
    FPSText::memoryProbe.heapInUse = &Heap;
    FPSText::memoryProbe.heapReserved = &Reserved;
    FPSText::memoryProbe.engineAllocated = &EngineUsed;
    FPSText::memoryProbe.engineReserved = &EngineReserved;
    FPSText::moreText = "Lua: 1.00MB \nLuaObj: 3";
    Frames(2);  // time passes before the overlay exists
    heapMB = 10;
    FPSText& overlay = SceneObject::Create("fps")->AddComponent<FPSText>();
    EXPECT_EQ(FPSText::instance, &overlay);
    EXPECT_TRUE(FPSText::isActiveFpsShow);

    // The first refresh divides by the whole time since start-up: 5 frames in 0.875 s.
    Frames(5);
    auto lines = LinesOf(overlay.text());
    ASSERT_EQ(lines.size(), 7u);  // moreText carries two lines of its own
    EXPECT_EQ(lines[0], "FPS: 5.71  175.0ms");
    EXPECT_EQ(lines[1], "");  // no memory refresh yet
    EXPECT_EQ(lines[3], "GCGap: 0s");
    EXPECT_EQ(lines[4], "Robot Count : 0");
    EXPECT_EQ(lines[5] + "\n" + lines[6], FPSText::moreText);

    // 1.5 s after creation the memory lines are read, and shown at the next frame-rate refresh.
    Frames(7);
    Frames(3);
    lines = LinesOf(overlay.text());
    EXPECT_EQ(lines[0], "FPS: 8.00  125.0ms");
    EXPECT_EQ(lines[1], "Script heap: 10.00/16.00 MB");
    EXPECT_EQ(lines[2], "Mavo: 100.00/210.00MB");
    EXPECT_EQ(lines[3], "GCGap: 0s");  // the first reading never counts as a collection

    heapMB = 4;  // the heap shrank: a collection ran; the gap runs from start-up
    Frames(12);
    EXPECT_EQ(overlay.gcText, "GCGap: 3.25s");
    EXPECT_EQ(overlay.lastMemory, 4.0f);

    DestroyImmediate(&overlay);
    EXPECT_EQ(FPSText::instance, nullptr);
    EXPECT_FALSE(FPSText::isActiveFpsShow);
    FPSText::memoryProbe.Clear();
}

TEST_F(DebugTest, TheOverlayWritesItsLabelSpanningTheUiRoot) {
    auto root = SceneObject::Create("UI Root");
    root->AddComponent<UIRoot>();
    auto object = SceneObject::Create("fps");
    object->transform().SetParent(&root->transform());
    UILabel& label = object->AddComponent<UILabel>();
    FPSText& overlay = object->AddComponent<FPSText>();
    EXPECT_EQ(overlay.label.Get(), &label);
    EXPECT_EQ(label.effectStyle, UILabel::Effect::Shadow);
    EXPECT_TRUE(label.isAnchored());
    Frames(5);
    EXPECT_EQ(label.text(), overlay.text());
    EXPECT_EQ(label.text().substr(0, 5), "FPS: ");
}

TEST_F(DebugTest, AnOverlayOnAHiddenObjectStillCountsAsShown) {
    Ref<SceneObject> holder = SceneObject::Create("overlay parent");
    auto overlayObject = SceneObject::Create("fps");
    overlayObject->transform().SetParent(&holder->transform());
    overlayObject->AddComponent<FPSText>();
    holder->SetActive(false);
    EXPECT_TRUE(FPSText::isActiveFpsShow);
    EXPECT_NE(FPSText::instance, nullptr);
}

}  // namespace
}  // namespace mavo::testing

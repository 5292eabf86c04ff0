/*
 * Checks what panels make of their widgets: the draw calls they batch, the render queues these
 * get, the clipping handed to materials, and how little is redone when little changes. The
 * draw-call tests build a small scene with the shared fixture's helpers, let Frames() run the
 * update and then read the panel's draw calls. Queues are counted across panels in depth order, so
 * the numbers expected of one panel depend on those before it. The last tests cover root scaling,
 * anchors, sprite shapes, bitmap glyphs and static helpers, partly without running a frame.
 */
#include "toolkit_fixture.h"

namespace mavo::testing {
namespace {

std::vector<int> Queues(const UIPanel& p) {
    std::vector<int> q;
    for (const auto& dc : p.drawCalls()) q.push_back(dc->renderQueue);
    return q;
}

TEST_F(ToolkitTest, FilterWidgetsReserveQueueBandsBetweenWidgets) {
    auto atlas = WhiteAtlas();
    auto first = SceneObject::Create("first");
    auto& panel = first->AddComponent<UIPanel>();
    Sprite(*first, "A", atlas, 1);
    Filter(*first, "E", 2, 5);
    Sprite(*first, "B", atlas, 3);
    auto second = SceneObject::Create("second");
    auto& next = second->AddComponent<UIPanel>();
    next.SetDepth(1);
    Sprite(*second, "C", atlas, 0);
    Frames();
    ASSERT_EQ(panel.drawCalls().size(), 3u);
    // A takes 3000, the filter's band of 5 covers 3001 to 3005, and B follows at 3006. That is 1 +
    // 5 + 1 = 7 queues, so the next panel starts at 3007.
    EXPECT_EQ(Queues(panel), (std::vector<int>{3000, 3001, 3006}));
    EXPECT_TRUE(panel.drawCalls()[1]->isFilter);
    EXPECT_EQ(panel.drawCalls()[1]->name, "UIFilterDCWidget");
    EXPECT_TRUE(panel.drawCalls()[1]->verts.empty());
    EXPECT_EQ(UIPanel::GetDrawCallsRenderQ(&panel.drawCalls()), 7);
    EXPECT_EQ(Queues(next), (std::vector<int>{3007}));
    EXPECT_EQ(UIPanel::GetDrawCallsRenderQ(nullptr), 0);
}

TEST_F(ToolkitTest, AdjacentFilterWidgetsShareOrSplitTheirDrawCall) {
    struct Case {
        bool secondBatches;
        std::vector<int> counts;
    };
    // Filters of length 3 and 5 that may batch share one draw call with the longer length, not the
    // sum 8; when the second does not batch, each keeps its own.
    for (const Case& c : {Case{true, {5}}, Case{false, {3, 5}}}) {
        ResetAll();
        auto root = SceneObject::Create("panel");
        auto& panel = root->AddComponent<UIPanel>();
        auto& e1 = Filter(*root, "E1", 1, 3);
        auto& e2 = Filter(*root, "E2", 2, 5, c.secondBatches);
        Frames();
        std::vector<int> counts;
        for (const auto& dc : panel.drawCalls()) counts.push_back(dc->renderQCount);
        EXPECT_EQ(counts, c.counts);
        // The filter widget at the end of the panel keeps its draw call.
        EXPECT_EQ(e2.drawCall(), panel.drawCalls().back().Get());
        EXPECT_EQ(e1.drawCall(), panel.drawCalls().front().Get());
    }
}

TEST_F(ToolkitTest, ZeroLengthFilterAndExplicitPanels) {
    auto atlas = WhiteAtlas();
    auto root = SceneObject::Create("panel");
    auto& panel = root->AddComponent<UIPanel>();
    Sprite(*root, "A", atlas, 1);
    auto& e = Filter(*root, "E", 2, 5);
    Sprite(*root, "B", atlas, 3);
    Frames();
    // Changed after start: not clamped again, so the band is empty.
    e.m_renderQLen = 0;
    // The length was written straight to the field, so the panel is marked dirty by hand to have
    // its queues worked out again. B then shares 3001 with the empty band.
    panel.SetDirty();
    Frames();
    EXPECT_EQ(Queues(panel), (std::vector<int>{3000, 3001, 3001}));

    // With an explicit queue the draw calls all take 3500, whatever the filter's length, and the
    // automatic panel behind continues at 3501.
    panel.renderQueue = UIPanel::RenderQueue::Explicit;
    panel.startingRenderQueue = 3500;
    e.m_renderQLen = 5;
    panel.SetDirty();
    auto other = SceneObject::Create("other");
    other->AddComponent<UIPanel>().SetDepth(5);
    Sprite(*other, "C", atlas, 0);
    Frames();
    EXPECT_EQ(Queues(panel), (std::vector<int>{3500, 3500, 3500}));
    EXPECT_EQ(Queues(*other->GetComponent<UIPanel>()), (std::vector<int>{3501}));
}

TEST_F(ToolkitTest, ClippingValuesReachDrawCallsAndChildMaterials) {
    auto atlas = WhiteAtlas();
    auto root = SceneObject::Create("panel");
    auto& panel = root->AddComponent<UIPanel>();
    panel.SetClipping(UIPanel::Clipping::SoftClip);
    panel.SetBaseClipRegion({10, 20, 200, 100});
    panel.clipSoftness = {4, 0};
    Sprite(*root, "A", atlas, 1);
    // Acts as an effect object under the filter widget, with a material of its own that has to be
    // supplied with the panel's clip values.
    struct Fake : Behaviour, UIClippedRenderer {
        Ref<UIMaterial> m = Make<UIMaterial>("fx");
        UIMaterial* sharedUIMaterial() override { return m.Get(); }
    };
    auto& f = Filter(*root, "E", 2, 5);
    f.m_needClipChild = true;
    auto& fx = Child(f.sceneObject(), "fx").AddComponent<Fake>();
    Frames(2);
    const UIDrawCall& dc = *panel.drawCalls()[0];
    ASSERT_EQ(dc.clipCount, 1);
    UIMaterial& m = const_cast<UIDrawCall&>(dc).dynamicMaterial();
    // The region is centred on (10, 20) with half sizes 100 and 50, and position * zw + xy maps it
    // to -1..1: the right edge at 110 gives 1.1 - 0.1 = 1.
    EXPECT_EQ(m.GetVector("_ClipRange0"),
              Vector4(-10 * (1.0f / 100), -20 * (1.0f / 50), 1.0f / 100, 1.0f / 50));
    // Softness turns into a slope, half size over softness, here 100 / 4 = 25; zero softness gives
    // 1000 instead of a division by zero.
    EXPECT_EQ(m.GetVector("_ClipArgs0"), Vector4(100.0f / 4, 1000, 0, 1));
    EXPECT_EQ(fx.m->GetVector("_ClipRange0"), m.GetVector("_ClipRange0"));
    EXPECT_TRUE(fx.m->IsKeywordEnabled("N_USE_CLIP"));
    EXPECT_EQ(fx.m->GetFloat("_USE_CLIP"), 1.0f);

    // Turning the clipping off must overwrite the child material's values, which would otherwise
    // still describe the old region.
    panel.SetClipping(UIPanel::Clipping::None);
    Frames();
    EXPECT_EQ(fx.m->GetVector("_ClipRange0"), Vector4(0, 0, 0, 0));
    EXPECT_EQ(fx.m->GetVector("_ClipArgs0"), Vector4(1000, 1000, 0, 0));
}

TEST_F(ToolkitTest, NestedClippingAndCulling) {
    auto atlas = WhiteAtlas();
    auto outer = SceneObject::Create("outer");
    auto& op = outer->AddComponent<UIPanel>();
    op.SetClipping(UIPanel::Clipping::SoftClip);
    op.SetBaseClipRegion({0, 0, 400, 400});
    auto& innerObj = Child(*outer, "inner", {50, 0, 0});
    auto& ip = innerObj.AddComponent<UIPanel>();
    ip.SetDepth(1);
    ip.SetClipping(UIPanel::Clipping::SoftClip);
    ip.SetBaseClipRegion({0, 0, 100, 100});
    auto& inside = Sprite(innerObj, "in", atlas, 0);
    auto& outside = Sprite(innerObj, "out", atlas, 1, {500, 0, 0});
    Frames();
    ASSERT_EQ(ip.drawCalls().size(), 1u);
    EXPECT_EQ(ip.drawCalls()[0]->clipCount, 2);
    // The outer level, in the inner panel's space.
    EXPECT_EQ(ip.drawCalls()[0]->clipRange[1], Vector4(-50, 0, 200, 200));
    EXPECT_TRUE(inside.isVisible());
    EXPECT_FALSE(outside.isVisible());
    EXPECT_EQ(ip.drawCalls()[0]->verts.size(), 4u) << "only the sprite inside is drawn";
}

TEST_F(ToolkitTest, UnchangedFramesRebuildNothingAndOneLabelRefillsOneDrawCall) {
    auto atlas = WhiteAtlas();
    auto font = UIDynamicFont::Open(kFontPath);
    auto root = SceneObject::Create("panel");
    auto& panel = root->AddComponent<UIPanel>();
    for (int i = 0; i < 10; ++i) Sprite(*root, "s", atlas, i);
    auto& label = Child(*root, "label").AddComponent<UILabel>();
    label.SetFont(font);
    label.SetDepth(100);
    label.SetText("one");
    // The first frames build everything; the counters are read after them so that only later work
    // shows up.
    Frames(2);
    ASSERT_EQ(panel.drawCalls().size(), 2u);
    const int rebuilds = panel.rebuildCount;
    const int spriteFills = panel.drawCalls()[0]->fillCount;
    const int labelFills = panel.drawCalls()[1]->fillCount;
    Frames(3);
    EXPECT_EQ(panel.rebuildCount, rebuilds);
    EXPECT_EQ(panel.drawCalls()[1]->fillCount, labelFills);
    // A new text leaves the set of widgets as it was, so the label's draw call alone is filled
    // again, without a rebuild.
    label.SetText("two");
    Frames();
    EXPECT_EQ(panel.rebuildCount, rebuilds);
    EXPECT_EQ(panel.drawCalls()[0]->fillCount, spriteFills);
    EXPECT_EQ(panel.drawCalls()[1]->fillCount, labelFills + 1);
}

TEST_F(ToolkitTest, RootScalesToTheDesignSize) {
    auto o = SceneObject::Create("root");
    auto& root = o->AddComponent<UIRoot>();
    root.manualWidth = 720;
    root.manualHeight = 1280;
    Screen::SetSize(1080, 1920);
    EXPECT_EQ(root.activeHeight(), 1280);
    EXPECT_FLOAT_EQ(root.pixelSizeAdjustment(), 1280.0f / 1920.0f);
    Screen::SetSize(1080, 2400);  // taller than the design, fit by width
    // Width sets the scale here: 720 / 1080 * 2400 = 1600.
    EXPECT_EQ(root.activeHeight(), 1600);
    root.UpdateScale();
    // The root's active height spans two world units, which fits a camera of orthographic size 1.
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 2.0f / 1600);
    root.scalingStyle = UIRoot::Scaling::Flexible;
    root.maximumHeight = 1536;
    EXPECT_EQ(root.activeHeight(), 1536);
}

TEST_F(ToolkitTest, AnchoredWidgetsFollowTheirTargetOnRead) {
    auto parent = SceneObject::Create("parent");
    parent->AddComponent<UIPanel>();
    auto& box = Child(*parent, "box").AddComponent<UIWidget>();
    box.SetDimensions(200, 100);
    auto& inner = Child(*parent, "inner").AddComponent<UIWidget>();
    // Insets of 10 on all four sides leave 200 - 20 by 100 - 20, and reading the size is enough to
    // get it, without a frame.
    inner.SetAnchor(&box.transform(), 10, 10, -10, -10);
    EXPECT_EQ(inner.width(), 180);
    EXPECT_EQ(inner.height(), 80);
    box.SetDimensions(300, 100);
    Frames();
    EXPECT_EQ(inner.width(), 280);
}

TEST_F(ToolkitTest, SpritesSliceAndFillAndBitmapFontsPrint) {
    auto atlas = WhiteAtlas();
    auto root = SceneObject::Create("panel");
    root->AddComponent<UIPanel>();
    auto& sliced = Sprite(*root, "sliced", atlas, 0);
    sliced.SetType(UIBasicSprite::Type::Sliced);
    sliced.SetDimensions(100, 40);
    auto& bar = Sprite(*root, "bar", atlas, 0);
    bar.SetType(UIBasicSprite::Type::Filled);
    bar.SetFillDirection(UIBasicSprite::FillDirection::Horizontal);
    bar.SetDimensions(200, 20);
    bar.SetFillAmount(0.25f);
    auto& dial = Sprite(*root, "dial", atlas, 0);
    dial.SetType(UIBasicSprite::Type::Filled);
    dial.SetFillAmount(0.5f);
    auto& tiles = Sprite(*root, "tiles", atlas, 0);
    tiles.SetType(UIBasicSprite::Type::Tiled);
    tiles.SetDimensions(20, 8);  // the 8 x 8 inside of the sprite, two and a half times across
    auto font = Make<UIBitmapFont>();
    font->atlas = atlas;
    font->size = 10;
    font->glyphs[U'A'] = BitmapGlyph{0, 0, 8, 10, 1, 0, 9};
    auto& label = Child(*root, "label").AddComponent<UILabel>();
    label.SetFont(font);
    label.SetFontSize(20);
    label.SetOverflowMethod(UILabel::Overflow::ResizeFreely);
    label.SetText("AAA?");
    Frames();
    // Nine parts; the corners keep the 4-pixel borders.
    ASSERT_EQ(sliced.geometry.verts.size(), 9u * 4);
    EXPECT_EQ(sliced.geometry.verts[2].x - sliced.geometry.verts[0].x, 4);
    EXPECT_EQ(sliced.minWidth(), 8);
    float right = -1e9f;
    for (const auto& v : bar.geometry.verts) right = std::max(right, v.x);
    EXPECT_EQ(right, -100 + 50) << "a quarter of the bar";
    EXPECT_EQ(dial.geometry.verts.size(), 12u * 4) << "half a turn in 15-degree steps";
    // 20 / 8 = 2.5 tiles across and one down make three quads; vertices 8 to 11 belong to the cut
    // one.
    ASSERT_EQ(tiles.geometry.verts.size(), 3u * 4);
    EXPECT_FLOAT_EQ(tiles.geometry.uvs[10].x - tiles.geometry.uvs[8].x, 0.5f * (8.0f / 16))
        << "the last tile is cut in half";
    // Three glyphs at twice the design size; the unknown character prints nothing.
    EXPECT_EQ(label.geometry.verts.size(), 3u * 4);
    EXPECT_EQ(label.width(), 3 * 18);
    // Vertices 0 and 2 are opposite corners of a quad. Size 20 doubles the design size 10, so the
    // glyph's width 8 becomes 16 and its advance 9 becomes 18.
    EXPECT_EQ(label.geometry.verts[2].x - label.geometry.verts[0].x, 16);
}

TEST_F(ToolkitTest, SharedOperationsForWidgetCode) {
    auto parent = SceneObject::Create("parent");
    parent->SetLayer(5);
    parent->transform().SetLocalScale({3, 3, 3});
    auto child = UIToolkit::AddChild(*parent);
    EXPECT_EQ(child->layer(), 5);
    EXPECT_EQ(child->transform().parent(), &parent->transform());
    EXPECT_EQ(child->transform().localScale(), Vector3::one());
    EXPECT_EQ(UIText::ParseColor24("ff8000"), Color(1, 128 / 255.0f, 0, 1));
    EXPECT_EQ(UIText::ParseColor24("zz"), Color::white());

    // Many depth changes, one sort.
    auto a = SceneObject::Create("a");
    auto& pa = a->AddComponent<UIPanel>();
    auto b = SceneObject::Create("b");
    auto& pb = b->AddComponent<UIPanel>();
    // holdSorting is static, so it has to be cleared again for other code; the explicit SortList()
    // after that puts the panel of depth 10 behind the other.
    UIPanel::holdSorting = true;
    pa.SetDepth(10);
    EXPECT_EQ(UIPanel::list().front(), &pa) << "not re-sorted while held";
    UIPanel::holdSorting = false;
    UIPanel::SortList();
    EXPECT_EQ(UIPanel::list().front(), &pb);

    Screen::SetSize(720, 1280);
    auto cam = SceneObject::Create("camera");
    auto& camera = cam->AddComponent<UICamera>();
    auto sides = camera.GetSides(nullptr);
    // With a half height of 1 the half width is the aspect ratio, 720 / 1280 = 0.5625.
    EXPECT_EQ(sides[0], Vector3(-720.0f / 1280, 0, 0));
    EXPECT_EQ(sides[1], Vector3(0, 1, 0));
}

}  // namespace
}  // namespace mavo::testing

/*
 * Resets the shared engine state around each test and gives tests static helpers to build a scene
 * and step it. A test typically makes an atlas, hangs widgets under a parent object and then calls
 * Frames to run the loop. The builders return plain references, which own nothing.
 */
#pragma once
// A clean engine and toolkit for each test, a portrait screen, and small builders.

#include <gtest/gtest.h>

#include "engine_reset.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/toolkit/ui_box_collider.h"
#include "platform/toolkit/ui_camera.h"
#include "platform/toolkit/ui_filter_dc_widget.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/toolkit/ui_root.h"
#include "platform/toolkit/ui_sprite.h"

namespace mavo::testing {

// A test that uses this path needs the font installed there.
inline const char* kFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

class ToolkitTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }
    // Runs before and after each test, so none inherits or leaves behind state. The frame step and
    // screen size come after the resets so that those cannot undo them.
    static void ResetAll() {
        mavo::testing::ResetEngine();
        UIToolkit::Reset();
        Time::SetFixedFrameStep(1.0 / 30);
        Screen::SetSize(720, 1280);
    }
    static void Frames(int n = 1) {
        // The step matches the fixed one set in ResetAll, so Frames(30) advances one second.
        for (int i = 0; i < n; ++i) FrameLoop::Instance().RunFrame(1.0 / 30);
    }
    static Ref<UIAtlas> WhiteAtlas() {
        auto atlas = Make<UIAtlas>();
        atlas->SetName("white");
        atlas->texture = Make<UIBitmap>(16, 16);
        // Solid white leaves the vertex colour unchanged when multiplied, so expected pixels
        // follow directly from widget colours.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) atlas->texture->SetPixel(x, y, Color::white());
        atlas->spriteList.push_back(UISpriteData{"white", 0, 0, 16, 16, 4, 4, 4, 4});
        return atlas;
    }
    static SceneObject& Child(SceneObject& parent, const char* name, Vector3 pos = {}) {
        auto o = SceneObject::Create(name);
        o->transform().SetParent(&parent.transform(), false);
        // Set in local space after parenting, so pos is an offset from the parent.
        o->transform().SetLocalPosition(pos);
        return *o;
    }
    static UISprite& Sprite(SceneObject& parent, const char* name, const Ref<UIAtlas>& atlas, int depth,
                            Vector3 pos = {}) {
        auto& s = Child(parent, name, pos).AddComponent<UISprite>();
        s.SetAtlas(atlas);
        // The name is fixed, so the atlas needs an entry called "white", as WhiteAtlas provides.
        s.SetSpriteName("white");
        s.SetDepth(depth);
        return s;
    }
    static UIFilterDCWidget& Filter(SceneObject& parent, const char* name, int depth, int length,
                                    bool batch = true) {
        auto& f = Child(parent, name).AddComponent<UIFilterDCWidget>();
        f.m_renderQLen = length;
        f.m_needBatch = batch;
        f.SetDepth(depth);
        return f;
    }
};

}  // namespace mavo::testing

// The background blur: a capture of the screen behind a view, blurred twice and tinted,
// stretched over the screen on the view's texture widget, taken only when asked.

#include "media_world.h"
#include "ui/ui_grab_pass_gaussian_blur.h"

namespace mavo::testing {
namespace {

class MediaBlur : public MediaWorld {
protected:
    void SetUp() override {
        MediaWorld::SetUp();
        // Behind the view: a hard edge, white on the left and black on the right.
        SceneObject& back = Child(*uiRoot, "back");
        back.AddComponent<UIPanel>();
        Sprite(back, "white half", 0, {400, 1400}, Color::white(), {-200, 0, 0});
        Sprite(back, "black half", 0, {400, 1400}, Color::black(), {200, 0, 0});
        view = &Child(*uiRoot, "view");
        view->AddComponent<UIPanel>().SetDepth(10);
        // Hidden until the first picture is taken.
        view->AddComponent<UITexture>().SetEnabled(false);
    }
    SceneObject* view = nullptr;
};

TEST_F(MediaBlur, TheWholeScreenIsBlurredAfterTheOldBlurIsHiddenForAFrame) {
    Frames(2);
    EXPECT_TRUE(Near(At({-30, 0, 0}), Color::white()));
    EXPECT_TRUE(Near(At({30, 0, 0}), Color::black()));
    auto& blur = view->AddComponent<UIGrabPassGaussianBlur>();
    blur.onlyScene = false;
    blur.m_color = Color(1, 0.5f, 0.5f, 1);
    Frames(2);
    Screenshot("media_blur.png");
    auto* widget = view->GetComponent<UITexture>();
    EXPECT_TRUE(widget->enabled());
    EXPECT_EQ(widget->width(), 720) << "stretched over the screen";
    ASSERT_TRUE(blur.m_texture);
    ASSERT_TRUE(blur.m_texture2);
    EXPECT_NE(blur.m_texture.Get(), blur.m_texture2.Get());
    EXPECT_EQ(blur.m_texture->width(), 1024);
    // Near the edge the picture runs smoothly from light to dark, in the tint.
    const Color left = At({-6, 0, 0}), right = At({6, 0, 0});
    EXPECT_GT(left.r, 0.15f);
    EXPECT_LT(left.r, 0.95f) << "no hard edge any more";
    EXPECT_GT(left.r, right.r);
    EXPECT_GT(left.r, left.g * 1.5f) << "tinted red";
    EXPECT_TRUE(Near(At({-300, 0, 0}), Color(1, 0.5f, 0.5f, 1), 0.15f)) << "far from the edge: the tinted white";

    // Asked again with the widget showing: hidden for one frame, captured on the next.
    blur.CreateTexture(false);
    EXPECT_FALSE(widget->enabled());
    EXPECT_FALSE(blur.m_texture) << "the old textures are given back";
    Frames(1);
    EXPECT_TRUE(Near(At({-6, 0, 0}), Color::white())) << "the frame drawn without the old blur";
    EXPECT_EQ(blur.m_needCreateFrame, 0);
    EXPECT_TRUE(widget->enabled()) << "captured after that frame and shown again";
    Frames(1);
    EXPECT_GT(At({-6, 0, 0}).r, At({6, 0, 0}).r) << "the new capture holds the scene, not the old blur";
    EXPECT_LT(At({-6, 0, 0}).r, 0.95f);
}

}  // namespace
}  // namespace mavo::testing

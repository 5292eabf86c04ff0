// The error pop-up over the running sample: a logged error queued on the common object's log
// manager comes up as a window of its own, the home screen under it takes no clicks while it
// is up, and its buttons, clicked through the engine's input, copy, close and clear.

#include <string>

#include "core/game_vars.h"
#include "debug/log_manager.h"
#include "debug/log_window_view.h"
#include "live_sample.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/native/desktop_sdk.h"

namespace mavo::testing {
namespace {

class ErrorPopUp : public LiveSample {
protected:
    void SetUp() override {
        LiveSample::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(FramesUntil([&] { return Shown("HomeUI"); })) << errors;
    }
    bool Shown(const char* module) {
        return game->LuaText(std::string("MainView.ins:CheckUIIsShow('") + module + "')") == "true";
    }
    /// A click at a screen pixel counted from the top left.
    void ClickAt(float x, float y) { Click({x, static_cast<float>(Screen::height()) - y}); }
    void Press(LogWindowView::Button button) {
        const Rect r = LogWindowView::ButtonRect(button);
        ClickAt(r.x + r.width / 2, r.y + r.height / 2);
    }
    /// The home screen's open button, in the middle of the screen.
    void ClickHomeButton() { ClickAt(Screen::width() / 2.0f, Screen::height() / 2.0f); }
    LogWindow* Window() {
        SceneObject* shown = SceneObject::Find("ErrorLogWindow");
        return shown ? shown->GetComponent<LogWindow>() : nullptr;
    }
    /// The frame drawn again and saved, and its colour at a pixel counted from the top left.
    Pixel DrawnAt(float x, float y, const std::string& picture) {
        Draw("error-pop-up-" + picture);
        return PixelAt(x, static_cast<float>(Screen::height()) - 1 - y);
    }
};

TEST_F(ErrorPopUp, ItHoldsTheInputUntilClosedAndCopiesItsText) {
    LogManager* manager = GameVars::commonObj->GetComponent<LogManager>();
    ASSERT_NE(manager, nullptr);
    // A point of the home screen's open button, beside its caption, that the pop-up covers.
    const float x = Screen::width() / 2.0f - 120, y = Screen::height() / 2.0f;
    const Pixel home = DrawnAt(x, y, "home");
    ASSERT_GT(home.g, 100) << "the green open button";
    manager->LogHandler("the gate would not open", "Gate.lua:12", 0);
    manager->LogHandler("the key is gone", "Key.lua:3", 4);
    game->Frames(2);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->sceneObject().layer(), LayerMask::NameToLayer("UI"))
        << "made from the view template at the manager's path";
    const Pixel popUp = DrawnAt(x, y, "shown");
    EXPECT_LT(popUp.r + popUp.g + popUp.b, 80) << "the pop-up's dark frame covers it";

    ClickHomeButton();
    EXPECT_FALSE(Shown("NoticeWin")) << "the home screen takes no clicks under the pop-up";

    Press(LogWindowView::Copy);
    EXPECT_EQ(DesktopSdk::ClipboardText(), "Error\n\nthe gate would not open\n\nGate.lua:12");

    Press(LogWindowView::Close);
    ASSERT_NE(Window(), nullptr) << "the next entry comes up";
    EXPECT_EQ(Window()->text, "Exception\n\nthe key is gone\n\nKey.lua:3");
    ClickHomeButton();
    EXPECT_FALSE(Shown("NoticeWin")) << "still held by the next pop-up";

    Press(LogWindowView::Clear);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_FALSE(manager->isHanding);
    ClickHomeButton();
    EXPECT_TRUE(FramesUntil([&] { return Shown("NoticeWin"); })) << "the home screen takes clicks again";
}

TEST_F(ErrorPopUp, WithoutItsViewTemplateTheHostDrawsAWindowOfItsOwn) {
    game->Lua("GameVars.commonObj:GetComponent(TypeOf(LogManager)).path = 'UI/NoSuchWindow'");
    LogManager* manager = GameVars::commonObj->GetComponent<LogManager>();
    ASSERT_EQ(manager->path, "UI/NoSuchWindow");
    const float x = Screen::width() / 2.0f - 120, y = Screen::height() / 2.0f;
    manager->LogHandler("the gate would not open", "Gate.lua:12", 0);
    game->Frames(2);
    ASSERT_NE(Window(), nullptr);
    EXPECT_NE(Window()->sceneObject().layer(), LayerMask::NameToLayer("UI"));
    const Pixel popUp = DrawnAt(x, y, "own");
    EXPECT_LT(popUp.r + popUp.g + popUp.b, 80) << "the pop-up's dark frame is drawn";
    ClickHomeButton();
    EXPECT_FALSE(Shown("NoticeWin"));
    Press(LogWindowView::Close);
    EXPECT_EQ(Window(), nullptr);
    ClickHomeButton();
    EXPECT_TRUE(FramesUntil([&] { return Shown("NoticeWin"); })) << errors;
}

}  // namespace
}  // namespace mavo::testing

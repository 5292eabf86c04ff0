// Events from SDL reach the input state the game reads: mouse (with y from the bottom),
// keys, text and touches.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "gl_fixture.h"
#include "platform/engine/input.h"

namespace mavo::testing {
namespace {

// Puts hand-made SDL events on SDL's queue, drains them through the window's PumpEvents and checks
// what Input reports once BeginFrame has run. Mouse, key and text go through in one round, a touch
// and a quit in a second.
TEST_F(GlTest, WindowEventsFeedInput) {
    Input::Reset();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    SDL_PushEvent(&e);
    // SDL_Event is a union, so it is zeroed before each reuse; otherwise bytes of the mouse event
    // would show up as key fields.
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_a;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "\xe4\xbd\xa0");  // one CJK character
    SDL_PushEvent(&e);

    Window* window = Window::current();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->PumpEvents());
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition().x, 10);
    // SDL counts y from the top: row 20 of 160 becomes 139.
    EXPECT_EQ(Input::mousePosition().y, kHeight - 1 - 20) << "screen y counts from the bottom";
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_EQ(Input::inputString(), "\xe4\xbd\xa0");

    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 3;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);

    EXPECT_FALSE(window->PumpEvents()) << "the quit event closes the window";
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, kWidth * 0.5f);
    // SDL gives touches as fractions from the top, so 0.25 down becomes 120 of 160 up.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, kHeight * 0.75f);
    EXPECT_EQ(Input::mousePosition().y, kHeight * 0.75f) << "the mouse follows the first touch";
}

}  // namespace
}  // namespace mavo::testing

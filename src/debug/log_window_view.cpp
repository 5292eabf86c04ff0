/*
 * Draws the error pop-up with Dear ImGui and passes its clicks to the `LogWindow` on the same
 * object. Enabling the component registers `OnGui` with the debug GUI and disabling it takes the
 * callback out again. The frame and the buttons are worked out from the screen size on each draw,
 * so they follow a change of resolution.
 */
#include "debug/log_window_view.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "debug/debug_gui.h"
#include "debug/log_manager.h"
#include "platform/engine/application.h"
#include "platform/engine/scene_object.h"

namespace mavo {
namespace {

constexpr float kMargin = 0.05f;        // of the screen's width, on each side
constexpr float kHeight = 0.45f;        // of the screen's height
constexpr float kButtonHeight = 0.07f;  // of the window's height
constexpr float kPadding = 12;          // pixels inside the frame
constexpr float kFontScale = 2.0f;      // the text reads on a phone-sized screen
constexpr const char* kCaptions[] = {"Close", "Clear", "Copy"};

}  // namespace

SceneObject& LogWindowView::Create() {
    Ref<SceneObject> object = SceneObject::Create("ErrorLogWindow");
    object->AddComponent<LogWindow>();
    object->AddComponent<LogWindowView>();
    return *object;
}

// A 1000 by 2000 screen gives a frame 900 wide and 900 high at x 50, y 550. The lower bound of 1
// keeps the sizes positive when the screen reports zero.
Rect LogWindowView::WindowRect() {
    const float width = static_cast<float>(std::max(1, Screen::width()));
    const float height = static_cast<float>(std::max(1, Screen::height()));
    const float w = width * (1 - 2 * kMargin), h = height * kHeight;
    return {(width - w) / 2, (height - h) / 2, w, h};
}

// Three equal buttons share the width with four paddings. In a 900 by 900 frame at (50, 550) each
// is 284 wide and 63 high, `Clear` starts at x 358, and the row's top is at y 1375. In low frames
// the height stops shrinking at 40 pixels.
Rect LogWindowView::ButtonRect(Button button) {
    const Rect frame = WindowRect();
    const float h = std::max(40.0f, frame.height * kButtonHeight);
    const float w = (frame.width - 4 * kPadding) / 3;
    const float x = frame.x + kPadding + static_cast<float>(button) * (w + kPadding);
    return {x, frame.y + frame.height - kPadding - h, w, h};
}

void LogWindowView::OnEnable() {
    // A non-zero id means registered, so a second enable adds no second callback. `OnDisable` sets
    // it back to 0, which lets the next enable register again.
    if (!guiId_) guiId_ = DebugGui::Add(*this, [this] { OnGui(); });
}

void LogWindowView::OnDisable() {
    DebugGui::Remove(guiId_);
    guiId_ = 0;
}

void LogWindowView::OnGui() {
    LogWindow* window = sceneObject().GetComponent<LogWindow>();
    if (!window) return;
    const Rect frame = WindowRect();
    ImGui::SetNextWindowPos(ImVec2(frame.x, frame.y), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(frame.width, frame.height), ImGuiCond_Always);
    // One window per pop-up object, so that a closed pop-up's state never leaks into the next.
    const std::string title = "##ErrorLogWindow" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
    DebugGuiStyle style("textarea");
    ImGui::Begin(title.c_str(), nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
    ImGui::SetWindowFontScale(kFontScale);
    // Leaves one padding above the text and one between it and the buttons: with the row at 1375
    // and the frame at 550, 801 pixels remain.
    const float textHeight = ButtonRect(Close).y - frame.y - 2 * kPadding;
    ImGui::BeginChild("text", ImVec2(0, textHeight), true);
    // The text goes through "%s" because a logged line may hold percent signs, which would
    // otherwise be read as format directives.
    ImGui::TextWrapped("%s", window->text.c_str());
    ImGui::EndChild();
    int clicked = -1;
    for (int i = 0; i < 3; ++i) {
        const Rect button = ButtonRect(static_cast<Button>(i));
        ImGui::SetCursorScreenPos(ImVec2(button.x, button.y));
        if (ImGui::Button(kCaptions[i], ImVec2(button.width, button.height))) clicked = i;
    }
    ImGui::End();
    // The handlers may destroy this object: they run once the window is closed.
    switch (clicked) {
        case Close:
            window->OnClickClose();
            break;
        case Clear:
            window->OnClickClear();
            break;
        case Copy:
            window->OnClickClipboard();
            break;
        default:
            break;
    }
}

}  // namespace mavo

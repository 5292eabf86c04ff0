/*
 * Draws two debug overlays: one edits a stored number and outlines the resulting safe rectangle,
 * the other prints collected log text over the screen while a routine clears a folder and fetches
 * a packaged file. Both behaviours register a draw callback in OnStart and remove it by id in
 * OnDestroy; the callback captures this, so it must not outlive the object. The log subscription
 * is made before the routine starts, so that the routine's own messages are collected.
 */
#include "debug/test_gui_screens.h"

#include <imgui.h>

#include <charconv>
#include <filesystem>
#include <stdexcept>

#include "debug/debug_gui.h"
#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "platform/runtime/log.h"
#include "platform/toolkit/ui_root.h"
#include "platform/transport/web_request.h"
#include "ui/ui_safe_area.h"
#include "ui/ui_tools.h"

namespace mavo {
namespace {
const ImVec4 kRed{1, 0, 0, 1};
// About 3.85 times ImGui's default 13-pixel font.
constexpr float kLargeFont = 50.0f / 13.0f;  // the tuner's text is drawn about 50 pixels high
}  // namespace

void TestSafeParam::OnStart() {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", double(UITools::safeYParam()));
    field_ = text;
    guiId_ = DebugGui::Add(*this, [this] { OnGui(); });
}

void TestSafeParam::OnDestroy() { DebugGui::Remove(guiId_); }

// The whole text must be a number: "0.05" is stored, while "0.05x" stops early and an empty text
// or a lone "-" fails. A refused text leaves the preference as it was.
bool TestSafeParam::Submit(const std::string& text) {
    float value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) return false;
    Preferences::SetFloat(kPreferenceKey, value);
    Preferences::Save();
    UISafeArea::UpdateAll();
    return true;
}

void TestSafeParam::OnGui() {
    ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.0f);
    ImGui::Begin("##safe", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                        ImGuiWindowFlags_NoSavedSettings);
    ImGui::SetWindowFontScale(kLargeFont);
    ImGui::PushStyleColor(ImGuiCol_Text, kRed);
    ImGui::TextUnformatted("Safe Y");
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s", field_.c_str());
    ImGui::SetNextItemWidth(500);
    if (ImGui::InputText("##value", buffer, sizeof buffer)) {
        // The text is kept even when Submit refuses it, because the buffer is refilled from field_
        // on the next frame and a half-typed number would otherwise vanish.
        field_ = buffer;
        Submit(field_);
    }
    ImGui::PopStyleColor();
    ImGui::End();
    const auto& roots = UIRoot::list();
    // The window is already ended here, so leaving early keeps Begin and End paired; the field
    // works without a UI root and just the outline is missing.
    if (roots.empty() || !roots.front()) return;
    const UIRoot& root = *roots.front();
    Rect safe = UITools::GetSafeRect(root, false);
    // A screen 1080 pixels high with an active height of 720 gives 1.5, so x = 40 is drawn at
    // pixel 60. The max keeps a zero height from dividing.
    float toPixels = float(Screen::height()) / float(std::max(1, root.activeHeight()));
    // The safe rectangle is in UI units from the screen's top-left corner, y down, as the
    // GUI's own coordinates run.
    ImVec2 min(safe.x * toPixels, safe.y * toPixels);
    ImVec2 max((safe.x + safe.width) * toPixels, (safe.y + safe.height) * toPixels);
    ImGui::GetForegroundDrawList()->AddRect(min, max, ImGui::GetColorU32(kRed), 0, 0, 3);
}

void TestWrite::OnStart() {
    Application::logMessageReceived().Add(this, &TestWrite::Collect);
    subscribed_ = true;
    guiId_ = DebugGui::Add(*this, [this] { OnGui(); });
    StartRoutine(DecodeLua());
}

void TestWrite::OnDestroy() {
    if (subscribed_) Application::logMessageReceived().Remove(this, &TestWrite::Collect);
    subscribed_ = false;
    DebugGui::Remove(guiId_);
}

void TestWrite::Collect(const std::string& condition, const LogStack& stackTrace, int) {
    str += condition + "\n" + stackTrace.Text();
}

Routine TestWrite::DecodeLua() {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(Application::persistentDataPath()) / "LuaCode";
    std::error_code error;
    // remove_all deletes a linked folder's link, never what it points at.
    if (fs::exists(fs::symlink_status(folder, error))) fs::remove_all(folder, error);
    // The folder is left empty: the reply to the request below is checked for an error and not
    // written out.
    fs::create_directories(folder, error);
    const std::string archive = Application::streamingAssetsPath() + "/Lua.txt";
    Log::Warning("Done! " + archive);
    Ref<WebRequest> request = WebRequest::Get(archive);
    request->Send();
    co_await Ref<AsyncOperation>(request);
    // Throwing ends the routine here, so the second "Done!" line appears just after a successful
    // request.
    if (!request->Error().empty()) throw std::runtime_error(request->Error());
    Log::Warning("Done! " + Application::streamingAssetsPath() + "\n" + Application::persistentDataPath());
}

void TestWrite::OnGui() {
    ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(float(Screen::width()), float(Screen::height())), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.0f);
    ImGui::Begin("##write", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                                         ImGuiWindowFlags_NoSavedSettings);
    // The "%s" matters: log text may hold percent signs, which would be read as formats if it were
    // passed directly.
    ImGui::TextWrapped("%s", str.c_str());
    ImGui::End();
}

}  // namespace mavo

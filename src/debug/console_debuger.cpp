/*
 * Draws an on-screen debugger that collects log lines, measures the frame rate and shows facts
 * about memory, system, screen and quality. OnStart hooks LogHandler to the log event and OnGui to
 * the debug GUI, and OnDestroy undoes both. AllowDebugging is the shared switch: Update and the
 * circular gesture flip it, and OnGui draws nothing while it is off. LogHandler fills
 * _logInformations and the counters, which ConsoleTab reads back by index. OnGui places and fills
 * the window from _windowRect and _expansion, so a change made by one of its buttons shows in the
 * next frame.
 */
#include "debug/console_debuger.h"

#include <imgui.h>
#include <malloc.h>

#include <cmath>
#include <ctime>

#include "core/game_vars.h"
#include "core/game_version.h"
#include "debug/debug_gui.h"
#include "platform/content/resources.h"
#include "platform/engine/application.h"
#include "platform/engine/calendar.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/graphics/graphics_device.h"
#include "platform/graphics/render_settings.h"
#include "platform/graphics/video_memory.h"
#include "platform/graphics/window.h"
#include "platform/runtime/files.h"
#include "platform/runtime/text.h"
#include "platform/runtime/value.h"
#include "platform/script/lua_state.h"

namespace mavo {
namespace {

// One divided by 1048576, so 5242880 bytes come out as about 5.
constexpr float kBytesToMB = 9.536743e-7f;
// Measured in UTF-16 units. A longer message is still stored and counted, but IsListed keeps it
// out of the list.
constexpr size_t kLongestListedMessage = 3000;
const ImVec4 kCyan{0, 1, 1, 1};
const ImVec4 kWhite{1, 1, 1, 1};
// What the platform does not tell is shown as such, never as a made-up figure.
constexpr const char* kUnknown = "unknown";

std::string OrUnknown(const std::string& fact) {
    return fact.empty() ? kUnknown : fact;
}

ImVec4 ToIm(Color c) {
    return {c.r, c.g, c.b, c.a};
}

std::string LocalClock() {
    std::tm local = LocalNow();
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

std::string MB(double bytes) {
    // The byte count is narrowed to float first, so large figures are rounded; this is for display
    // only.
    return Value(float(bytes) * kBytesToMB).ToString() + "MB";
}

// Error and Fatal share red, as does any other text that reaches the last line.
ImVec4 KindColor(const std::string& kind) {
    if (kind == "Info") return ToIm(ConsoleDebuger::kGreen);
    if (kind == "Warning") return ToIm(ConsoleDebuger::kYellow);
    return ToIm(ConsoleDebuger::kRed);
}

void Label(const std::string& text) {
    ImGui::TextUnformatted(text.c_str());
}

/// A scrolling area drawn in one of the GUI skin's styles.
void BeginBox(const char* id, const char* style, float height) {
    DebugGuiStyle skin(style);
    // ImGui wants EndChild after every BeginChild whatever it returns, so the result is ignored
    // and each BeginBox needs its EndBox.
    ImGui::BeginChild(id, ImVec2(0, height), true);
}

void EndBox() {
    ImGui::EndChild();
}

/// A filter toggle whose caption is cyan while on and white while off.
void KindToggle(const std::string& caption, bool& shown) {
    // The colour is chosen before the checkbox can flip `shown`, so the caption changes colour one
    // frame after the click.
    ImGui::PushStyleColor(ImGuiCol_Text, shown ? kCyan : kWhite);
    ImGui::Checkbox(caption.c_str(), &shown);
    ImGui::PopStyleColor();
}

}  // namespace

void ConsoleDebuger::OnStart() {
    if (GameVars::isDebug) {
        Destroy(this);
        return;
    }
    // At this point the flag decides whether log lines are collected at all; from here on it means
    // that the window is visible. The reset below therefore has to stay after the subscription.
    if (AllowDebugging) {
        Application::logMessageReceived().Add(this, &ConsoleDebuger::LogHandler);
        subscribed_ = true;
    }
    AllowDebugging = false;
    saveString.clear();
    path = Application::persistentDataPath() + "//ConsoleDebuggerInfo.txt";
    touchingScreen = false;
    guiId_ = DebugGui::Add(*this, [this] { OnGui(); });
}

void ConsoleDebuger::Update() {
    if (Input::GetKeyDown(KeyCode::F2)) AllowDebugging = !AllowDebugging;
    if (Input::touchCount() > 0) {
        // The toggle needs at least four touches in a frame where the first one has just begun.
        // The latch stops a repeat in the next frame, and a frame with touches that fails the test
        // releases it.
        if (Input::GetTouch(0).phase == TouchPhase::Began && Input::touchCount() >= 4 && !touchingScreen) {
            touchingScreen = true;
            AllowDebugging = !AllowDebugging;
        } else {
            touchingScreen = false;
        }
    }
    if (!AllowDebugging) return;
    _frameNumber += 1;
    float now = Time::realtimeSinceStartup();
    float elapsed = now - _lastShowFPSTime;
    if (elapsed >= 1.0f) {
        // The fraction is cut off: 61 frames in 1.02 seconds show as 59. Dividing by the real
        // elapsed time rather than by one second corrects for the overshoot.
        _fps = static_cast<int>(float(_frameNumber) / elapsed);
        _frameNumber = 0;
        _lastShowFPSTime = now;
    }
}

void ConsoleDebuger::OnDestroy() {
    OnDestory();
}

void ConsoleDebuger::OnDestory() {
    // AllowDebugging changes at run time and cannot tell whether the handler was added, so a
    // separate flag records it. Clearing it keeps a second call from removing the handler again.
    if (subscribed_) {
        Application::logMessageReceived().Remove(this, &ConsoleDebuger::LogHandler);
        subscribed_ = false;
    }
    DebugGui::Remove(guiId_);
}

void ConsoleDebuger::LogHandler(const std::string& condition, const LogStack& stackTrace, int type) {
    // The kind starts out empty and stays so for a code the switch does not know. Such a line is
    // stored, yet it raises no counter and IsListed rejects it.
    LogData line{LocalClock(), std::nullopt, condition, stackTrace};
    switch (type) {
        case 0:
        case 4:
            line.type = "Error";
            ++_errorLogCount;
            break;
        case 1:
            line.type = "Fatal";
            ++_fatalLogCount;
            break;
        case 2:
            line.type = "Warning";
            ++_warningLogCount;
            break;
        case 3:
            line.type = "Info";
            ++_infoLogCount;
            break;
        default:
            break;
    }
    _logInformations.push_back(std::move(line));
    // The error test comes second so that red wins over yellow. The colour then stays until
    // ClearLogs turns it green again.
    if (_warningLogCount > 0) _fpsColor = kYellow;
    if (_errorLogCount > 0) _fpsColor = kRed;
}

void ConsoleDebuger::ClearLogs() {
    _logInformations.clear();
    _infoLogCount = _warningLogCount = _errorLogCount = _fatalLogCount = 0;
    // The selection is an index into the list just emptied, so it must be dropped too; -1 means
    // that nothing is selected.
    _currentLogIndex = -1;
    _fpsColor = kGreen;
}

bool ConsoleDebuger::IsListed(const LogData& line) const {
    // Testing the kind first makes the dereference below valid. ConsoleTab relies on this as well
    // when it reads the kind of a listed line.
    if (!line.type || size_t(text::Utf16Length(line.message)) > kLongestListedMessage) return false;
    const std::string& kind = *line.type;
    if (kind == "Info") return _showInfoLog;
    if (kind == "Warning") return _showWarningLog;
    if (kind == "Error") return _showErrorLog;
    return _showFatalLog;
}

void ConsoleDebuger::PrintConsoleInfo(const std::string& text, const std::string& filePath) {
    // The text gathered since OnStart is kept here and written out whole on each call, so the file
    // holds all earlier pieces and not just the latest.
    saveString += text;
    saveString += "\n";
    files::Remove(filePath);
    files::Replace(filePath, saveString);
}

std::vector<std::string> ConsoleDebuger::getstr(const std::string& text, int length) {
    std::vector<std::string> pieces;
    // A length of zero would never advance the loop below. With length 3, a text of 7 units is cut
    // at 0, 3 and 6; an empty text gives no pieces.
    if (length <= 0) return pieces;
    int count = text::Utf16Length(text);
    for (int start = 0; start < count; start += length)
        pieces.push_back(text::Utf16Substring(text, start, length));
    return pieces;
}

void ConsoleDebuger::AwakeGestureAround() {
    // UpdateGestureAround compares movements with this threshold, so this method has to run first.
    // A radius of 100 gives a threshold of 25.
    fSampleDisThreshold = fGestureRadius * 0.25f;
    fTotalRotate = 0;
    v3AroundCenterPoint = Vector3();
}

void ConsoleDebuger::UpdateGestureAround() {
    if (Input::GetMouseButtonDown(0)) {
        bGesturing = true;
        v3LastStarPoint = Input::mousePosition();
    }
    if (Input::GetMouseButtonUp(0)) bGesturing = false;
    if (!bGesturing) return;
    Vector3 pointer = Input::mousePosition();
    float distance = (pointer - v3AroundCenterPoint).Magnitude();
    // Only a ring around the centre counts. Leaving it discards the samples, but the press goes on
    // and may collect new ones after returning.
    if (distance <= fGestureRadiusFix || distance >= fGestureRadius + fGestureRadiusFix) {
        inputGesturePhases.clear();
        return;
    }
    Vector3 movement = pointer - v3LastStarPoint;
    // A short movement is not lost: the start point stays where it was, so the distance keeps
    // adding up over the following frames.
    if (movement.Magnitude() <= fSampleDisThreshold) return;
    inputGesturePhases.push_back(movement);
    // A turn can only be judged between two movements, so the first sample just waits.
    if (inputGesturePhases.size() < 2) return;
    const Vector3& last = inputGesturePhases.back();
    const Vector3& previous = inputGesturePhases[inputGesturePhases.size() - 2];
    // The sign tells the direction of the turn. A previous movement of (10, 0) followed by (10,
    // -10) gives +100, which is accepted when bIsClockWise is set; the positive dot product rules
    // out turns of 90 degrees or more.
    float turnZ = Vector3::Cross(last, previous).z;
    bool qualifies = Vector3::Dot(last, previous) > 0 && (bIsClockWise ? turnZ > 0 : turnZ < 0);
    if (!qualifies) {
        inputGesturePhases.clear();
        return;
    }
    // The step depends on the frame time and the factor, not on the angle drawn, so a longer
    // gesture rather than a wider one turns further.
    float degrees = fRotateFactor * Time::deltaTime() * (bIsClockWise ? -1.0f : 1.0f);
    if (SceneObject* target = objRotateTarget.Get()) target->transform().Rotate(Vector3(0, 0, degrees));
    // The total grows even when there is no target to rotate, so the gesture can toggle the window
    // without one.
    fTotalRotate += degrees;
    v3LastStarPoint = pointer;
    // Clockwise steps are negative, hence the absolute value. Passing a full turn flips the window
    // and starts the count again.
    if (std::fabs(fTotalRotate) > 360) {
        fTotalRotate = 0;
        AllowDebugging = !AllowDebugging;
    }
}

void ConsoleDebuger::OnGui() {
    if (!AllowDebugging) return;
    ImGui::SetNextWindowPos(ImVec2(_windowRect.x, _windowRect.y), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(_windowRect.width, _windowRect.height), ImGuiCond_Always);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                             ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    DebugGuiStyle style("textarea");
    // ImGui takes the window's identity from the part after ###, so the visible title can change
    // without making a new window. End must be called even when Begin returns false, which is why
    // it stands outside the condition.
    if (ImGui::Begin("DEBUGGER###0", nullptr, flags)) {
        if (_expansion) {
            ExpansionGUIWindow(0);
        } else {
            ShrinkGUIWindow(0);
        }
    }
    // The window is placed and sized from `_windowRect` alone: the drag strip and the
    // frame-rate button change the rectangle itself, so it is not read back from the window,
    // which still has this frame's old place and size.
    ImGui::End();
}

void ConsoleDebuger::BeginWindowContent() {
    // The top strip drags the window, its title included: the title lies outside the
    // content's clipping, so the strip takes the whole window's.
    ImVec2 start = ImGui::GetCursorPos();
    ImGui::SetCursorPos(ImVec2(0, 0));
    const ImVec2 corner = ImGui::GetWindowPos();
    ImGui::PushClipRect(corner, ImVec2(corner.x + _windowRect.width, corner.y + _windowRect.height), false);
    ImGui::InvisibleButton("##drag", ImVec2(std::min(10000.0f, _windowRect.width), 40));
    ImGui::PopClipRect();
    // The strip stays active while the button is held, even if the pointer runs ahead of it, so a
    // fast drag does not drop the window.
    if (ImGui::IsItemActive()) {
        ImVec2 delta = ImGui::GetIO().MouseDelta;
        _windowRect.x += delta.x;
        _windowRect.y += delta.y;
    }
    ImGui::SetCursorPos(start);
    ImGui::Dummy(ImVec2(0, 20));
}

void ConsoleDebuger::ShrinkGUIWindow(int) {
    BeginWindowContent();
    ImGui::PushStyleColor(ImGuiCol_Text, ToIm(_fpsColor));
    if (ImGui::Button(("FPS:" + std::to_string(_fps)).c_str(), ImVec2(160, 60))) {
        // OnGui has already picked the small layout for this frame, so the flag and the new size
        // take effect together in the next one.
        _expansion = true;
        _windowRect.width = float(Screen::width());
        _windowRect.height = 450;
    }
    ImGui::PopStyleColor();
}

void ConsoleDebuger::ExpansionGUIWindow(int) {
    BeginWindowContent();
    const float tab = float(m_TabHeight);
    ImGui::PushStyleColor(ImGuiCol_Text, ToIm(_fpsColor));
    if (ImGui::Button(("FPS:" + std::to_string(_fps)).c_str(), ImVec2(0, tab))) {
        _expansion = false;
        _windowRect.width = 180;
        _windowRect.height = 100;
    }
    ImGui::PopStyleColor();
    static constexpr const char* kTabs[] = {"Console", "Memory",  "System",
                                            "Screen",  "Quality", "Environment"};
    // The index is cast to DebugType and back, so the captions must stand in the order of the
    // enum's values.
    for (int i = 0; i < 6; ++i) {
        ImGui::SameLine();
        // Taken before the button can change the tab: the highlight follows in the next frame,
        // while the switch below already draws the new tab.
        bool selected = static_cast<int>(_debugType) == i;
        ImGui::PushStyleColor(ImGuiCol_Text, selected ? ToIm(kGreen) : kWhite);
        if (ImGui::Button(kTabs[i], ImVec2(0, tab))) _debugType = static_cast<DebugType>(i);
        ImGui::PopStyleColor();
    }
    // Covers everything the chosen tab draws, except where a tab pushes a colour of its own. The
    // pop after the switch must balance it.
    ImGui::PushStyleColor(ImGuiCol_Text, ToIm(kGreen));
    switch (_debugType) {
        case DebugType::Console:
            ConsoleTab();
            break;
        case DebugType::Memory:
            MemoryTab();
            break;
        case DebugType::System:
            SystemTab();
            break;
        case DebugType::Screen:
            ScreenTab();
            break;
        case DebugType::Quality:
            QualityTab();
            break;
        case DebugType::Environment:
            EnvironmentTab();
            break;
    }
    ImGui::PopStyleColor();
}

void ConsoleDebuger::ConsoleTab() {
    // Clearing happens before the list is walked, so the loop below sees the emptied list in the
    // same frame.
    if (ImGui::Button("Clear", ImVec2(0, float(m_TabHeight)))) ClearLogs();
    ImGui::SameLine();
    KindToggle("Info [" + std::to_string(_infoLogCount) + "]", _showInfoLog);
    ImGui::SameLine();
    KindToggle("Warning [" + std::to_string(_warningLogCount) + "]", _showWarningLog);
    ImGui::SameLine();
    KindToggle("Error [" + std::to_string(_errorLogCount) + "]", _showErrorLog);
    ImGui::SameLine();
    KindToggle("Fatal [" + std::to_string(_fatalLogCount) + "]", _showFatalLog);

    BeginBox("##lines", "box", 400);
    for (int i = 0; i < static_cast<int>(_logInformations.size()); ++i) {
        const LogData& line = _logInformations[size_t(i)];
        // Skipped lines keep their index, so changing a filter does not move the selection to
        // another line.
        if (!IsListed(line)) continue;
        // Each row uses the same "##select" label; the index on the ID stack is what tells the
        // checkboxes apart.
        ImGui::PushID(i);
        bool selected = _currentLogIndex == i;
        // Works like a radio button: ticking a row moves the selection, while unticking the
        // selected one changes nothing and it is drawn ticked again.
        if (ImGui::Checkbox("##select", &selected) && selected) _currentLogIndex = i;
        ImGui::SameLine();
        ImGui::PushStyleColor(ImGuiCol_Text, KindColor(*line.type));
        Label("[" + *line.type + "] ");
        ImGui::SameLine();
        Label("[" + line.time + "] ");
        ImGui::SameLine();
        Label(line.message);
        ImGui::PopStyleColor();
        ImGui::PopID();
    }
    // ImGui reports the scroll of the current window, so it has to be read before EndBox closes
    // the area.
    _scrollLogView = Vector2(ImGui::GetScrollX(), ImGui::GetScrollY());
    EndBox();

    BeginBox("##detail", "Box", 200);
    // The test covers -1 for no selection. The filters are not consulted, so a selected line keeps
    // its detail after its kind is hidden.
    if (_currentLogIndex >= 0 && _currentLogIndex < static_cast<int>(_logInformations.size())) {
        const LogData& line = _logInformations[size_t(_currentLogIndex)];
        // Passing the text as an argument keeps a percent sign in a message from being read as a
        // format.
        ImGui::TextWrapped("%s", (line.message + "\r\n\r\n" + line.stackTrace.Text()).c_str());
    }
    _scrollCurrentLogView = Vector2(ImGui::GetScrollX(), ImGui::GetScrollY());
    EndBox();
}

void ConsoleDebuger::MemoryTab() {
    // The allocator's own figures stand for the engine's heap, the Lua heap for the managed one.
    struct mallinfo2 heap = mallinfo2();
    // Blocks mapped separately are not part of the arena, so they are added to both sums. An arena
    // of 40 MB with 25 in use and 10 mapped gives 50 reserved and 35 allocated.
    double reserved = double(heap.arena + heap.hblkhd);
    double allocated = double(heap.uordblks + heap.hblkhd);
    double luaBytes = 0;
    // The state reports kilobytes while MB() expects bytes. Without a main state the figure stays
    // 0.
    if (LuaState* lua = LuaState::Main()) luaBytes = lua->MemoryKB() * 1024.0;
    Label("Memory Information");
    BeginBox("##memory", "Box", 200);
    Label("总内存：" + MB(reserved));
    Label("已占用内存：" + MB(allocated));
    Label("空闲中内存：" + MB(double(heap.fordblks)));
    // The Lua heap holds its garbage until a collection: what it holds now is its size, what
    // is left after the last full collection is what the scripts use.
    Label("Lua堆总内存：" + MB(luaBytes));
    // Stays unknown until the collect button below has stored a measurement.
    Label("Lua堆已用内存：" + (heapAfterCollect_ > 0 ? MB(heapAfterCollect_) : std::string(kUnknown)));
    EndBox();
    if (ImGui::Button("卸载未使用的资源", ImVec2(0, float(m_TabHeight)))) Resources::UnloadUnusedAssets();
    ImGui::SameLine();
    if (ImGui::Button("使用GC垃圾回收", ImVec2(0, float(m_TabHeight)))) {
        if (LuaState* lua = LuaState::Main()) {
            // The collection must come before the measurement, or the stored figure would still
            // include garbage.
            lua->FullGC();
            heapAfterCollect_ = float(lua->MemoryKB() * 1024.0);
        }
    }
}

void ConsoleDebuger::SystemTab() {
    const GraphicsDevice& device = GraphicsDevice::Instance();
    Label("System Information");
    BeginBox("##system", "Box", 350);
    Label("操作系统：" + SystemInfo::operatingSystem());
    Label("系统内存：" + std::to_string(SystemInfo::systemMemorySize()) + "MB");
    Label("处理器：" + SystemInfo::processorType());
    Label("处理器数量：" + std::to_string(SystemInfo::processorCount()));
    Label("显卡：" + OrUnknown(device.renderer()));
    Label("显卡类型：" + OrUnknown(device.version()));
    // Asked once: the figure does not change while the context lives.
    static const int videoMemory = device.hasContext() ? QueryVideoMemoryMB() : 0;
    Label("显存：" + (videoMemory > 0 ? std::to_string(videoMemory) + "MB" : std::string(kUnknown)));
    // GL names the device and its vendor only in words, never by number.
    Label("显卡标识：" + std::string(kUnknown));
    Label("显卡供应商：" + OrUnknown(device.vendor()));
    Label("显卡供应商标识码：" + std::string(kUnknown));
    Label("设备模式：" + SystemInfo::deviceModel());
    Label("设备名称：" + SystemInfo::deviceName);
    Label("设备类型：" + std::string(Application::isMobilePlatform() ? "Handheld" : "Desktop"));
    Label("设备标识：" + SystemInfo::deviceUniqueIdentifier());
    _scrollSystemView = Vector2(ImGui::GetScrollX(), ImGui::GetScrollY());
    EndBox();
}

void ConsoleDebuger::ScreenTab() {
    Label("Screen Information");
    BeginBox("##screen", "Box", 120);
    Label("DPI：" + Value(Screen::dpi()).ToString());
    // The figure before Hz is the application's target frame rate, not a measured rate.
    Label("分辨率：" + std::to_string(Screen::width()) + " x " + std::to_string(Screen::height()) + " @ " +
          std::to_string(Application::targetFrameRate()) + "Hz");
    EndBox();
    if (ImGui::Button("全屏", ImVec2(0, float(m_TabHeight)))) {
        // Without a current window the button does nothing.
        if (Window* window = Window::current()) window->SetFullScreen(!window->fullScreen());
    }
}

void ConsoleDebuger::QualityTab() {
    const auto& names = QualitySettings::names();
    int level = QualitySettings::GetQualityLevel();
    // A level outside the list gives an empty name instead of an invalid access.
    std::string name =
        level >= 0 && level < static_cast<int>(names.size()) ? names[size_t(level)] : std::string();
    // With six names, level 0 is marked lowest, level 5 highest and level 3 not at all. If there
    // is just one level, the lowest mark wins because it is tested first.
    std::string mark = level == 0 ? " [最低]" : level == static_cast<int>(names.size()) - 1 ? " [最高]" : "";
    Label("Quality Information");
    BeginBox("##quality", "Box", 80);
    Label("图形质量：" + name + mark);
    EndBox();
    if (ImGui::Button("降低一级图形质量", ImVec2(0, float(m_TabHeight))))
        QualitySettings::SetQualityLevel(level - 1);
    ImGui::SameLine();
    if (ImGui::Button("提升一级图形质量", ImVec2(0, float(m_TabHeight))))
        QualitySettings::SetQualityLevel(level + 1);
}

void ConsoleDebuger::EnvironmentTab() {
    Label("Environment Information");
    BeginBox("##environment", "Box", 160);
    // The name and the ID rows read the same identifier, so they show the same text.
    Label("项目名称：" + Application::identifier());
    Label("项目ID：" + Application::identifier());
    Label("项目版本：" + Application::version());
    Label("Mavo版本：" + GameVersion::logicVersion);
    Label("公司名称：" + std::string(kUnknown));
    EndBox();
    if (ImGui::Button("退出程序", ImVec2(0, float(m_TabHeight)))) Application::Quit();
}

}  // namespace mavo

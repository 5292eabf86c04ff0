#pragma once
// `ConsoleDebuger`: an in-game console a scene may carry. It collects the engine's log lines
// from its start for its whole life, and shows a draggable "DEBUGGER" window with the frame
// rate, the lines by kind, and memory, system, screen, quality and environment facts, with a
// few actions. F2 or a four-finger touch shows and hides it. It removes itself at start while
// `GameVars::isDebug` is on, and it writes no file: `PrintConsoleInfo` is never called.

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/log_stack.h"
#include "platform/runtime/maths.h"

namespace mavo {

class Camera;
class SceneObject;

class ConsoleDebuger : public Behaviour {
public:
    struct LogData {
        std::string time;
        std::optional<std::string> type;  // "Error", "Warning", "Info", "Fatal"; none for other types
        std::string message;
        LogStack stackTrace;  // named when the line is opened
    };

    enum class DebugType { Console = 0, Memory = 1, System = 2, Screen = 3, Quality = 4, Environment = 5 };

    bool AllowDebugging = true;
    DebugType _debugType = DebugType::Console;
    std::vector<LogData> _logInformations;
    int _currentLogIndex = -1;
    int _infoLogCount = 0, _warningLogCount = 0, _errorLogCount = 0, _fatalLogCount = 0;
    bool _showInfoLog = true, _showWarningLog = true, _showErrorLog = true, _showFatalLog = true;
    Vector2 _scrollLogView, _scrollCurrentLogView, _scrollSystemView;
    bool _expansion = false;
    Rect _windowRect{0, 0, 180, 100};
    int _fps = 0;
    Color _fpsColor{1, 1, 1, 1};
    int _frameNumber = 0;
    float _lastShowFPSTime = 0;
    std::string saveString;
    std::string path;
    bool touchingScreen = false;

    // The circle gesture (present, but nothing drives it).
    bool bIsClockWise = false;
    Handle<Camera> camGestureTest;
    Handle<SceneObject> objRotateTarget;
    float fGestureRadius = 50;
    float fGestureRadiusFix = 10;
    float fRotateFactor = 500;
    Vector3 v3AroundCenterPoint;
    bool bGesturing = false;
    Vector3 v3LastStarPoint;
    float fSampleDisThreshold = 0;
    std::vector<Vector3> inputGesturePhases;
    float fTotalRotate = 0;
    int m_TabHeight = 50;

    static constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};
    static constexpr Color kRed{1, 0, 0, 1};
    static constexpr Color kGreen{0, 1, 0, 1};

    void OnStart() override;
    void Update() override;
    void OnDestroy() override;

    /// The engine log subscriber: stamps, classifies and counts one line.
    void LogHandler(const std::string& condition, const LogStack& stackTrace, int type);
    void PrintConsoleInfo(const std::string& text, const std::string& filePath);
    /// Splits a text into pieces of at most `length` characters.
    static std::vector<std::string> getstr(const std::string& text, int length);
    void AwakeGestureAround();
    void UpdateGestureAround();
    void OnDestory();

    /// The "Clear" button: no lines, no counts, no selection, a green frame-rate button.
    void ClearLogs();
    /// Whether a line is listed under the current filters.
    bool IsListed(const LogData& line) const;

private:
    void OnGui();
    void ExpansionGUIWindow(int windowId);
    void ShrinkGUIWindow(int windowId);
    void BeginWindowContent();
    void ConsoleTab();
    void MemoryTab();
    void SystemTab();
    void ScreenTab();
    void QualityTab();
    void EnvironmentTab();

    bool subscribed_ = false;
    int guiId_ = 0;
    float heapAfterCollect_ = 0;
};

}  // namespace mavo

#pragma once
// Input as the game reads it each frame: keys, mouse, touches (the mouse follows the first
// touch), axes, text entry and the gyroscope. The window layer (or a test) feeds it.

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/maths.h"

namespace mavo {

/// Key codes by the printable character for letters and digits, and named keys above 256.
enum class KeyCode : int {
    None = 0, Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    RightShift = 303, LeftShift = 304, RightControl = 305, LeftControl = 306, RightAlt = 307, LeftAlt = 308,
    Mouse0 = 323, Mouse1, Mouse2,
};

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
    friend bool operator==(const Touch&, const Touch&) = default;
};

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// One thing the player did at the keyboard or the mouse buttons: a key or button that
    /// went down (`key`), or typed text (`key` is `None`).
    struct Stroke {
        KeyCode key = KeyCode::None;
        std::string text;
    };
    /// Everything pressed and typed during the last frame, in the order it came. A key tapped
    /// between two frames is never held at a frame, and one tapped twice is down once; here
    /// each tap is its own stroke, in its place among the typed text.
    static const std::vector<Stroke>& strokes();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool anyKey();
    static bool anyKeyDown();
    /// "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"; 0 for unknown axes.
    static float GetAxis(std::string_view name);
    static const std::string& inputString();
    static bool multiTouchEnabled;
    static bool gyroEnabled;
    static Vector3 gyroRotationRate();
    static Quaternion gyroAttitude();
    /// The gravity direction in the device's frame (length 1 at rest; (0, 0, -1) lying flat).
    static Vector3 gyroGravity();

    // Fed by the window layer or a test; `BeginFrame` turns the events of the last frame
    // into this frame's "down" and "up" states.
    static void BeginFrame();
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    static void MoveMouse(Vector2 position);
    static void PressMouse(int button, Vector2 position);
    static void ReleaseMouse(int button, Vector2 position);
    static void Scroll(Vector2 delta);
    static void TouchEvent(int fingerId, Vector2 position, TouchPhase phase);
    static void TypeText(std::string_view utf8);
    static void SetGyro(Vector3 rotationRate, Quaternion attitude);
    static void SetGyroGravity(Vector3 gravity);
    static void Reset();
};

}  // namespace mavo

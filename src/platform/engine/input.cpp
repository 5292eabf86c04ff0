/*
 * Turns input events, which may arrive at any moment between frames, into a state that queries can
 * read for a whole frame. The feeding methods collect presses, releases, strokes, text, scrolling
 * and touches in waiting fields, and BeginFrame moves these into the fields that the queries read.
 * Held keys, the mouse position and the gyroscope values skip this step and change as soon as they
 * are fed. Mouse buttons are stored as key codes, and the first touch is replayed as mouse button
 * 0, so keys, buttons and that touch share one path through PressKey and ReleaseKey.
 */
#include "platform/engine/input.h"

#include <algorithm>
#include <unordered_set>

#include "platform/runtime/object.h"

namespace mavo {

bool Input::multiTouchEnabled = true;
bool Input::gyroEnabled = false;

namespace {
// The fields ending in SinceFrame, and pendingTouches, belong to the feeding side; their
// counterparts belong to the queries and are replaced by BeginFrame. A key tapped between two
// frames ends up in both down and up while held no longer has it.
struct InputState {
    std::unordered_set<int> held, down, up, pressedSinceFrame, releasedSinceFrame;
    std::vector<Input::Stroke> strokes, strokesSinceFrame;
    Vector2 mouse;
    Vector2 scroll, scrollSinceFrame;
    Vector2 mouseDelta, mouseAtFrame;
    std::vector<Touch> touches, pendingTouches;
    std::string text, textSinceFrame;
    Vector3 gyroRate;
    Quaternion gyroAttitude;
    Vector3 gyroGravity{0, 0, -1};
    float horizontal = 0, vertical = 0;
};
InputState& S() {
    static InputState state;
    return state;
}
// Button 0 becomes 323, button 2 becomes 325. Sharing the key sets means that anyKey and
// anyKeyDown answer for mouse buttons as well.
int MouseKey(int button) { return static_cast<int>(KeyCode::Mouse0) + button; }
}  // namespace

bool Input::GetKey(KeyCode key) { return S().held.count(static_cast<int>(key)) != 0; }
bool Input::GetKeyDown(KeyCode key) { return S().down.count(static_cast<int>(key)) != 0; }
bool Input::GetKeyUp(KeyCode key) { return S().up.count(static_cast<int>(key)) != 0; }
// The reference is to the live list, which the next BeginFrame replaces; copy it to keep it
// longer.
const std::vector<Input::Stroke>& Input::strokes() { return S().strokes; }
bool Input::GetMouseButton(int button) { return S().held.count(MouseKey(button)) != 0; }
bool Input::GetMouseButtonDown(int button) { return S().down.count(MouseKey(button)) != 0; }
bool Input::GetMouseButtonUp(int button) { return S().up.count(MouseKey(button)) != 0; }
Vector3 Input::mousePosition() { return {S().mouse.x, S().mouse.y, 0}; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
const std::vector<Touch>& Input::touches() { return S().touches; }
Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) throw ArgumentError("touch index " + std::to_string(index) + " out of range");
    return t[static_cast<size_t>(index)];
}
bool Input::anyKey() { return !S().held.empty(); }
bool Input::anyKeyDown() { return !S().down.empty(); }
const std::string& Input::inputString() { return S().text; }
Vector3 Input::gyroRotationRate() { return S().gyroRate; }
Quaternion Input::gyroAttitude() { return S().gyroAttitude; }
Vector3 Input::gyroGravity() { return S().gyroGravity; }

float Input::GetAxis(std::string_view name) {
    auto& s = S();
    if (name == "Horizontal") {
        // Opposite keys cancel out: D alone gives 1, A alone -1, both together 0. There is no
        // easing between these values.
        return (GetKey(KeyCode::D) || GetKey(KeyCode::RightArrow) ? 1.0f : 0.0f) -
               (GetKey(KeyCode::A) || GetKey(KeyCode::LeftArrow) ? 1.0f : 0.0f);
    }
    if (name == "Vertical") {
        return (GetKey(KeyCode::W) || GetKey(KeyCode::UpArrow) ? 1.0f : 0.0f) -
               (GetKey(KeyCode::S) || GetKey(KeyCode::DownArrow) ? 1.0f : 0.0f);
    }
    // A tenth of the movement since the last frame: 30 units to the right read as 3.
    if (name == "Mouse X") return s.mouseDelta.x * 0.1f;
    if (name == "Mouse Y") return s.mouseDelta.y * 0.1f;
    if (name == "Mouse ScrollWheel") return s.scroll.y * 0.1f;
    return 0;
}

void Input::BeginFrame() {
    auto& s = S();
    // Moving leaves the source set in an unspecified state, so each one is cleared below before
    // new events go into it.
    s.down = std::move(s.pressedSinceFrame);
    s.up = std::move(s.releasedSinceFrame);
    s.pressedSinceFrame.clear();
    s.releasedSinceFrame.clear();
    s.strokes = std::move(s.strokesSinceFrame);
    s.strokesSinceFrame.clear();
    s.scroll = s.scrollSinceFrame;
    s.scrollSinceFrame = {};
    // Compared with the position at the last BeginFrame, so several moves between two frames add
    // up to one delta. mouseAtFrame may only be updated afterwards.
    s.mouseDelta = s.mouse - s.mouseAtFrame;
    s.mouseAtFrame = s.mouse;
    s.text = std::move(s.textSinceFrame);
    s.textSinceFrame.clear();
    // Ended touches leave; the others become stationary unless they moved again.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    // Ended touches were removed first, so they are visible for one frame, and a finger id used
    // again gets a new entry rather than continuing the old one. The survivors are reset before
    // the waiting events are applied, which leaves a finger without news stationary with no
    // movement.
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    for (const Touch& pending : s.pendingTouches) {
        auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& t) { return t.fingerId == pending.fingerId; });
        if (it == s.touches.end()) {
            s.touches.push_back(pending);
        } else {
            // Has to be worked out before the entry is overwritten, as the earlier position is
            // lost then.
            Vector2 delta = pending.position - it->position;
            TouchPhase phase = pending.phase;
            // A touch that began and ended within one frame still shows its beginning.
            if (it->phase == TouchPhase::Began && phase == TouchPhase::Moved) phase = TouchPhase::Began;
            *it = pending;
            // The assignment above also copied the event's own phase and its empty delta, so both
            // are set again.
            it->phase = phase;
            it->deltaPosition = delta;
        }
    }
    s.pendingTouches.clear();
}

void Input::PressKey(KeyCode key) {
    auto& s = S();
    // Only a change from up to down counts. Repeated presses of a key that is still held add
    // neither a down state nor a stroke.
    if (s.held.insert(static_cast<int>(key)).second) {
        s.pressedSinceFrame.insert(static_cast<int>(key));
        s.strokesSinceFrame.push_back({key, {}});
    }
}
void Input::ReleaseKey(KeyCode key) {
    auto& s = S();
    // A release without a matching press is ignored, so GetKeyUp never reports a key that was not
    // held.
    if (s.held.erase(static_cast<int>(key))) s.releasedSinceFrame.insert(static_cast<int>(key));
}
void Input::MoveMouse(Vector2 position) {
    auto& s = S();
    s.mouse = position;
}
void Input::PressMouse(int button, Vector2 position) {
    auto& s = S();
    s.mouse = position;
    PressKey(static_cast<KeyCode>(MouseKey(button)));
}
void Input::ReleaseMouse(int button, Vector2 position) {
    auto& s = S();
    s.mouse = position;
    ReleaseKey(static_cast<KeyCode>(MouseKey(button)));
}
// Events add up until the next frame: steps of 1 and 2 give a scroll of 3, and 0.3 on the wheel
// axis.
void Input::Scroll(Vector2 delta) { S().scrollSinceFrame = S().scrollSinceFrame + delta; }

void Input::TouchEvent(int fingerId, Vector2 position, TouchPhase phase) {
    auto& s = S();
    Touch t;
    t.fingerId = fingerId;
    t.position = position;
    t.phase = phase;
    // The mouse follows the first touch: its position, and button 0 while it is down.
    bool first = s.touches.empty() ? (s.pendingTouches.empty() || s.pendingTouches.front().fingerId == fingerId)
                                   : s.touches.front().fingerId == fingerId;
    s.pendingTouches.push_back(t);
    // Other fingers are still queued as touches but leave the mouse alone. If fingers 4 and 7 land
    // before the same frame, 4 heads the waiting list and 7 is turned away here.
    if (!first) return;
    if (phase == TouchPhase::Began) {
        PressMouse(0, position);
    } else if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
        ReleaseMouse(0, position);
    } else {
        MoveMouse(position);
    }
}

void Input::TypeText(std::string_view utf8) {
    auto& s = S();
    s.textSinceFrame.append(utf8);
    // Text joins the previous stroke unless a key came in between. Typing "ab", pressing Return
    // and typing "c" gives three strokes, while inputString receives "abc" in one piece.
    if (s.strokesSinceFrame.empty() || s.strokesSinceFrame.back().key != KeyCode::None)
        s.strokesSinceFrame.push_back({});
    s.strokesSinceFrame.back().text.append(utf8);
}
void Input::SetGyro(Vector3 rate, Quaternion attitude) {
    S().gyroRate = rate;
    S().gyroAttitude = attitude;
}
void Input::SetGyroGravity(Vector3 gravity) { S().gyroGravity = gravity; }
// Held keys vanish without an up state. The two public switches are not part of the state and keep
// their values.
void Input::Reset() { S() = InputState(); }

}  // namespace mavo

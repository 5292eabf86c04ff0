#pragma once
// `LogWindowView`: the face of the error pop-up, drawn by the immediate-mode debug GUI over
// every camera: the logged text in a scrolling frame and the buttons Close, Clear and Copy,
// which call the `LogWindow` on the same object. It reads the pointer itself, so it keeps
// taking clicks while the widget toolkit's input camera is told to ignore them.

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"

namespace mavo {

class LogWindowView : public Behaviour {
public:
    enum Button { Close = 0, Clear = 1, Copy = 2 };

    /// A new pop-up object "ErrorLogWindow" carrying a `LogWindow` and its view.
    static SceneObject& Create();

    /// The pop-up's frame on the current screen, in pixels from the top left corner.
    static Rect WindowRect();
    /// Where a button sits on the current screen, in pixels from the top left corner.
    static Rect ButtonRect(Button button);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGui();
    int guiId_ = 0;
};

}  // namespace mavo

#pragma once
// `LoadingTipPanel`: the loading screen's dialog over its node: a message, a confirm button
// and, for two-button dialogs, a cancel button. A button without an action quits.

#include <functional>

#include "platform/runtime/object.h"
#include "update/loading_types.h"

namespace mavo {

class SceneObject;
class UILabel;

class LoadingTipPanel final : public Object {
public:
    using Action = std::function<void()>;
    static constexpr float kButtonY = -122;
    static constexpr float kButtonX = 155;

    explicit LoadingTipPanel(SceneObject& node);

    void Show(Action cancelFun, Action okFun, const LoadingTipData* data);
    void Hide();
    bool IsShown() const;
    /// What a click on each button does (the dialog hides first).
    void ClickCancel();
    void ClickConfirm();

    Handle<SceneObject> node, btnCancel, btnConfirm;
    Handle<UILabel> cancelLabel, confirmLabel, descLabel;

private:
    void Run(Action& action);
    Action cancel_, ok_;
};

}  // namespace mavo

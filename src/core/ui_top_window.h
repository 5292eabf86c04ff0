#pragma once
// `UITopWindow`: a module shown as a window of the top layer, above the pop-ups; stacked
// and numbered by `TopUpCenter`.

#include "core/ui_window.h"

namespace mavo {

class UITopWindow : public WindowModule {
protected:
    void RaiseInCentre() override;
};

}  // namespace mavo

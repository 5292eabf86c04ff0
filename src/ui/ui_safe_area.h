#pragma once
// `UISafeArea`: fits its widget to the safe rectangle of the screen (notches, rounded
// corners), when first enabled and whenever a refit is asked for.

#include <vector>

#include "platform/engine/component.h"

namespace mavo {

class UIRoot;
class UIWidget;

class UISafeArea : public Behaviour {
public:
    static inline std::vector<UISafeArea*> list;
    Handle<UIWidget> widget;
    Handle<UIRoot> root;
    bool foceUpdate = true;

    /// Refits every live instance now.
    static void UpdateAll();
    void FoceUpdate();

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Refit();
};

}  // namespace mavo

#pragma once
// Plays one of the toolkit's tweeners on an object from its beginning, linearly: how the
// fight's screens fade (the curtain's colour, the skill video's alpha).

#include "platform/engine/scene_object.h"
#include "platform/toolkit/ui_tweener.h"

namespace mavo {

/// The tweener `T` on `object` (added when missing), reset and playing forward.
template <class T, class V>
T& PlayLinearTween(SceneObject& object, V from, V to, float duration) {
    T* tween = object.GetComponent<T>();
    if (!tween) tween = &object.AddComponent<T>();
    tween->method = UITweener::Method::Linear;
    tween->style = UITweener::Style::Once;
    tween->from = from;
    tween->to = to;
    tween->delay = 0;
    tween->duration = duration;
    tween->ResetToBeginning();
    tween->SetEnabled(true);
    tween->PlayForward();
    return *tween;
}

}  // namespace mavo

#pragma once
// Tweeners of the toolkit: a component that plays a value from `from` to `to` over
// `duration` seconds (after `delay`), once, looping or ping-pong, forwards or backwards,
// eased by `method`. They run on the frame's time (unscaled by default), never on the
// tween library's clock or time scale.

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"
#include "platform/toolkit/event_delegate.h"

namespace mavo {

class UIMaterial;

class UITweener : public Behaviour {
public:
    enum class Method { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3, BounceIn = 4, BounceOut = 5 };
    enum class Style { Once = 0, Loop = 1, PingPong = 2 };

    static inline UITweener* current = nullptr;

    Method method = Method::Linear;
    Style style = Style::Once;
    float delay = 0;
    float duration = 1;
    bool ignoreTimeScale = true;
    Ref<EventList> onFinished = Make<EventList>();

    float tweenFactor() const { return factor_; }
    /// +1 playing forwards, -1 backwards.
    float direction() const { return amountPerDelta() < 0 ? -1.0f : 1.0f; }
    float amountPerDelta() const;

    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Toggle();
    /// Puts the tween back at its start for the current direction (without sampling).
    void ResetToBeginning();
    /// Applies the value at `factor` now.
    void Sample(float factor, bool isFinished);
    /// Jumps to the end, stops and runs `onFinished`.
    void Finish();

    void Update() override;

protected:
    /// Applies the eased factor; `isFinished` on the last step.
    virtual void OnUpdate(float factor, bool isFinished) = 0;

    /// The tweener `T` on the object (added when missing), restarted with this duration.
    template <class T>
    static T& Begin(SceneObject& object, float duration);

private:
    void NotifyFinished();
    float factor_ = 0;
    float amountSign_ = 1;
    float startTime_ = -1;
    bool started_ = false;
};

class TweenPosition : public UITweener {
public:
    Vector3 from, to;
    bool worldSpace = false;
    Vector3 value() const;
    void SetValue(Vector3 v);
    static TweenPosition& Begin(SceneObject& object, float duration, Vector3 position,
                                bool worldSpace = false);
    void SetStartToCurrentValue() { from = value(); }
    void SetEndToCurrentValue() { to = value(); }

protected:
    void OnUpdate(float f, bool) override { SetValue(Vector3::LerpUnclamped(from, to, f)); }
};

class TweenScale : public UITweener {
public:
    Vector3 from = Vector3::one(), to = Vector3::one();
    static TweenScale& Begin(SceneObject& object, float duration, Vector3 scale);

protected:
    void OnUpdate(float f, bool) override;
};

class TweenRotation : public UITweener {
public:
    Vector3 from, to;  // Euler degrees
    static TweenRotation& Begin(SceneObject& object, float duration, Quaternion rotation);

protected:
    void OnUpdate(float f, bool) override;
};

/// Alpha of a widget or panel on the object, or of a renderer's material ("_Color").
class TweenAlpha : public UITweener {
public:
    float from = 1, to = 1;
    float value() const;
    void SetValue(float a);
    static TweenAlpha& Begin(SceneObject& object, float duration, float alpha);

protected:
    void OnUpdate(float f, bool) override { SetValue(Mathf::LerpUnclamped(from, to, f)); }
};

/// Colour of a widget on the object, or of a renderer's material ("_Color").
class TweenColor : public UITweener {
public:
    Color from = Color::white(), to = Color::white();
    Color value() const;
    void SetValue(Color c);
    static TweenColor& Begin(SceneObject& object, float duration, Color color);

protected:
    void OnUpdate(float f, bool) override;
};

class UIProgressBar;

/// Plays a progress bar's value.
class TweenProgressBar : public UITweener {
public:
    float from = 0, to = 1;
    Handle<UIProgressBar> m_ProgressBar;
    UIProgressBar* cachedProgress();
    float value();
    void SetValue(float v);
    static TweenProgressBar& Begin(UIProgressBar& processBar, float duration, float from, float to);
    void SetStartToCurrentValue() { from = value(); }
    void SetEndToCurrentValue() { to = value(); }
    void SetCurrentValueToStart() { SetValue(from); }
    void SetCurrentValueToEnd() { SetValue(to); }

protected:
    void OnUpdate(float f, bool) override;
};

}  // namespace mavo

/*
 * Moves a factor between 0 and 1 by a signed amount per second, eases it, and passes it to the
 * subclass's `OnUpdate`, which writes the interpolated value to a transform, widget, material or
 * progress bar. The sign of `amountSign_` is the direction, shared by playing, toggling and
 * ping-pong. The static `Begin` functions reuse or add the component, restart it through the
 * template, and then fill in `from` and `to`. Without a positive duration they apply the end value
 * before returning.
 */
#include "platform/toolkit/ui_tweener.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/graphics/material.h"
#include "platform/graphics/renderer.h"
#include "platform/toolkit/ui_material.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/toolkit/ui_progress_bar.h"
#include "platform/toolkit/ui_widget.h"

namespace mavo {
namespace {

// Four arcs of one parabola, joined where they reach 1: at 0.363636 the first gives 7.5625 *
// 0.1322 = 1, and the second starts there with 0.25 + 0.75 = 1. The `top` values are the low
// points of the later bounces.
float BounceLogic(float v) {
    auto arc = [](float d, float top) { return 7.5625f * d * d + top; };
    if (v < 0.363636f) return arc(v, 0);
    if (v < 0.727272f) return arc(v - 0.545454f, 0.75f);
    if (v < 0.909090f) return arc(v - 0.818181f, 0.9375f);
    return arc(v - 0.9545454f, 0.984375f);
}

// Expects `v` within 0 to 1, which `Sample` ensures. At 0.5, `EaseIn` gives about 0.29 and
// `EaseOut` about 0.71.
float Ease(UITweener::Method m, float v) {
    switch (m) {
        case UITweener::Method::EaseIn:
            return 1 - std::sin(0.5f * Mathf::PI * (1 - v));
        case UITweener::Method::EaseOut:
            return std::sin(0.5f * Mathf::PI * v);
        case UITweener::Method::EaseInOut: {
            const float pi2 = Mathf::PI * 2;
            return v - std::sin(v * pi2) / pi2;
        }
        // The bounce-out curve mirrored in time and value, so the bounces come at the start.
        case UITweener::Method::BounceIn:
            return 1 - BounceLogic(1 - v);
        case UITweener::Method::BounceOut:
            return BounceLogic(v);
        default:
            return v;
    }
}

// The first clipped renderer decides: its material is returned even when null, and later
// components are not searched.
UIMaterial* RendererMaterial(const SceneObject& o) {
    for (const auto& c : o.Components()) {
        if (auto* r = dynamic_cast<UIClippedRenderer*>(c.Get())) return r->sharedUIMaterial();
    }
    return nullptr;
}

/// The material of a scene renderer on the object (its own copy), for objects outside the UI.
Material* SceneMaterial(const SceneObject& o) {
    auto* r = o.GetComponent<Renderer>();
    return r && r->sharedMaterial() ? r->material() : nullptr;
}

}  // namespace

// Signed change of the factor per second: a duration of 0.5 played backwards gives -2. Without a
// positive duration the rate is 1000, so a frame of 0.016 s steps by 16 and passes the end at
// once.
float UITweener::amountPerDelta() const {
    if (duration <= 0) return 1000.0f * amountSign_;
    return amountSign_ / duration;
}

void UITweener::Play(bool forward) {
    // Taking the absolute value first makes the result independent of the direction played before.
    amountSign_ = std::fabs(amountSign_) * (forward ? 1.0f : -1.0f);
    SetEnabled(true);
    // Updating here lets a tween that has not started take its start time and first sample in this
    // call.
    Update();
}

// Above 0 the direction flips, so a tween resting at 1 plays back. At 0 it is forced forwards,
// since going backwards from there would leave the range.
void UITweener::Toggle() {
    if (factor_ > 0) {
        amountSign_ = -amountSign_;
    } else {
        amountSign_ = std::fabs(amountSign_);
    }
    SetEnabled(true);
}

void UITweener::ResetToBeginning() {
    // Clearing this makes the next `Update` take a new start time, so the delay applies again.
    started_ = false;
    factor_ = amountPerDelta() < 0 ? 1.0f : 0.0f;
    Sample(factor_, false);
}

// Clamping comes before easing, so a last step that overshoots to 1.03 still shows the exact end
// value.
void UITweener::Sample(float factor, bool isFinished) {
    float v = Mathf::Clamp01(factor);
    OnUpdate(Ease(method, v), isFinished);
}

void UITweener::Finish() {
    // The end depends on the direction: a tween playing backwards finishes at 0.
    factor_ = amountPerDelta() < 0 ? 0.0f : 1.0f;
    Sample(factor_, true);
    SetEnabled(false);
    NotifyFinished();
}

// `current` is restored afterwards, so a listener that finishes another tween still finds its own
// one there when that call returns.
void UITweener::NotifyFinished() {
    UITweener* previous = current;
    current = this;
    EventDelegate::Execute(onFinished);
    current = previous;
}

void UITweener::Update() {
    if (!enabled()) return;
    const float delta = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    const float now = ignoreTimeScale ? Time::unscaledTime() : Time::time();
    if (!started_) {
        started_ = true;
        startTime_ = now + delay;
        // The first frame only sets the start: the tween moves from the next one on.
        Sample(factor_, false);
        // With neither delay nor duration the code falls through, and a `Once` tween finishes in
        // this same call.
        if (delay > 0 || duration > 0) return;
    }
    if (now < startTime_) return;
    factor_ += amountPerDelta() * delta;
    if (style == Style::Loop) {
        // Keeps the overshoot: 1.2 continues at 0.2, so the loop loses no time at the wrap.
        if (factor_ > 1) factor_ -= std::floor(factor_);
    } else if (style == Style::PingPong) {
        if (factor_ > 1) {
            // Reflects the overshoot at the end: 1.2 becomes 0.8, now moving down. Below the
            // start, -0.2 likewise becomes 0.2, moving up.
            factor_ = 1 - (factor_ - std::floor(factor_));
            amountSign_ = -amountSign_;
        } else if (factor_ < 0) {
            factor_ = -factor_;
            factor_ -= std::floor(factor_);
            amountSign_ = -amountSign_;
        }
    }
    // The comparisons are strict, so a factor landing exactly on 1 finishes one update later.
    if (style == Style::Once && (duration <= 0 || factor_ > 1 || factor_ < 0)) {
        factor_ = Mathf::Clamp01(factor_);
        Sample(factor_, true);
        // Disabling comes before the listeners run, so a listener may restart this tween without
        // having it switched off again.
        SetEnabled(false);
        NotifyFinished();
    } else {
        Sample(factor_, false);
    }
}

// A reused component keeps its `delay`, `method`, `ignoreTimeScale` and `onFinished` listeners; a
// caller that needs other values must set them. The restart is always forwards from 0.
template <class T>
T& UITweener::Begin(SceneObject& object, float duration) {
    T* t = object.GetComponent<T>();
    if (!t) t = &object.AddComponent<T>();
    t->started_ = false;
    t->duration = duration;
    t->factor_ = 0;
    t->amountSign_ = 1;
    t->style = Style::Once;
    t->SetEnabled(true);
    return *t;
}

Vector3 TweenPosition::value() const {
    return worldSpace ? transform().position() : transform().localPosition();
}
void TweenPosition::SetValue(Vector3 v) {
    if (worldSpace)
        transform().SetPosition(v);
    else
        transform().SetLocalPosition(v);
}
TweenPosition& TweenPosition::Begin(SceneObject& object, float duration, Vector3 position, bool worldSpace) {
    auto& t = UITweener::Begin<TweenPosition>(object, duration);
    // Must be set before `value()` is read, because it selects the space in which `from` is
    // measured.
    t.worldSpace = worldSpace;
    t.from = t.value();
    t.to = position;
    // `Finish` runs `onFinished` inside this call, so listeners added to the returned tween come
    // too late for it.
    if (duration <= 0) t.Finish();
    return t;
}

void TweenScale::OnUpdate(float f, bool) {
    transform().SetLocalScale(Vector3::LerpUnclamped(from, to, f));
}
TweenScale& TweenScale::Begin(SceneObject& object, float duration, Vector3 scale) {
    auto& t = UITweener::Begin<TweenScale>(object, duration);
    t.from = object.transform().localScale();
    t.to = scale;
    if (duration <= 0) t.Finish();
    return t;
}

void TweenRotation::OnUpdate(float f, bool) {
    // The angles are interpolated per axis, not along the shortest arc: from 350 to 10 degrees the
    // halfway point is 180.
    transform().SetLocalRotation(Quaternion::Euler(Vector3::LerpUnclamped(from, to, f)));
}
TweenRotation& TweenRotation::Begin(SceneObject& object, float duration, Quaternion rotation) {
    auto& t = UITweener::Begin<TweenRotation>(object, duration);
    t.from = object.transform().localEulerAngles();
    t.to = rotation.EulerAngles();
    if (duration <= 0) t.Finish();
    return t;
}

float TweenAlpha::value() const {
    if (auto* r = GetComponent<UIRect>()) return r->alpha();
    if (UIMaterial* m = RendererMaterial(sceneObject())) return m->GetVector("_Color").w;
    if (Material* m = SceneMaterial(sceneObject())) return m->GetColor("_Color").a;
    return 1;
}
// Looks for its target in the same order as `value()`, so that the start value read and the values
// written belong to the same object. With no target it does nothing.
void TweenAlpha::SetValue(float a) {
    if (auto* r = GetComponent<UIRect>()) {
        r->SetAlpha(a);
    } else if (UIMaterial* m = RendererMaterial(sceneObject())) {
        // A material without the property starts from white, so that setting the alpha does not
        // need a colour first.
        Vector4 c = m->HasVector("_Color") ? m->GetVector("_Color") : Vector4(1, 1, 1, 1);
        m->SetVector("_Color", Vector4(c.x, c.y, c.z, a));
    } else if (Material* m = SceneMaterial(sceneObject())) {
        Color c = m->HasProperty("_Color") ? m->GetColor("_Color") : Color::white();
        m->SetColor("_Color", Color(c.r, c.g, c.b, a));
    }
}
TweenAlpha& TweenAlpha::Begin(SceneObject& object, float duration, float alpha) {
    auto& t = UITweener::Begin<TweenAlpha>(object, duration);
    t.from = t.value();
    t.to = alpha;
    if (duration <= 0) t.Finish();
    return t;
}

// Just a `UIWidget` counts here, while the alpha tween accepts any `UIRect`.
Color TweenColor::value() const {
    if (auto* w = GetComponent<UIWidget>()) return w->color();
    if (UIMaterial* m = RendererMaterial(sceneObject())) {
        Vector4 c = m->GetVector("_Color");
        return {c.x, c.y, c.z, c.w};
    }
    if (Material* m = SceneMaterial(sceneObject())) return m->GetColor("_Color");
    return Color::white();
}
void TweenColor::SetValue(Color c) {
    if (auto* w = GetComponent<UIWidget>()) {
        w->SetColor(c);
    } else if (UIMaterial* m = RendererMaterial(sceneObject())) {
        m->SetVector("_Color", Vector4(c.r, c.g, c.b, c.a));
    } else if (Material* m = SceneMaterial(sceneObject())) {
        m->SetColor("_Color", c);
    }
}
void TweenColor::OnUpdate(float f, bool) {
    SetValue(Color(Mathf::LerpUnclamped(from.r, to.r, f), Mathf::LerpUnclamped(from.g, to.g, f),
                   Mathf::LerpUnclamped(from.b, to.b, f), Mathf::LerpUnclamped(from.a, to.a, f)));
}
TweenColor& TweenColor::Begin(SceneObject& object, float duration, Color color) {
    auto& t = UITweener::Begin<TweenColor>(object, duration);
    t.from = t.value();
    t.to = color;
    if (duration <= 0) t.Finish();
    return t;
}

// Searches the object when the handle is empty, and otherwise reuses the bar found or given
// earlier.
UIProgressBar* TweenProgressBar::cachedProgress() {
    if (!m_ProgressBar) m_ProgressBar = Handle<UIProgressBar>(GetComponent<UIProgressBar>());
    return m_ProgressBar.Get();
}
float TweenProgressBar::value() {
    UIProgressBar* bar = cachedProgress();
    return bar ? bar->value() : 0;
}
void TweenProgressBar::SetValue(float v) {
    if (UIProgressBar* bar = cachedProgress()) bar->SetValue(v);
}
void TweenProgressBar::OnUpdate(float f, bool) {
    SetValue(from + Mathf::Clamp01(f) * (to - from));
}
TweenProgressBar& TweenProgressBar::Begin(UIProgressBar& processBar, float duration, float from, float to) {
    auto& t = UITweener::Begin<TweenProgressBar>(processBar.sceneObject(), duration);
    // Resets the delay that a reused component would otherwise keep.
    t.delay = 0;
    t.from = from;
    t.to = to;
    t.m_ProgressBar = Handle<UIProgressBar>(&processBar);
    // The end value is written directly and `onFinished` does not run, unlike the other tweens'
    // `Begin`.
    if (duration <= 0) {
        t.SetValue(to);
        t.SetEnabled(false);
    }
    return t;
}

}  // namespace mavo

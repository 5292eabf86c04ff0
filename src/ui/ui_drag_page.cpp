/*
 * Turns a strip of pages by timer or by swipe, with one tween for the leaving page and one for the
 * arriving page. Update counts the time, the scroll view's events measure the swipe, and both end
 * in Switch. Switch sets isSpringMove and Arrived clears it; the timer stands still while that
 * flag or isDrag is set.
 */
#include "ui/ui_drag_page.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/toolkit/ui_scroll_view.h"
#include "platform/toolkit/ui_tweener.h"

namespace mavo {

void UIDragPage::OnCreate() {
    UIPanel* panel = UIPanel::Find(transform());
    UIScrollView* view = panel ? panel->GetComponent<UIScrollView>() : nullptr;
    mScrollView = Handle<UIScrollView>(view);
    if (view) {
        view->onDragStarted.Add(this, &UIDragPage::OnDragStarted);
        view->onStoppedMoving.Add(this, &UIDragPage::OnStop);
        view->onDragFinished.Add(this, &UIDragPage::OnDragFinished);
    }
    OnStop();
}

void UIDragPage::OnDestroy() {
    if (UIScrollView* view = mScrollView.Get()) {
        view->onDragStarted.Remove(this, &UIDragPage::OnDragStarted);
        view->onStoppedMoving.Remove(this, &UIDragPage::OnStop);
        view->onDragFinished.Remove(this, &UIDragPage::OnDragFinished);
    }
    if (current == this) current = nullptr;
}

void UIDragPage::AddTexture(SceneObject* page) {
    if (!page) return;
    adTextures->Add(Ref<SceneObject>(page));
    // Recomputed on each add, replacing any value set before: false with one page, true from the
    // second on.
    autoSwitch = PageCount() > 1;
}

void UIDragPage::ClearTexture() {
    for (const Ref<SceneObject>& page : adTextures->items) {
        if (page && !page->IsDestroyed()) Destroy(page.Get());
    }
    adTextures->Clear();
    // Tweens on destroyed pages may never call back, so the wait for them ends here.
    isSpringMove = false;
}

void UIDragPage::OnDragStarted() {
    isDrag = true;
    if (UIScrollView* view = mScrollView.Get()) nowLocation = view->transform().localPosition().x;
}

void UIDragPage::OnStop() {
    UIScrollView* view = mScrollView.Get();
    const float x = view ? view->transform().localPosition().x : 0;
    if (isDrag && PageCount() >= 2) {
        // Dragging from 0 to -60 gives d = 60, which passes the default 50 and turns forward;
        // stopping at -30 does nothing.
        const float d = nowLocation - x;
        if (std::fabs(d) >= EffortsFlip) Switch(d > 0);
    }
    // Cleared so that a further stop event after the same drag cannot turn the page again.
    isDrag = false;
    nowLocation = x;
}

void UIDragPage::OnDragFinished() {
    OnStop();
    if (UIScrollView* view = mScrollView.Get()) SpringPanel::Begin(view->sceneObject(), Vector3(), 8);
}

void UIDragPage::Update() {
    // A slide whose pages were both destroyed (cleared, or by the scripts) never reports its
    // arrival: without this the strip would wait for it for good and never turn again.
    if (isSpringMove && !slidingOut_ && !slidingIn_) isSpringMove = false;
    if (!autoSwitch || isDrag || isSpringMove) return;
    timer += Time::deltaTime();
    if (timer > delayTime) Switch(true);
}

// The index is wrapped, then raised by one whichever way the pages slide: -1 with 3 pages becomes
// 2 and then 0. With spacingPos.x at 400, forward sends the old page to -400 and brings the next
// from 800 to 0; backward mirrors the signs.
void UIDragPage::Switch(bool forward) {
    const int count = PageCount();
    // No pages: nothing to slide and nothing to index.
    if (count == 0) return;
    isSpringMove = true;
    timer = 0;
    if (UIScrollView* view = mScrollView.Get()) view->ResetPosition();
    // Scripts may have set an index outside the pages: bring it back into range first.
    currentIndex = ((currentIndex % count) + count) % count;
    const float side = forward ? 1.0f : -1.0f;
    auto slide = [this](SceneObject& page, Vector3 to, bool hideAtEnd) {
        TweenPosition& tween = TweenPosition::Begin(page, moveDuration, to);
        // Drops callbacks left from an earlier turn of the same page.
        tween.onFinished->Clear();
        Handle<SceneObject> slid(&page);
        tween.onFinished->Add(Callback<void()>([this, slid, hideAtEnd] {
                                  if (hideAtEnd && slid) slid->SetActive(false);
                                  Arrived();
                              }),
                              true);
        // A slide of no time still arrives and calls back.
        if (moveDuration <= 0) tween.Finish();
    };
    // Reset first, so a page that is gone leaves no handle from the last turn and Update can end
    // the wait.
    slidingOut_ = slidingIn_ = nullptr;
    if (SceneObject* old = (*adTextures)[currentIndex].Get(); old && !old->IsDestroyed()) {
        slidingOut_ = Handle<SceneObject>(old);
        slide(*old, Vector3(-side * spacingPos.x, spacingPos.y, spacingPos.z), true);
    }
    currentIndex = (currentIndex + 1) % count;
    if (SceneObject* next = (*adTextures)[currentIndex].Get(); next && !next->IsDestroyed()) {
        slidingIn_ = Handle<SceneObject>(next);
        next->SetActive(true);
        next->transform().SetLocalPosition(Vector3(2 * side * spacingPos.x, spacingPos.y, spacingPos.z));
        slide(*next, Vector3(0, spacingPos.y, spacingPos.z), false);
    }
}

void UIDragPage::Arrived() {
    UIDragPage* previous = current;
    current = this;
    // Puts `current` back on every way out, so a nested call restores the outer strip.
    struct Restore {
        UIDragPage* value;
        ~Restore() { current = value; }
    } restore{previous};
    // Cleared before the handlers run, so a handler may call Switch and the flag it sets survives.
    isSpringMove = false;
    // This reference keeps the list alive if a handler replaces onChange.
    Ref<EventList> handlers = onChange;
    EventDelegate::Execute(handlers);
}

}  // namespace mavo
